// The Critical Heal window: the character's attributes at load, the chances
// shown with one decimal, and the checks that stop a computation.
#include "CalculatorFixture.h"

#include "calculators/frmCriticalHeal.h"

using CriticalHealWindow = calc::WindowFixture<frmCriticalHeal>;

namespace {
const QString kCompute = QStringLiteral("cmdCompute");
// Both attribute boxes belong to one indexed name: 0 is vitality, 1 is energy.
const QString kVitality = QStringLiteral("Text1(0)");
const QString kEnergy = QStringLiteral("Text1(1)");
} // namespace

// The expected values follow two branches that meet at 200. Up to there the chance is a quarter of
// the attribute: 150 gives 37.5, and 1 gives 0.25, shown as 0.3. Above it they fit 100 - 10000 /
// attribute: 400 gives 75, and 201 gives 50.249, shown as 50.2.
TEST_F(CriticalHealWindow, ShowsTheChanceOfLifeFromVitalityAndOfManaFromEnergy)
{
    struct Case {
        const char* vitality;
        const char* energy;
        const char* life;
        const char* mana;
    };
    const Case cases[] = {
        {"100", "400", "25.0", "75.0"},
        {"150", "512", "37.5", "80.5"},
        // A half rounds away from zero.
        {"1", "199", "0.3", "49.8"},
        // Where the curve bends.
        {"200", "201", "50.0", "50.2"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vitality);
        type(kVitality, QString::fromLatin1(c.vitality));
        // Enter in the second box starts the computation for both attributes, so vitality has to
        // be typed first.
        typeAndEnter(kEnergy, QString::fromLatin1(c.energy));
        EXPECT_EQ(field(3), QLatin1String(c.life));
        EXPECT_EQ(field(6), QLatin1String(c.mana));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(CriticalHealWindow, LoadFillsTheCharactersVitalityAndEnergy)
{
    character().SetVitality(150);
    character().SetEnergy(0);
    open();
    EXPECT_EQ(box(kVitality)->text(), QStringLiteral("150"));
    // A stored 0 is shown unchanged and without a message; the check for it belongs to the
    // computation, not to the load.
    EXPECT_EQ(box(kEnergy)->text(), QStringLiteral("0"));
    EXPECT_TRUE(field(3).isEmpty());
    EXPECT_TRUE(field(6).isEmpty());
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(CriticalHealWindow, AttributeOfZeroOrLessStopsTheComputation)
{
    struct Case {
        // A reference to one of the constants above, which outlive the table. Do not bind it to a
        // temporary string.
        const QString& box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {kVitality, "0", "You must enter a vitality greater than zero."},
        {kVitality, "-5", "You must enter a vitality greater than zero."},
        {kEnergy, "0", "You must enter an energy greater than zero."},
        {kEnergy, "-12", "You must enter an energy greater than zero."},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.box, c.typed).toStdString());
        // A good computation first, giving 25.0 and 75.0, so the checks below can tell kept
        // results from empty fields.
        box(kVitality)->setText(QStringLiteral("100"));
        box(kEnergy)->setText(QStringLiteral("400"));
        click(kCompute);
        test::Boxes().clear();

        // Confirmed with Enter from the box, so its range rule has not run.
        typeAndEnter(c.box, QString::fromLatin1(c.typed));
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].prompt, QLatin1String(c.message));
        EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::OKOnly);
        // A refused input is a plain notice under the application's title, unlike an error, whose
        // title names the procedure.
        EXPECT_EQ(test::Boxes().shown[0].title, AppTitle());
        EXPECT_EQ(field(3), QStringLiteral("25.0"));
        EXPECT_EQ(field(6), QStringLiteral("75.0"));
        // The user can correct the entry at once: the focus is on the box at fault and its text is
        // kept, not replaced.
        EXPECT_TRUE(box(c.box)->hasFocus());
        EXPECT_EQ(box(c.box)->text(), QLatin1String(c.typed));
    }
}

TEST_F(CriticalHealWindow, OnlyTheFirstFailingAttributeIsReported)
{
    character().SetVitality(0);
    character().SetEnergy(0);
    open();
    // Enter from the first box, which has the focus: no range rule has run.
    QTest::keyClick(box(kVitality), Qt::Key_Return);
    // Vitality is checked before energy, and the first failure ends the run, so there is one
    // message although both are 0.
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("You must enter a vitality greater than zero.")});
    EXPECT_TRUE(field(3).isEmpty());
    EXPECT_TRUE(field(6).isEmpty());
}

TEST_F(CriticalHealWindow, NumberBeyond16BitsIsReportedAndChangesNoField)
{
    open();
    click(kCompute);
    // The value to be kept, computed from the attributes the character starts with.
    ASSERT_EQ(field(3), QStringLiteral("2.5"));
    // Pasted because 40000 does not fit a signed 16-bit number, whose limit is 32767.
    paste(kEnergy, QStringLiteral("40000"));
    QTest::keyClick(box(kEnergy), Qt::Key_Return);
    EXPECT_EQ(titles(), QStringList{QStringLiteral("frmCriticalHeal.cmdCompute.Click")});
    EXPECT_TRUE(prompts().value(0).startsWith(QStringLiteral("6:")));
    EXPECT_EQ(field(3), QStringLiteral("2.5"));
    EXPECT_EQ(field(6), QStringLiteral("2.5"));
    EXPECT_EQ(tabOrder(kVitality, 3), (QStringList{"Text1(0)", "Text1(1)", "cmdCompute"}));
}
