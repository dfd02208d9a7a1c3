// The Casting Speed window: the class list and its frames, the character's
// values at load, frames per cast for typed bonuses, and the busy state kept
// through errors.
#include "CalculatorFixture.h"

#include "calculators/frmCastingSpeed.h"

using CastingSpeedWindow = calc::WindowFixture<frmCastingSpeed>;

namespace {
const QString kCompute = QStringLiteral("cmdCompute");
const QString kBonus = QStringLiteral("Text1");
} // namespace

TEST_F(CastingSpeedWindow, ShowsFramesPerCastForClassAndBonus)
{
    struct Case {
        int classCode;
        const char* bonus;
        const char* frames;
    };
    const Case cases[] = {
        // Without a bonus every class casts at its base frames.
        {0, "0", "19"}, {1, "0", "16"}, {2, "0", "13"}, {3, "0", "18"}, {4, "0", "15"}, {5, "0", "15"}, {6, "0", "13"},
        {6, "20", "11"}, {6, "63", "9"}, {6, "105", "8"}, {6, "999", "7"},
        {0, "48", "14"}, {0, "153", "11"},
        {4, "48", "11"}, {4, "125", "9"}, {5, "125", "9"},
        // An empty box counts as 0.
        {3, "", "18"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("class %1, bonus %2").arg(c.classCode).arg(c.bonus).toStdString());
        list()->setCurrentIndex(c.classCode);
        typeAndEnter(kBonus, QString::fromLatin1(c.bonus));
        EXPECT_EQ(field(4), QLatin1String(c.frames));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(CastingSpeedWindow, LoadSelectsTheCharactersClassAndBonus)
{
    character().SetClassID(6);
    character().SetCastingSpeed(63);
    open();
    EXPECT_EQ(entries(list()), (QStringList{"Amazon", "Assassin", "Barbarian", "Druid", "Necromancer", "Paladin", "Sorceress"}));
    EXPECT_EQ(list()->currentText(), QStringLiteral("Sorceress"));
    EXPECT_EQ(box(kBonus)->text(), QStringLiteral("63"));
    EXPECT_TRUE(field(4).isEmpty());
    EXPECT_TRUE(test::Boxes().shown.empty());

    // The character is read once: a later change does not reach the open window.
    character().SetClassID(0);
    click(kCompute);
    EXPECT_EQ(field(4), QStringLiteral("9"));
}

TEST_F(CastingSpeedWindow, ClassOutsideTheListIsReportedAndTheBonusStaysAtItsInitialText)
{
    character().SetClassID(7);
    character().SetCastingSpeed(40);
    open();
    ASSERT_EQ(titles(), QStringList{QStringLiteral("frmCastingSpeed.Form.Load")});
    EXPECT_TRUE(prompts().front().startsWith(QStringLiteral("380:")));
    EXPECT_EQ(list()->currentText(), QStringLiteral("Amazon"));
    EXPECT_EQ(box(kBonus)->text(), QStringLiteral("0"));
    EXPECT_TRUE(form->frame()->isVisible());
}

TEST_F(CastingSpeedWindow, ErrorsAreReportedWhileBusyAndTheBusyStateEnds)
{
    struct Case {
        const char* what;
        int classCode;      // -1: no class selected
        bool pasted;        // pasted, else typed and confirmed with Enter
        const char* bonus;
        const char* source; // the one error report
        const char* number;
        const char* shown;  // the result field afterwards
    };
    const Case cases[] = {
        // The formula reports its own division by zero and falls back to the base frames.
        {"bonus -120", 6, false, "-120", "modVorkul2XP.CastingSpeed", "11:", "13"},
        {"bonus beyond 16 bits", 0, true, "40000", "frmCastingSpeed.cmdCompute.Click", "6:", "previous"},
        {"no class selected", -1, false, "20", "frmCastingSpeed.cmdCompute.Click", "380:", "previous"},
    };
    open();
    calc::BusyProbe probe(button(kCompute));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        list()->setCurrentIndex(0);
        box(kBonus)->setText(QStringLiteral("0"));
        click(kCompute);
        ASSERT_EQ(field(4), QStringLiteral("19"));
        test::Boxes().clear();
        probe.seen.clear();

        list()->setCurrentIndex(c.classCode);
        if (c.pasted) {
            paste(kBonus, QString::fromLatin1(c.bonus));
            QTest::keyClick(box(kBonus), Qt::Key_Return);
        } else {
            typeAndEnter(kBonus, QString::fromLatin1(c.bonus));
        }
        ASSERT_EQ(titles(), QStringList{QString::fromLatin1(c.source)});
        EXPECT_TRUE(prompts().front().startsWith(QLatin1String(c.number)));
        ASSERT_EQ(probe.seen.size(), 1u);
        EXPECT_FALSE(probe.seen[0].buttonEnabled);
        EXPECT_TRUE(probe.seen[0].waitCursor);
        EXPECT_EQ(field(4), qstrcmp(c.shown, "previous") == 0 ? QStringLiteral("19") : QLatin1String(c.shown));
        EXPECT_TRUE(button(kCompute)->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(box(kBonus)->hasFocus());
    }
}

TEST_F(CastingSpeedWindow, ClickingComputeKeepsTheFocusOnTheButton)
{
    open();
    click(kCompute);
    EXPECT_EQ(field(4), QStringLiteral("19"));
    EXPECT_TRUE(button(kCompute)->hasFocus());
    EXPECT_EQ(tabOrder(QStringLiteral("Combo1"), 3), (QStringList{"Combo1", "Text1", "cmdCompute"}));
}
