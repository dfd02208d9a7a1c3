// The Zone Detail window: the zone's monsters in name order from the Normal
// table, and the launch of the Monster Detail window for the selected row at
// the difficulty the zone was shown for.
#include "analysis/frmMonsterDetail.h"
#include "analysis/frmZoneDetail.h"
#include "common/TestSupport.h"
#include "common/WindowTest.h"
#include "core/FormHost.h"
#include "core/modVorkul2XP.h"
#include "platform/ComboBox.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"
#include "records/clsCharacter.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Tests insert their records with addMonster, addZone and link, then call show, which opens the
// window and stores it in form. The helpers that read the grid and the picture go through form, so
// they need show to have run.
class ZoneDetail : public test::WindowTest {
public:
    void SetUp() override
    {
        WindowTest::SetUp();
        character().SetLevel(10);
        character().SetAR(100);
        character().SetDR(100);
    }

    // A monster with every other column 0; the level tells the difficulties apart.
    void addMonster(const QString& table, int id, const QString& name, int level)
    {
        test::InsertMonster(db, table, id, name, {{"Level", level}});
    }
    void addZone(int id, const QString& name) { test::InsertZone(db, id, name); }
    void link(int zoneID, int monsterID) { test::LinkZone(db, zoneID, monsterID); }

    void show(const QString& zone, std::int16_t difficulty)
    {
        // The first call connects the database and creates the host; later calls in the same test
        // keep both, so a test can show several zones in turn. The tests insert their records
        // before this first call.
        if (!host) {
            db.connect();
            test::NewActiveHost(host);
        }
        ShowZoneDetail(zone, difficulty);
        form = static_cast<frmZoneDetail*>(FindChildForm("frmZoneDetail"));
        // A fatal GoogleTest assertion returns from the function it stands in, here show and not
        // the test that called it, and it requires that function to return void.
        ASSERT_NE(form, nullptr);
    }

    FlexGrid* grid() { return form->findChild<FlexGrid*>(QStringLiteral("flxMonsters")); }
    QLabel* picture() { return form->findChild<QLabel*>(QStringLiteral("Image1")); }
    // Row 0 is the heading, so the list starts at row 1. A blank zone still has one empty row and
    // yields a list holding one empty text, not an empty list.
    QStringList names()
    {
        QStringList list;
        for (int r = 1; r < grid()->Rows(); ++r)
            list.append(grid()->TextMatrix(r, 0));
        return list;
    }
    // The heading is row 0 of the model too, so row 1 is the first monster. visualRect answers in
    // viewport coordinates, which is why the click goes to the viewport and not to the grid
    // itself.
    void clickRow(int row)
    {
        const QRect cell = grid()->visualRect(grid()->model()->index(row, 0));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // The open Monster Detail window's name field and difficulty, or empty texts.
    QString detailName()
    {
        Form* detail = FindChildForm("frmMonsterDetail");
        // Qt compares a null QString equal to an empty one, so a test can expect "" where no
        // window should have opened.
        return detail ? detail->findChild<QLineEdit*>(QStringLiteral("Label1(35)"))->text() : QString();
    }
    QString detailDifficulty()
    {
        Form* detail = FindChildForm("frmMonsterDetail");
        return detail ? detail->findChild<ComboBox*>(QStringLiteral("Combo1(1)"))->currentText() : QString();
    }
    QString detailLevel()
    {
        Form* detail = FindChildForm("frmMonsterDetail");
        return detail ? detail->findChild<QLineEdit*>(QStringLiteral("Label1(37)"))->text() : QString();
    }

    test::TestDatabase db;
    frmZoneDetail* form = nullptr;
};

} // namespace

TEST_F(ZoneDetail, LoadShowsAnEmptyGridUnderItsHeading)
{
    // No zone of that name, an empty name included: the blank zone has no monsters.
    const QString zones[] = {QStringLiteral("Nowhere"), QString()};
    addZone(1, QStringLiteral("Fenwatch Road"));
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Ashen Crow"), 3);
    link(1, 1);
    for (const QString& zone : zones) {
        SCOPED_TRACE(zone.toStdString());
        // A zone with one monster is shown first, so that the blank display has a name to remove.
        // Both displays have two rows, heading included, so the empty text in row 1 is what proves
        // the old name is gone.
        show(QStringLiteral("Fenwatch Road"), 0);
        ASSERT_EQ(grid()->Rows(), 2);
        show(zone, 0);
        EXPECT_EQ(grid()->Cols(), 1);
        EXPECT_EQ(grid()->Rows(), 2);
        EXPECT_EQ(grid()->TextMatrix(0, 0), QStringLiteral("Monster"));
        EXPECT_EQ(grid()->model()->index(0, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        EXPECT_EQ(grid()->TextMatrix(1, 0), QString());
        EXPECT_EQ(grid()->columnWidth(0), twips::ToPixelsX(2200));
        // Being on the heading row counts as no selection here, whereas a filled list ends with
        // its last row selected.
        EXPECT_EQ(grid()->Row(), 0);
    }
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zone Detail"));
    EXPECT_EQ(form->HelpContextID(), 1400);
    EXPECT_EQ(OpenChildForms().size(), 1);

    // Nothing is selected, so neither the key nor the picture opens anything.
    QTest::keyClick(grid(), Qt::Key_I);
    QTest::mouseClick(picture(), Qt::LeftButton);
    EXPECT_EQ(FindChildForm("frmMonsterDetail"), nullptr);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ZoneDetail, ListsTheNormalNamesInCaseSignificantOrder)
{
    addZone(7, QStringLiteral("Ulgath's Mire"));
    // The ids do not follow the name order, and two names differ just in case. Capitals sort
    // before small letters, so "Zed" comes ahead of "bog lurker".
    const char* normal[] = {"zebra fly", "Bog Lurker", "bog lurker", "Zed", "Apple Imp"};
    for (int id = 1; id <= 5; ++id) {
        addMonster(QStringLiteral("tblNormal"), id, QString::fromLatin1(normal[id - 1]), id);
        // Other difficulties may name the same monster otherwise; the list keeps the Normal names.
        addMonster(QStringLiteral("tblHell"), id, QStringLiteral("Hell %1").arg(id), 60 + id);
    }
    // Monster 2 is linked twice and is listed twice: six links give six rows.
    for (int id : {1, 2, 3, 4, 5, 2})
        link(7, id);

    // Difficulty 2 is Hell, where these monsters are named "Hell 1" to "Hell 5", so names read
    // from the zone's own difficulty would fail the check.
    show(QStringLiteral("Ulgath's Mire"), 2);
    EXPECT_EQ(names(), (QStringList{"Apple Imp", "Bog Lurker", "Bog Lurker", "Zed", "bog lurker", "zebra fly"}));

    // A double click sorts nothing.
    const QRect heading = grid()->visualRect(grid()->model()->index(0, 0));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, heading.center());
    EXPECT_EQ(names(), (QStringList{"Apple Imp", "Bog Lurker", "Bog Lurker", "Zed", "bog lurker", "zebra fly"}));
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Every monster of the zone stores a level that does not fit: each record
// reports it and the list goes on, and each display shows it once.
TEST_F(ZoneDetail, AnErrorMetOnEveryMonsterIsShownOncePerDisplay)
{
    addZone(1, QStringLiteral("Frostmere"));
    const char* monsters[] = {"Sleet Harpy", "Ice Wisp", "Rime Hound"};
    for (int id = 1; id <= 3; ++id) {
        // 40000 is above 32767, the largest signed 16-bit value, so fetching the level raises
        // error 6.
        addMonster(QStringLiteral("tblNormal"), id, QString::fromLatin1(monsters[id - 1]), 40000);
        link(1, id);
    }
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // With the boxes cleared, the second pass counts its own report: a repeated error is held
        // back within one display but comes up again in the next.
        test::Boxes().clear();
        show(QStringLiteral("Frostmere"), 0);
        EXPECT_EQ(test::Titles(), QStringList{QStringLiteral("clsMonster.Fetch")});
        EXPECT_EQ(test::Prompts(), QStringList{QStringLiteral("6:\r\nOverflow")});
        EXPECT_EQ(names(), (QStringList{"Ice Wisp", "Rime Hound", "Sleet Harpy"}));
    }
}

TEST_F(ZoneDetail, LaunchOpensTheSelectedMonsterAtTheZonesDifficulty)
{
    addZone(1, QStringLiteral("Mother's Hollow"));
    const char* monsters[] = {"Grell's Hound", "Ashen Crow"};
    const char* tables[] = {"tblNormal", "tblNightmare", "tblHell"};
    for (int id = 1; id <= 2; ++id) {
        // The level encodes table and monster: 10 * (d + 1) + id gives 21 for monster 1 in
        // Nightmare and 32 for monster 2 in Hell. Row and id differ as well, since monster 2,
        // "Ashen Crow", sorts into row 1.
        for (int d = 0; d < 3; ++d)
            addMonster(QString::fromLatin1(tables[d]), id, QString::fromLatin1(monsters[id - 1]), 10 * (d + 1) + id);
        link(1, id);
    }

    const struct {
        std::int16_t difficulty;
        const char* how;       // "I", "i", "picture", or another key
        int clickedRow;        // 0: keep the cell the display left
        const char* name;      // expected in Monster Detail, empty for none
        const char* difficultyShown;
        const char* level;
    } cases[] = {
        // Right after the display the cell is in the last row written.
        {2, "I", 0, "Grell's Hound", "Hell", "31"},
        {1, "i", 0, "Grell's Hound", "Nightmare", "21"},
        {0, "picture", 1, "Ashen Crow", "Normal", "12"},
        {2, "picture", 1, "Ashen Crow", "Hell", "32"},
        {1, "x", 1, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.difficulty << " " << c.how << " row " << c.clickedRow);
        // A window left open by the previous case would still show its texts, and the "x" case,
        // which expects none, would read them.
        if (Form* detail = FindChildForm("frmMonsterDetail"))
            detail->Unload();
        show(QStringLiteral("Mother's Hollow"), c.difficulty);
        ASSERT_EQ(names(), (QStringList{"Ashen Crow", "Grell's Hound"}));
        if (c.clickedRow)
            clickRow(c.clickedRow);
        const QString how = QString::fromLatin1(c.how);
        if (how == QLatin1String("picture"))
            QTest::mouseClick(picture(), Qt::LeftButton);
        else
            QTest::keyClicks(grid(), how);
        EXPECT_EQ(detailName(), QString::fromLatin1(c.name));
        EXPECT_EQ(detailDifficulty(), QString::fromLatin1(c.difficultyShown));
        EXPECT_EQ(detailLevel(), QString::fromLatin1(c.level));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ZoneDetail, LaunchReusesAnOpenMonsterDetailAndBringsItForward)
{
    addZone(1, QStringLiteral("Fenwatch Road"));
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Ashen Crow"), 3);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Bog Lurker"), 4);
    link(1, 1);
    link(1, 2);
    show(QStringLiteral("Fenwatch Road"), 0);
    QTest::keyClick(grid(), Qt::Key_I);
    ASSERT_EQ(detailName(), QStringLiteral("Bog Lurker"));
    Form* detail = FindChildForm("frmMonsterDetail");
    // Minimizing this window and then activating the zone window means that the second launch has
    // to restore it as well as refill it.
    detail->frame()->showMinimized();

    host->area()->setActiveSubWindow(form->frame());
    clickRow(1);
    QTest::mouseClick(picture(), Qt::LeftButton);
    EXPECT_EQ(detailName(), QStringLiteral("Ashen Crow"));
    // The same pointer and a count of two child windows show that the launch refilled the open
    // window and added no other.
    EXPECT_EQ(FindChildForm("frmMonsterDetail"), detail);
    EXPECT_EQ(OpenChildForms().size(), 2);
    EXPECT_FALSE(detail->frame()->isMinimized());
    EXPECT_EQ(host->area()->currentSubWindow(), detail->frame());
}

TEST_F(ZoneDetail, DifficultyThatIsNoNumberChangesNothing)
{
    addZone(1, QStringLiteral("Fenwatch Road"));
    addZone(2, QStringLiteral("Greyreed Marsh"));
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Ashen Crow"), 3);
    // Monster 1 has level 3 in Normal and 23 in Nightmare, so the level read at the end tells
    // which difficulty the window still holds.
    addMonster(QStringLiteral("tblNightmare"), 1, QStringLiteral("Ashen Crow"), 23);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Bog Lurker"), 4);
    link(1, 1);
    link(2, 2);
    show(QStringLiteral("Fenwatch Road"), 1);

    // This calls the open window directly with a text as difficulty, where show passes a 16-bit
    // number. "hard" cannot be converted, and the error must leave the grid as it was, without
    // "Bog Lurker" from the requested zone.
    form->ShowZoneDetail(QStringLiteral("Greyreed Marsh"), QStringLiteral("hard"));
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmZoneDetail.ShowZoneDetail"));
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("13:\r\nType mismatch"));
    // An override cursor applies to the whole application until it is restored, so none may remain
    // after the failure.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(names(), QStringList{QStringLiteral("Ashen Crow")});

    // The stored difficulty is still Nightmare.
    QTest::keyClick(grid(), Qt::Key_I);
    EXPECT_EQ(detailName(), QStringLiteral("Ashen Crow"));
    EXPECT_EQ(detailDifficulty(), QStringLiteral("Nightmare"));
    EXPECT_EQ(detailLevel(), QStringLiteral("23"));
}
