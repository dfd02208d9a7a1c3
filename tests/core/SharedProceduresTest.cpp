/*
 * Checks the shared procedures behind the program's windows: reporting errors in message boxes,
 * converting values that may be null, building SQL literals, holding text boxes to input rules and
 * finding loaded forms. The boxes an error brings up are read back from test::Boxes(), one shared
 * list, so both fixtures clear it before each test. Input rules are driven by key, focus, drop and
 * input-method events sent to a real window, and their effect is read from the text left in the
 * box.
 */
#include "common/TestSupport.h"
#include "core/modVorkul2XP.h"

#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

using namespace modVorkul2XP;

namespace {

class SharedProcedures : public ::testing::Test {
protected:
    void SetUp() override { test::Boxes().clear(); }
};

TEST_F(SharedProcedures, HandleErrorPlainBox)
{
    HandleError(QStringLiteral("modVorkul2XP.ToBlock"), VbError::Overflow());
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    const auto& box = test::Boxes().shown[0];
    EXPECT_EQ(box.title, QStringLiteral("modVorkul2XP.ToBlock"));
    // The prompt is the error number, a colon, a line break and the description; the source goes
    // only into the title.
    EXPECT_EQ(box.prompt, QStringLiteral("6:\r\nOverflow"));
    EXPECT_EQ(box.style, 0);
}

TEST_F(SharedProcedures, HandleErrorCriticalStartUpBoxOnlyForExactSource)
{
    HandleError(QStringLiteral("modVorkul2XP.Main"), VbError(513, QStringLiteral("Could not create system DSN.")));
    // Differs from the call above in letter case alone. The source is compared exactly, so this
    // one gets the plain box without the download hints.
    HandleError(QStringLiteral("modvorkul2xp.main"), VbError(513, QStringLiteral("Could not create system DSN.")));
    ASSERT_EQ(test::Boxes().shown.size(), 2u);
    const auto& critical = test::Boxes().shown[0];
    EXPECT_EQ(critical.style, 16);
    EXPECT_EQ(critical.prompt,
              QStringLiteral("513:\r\nCould not create system DSN.\r\n\r\nIf this error is an ODBC or DSN error then:\r\n"
                             "Visit ")
                  + MdacDownloadPage() + QStringLiteral(" to get the latest MDAC package.\r\n\r\nVisit ")
                  + JetDownloadPage() + QStringLiteral(" to get the latest Jet database engine."));
    EXPECT_EQ(test::Boxes().shown[1].style, 0);
    EXPECT_EQ(test::Boxes().shown[1].prompt, QStringLiteral("513:\r\nCould not create system DSN."));
}

TEST_F(SharedProcedures, AScanShowsEachErrorOnceAndCountsEveryOne)
{
    const QString row = QStringLiteral("frmExperience.AddMonster");
    const QString party = QStringLiteral("frmExperience.DoPlayersInParty");
    // The counter is not reset between tests, so only the difference to this starting value means
    // anything.
    const std::uint64_t before = ReportedErrorCount();
    {
        const ScanErrorScope scan;
        HandleError(row, VbError::Overflow());
        HandleError(row, VbError::Overflow());
        // Same source and number with another description: still a repeat, because the text takes
        // no part in telling errors apart.
        HandleError(row, VbError(6, QStringLiteral("Overflow, said otherwise")));
        HandleError(row, VbError::DivisionByZero()); // another number
        HandleError(party, VbError::Overflow());     // another source
        {
            const ScanErrorScope inner; // part of the same scan
            HandleError(party, VbError::Overflow());
        }
        // The end of the inner scope must not forget what the outer one has shown; otherwise this
        // repeat would bring up a second box for the party source.
        HandleError(party, VbError::Overflow());
    }
    HandleError(row, VbError::Overflow()); // the scan is over
    EXPECT_EQ(test::Titles(), (QStringList{row, row, party, row}));
    EXPECT_EQ(test::Prompts(), (QStringList{QStringLiteral("6:\r\nOverflow"), QStringLiteral("11:\r\nDivision by zero"),
                                            QStringLiteral("6:\r\nOverflow"), QStringLiteral("6:\r\nOverflow")}));
    // Eight calls to HandleError in all, though only four of them showed a box: a repeat is silent
    // but still counted.
    EXPECT_EQ(ReportedErrorCount() - before, 8u);

    // The next scan shows its errors afresh.
    test::Boxes().clear();
    {
        const ScanErrorScope scan;
        HandleError(row, VbError::Overflow());
    }
    EXPECT_EQ(test::Titles(), QStringList{row});
}

TEST_F(SharedProcedures, TrapReportsOnceAndReturnsFalse)
{
    int after = 0;
    // Trap runs the callable, hands a thrown VbError to the same reporting as HandleError under
    // the given source, and returns false. The statement after the throw shows that the rest of
    // the callable is given up, not resumed.
    EXPECT_FALSE(Trap(QStringLiteral("x.y"), [&] {
        throw VbError::DivisionByZero();
        ++after;
    }));
    EXPECT_EQ(after, 0);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("11:\r\nDivision by zero"));
    EXPECT_TRUE(Trap(QStringLiteral("x.y"), [] {}));
}

TEST(NullSafeConversions, Table)
{
    // Null and text that is no number count as 0 instead of failing. Fractions are rounded half to
    // even for the two integer conversions, so 12.5 gives 12 and 13.5 gives 14, while the single
    // keeps its fraction.
    struct Case {
        QVariant value;
        int integer;
        int longValue;
        float single;
    } cases[] = {
        {QVariant(), 0, 0, 0.0f},
        {QString(), 0, 0, 0.0f},
        {QStringLiteral("12ab"), 0, 0, 0.0f},
        {QStringLiteral("  42  "), 42, 42, 42.0f},
        {12.5, 12, 12, 12.5f},
        {13.5, 14, 14, 13.5f},
        {QStringLiteral("12.5"), 12, 12, 12.5f},
        {QStringLiteral("-5"), -5, -5, -5.0f},
        {qlonglong(70000), -1, 70000, 70000.0f}, // -1 marks an expected overflow of the 16-bit conversion
    };
    for (const auto& c : cases) {
        // Because -1 is the marker here, a row whose true 16-bit result is -1 cannot go into this
        // table.
        if (c.integer == -1) {
            EXPECT_THROW(NullToInteger(c.value), VbError);
        } else {
            EXPECT_EQ(NullToInteger(c.value), c.integer) << c.value.toString().toStdString();
        }
        EXPECT_EQ(NullToLong(c.value), c.longValue) << c.value.toString().toStdString();
        EXPECT_EQ(NullToSingle(c.value), c.single) << c.value.toString().toStdString();
    }
    // Whole numbers as record sets give them, at the edges of each range.
    EXPECT_EQ(NullToInteger(QVariant(qlonglong(-32768))), -32768);
    EXPECT_THROW(NullToInteger(QVariant(qlonglong(32768))), VbError);
    // Written as a difference because 2147483648 does not fit an int, so the minimum cannot be
    // spelled as one negated int literal.
    EXPECT_EQ(NullToLong(QVariant(qlonglong(-2147483648LL))), -2147483647 - 1);
    EXPECT_THROW(NullToLong(QVariant(qlonglong(3000000000LL))), VbError);
    try {
        // Text that is a number but too large raises the overflow; only text that is no number
        // falls back to 0.
        NullToInteger(QStringLiteral("40000"));
        FAIL() << "no overflow";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 6);
    }
}

TEST(NullSafeConversions, BooleanAndText)
{
    EXPECT_FALSE(NullToBoolean(QVariant()));
    EXPECT_TRUE(NullToBoolean(1));
    EXPECT_FALSE(NullToBoolean(0));
    // Text may be a truth word or a number, where 3 counts as true like any nonzero value in this
    // test. Text that is neither raises error 13, unlike the number conversions, which take it as
    // 0.
    EXPECT_TRUE(NullToBoolean(QStringLiteral("True")));
    EXPECT_FALSE(NullToBoolean(QStringLiteral("false")));
    EXPECT_TRUE(NullToBoolean(QStringLiteral("3")));
    try {
        NullToBoolean(QStringLiteral("maybe"));
        FAIL() << "no type mismatch";
    } catch (const VbError& e) {
        EXPECT_EQ(e.number(), 13);
    }
    EXPECT_EQ(NullToString(QVariant()), QString());
    // Only the outer blanks go; those between the words stay.
    EXPECT_EQ(NullToString(QStringLiteral("  Bob the Bold  ")), QStringLiteral("Bob the Bold"));
    EXPECT_EQ(NullToString(42), QStringLiteral("42"));
}

TEST(RoundUpTest, Table)
{
    struct Case {
        // Rounds toward positive infinity, not away from zero: 2.1 gives 3, but -2.5 gives -2 and
        // -0.5 gives 0.
        double value;
        int expected;
    } cases[] = {{5, 5}, {5.01, 6}, {2.1, 3}, {-0.5, 0}, {-2.5, -2}, {0, 0}, {2147483647.0, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundUp(c.value), c.expected) << c.value;
    // Rounded up this is 2147483648, one above the largest 32-bit value.
    EXPECT_THROW(RoundUp(2147483647.5), VbError);
}

TEST(SqlLiterals, QuotesAndBooleans)
{
    // The apostrophe inside the text is doubled, since a single one would end the SQL literal
    // after Grell. The null string gives an empty literal, not the word NULL.
    EXPECT_EQ(SqlText(QStringLiteral("Grell's Hound")), QStringLiteral("'Grell''s Hound'"));
    EXPECT_EQ(SqlText(QString()), QStringLiteral("''"));
    EXPECT_EQ(SqlBool(true), QStringLiteral("True"));
    EXPECT_EQ(SqlBool(false), QStringLiteral("False"));
}

// A window with two ruled boxes and a button, to drive the handlers with real key and focus events.
class InputRules : public ::testing::Test {
public:
    // The window is shown and made active before a test runs, because Qt gives keyboard focus only
    // to widgets in the active window, and the rules act on focus changes. Adding the widgets to
    // the layout makes them children of the window, which deletes them.
    void SetUp() override
    {
        test::Boxes().clear();
        window.setObjectName(QStringLiteral("frmRuleTest"));
        auto* layout = new QVBoxLayout(&window);
        level = new QLineEdit;
        amount = new QLineEdit;
        name = new QLineEdit;
        other = new QPushButton(QStringLiteral("Other"));
        for (QWidget* w : {static_cast<QWidget*>(level), static_cast<QWidget*>(amount), static_cast<QWidget*>(name),
                           static_cast<QWidget*>(other)})
            layout->addWidget(w);
        // As the tests below show, the level box holds two characters and falls back to 1, the
        // amount box falls back to 0, and the name box takes text freely.
        InstallInputRule(level, QStringLiteral("20010099001"));
        InstallInputRule(amount, QStringLiteral("40009999000"));
        InstallInputRule(name, QStringLiteral("text"));
        window.show();
        window.activateWindow();
        QApplication::setActiveWindow(&window);
    }

    // The box must hold the focus first; otherwise moving it to the button would send the box no
    // focus-out event and its rule would not run.
    void leave(QLineEdit* box)
    {
        box->setFocus(Qt::OtherFocusReason);
        other->setFocus(Qt::TabFocusReason);
    }

    QWidget window;
    QLineEdit* level = nullptr;
    QLineEdit* amount = nullptr;
    QLineEdit* name = nullptr;
    QPushButton* other = nullptr;
};

TEST_F(InputRules, TypingIsHeldToLengthAndCharacters)
{
    // Characters the rule refuses are dropped one by one and typing goes on: in a1.2 the letter
    // and the point vanish, and 1 and 2 remain.
    struct Case {
        const char* typed;
        const char* expected;
    } cases[] = {{"123", "12"}, {"a1.2", "12"}, {"-5", "-5"}, {"9x", "9"}};
    for (const auto& c : cases) {
        level->clear();
        level->setFocus();
        QTest::keyClicks(level, QString::fromLatin1(c.typed));
        EXPECT_EQ(level->text(), QString::fromLatin1(c.expected)) << c.typed;
    }
}

TEST_F(InputRules, SelectionReplacesAndBackspaceAlwaysWorks)
{
    level->setText(QStringLiteral("12"));
    level->setFocus();
    // The box is full, but the selected characters are about to be replaced and must not count
    // toward its length; otherwise the 3 would be refused.
    level->selectAll();
    QTest::keyClicks(level, QStringLiteral("3"));
    EXPECT_EQ(level->text(), QStringLiteral("3"));
    level->setText(QStringLiteral("12"));
    level->setCursorPosition(2);
    QTest::keyClick(level, Qt::Key_Backspace);
    EXPECT_EQ(level->text(), QStringLiteral("1"));
}

TEST_F(InputRules, ControlCharactersAreDropped)
{
    amount->setText(QStringLiteral("12"));
    amount->setFocus();
    // With everything selected, a paste or a control character that got through would replace the
    // 12 and so be noticed.
    amount->selectAll();
    QTest::keyClick(amount, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(amount->text(), QStringLiteral("12"));
}

// Text that arrives other than by typed keys: a number box takes a drop not at
// all and an input method's committed text only as far as its rule takes the
// same characters typed; the free-text box takes both as they are.
TEST_F(InputRules, DropsAndCommittedTextKeepToTheRule)
{
    struct Case {
        QLineEdit* InputRules::*box;
        const char* before;
        const char* arriving;
        bool dropped; // false: committed by the input method
        const char* expected;
    } cases[] = {
        {&InputRules::level, "", "42", true, ""},       {&InputRules::amount, "7", "x9", true, "7"},
        {&InputRules::name, "Iv", "o", true, "Ivo"},     {&InputRules::level, "", "1a23", false, "12"},
        {&InputRules::amount, "", "-3.5", false, "-35"}, {&InputRules::level, "9", "\u0661", false, "9"},
        {&InputRules::name, "", "a1.", false, "a1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.arriving) + (c.dropped ? " dropped" : " committed"));
        QLineEdit* box = this->*c.box;
        box->setText(QString::fromLatin1(c.before));
        box->setFocus(Qt::OtherFocusReason);
        box->setCursorPosition(static_cast<int>(box->text().size()));
        const QString arriving = QString::fromUtf8(c.arriving);
        if (c.dropped) {
            QMimeData data;
            data.setText(arriving);
            // A line edit inserts dropped text at the character under the mouse. A point near the
            // right edge lies behind the text, so o goes after Iv and gives Ivo.
            const QPoint end(box->width() - 4, box->height() / 2);
            // Enter, move and drop follow each other as in a real drag. The events only point to
            // the mime data, which therefore has to outlive all three.
            QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
            QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &move);
            QDropEvent drop(QPointF(end), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(box, &drop);
            EXPECT_EQ(drop.isAccepted(), box == name);
        } else {
            QInputMethodEvent commit;
            // Committed text is filtered character by character: of 1a23 the letter is dropped, 1
            // and 2 fill the level box and 3 finds no room. The Arabic digit arrives when the box
            // holds just 9, so it is refused for what it is, not for length.
            commit.setCommitString(arriving);
            QApplication::sendEvent(box, &commit);
        }
        EXPECT_EQ(box->text(), QString::fromUtf8(c.expected));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(InputRules, LeavingTheBoxAppliesRangeAndReset)
{
    // Values inside the range keep their text as written: 0042 is not shortened to 42. Setting
    // text from code passes by the key filter, which is how 12.5 and abc get into a number box at
    // all.
    struct Case {
        QLineEdit* InputRules::*box;
        const char* text;
        const char* expected;
    } cases[] = {
        {&InputRules::level, "-5", "1"},      {&InputRules::level, "", "1"},          {&InputRules::level, "99", "99"},
        {&InputRules::amount, "", "0"},       {&InputRules::amount, "0042", "0042"},  {&InputRules::amount, "12.5", "12.5"},
        {&InputRules::amount, "10000", "0"},  {&InputRules::amount, "abc", "abc"},
    };
    for (const auto& c : cases) {
        QLineEdit* box = this->*c.box;
        box->setText(QString::fromLatin1(c.text));
        leave(box);
        // "abc" counts as 0, which is inside 0..9999: the text stays
        EXPECT_EQ(box->text(), QString::fromLatin1(c.expected)) << c.text;
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(InputRules, PastedNumberBeyondSixteenBitsIsReportedAndStays)
{
    // 10000 converts to 16 bits and is then found out of range, which resets the box. 40000
    // already fails in the conversion, so the error is reported and the reset never happens.
    amount->setText(QStringLiteral("40000"));
    leave(amount);
    EXPECT_EQ(amount->text(), QStringLiteral("40000"));
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("modVorkul2XP.txtLostFocus"));
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("6:\r\nOverflow"));
}

TEST_F(InputRules, ClosingTheWindowIsNotLeavingTheBox)
{
    amount->setText(QStringLiteral("40000"));
    amount->setFocus(Qt::OtherFocusReason);
    // Has to come before hide(), which takes the focus from the box. With the property still true,
    // the 40000 would bring up the overflow box.
    window.setProperty("formLoaded", false); // what a child window's unload step leaves
    window.hide();
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_EQ(amount->text(), QStringLiteral("40000"));
}

TEST_F(InputRules, FreeTextBoxTakesEveryKeyAndKeepsItsText)
{
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Ab.c 1"));
    EXPECT_EQ(name->text(), QStringLiteral("Ab.c 1"));
    // Even an empty text stays, where the number boxes would put in their fallback value.
    for (const char* text : {"abc", "123", ""}) {
        name->setText(QString::fromLatin1(text));
        leave(name);
        EXPECT_EQ(name->text(), QString::fromLatin1(text));
    }
}

// Characters that a keyboard sends as one key press, each of them beyond the
// 16-bit key code (CJK, Hangul, an emoji as a surrogate pair) or not: the free-text
// box takes every one, a number box none.
TEST_F(InputRules, EveryCharacterTypedAsOneKeyReachesTheFreeTextBoxOnly)
{
    for (const char* typed : {"\u4E2D", "\uD55C", "\U0001F600", "\u00E9", "\u8000"}) {
        const QString character = QString::fromUtf8(typed);
        SCOPED_TRACE(character.toStdString());
        for (QLineEdit* box : {name, level}) {
            // One character leaves the level box room for a second, so a refusal there is due to
            // the character and not to the length.
            box->setText(QStringLiteral("1"));
            box->setFocus(Qt::OtherFocusReason);
            box->setCursorPosition(1);
            // The whole string travels as the text of a single key event, so a surrogate pair
            // arrives undivided. Key_unknown leaves that text as the only hint to what was typed.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, character, Qt::NoModifier);
            EXPECT_EQ(box->text(), box == name ? QStringLiteral("1") + character : QStringLiteral("1"));
        }
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(InputRules, FocusSelectsTheWholeText)
{
    amount->setText(QStringLiteral("1234"));
    // The focus starts elsewhere so that the click brings it into the box. The press also sets the
    // cursor, which would undo a selection made too early; the wait lets queued events run before
    // the check.
    other->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(amount, Qt::LeftButton, {}, QPoint(3, amount->height() / 2));
    QTest::qWait(20);
    EXPECT_EQ(amount->selectedText(), QStringLiteral("1234"));
}

TEST(FormsLoaded, FoundByNameInAnyLetterCase)
{
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmExperience")));
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("frmExperience"));
    form->setProperty("formLoaded", true);
    EXPECT_TRUE(IsFormLoaded(QStringLiteral("FRMEXPERIENCE")));
    // A form that exists but whose property is false does not count as loaded.
    form->setProperty("formLoaded", false);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmExperience")));
    delete form;
}

} // namespace
