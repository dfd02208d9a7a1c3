// The Regeneration window: the character's values at load, the three groups
// computed independently, the maximum checks, and errors that stop a group
// part way.
#include "CalculatorFixture.h"

#include "calculators/frmRegeneration.h"

using RegenerationWindow = calc::WindowFixture<frmRegeneration>;

namespace {

// Group g keeps its maximum in box 2g and its regeneration in box 2g + 1, so stamina, group 2,
// uses Text1(4) and Text1(5). Its button is cmdCompute(g).
QString boxName(int index) { return QStringLiteral("Text1(%1)").arg(index); }
QString computeName(int index) { return QStringLiteral("cmdCompute(%1)").arg(index); }

} // namespace

// The character is filled before open() because the window reads it while loading. 40000 must show
// in its box although it is beyond 16 bits; the limit applies only when a group is computed. The
// result fields stay empty because loading copies inputs and computes nothing.
TEST_F(RegenerationWindow, LoadCopiesTheCharactersValues)
{
    struct Case {
        std::int16_t armorType;
        bool halfDrain;
        const char* armor;
    };
    // The armor type is the position of the entry in the list: 0 Light/None, 1 Medium, 2 Heavy.
    for (const Case c : {Case{2, true, "Heavy"}, Case{1, false, "Medium"}, Case{0, true, "Light/None"}}) {
        SCOPED_TRACE(c.armor);
        character().SetMaxLife(40000);
        character().SetLifeRegen(12);
        character().SetMaxMana(350);
        character().SetManaRegen(45);
        character().SetMaxStamina(0);
        character().SetStaminaRegen(100);
        character().SetArmorType(c.armorType);
        character().SetHalfStaminaDrain(c.halfDrain);
        open();
        QStringList texts;
        for (int i = 0; i < 6; ++i)
            texts.append(box(boxName(i))->text());
        EXPECT_EQ(texts, (QStringList{"40000", "12", "350", "45", "0", "100"}));
        EXPECT_EQ(list()->currentText(), QLatin1String(c.armor));
        EXPECT_EQ(get<QCheckBox>(QStringLiteral("Check1"))->isChecked(), c.halfDrain);
        // The loop variable hides the fixture's field(), hence the this->.
        for (int field : {3, 5, 10, 12, 18, 20, 22})
            EXPECT_TRUE(this->field(field).isEmpty()) << field;
        EXPECT_TRUE(test::Boxes().shown.empty());
        // Closes this pass's window along with its host. The character outlives the host, so each
        // pass sets all its values again.
        host.reset();
        test::Boxes().clear();
    }
}

// The list ends at entry 2, so type 3 fails while the window loads. The checks pin down the order
// of that load: life was copied before the failure, the list keeps its first entry, and the drain
// flag, which comes after the armor, is never applied. The window opens all the same.
TEST_F(RegenerationWindow, ArmorTypeOutsideTheListIsReportedAndLeavesTheDrainBoxClear)
{
    character().SetMaxLife(500);
    character().SetArmorType(3);
    character().SetHalfStaminaDrain(true);
    open();
    // Asserted rather than expected, because front() below needs at least one box.
    ASSERT_EQ(titles(), QStringList{QStringLiteral("frmRegeneration.Form.Load")});
    EXPECT_TRUE(prompts().front().startsWith(QStringLiteral("380:")));
    EXPECT_EQ(list()->currentText(), QStringLiteral("Light/None"));
    EXPECT_FALSE(get<QCheckBox>(QStringLiteral("Check1"))->isChecked());
    EXPECT_EQ(box(boxName(0))->text(), QStringLiteral("500"));
    EXPECT_TRUE(form->frame()->isVisible());
}

// Both groups share one layout: the time to fill the orb stands two fields after the rate, 3 and 5
// for life, 10 and 12 for mana. Their rates differ in kind: life regenerates by the typed value
// alone, while mana also regenerates from its maximum, even with a bonus of 0.
TEST_F(RegenerationWindow, LifeAndManaPerSecondAndTheTimeToFillTheOrb)
{
    struct Case {
        int group; // 0 life, 1 mana
        const char* maximum;
        const char* regen;
        const char* perSecond;
        const char* fullOrb;
    };
    // Rates are cut to two decimals, not rounded: 25 * 100 / 256 = 9.765625 shows as 9.76. The
    // time divides the maximum by that cut rate, so 1000 / 9.76 gives 102.46 where the uncut rate
    // would give 102.40; likewise 12 / 0.09 = 133.33. A rate of zero shows the time as a plain
    // "0", without decimals, instead of dividing by it.
    const Case cases[] = {
        {0, "1000", "256", "25.00", "40.00"},
        {0, "1000", "100", "9.76", "102.46"},
        {0, "30", "0", "0.00", "0"},
        {1, "3000", "100", "50.00", "60.00"},
        {1, "12", "0", "0.09", "133.33"},
        // Too little mana to regenerate anything.
        {1, "11", "999", "0.00", "0"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("group %1, %2 / %3").arg(c.group).arg(c.maximum, c.regen).toStdString());
        type(boxName(2 * c.group), QString::fromLatin1(c.maximum));
        type(boxName(2 * c.group + 1), QString::fromLatin1(c.regen));
        click(computeName(c.group));
        const int perSecondField = c.group == 0 ? 3 : 10;
        EXPECT_EQ(field(perSecondField), QLatin1String(c.perSecond));
        EXPECT_EQ(field(perSecondField + 2), QLatin1String(c.fullOrb));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Standing depends on the maximum and the regeneration, and walking is half of standing. Running
// depends only on the armor and the half drain box, which is why the first two rows agree there
// although their maximum and regeneration differ.
TEST_F(RegenerationWindow, StaminaStandingWalkingAndRunning)
{
    struct Case {
        const char* maximum;
        const char* regen;
        int armor;
        bool halfDrain;
        const char* standing;
        const char* walking;
        const char* running;
    };
    // Second row: 100 raised by 50% is 150, and 150 * 25 / 256 = 14.648, shown as 14.64. Figures
    // are cut downwards, so negative ones move away from zero: -7.8125 shows as -7.82 and
    // -1.953125 as -1.96. Heavy armor doubles the drain and the check box halves it, so both
    // together give the light armor's -3.91 again.
    const Case cases[] = {
        {"256", "0", 0, false, "25.00", "12.50", "-3.91"},
        {"100", "50", 1, false, "14.64", "7.32", "-3.91"},
        {"100", "50", 0, true, "14.64", "7.32", "-1.96"},
        {"100", "50", 1, true, "14.64", "7.32", "-1.96"},
        {"100", "50", 2, false, "14.64", "7.32", "-7.82"},
        {"100", "50", 2, true, "14.64", "7.32", "-3.91"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2, armor %3, half %4").arg(c.maximum, c.regen).arg(c.armor).arg(c.halfDrain).toStdString());
        type(boxName(4), QString::fromLatin1(c.maximum));
        type(boxName(5), QString::fromLatin1(c.regen));
        list()->setCurrentIndex(c.armor);
        get<QCheckBox>(QStringLiteral("Check1"))->setChecked(c.halfDrain);
        click(computeName(2));
        EXPECT_EQ(field(18), QLatin1String(c.standing));
        EXPECT_EQ(field(20), QLatin1String(c.walking));
        EXPECT_EQ(field(22), QLatin1String(c.running));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// All three groups have usable inputs from the start, so a button that computed a neighbour as
// well would fill fields that are still expected to be empty.
TEST_F(RegenerationWindow, EachButtonWritesOnlyItsOwnGroup)
{
    character().SetMaxLife(1000);
    character().SetLifeRegen(256);
    character().SetMaxMana(3000);
    character().SetManaRegen(100);
    character().SetMaxStamina(256);
    open();
    const QList<int> fields = {3, 5, 10, 12, 18, 20, 22};
    // Reads the fields anew at each call, in the column order of the expected lists.
    const auto shown = [&] {
        QStringList texts;
        for (int f : fields)
            texts.append(field(f));
        return texts;
    };
    struct Step {
        int button;
        QStringList after;
    };
    // The lists are cumulative: each step repeats the results of the buttons clicked before it.
    // Stamina is clicked before mana to show that the groups need no particular order.
    const Step steps[] = {
        {0, {"25.00", "40.00", "", "", "", "", ""}},
        {2, {"25.00", "40.00", "", "", "25.00", "12.50", "-3.91"}},
        {1, {"25.00", "40.00", "50.00", "60.00", "25.00", "12.50", "-3.91"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        click(computeName(s.button));
        EXPECT_EQ(shown(), s.after);
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(RegenerationWindow, MaximumOfZeroShowsTheGroupsMessageAndKeepsItsResults)
{
    struct Case {
        int group;
        const char* message;
    };
    const Case cases[] = {
        {0, "You must enter a max life greater than zero."},
        {1, "You must enter a max mana greater than zero."},
        {2, "You must enter a max stamina greater than zero."},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Gives every group valid inputs and results again, since the previous pass left a 0 in
        // one of the maximum boxes. Without results on screen, the comparison below could not tell
        // kept fields from fields never written.
        for (int group = 0; group < 3; ++group) {
            box(boxName(2 * group))->setText(QStringLiteral("3000"));
            box(boxName(2 * group + 1))->setText(QStringLiteral("100"));
            click(computeName(group));
        }
        QStringList before;
        for (int f : {3, 5, 10, 12, 18, 20, 22})
            before.append(field(f));
        // Drops whatever was recorded during the preparation, so that the count below covers the
        // one click under test.
        test::Boxes().clear();

        // A stored 0 stays in the box until the box has had the focus.
        box(boxName(2 * c.group))->setText(QStringLiteral("0"));
        click(computeName(c.group));
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].prompt, QLatin1String(c.message));
        EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::OKOnly);
        EXPECT_EQ(test::Boxes().shown[0].title, AppTitle());
        QStringList after;
        for (int f : {3, 5, 10, 12, 18, 20, 22})
            after.append(field(f));
        EXPECT_EQ(after, before);
        // After the message the focus is on the clicked button, not on the box with the wrong
        // value.
        EXPECT_TRUE(button(computeName(c.group))->hasFocus());
    }
}

// Results are written one by one as they are computed, so an error leaves the earlier ones of the
// group on screen. The mana maximum is read before anything is written, while the armor is needed
// only for running.
TEST_F(RegenerationWindow, ErrorPartWayKeepsWhatWasWrittenAndLeavesTheRest)
{
    struct Case {
        const char* what;
        std::int32_t maxMana;
        std::int16_t armorType;
        int button;
        const char* number;
        QStringList after; // fields 10, 12, 18, 20, 22
    };
    const Case cases[] = {
        // A 32-bit maximum beyond 16 bits cannot be read.
        {"max mana 40000", 40000, 0, 1, "6:", {"", "", "", "", ""}},
        // No armor entry selected: standing and walking are written first.
        {"no armor type", 500, -1, 2, "380:", {"", "", "25.00", "12.50", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        character().SetMaxMana(c.maxMana);
        character().SetMaxStamina(256);
        character().SetArmorType(c.armorType);
        open();
        // Both values load without a message; -1 leaves the armor list without a selection, unlike
        // type 3, which is refused at load. The box checked below therefore comes from the click.
        ASSERT_TRUE(test::Boxes().shown.empty());
        click(computeName(c.button));
        EXPECT_EQ(titles(), QStringList{QStringLiteral("frmRegeneration.cmdCompute.Click")});
        EXPECT_TRUE(prompts().value(0).startsWith(QLatin1String(c.number)));
        QStringList after;
        for (int f : {10, 12, 18, 20, 22})
            after.append(field(f));
        EXPECT_EQ(after, c.after);
        // The button must still be usable after the error, so the user can correct the input and
        // compute again.
        EXPECT_TRUE(button(computeName(c.button))->isEnabled());
        host.reset();
        test::Boxes().clear();
    }
}

// The life inputs are valid and would show 25.00 in field 3, so an empty field proves that Enter
// did not trigger the button. In the tab order each group's inputs come before its own button, and
// the armor list and drain box belong to stamina.
TEST_F(RegenerationWindow, EnterComputesNothingAndTabFollowsTheGroups)
{
    character().SetMaxLife(1000);
    character().SetLifeRegen(256);
    open();
    QTest::keyClick(box(boxName(1)), Qt::Key_Return);
    EXPECT_TRUE(field(3).isEmpty());
    EXPECT_EQ(tabOrder(boxName(0), 11),
              (QStringList{"Text1(0)", "Text1(1)", "cmdCompute(0)", "Text1(2)", "Text1(3)", "cmdCompute(1)",
                           "Text1(4)", "Text1(5)", "Combo1", "Check1", "cmdCompute(2)"}));
}
