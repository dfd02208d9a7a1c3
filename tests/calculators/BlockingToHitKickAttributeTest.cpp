// The Blocking, To Hit, Kick Damage and Attribute Damage windows: what they
// take from the character, the results of Compute, the checks that stop it and
// where they leave the focus, errors while reading the boxes, and the busy state.
#include "CalculatorFixture.h"

#include "calculators/frmAttributeDamage.h"
#include "calculators/frmBlocking.h"
#include "calculators/frmKickDamage.h"
#include "calculators/frmToHit.h"

namespace {

// Window points to a member of this class, and the class's inline methods read Window's fields, so
// the class name has to be declared before either is defined.
class CombatCalculators;

// Describes one window to the shared tests: the name used as its object name and in its error
// titles, how to open it, how many input boxes it has from index 0 up, and the field indexes of
// its results, minimum before maximum where there are two.
struct Window {
    const char* name;
    Form* (CombatCalculators::*open)();
    int boxes;
    std::vector<int> results;
};

class CombatCalculators : public calc::CalculatorFixture {
public:
    // This name hides the base class's open template, so openForm has to qualify the call with
    // CalculatorFixture to reach it.
    Form* open(const Window& window) { return (this->*window.open)(); }
    // The signature is the same whatever T is, so the address of each instance fits the open
    // pointer in Window.
    template <typename T>
    Form* openForm()
    {
        return CalculatorFixture::open<T>();
    }

    QPushButton* compute() { return button(QStringLiteral("cmdCompute")); }

    // What a paste leaves in the boxes, in index order.
    void fill(const QStringList& texts)
    {
        // setText sends no key events and moves no focus, so rules tied to typing in a box or
        // leaving it do not run, and texts such as "0", "-5" or "" reach Compute as they stand.
        for (int i = 0; i < texts.size(); ++i)
            box(i)->setText(texts[i]);
    }
    QStringList boxTexts(int count)
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts.append(box(i)->text());
        return texts;
    }
    QStringList results(const Window& window)
    {
        QStringList texts;
        for (int index : window.results)
            texts.append(field(index));
        return texts;
    }
};

// The case tables point to these objects, and one test compares the address with that of
// kAttributeDamage, so a copy of an entry would not be recognised as the same window.
const Window kBlocking{"frmBlocking", &CombatCalculators::openForm<frmBlocking>, 3, {4}};
const Window kToHit{"frmToHit", &CombatCalculators::openForm<frmToHit>, 4, {5}};
const Window kKickDamage{"frmKickDamage", &CombatCalculators::openForm<frmKickDamage>, 3, {5, 7}};
const Window kAttributeDamage{"frmAttributeDamage", &CombatCalculators::openForm<frmAttributeDamage>, 4, {5, 7}};

} // namespace

TEST_F(CombatCalculators, LoadFillsTheBoxesFromTheCharacter)
{
    struct Case {
        const Window* window;
        QStringList boxes;
    };
    // To Hit expects 42 twice because the attacker's and the defender's level both start from the
    // character's level. The other values differ from each other, so a box filled from the wrong
    // property fails.
    const Case cases[] = {
        {&kBlocking, {"42", "133", "37"}},
        {&kToHit, {"42", "1234", "42", "987"}},
        {&kKickDamage, {"156", "133", "250"}},
        {&kAttributeDamage, {"156", "133", "12", "34"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->name);
        // The properties are set again for each window because the end of the loop body changes
        // level and strength to 7.
        character().SetLevel(42);
        character().SetDexterity(133);
        character().SetShieldBlock(37);
        character().SetAR(1234);
        character().SetDR(987);
        character().SetStrength(156);
        character().SetEnhancedPercent(250);
        character().SetwMin(12);
        character().SetwMax(34);
        open(*c.window);

        EXPECT_EQ(boxTexts(c.window->boxes), c.boxes);
        EXPECT_EQ(results(*c.window), QStringList(c.window->results.size(), QString()));
        EXPECT_TRUE(test::Boxes().shown.empty());

        // The open window keeps what it read.
        character().SetLevel(7);
        character().SetStrength(7);
        EXPECT_EQ(boxTexts(c.window->boxes), c.boxes);
    }
}

TEST_F(CombatCalculators, WithoutACharacterTheBoxesKeepTheirDesignedText)
{
    struct Case {
        const Window* window;
        QStringList boxes;
    };
    const Case cases[] = {
        {&kBlocking, {"1", "25", "0"}},
        {&kToHit, {"1", "15", "1", "15"}},
        {&kKickDamage, {"25", "25", "0"}},
        {&kAttributeDamage, {"25", "25", "0", "0"}},
    };
    // With no character to read, Load reports error 91, yet the window must still open with its
    // boxes untouched.
    modVorkul2XP::gCharacter.reset();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->name);
        test::Boxes().clear();
        open(*c.window);

        EXPECT_EQ(boxTexts(c.window->boxes), c.boxes);
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("%1.Form.Load").arg(c.window->name));
        EXPECT_TRUE(test::Boxes().shown[0].prompt.startsWith(QStringLiteral("91:\r\n")));
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(CombatCalculators, AttributeDamageSelectsTheCharactersAttackType)
{
    struct Case {
        std::int16_t attackType;
        const char* selected;
        bool reported;
    };
    // The list has five entries, so 0 to 4 are valid. 5 is the first index past the end, and -1 is
    // refused too rather than clearing the selection; in the refused cases "Melee" stays selected.
    const Case cases[] = {
        {0, "Melee", false},         {1, "Ranged", false},  {2, "Claws/Thrown", false},
        {3, "Amazon Spears", false}, {4, "Hammers", false}, {5, "Melee", true},
        {7, "Melee", true},          {-1, "Melee", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attackType);
        test::Boxes().clear();
        character().SetAttackType2(c.attackType);
        character().SetStrength(90);
        character().SetwMax(30);
        open(kAttributeDamage);

        EXPECT_EQ(list()->count(), 5);
        EXPECT_EQ(list()->currentText(), QString::fromLatin1(c.selected));
        // The boxes are filled before the list is set.
        EXPECT_EQ(box(0)->text(), QStringLiteral("90"));
        EXPECT_EQ(box(3)->text(), QStringLiteral("30"));
        if (c.reported) {
            ASSERT_EQ(test::Boxes().shown.size(), 1u);
            EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmAttributeDamage.Form.Load"));
            EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("380:\r\nInvalid property value"));
        } else {
            EXPECT_TRUE(test::Boxes().shown.empty());
        }
    }
}

TEST_F(CombatCalculators, ComputeShowsTheFormulasResults)
{
    struct Case {
        const char* what;
        const Window* window;
        QStringList boxes;
        // The type decides how strength and dexterity raise the damage. With 100 and 80 and a
        // range of 10 to 20, Melee doubles it to 20 and 40, Ranged adds 80 percent for 18 and 36,
        // and Claws/Thrown adds 135 percent, so 23.5 shows as 24 beside 47.
        int attackType; // Attribute Damage only
        // Kick results are cut down where the others round halves up. The row with 100, 50 and 33
        // fits (100 + 50 - 20) / 4 = 32 and 130 / 3 = 43, which the 33 percent bonus raises to
        // 42.56 and 57.19, shown as 42 and 57.
        QStringList shown;
    };
    // The blocking rows fit shield * (dexterity - 15) / (2 * level), as in 25 * 1 / 2 = 12.5,
    // shown as 13. The result is held between 5 and 75, but is 0 without a positive shield. The to
    // hit rows fit 200 * attack / (attack + defense) * attacker level / (sum of both levels), as
    // in 200 * 300 / 500 * 10 / 30 = 40, held between 5 and 95.
    const Case cases[] = {
        {"blocking capped at 75", &kBlocking, {"10", "100", "50"}, 0, {"75"}},
        {"blocking in range", &kBlocking, {"20", "55", "30"}, 0, {"30"}},
        {"blocking half rounds up", &kBlocking, {"1", "16", "25"}, 0, {"13"}},
        {"blocking at least 5 with a shield", &kBlocking, {"99", "20", "10"}, 0, {"5"}},
        {"blocking without a shield", &kBlocking, {"10", "100", "0"}, 0, {"0"}},
        {"blocking with an empty shield box", &kBlocking, {"10", "100", ""}, 0, {"0"}},
        {"blocking with a negative shield", &kBlocking, {"10", "100", "-5"}, 0, {"0"}},
        {"to hit", &kToHit, {"10", "300", "20", "200"}, 0, {"40"}},
        {"to hit capped at 95", &kToHit, {"99", "9999", "1", "1"}, 0, {"95"}},
        {"to hit attacker above defender", &kToHit, {"20", "200", "10", "300"}, 0, {"53"}},
        {"to hit half rounds up", &kToHit, {"1", "1", "1", "7"}, 0, {"13"}},
        {"to hit at least 5", &kToHit, {"1", "1", "99", "9999"}, 0, {"5"}},
        {"kick", &kKickDamage, {"25", "25", "0"}, 0, {"7", "10"}},
        {"weak kick", &kKickDamage, {"10", "10", "0"}, 0, {"1", "2"}},
        {"kick whose maximum equals its minimum", &kKickDamage, {"12", "12", "0"}, 0, {"1", "1"}},
        {"kick with bonus", &kKickDamage, {"25", "25", "100"}, 0, {"14", "20"}},
        {"kick with odd bonus", &kKickDamage, {"100", "50", "33"}, 0, {"42", "57"}},
        {"kick with an empty bonus box", &kKickDamage, {"25", "25", ""}, 0, {"7", "10"}},
        {"melee", &kAttributeDamage, {"100", "80", "10", "20"}, 0, {"20", "40"}},
        {"ranged", &kAttributeDamage, {"100", "80", "10", "20"}, 1, {"18", "36"}},
        {"claws, half rounds up", &kAttributeDamage, {"100", "80", "10", "20"}, 2, {"24", "47"}},
        {"amazon spears", &kAttributeDamage, {"100", "80", "10", "20"}, 3, {"22", "44"}},
        {"hammers", &kAttributeDamage, {"100", "80", "10", "20"}, 4, {"21", "42"}},
        {"minimum above maximum", &kAttributeDamage, {"25", "25", "30", "10"}, 0, {"38", "13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Consecutive rows for one window run on the same open window, so they also show that
        // Compute replaces the results of the row before.
        if (!form || form->objectName() != QString::fromLatin1(c.window->name))
            open(*c.window);
        fill(c.boxes);
        // The selection carries over between rows, so it is set for each one: the last row needs
        // Melee again after Hammers.
        if (c.window == &kAttributeDamage)
            list()->setCurrentIndex(c.attackType);
        compute()->click();

        EXPECT_EQ(results(*c.window), c.shown);
        EXPECT_TRUE(test::Boxes().shown.empty()) << prompts().join(" | ").toStdString();
        // click() does nothing on a disabled button, so a button left disabled would make the next
        // rows compare stale results.
        EXPECT_TRUE(compute()->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(CombatCalculators, TheFirstInputThatIsNotPositiveStopsComputeAndTakesTheFocus)
{
    struct Case {
        const Window* window;
        QStringList valid;
        QStringList boxes;
        const char* message;
        int focus;
    };
    // Each row holds inputs that Compute accepts, then inputs it refuses, with the message and the
    // box that gets the focus. An empty box counts as 0. Where several boxes are bad, as with four
    // zeros in To Hit, just the lowest index is reported.
    const Case cases[] = {
        {&kBlocking, {"10", "100", "50"}, {"0", "100", "50"}, "You must enter a character level greater than zero.", 0},
        {&kBlocking, {"10", "100", "50"}, {"", "100", "50"}, "You must enter a character level greater than zero.", 0},
        {&kBlocking, {"10", "100", "50"}, {"-3", "0", "0"}, "You must enter a character level greater than zero.", 0},
        {&kBlocking, {"10", "100", "50"}, {"10", "0", "50"}, "You must enter a dexterity greater than zero.", 1},
        {&kBlocking, {"10", "100", "50"}, {"10", "-1", "0"}, "You must enter a dexterity greater than zero.", 1},
        {&kToHit, {"10", "300", "20", "200"}, {"0", "0", "0", "0"}, "The attacker must be at least level 1.", 0},
        {&kToHit, {"10", "300", "20", "200"}, {"10", "", "20", "200"}, "The minimum attack rating is 1.", 1},
        {&kToHit, {"10", "300", "20", "200"}, {"10", "300", "0", "0"}, "The defender must be at least level 1.", 2},
        {&kToHit, {"10", "300", "20", "200"}, {"10", "300", "20", "-5"}, "The minimum defense rating is 1.", 3},
        {&kKickDamage, {"25", "25", "0"}, {"0", "0", "0"}, "You must enter a strength greater than zero.", 0},
        {&kKickDamage, {"25", "25", "0"}, {"25", "", "100"}, "You must enter a dexterity greater than zero.", 1},
        {&kAttributeDamage, {"100", "80", "10", "20"}, {"0", "80", "10", "20"}, "The minimum strength is 1.", 0},
        {&kAttributeDamage, {"100", "80", "10", "20"}, {"100", "-2", "0", "20"}, "The minimum dexterity is 1.", 1},
        {&kAttributeDamage, {"100", "80", "10", "20"}, {"100", "80", "0", "0"}, "The minimum minumum damage is 1.", 2},
        {&kAttributeDamage, {"100", "80", "10", "20"}, {"100", "80", "10", ""}, "The minimum maximum damage is 1.", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        open(*c.window);
        fill(c.valid);
        compute()->click();
        const QStringList before = results(*c.window);
        // The accepted inputs must have filled the results; with blank ones, a refused Compute
        // that cleared them would look the same as one that kept them.
        ASSERT_FALSE(before.contains(QString()));

        fill(c.boxes);
        compute()->click();

        ASSERT_EQ(test::Boxes().shown.size(), 1u) << prompts().join(" | ").toStdString();
        EXPECT_EQ(test::Boxes().shown[0].prompt, QString::fromLatin1(c.message));
        // A failed check carries the application's title, while an error raised in Compute carries
        // the window's name and "cmdCompute.Click".
        EXPECT_EQ(test::Boxes().shown[0].title, AppTitle());
        EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::OKOnly);
        // click() moves no focus by itself, so finding it in this box is the work of the failed
        // check.
        EXPECT_EQ(QApplication::focusWidget(), box(c.focus));
        EXPECT_EQ(results(*c.window), before);
        EXPECT_TRUE(compute()->isEnabled());
        test::Boxes().clear();
    }
}

TEST_F(CombatCalculators, ReadErrorsAndChecksHappenWhileComputeIsBusy)
{
    struct Case {
        const Window* window;
        QStringList boxes;
        const char* prompt;
        bool reportedAsError;
    };
    // The overflow rows leave the signed 16-bit range of -32768 to 32767; 32768 and -32769 miss it
    // by one.
    const Case cases[] = {
        {&kBlocking, {"0", "100", "50"}, "You must enter a character level greater than zero.", false},
        {&kBlocking, {"10", "100", "40000"}, "6:\r\nOverflow", true},
        {&kToHit, {"1", "1", "0", "1"}, "The defender must be at least level 1.", false},
        // Every box is read before the first check.
        {&kToHit, {"0", "300", "20", "99999"}, "6:\r\nOverflow", true},
        {&kKickDamage, {"25", "0", "0"}, "You must enter a dexterity greater than zero.", false},
        {&kKickDamage, {"25", "25", "-32769"}, "6:\r\nOverflow", true},
        {&kAttributeDamage, {"100", "80", "10", "0"}, "The minimum maximum damage is 1.", false},
        {&kAttributeDamage, {"32768", "80", "10", "20"}, "6:\r\nOverflow", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        open(*c.window);
        const QStringList before = results(*c.window);
        {
            // The probe notes the button and the cursor at the moment a message box comes up. The
            // busy state has to be caught there, because both are restored by the time click()
            // returns.
            calc::BusyProbe probe(compute());
            fill(c.boxes);
            compute()->click();

            ASSERT_EQ(probe.seen.size(), 1u);
            EXPECT_EQ(probe.seen[0].prompt, QString::fromLatin1(c.prompt));
            EXPECT_EQ(probe.seen[0].title,
                      c.reportedAsError ? QStringLiteral("%1.cmdCompute.Click").arg(c.window->name) : AppTitle());
            EXPECT_FALSE(probe.seen[0].buttonEnabled);
            EXPECT_TRUE(probe.seen[0].waitCursor);
        }
        EXPECT_EQ(results(*c.window), before);
        EXPECT_TRUE(compute()->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        test::Boxes().clear();
    }
}

TEST_F(CombatCalculators, EnterComputesBeforeTheBoxsRuleApplies)
{
    character().SetLevel(10);
    character().SetDexterity(100);
    character().SetShieldBlock(50);
    open(kBlocking);
    QLineEdit* level = box(0);
    level->setFocus(Qt::TabFocusReason);
    level->clear();
    QTest::keyClicks(level, QStringLiteral("0"));

    // Enter presses Compute while the box keeps the focus and its 0.
    QTest::keyClick(level, Qt::Key_Return);
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("You must enter a character level greater than zero.")});
    EXPECT_EQ(level->text(), QStringLiteral("0"));
    EXPECT_EQ(QApplication::focusWidget(), level);
    EXPECT_TRUE(field(4).isEmpty());
    test::Boxes().clear();

    // A mouse click moves the focus first: the level becomes 1 and Compute runs.
    QTest::mouseClick(compute(), Qt::LeftButton);
    EXPECT_TRUE(test::Boxes().shown.empty()) << prompts().join(" | ").toStdString();
    EXPECT_EQ(level->text(), QStringLiteral("1"));
    // Level 1 fits 50 * 85 / 2 = 2125, capped at 75. Level 10 would reach the cap too, so it is
    // the text of the level box that shows the 1 was put in.
    EXPECT_EQ(field(4), QStringLiteral("75"));
    // Disabling the button while busy does not push the focus into a box.
    EXPECT_EQ(QApplication::focusWidget(), compute());
}

TEST_F(CombatCalculators, TabRunsThroughTheInputsThenCompute)
{
    struct Case {
        const Window* window;
        QStringList order;
    };
    // Attribute Damage starts at its list, the other three at their first box. No result field is
    // in an order, so one that took the focus on the way would fail the test.
    const Case cases[] = {
        {&kBlocking, {"Text1(0)", "Text1(1)", "Text1(2)", "cmdCompute"}},
        {&kToHit, {"Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "cmdCompute"}},
        {&kKickDamage, {"Text1(0)", "Text1(1)", "Text1(2)", "cmdCompute"}},
        {&kAttributeDamage, {"Combo1", "Text1(0)", "Text1(1)", "Text1(2)", "Text1(3)", "cmdCompute"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window->name);
        open(*c.window);
        auto* first = get<QWidget>(c.order[0]);
        first->setFocus(Qt::TabFocusReason);
        // The name comes from the widget that really has the focus, so a setFocus without effect
        // shows up in the list.
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < c.order.size(); ++i) {
            // Each Tab goes to whichever widget holds the focus by then, so the list records the
            // path a user would follow.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited.append(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(visited, c.order);
        EXPECT_TRUE(test::Boxes().shown.empty());
    }
}
