// The Hunting Ground window: inputs from the character, the pair rule of the
// damage boxes, the zone ranking and its failures, sorting, opening a zone's
// detail, the busy state and the listing.
#include "analysis/HtmlListing.h"
#include "analysis/frmHuntingGround.h"
#include "common/TestSupport.h"
#include "common/WindowTest.h"
#include "core/FormHost.h"
#include "core/modVorkul2XP.h"
#include "platform/ComboBox.h"
#include "platform/FlexGrid.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "records/clsCharacter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace {

// One monster row as the tests describe it. Tests override single fields with designated
// initializers such as {.hp = 400, .level = 28}, which must follow declaration order, so
// reordering fields breaks them. The defaults feed the worked figures expected below; changing one
// shifts many expected cells.
struct Monster {
    QString name = QStringLiteral("Ferncrawler");
    // Goes into both MinHP and MaxHP, so the minimum, the maximum and their average all give this
    // one value.
    int hp = 100;
    int level = 30;
    // Physical, magic, fire, lightning, cold, poison.
    std::array<int, 6> res{25, 0, 0, 0, 0, 0};
    int a1ar = 100;
    int defense = 200;
    int xp = 500;
    // 0 marks a monster that is counted in each search and 1 one that counts only with bosses
    // ticked; the tests expect 2 to 5 to be left out either way.
    int special = 0;
};

// The boxes of one search; damages as min/max pairs.
struct Inputs {
    // Level, ratings and physical damage repeat what SetUp stores in the character, so a test that
    // never calls set() searches with the same figures. Keep the two in step.
    int level = 30;
    int ar = 500;
    int dr = 400;
    std::pair<int, int> physical{10, 20};
    std::pair<int, int> magic{0, 0};
    std::pair<int, int> fire{0, 0};
    std::pair<int, int> lightning{0, 0};
    std::pair<int, int> cold{0, 0};
    std::pair<int, int> poison{0, 0};
    std::pair<int, int> added{0, 0};
    // Text, not a number, so that a test can enter an empty or malformed value such as "1-0".
    QString enhanced = QStringLiteral("0");
    // List index in Combo1(2): 0 Melee, 1 Ranged, 2 Spells.
    int attackType = 0;
};

// Reads the written page back as lines. A file that cannot be opened gives an empty list, and a
// wrong ending gives one marker line, so either case fails a comparison with a real page instead
// of passing unnoticed.
QStringList pageLines()
{
    QFile f(HtmlListing::FilePath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLatin1(f.readAll());
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("<page does not end in CR LF>")};
    // Dropping the final CR LF before the split avoids an extra empty last line.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

bool waitCursorShown() { return test::WaitCursorShown(); }

} // namespace

// Fixture for one Hunting Ground window over a test database. A test normally fills the tables,
// calls open(), changes the boxes and then triggers compute() or print(). The control getters
// search inside form, so they need an opened window.
class HuntingGround : public test::WindowTest {
public:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The boxes then start as Inputs{} has them.
        character().SetLevel(30);
        character().SetAR(500);
        character().SetDR(400);
        character().SetwMin(10);
        character().SetwMax(20);
        // A page left by an earlier test must not be mistaken for one written by this test.
        QFile::remove(HtmlListing::FilePath());
    }

    void addZone(int id, const QString& name, int expansion = 0) { test::InsertZone(db, id, name, expansion); }

    // A monster of a difficulty's table; in tblNormal it also joins the zone.
    int addMonster(int zoneId, const Monster& m, const char* table = "tblNormal", int id = 0)
    {
        // Without an id the monster gets the next free one. The other difficulties pass the id of
        // the tblNormal row, so that the zone link made for that row also leads to their version
        // of the monster.
        if (id == 0)
            id = ++m_lastMonsterID;
        // Columns the search does not read hold 0.
        test::InsertMonster(db, QString::fromLatin1(table), id, m.name,
                            {{"Level", m.level},         {"DamageRes", m.res[0]}, {"MagicRes", m.res[1]},
                             {"FireRes", m.res[2]},      {"LightningRes", m.res[3]}, {"ColdRes", m.res[4]},
                             {"PoisonRes", m.res[5]},    {"MinHP", m.hp},         {"MaxHP", m.hp},
                             {"Defense", m.defense},     {"XP", m.xp},            {"A1AR", m.a1ar},
                             {"Act", 1},                 {"Special", m.special}});
        // The link is made once, with the tblNormal row; linking again for tblNightmare or tblHell
        // would repeat the same zone and monster pair.
        if (qstrcmp(table, "tblNormal") == 0)
            test::LinkZone(db, zoneId, id);
        return id;
    }

    // Empties zones, links and normal monsters so that a loop can run new cases in the same open
    // window. The id counter keeps running, and the Nightmare and Hell tables are not touched.
    void clearGameData() { db.exec(QStringLiteral("DELETE FROM tblZones; DELETE FROM tblZoneDetail; DELETE FROM tblNormal;")); }

    frmHuntingGround* open()
    {
        // The database must be connected before the form is created.
        db.connect();
        form = test::OpenInHost<frmHuntingGround>(host);
        return form;
    }

    template <typename T = QWidget>
    T* get(const QString& name, QWidget* in = nullptr)
    {
        // Looks in the form unless another parent is given.
        return test::Find<T>(in ? in : form, name);
    }
    QLineEdit* text(int i) { return get<QLineEdit>(QStringLiteral("Text1(%1)").arg(i)); }
    ComboBox* combo(int i) { return get<ComboBox>(QStringLiteral("Combo1(%1)").arg(i)); }
    QPushButton* command(int i) { return get<QPushButton>(QStringLiteral("Command1(%1)").arg(i)); }
    QCheckBox* bosses() { return get<QCheckBox>(QStringLiteral("Check1")); }
    FlexGrid* grid() { return get<FlexGrid>(QStringLiteral("flxZones")); }

    void set(const Inputs& in)
    {
        // Texts are set directly, without focus moving, so the rules that run on leaving a box do
        // not correct them. The failure tests rely on this to hand the search values such as an
        // empty enhanced box.
        text(0)->setText(QString::number(in.level));
        text(13)->setText(QString::number(in.ar));
        text(14)->setText(QString::number(in.dr));
        const std::pair<int, int> pairs[] = {in.physical, in.magic, in.fire, in.lightning, in.cold, in.poison};
        // The six pairs fill Text1(1) to Text1(12), minimum in the odd box and maximum in the even
        // one: k = 2 is fire, in boxes 5 and 6.
        for (int k = 0; k < 6; ++k) {
            text(1 + 2 * k)->setText(QString::number(pairs[k].first));
            text(2 + 2 * k)->setText(QString::number(pairs[k].second));
        }
        text(15)->setText(QString::number(in.added.first));
        text(16)->setText(QString::number(in.added.second));
        text(17)->setText(in.enhanced);
        combo(2)->SetListIndex(in.attackType);
    }

    // click() presses the button without moving the focus, so a box being edited is not left
    // first.
    void compute() { command(0)->click(); }
    void print() { command(1)->click(); }

    QStringList row(int r)
    {
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells.append(grid()->TextMatrix(r, c));
        return cells;
    }
    QStringList column(int c)
    {
        QStringList cells;
        // Starts below the heading row. A grid without results still has one blank row, so its
        // column comes back as one empty string, not as an empty list.
        for (int r = 1; r < grid()->Rows(); ++r)
            cells.append(grid()->TextMatrix(r, c));
        return cells;
    }
    int rowOf(const QString& zone)
    {
        for (int r = 1; r < grid()->Rows(); ++r)
            if (grid()->TextMatrix(r, 0) == zone)
                return r;
        // Row 0 holds the headings, so callers check for a result above 0.
        return -1;
    }

    // Focuses a box, replaces its text and leaves it for another control, as a user does.
    void enter(int box, const QString& value)
    {
        // The checks under test run when the focus leaves the box, so it has to get the focus
        // first.
        text(box)->setFocus(Qt::TabFocusReason);
        text(box)->setText(value);
        // Moving to the listing button only takes the focus away; without a click nothing is
        // printed.
        command(1)->setFocus(Qt::TabFocusReason);
    }

    QWidget* zoneDetail() { return FindForm(QStringLiteral("frmZoneDetail")); }
    QStringList zoneDetailMonsters()
    {
        // A missing window or list gives an empty list, so a comparison with expected names fails
        // instead of crashing.
        QStringList names;
        if (auto* detail = zoneDetail())
            if (auto* list = detail->findChild<FlexGrid*>(QStringLiteral("flxMonsters")))
                for (int r = 1; r < list->Rows(); ++r)
                    names.append(list->TextMatrix(r, 0));
        return names;
    }

    // The headings on screen; the printed page spells some differently, such as "Avg. XP".
    const QStringList headings = {"Zone", "Qty", "Avg XP", "XP/HP", "Avg Lvl", "Dmg Ratio", "TH Ratio"};

    test::TestDatabase db;
    frmHuntingGround* form = nullptr;

private:
    int m_lastMonsterID = 0;
};

// ---------------------------------------------------------------- load

TEST_F(HuntingGround, LoadShowsTheCharactersValuesUncheckedAndAnEmptyGrid)
{
    clsCharacter& c = character();
    c.SetLevel(150); // beyond the box's range: shown as stored
    c.SetAR(1234);
    c.SetDR(567);
    // Twelve different values, in the order of Text1(1) to Text1(12), so a swapped minimum and
    // maximum or a swapped element shows up.
    const std::int16_t damages[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    c.SetwMin(damages[0]);
    c.SetwMax(damages[1]);
    c.SetmMin(damages[2]);
    c.SetmMax(damages[3]);
    c.SetfMin(damages[4]);
    c.SetfMax(damages[5]);
    c.SetlMin(damages[6]);
    c.SetlMax(damages[7]);
    c.SetcMin(damages[8]);
    c.SetcMax(damages[9]);
    c.SetpMin(damages[10]);
    c.SetpMax(damages[11]);
    c.SetaMin(13);
    c.SetaMax(14);
    c.SetEnhancedPercent(250);
    c.SetAttackType(2);
    c.SetDifficulty(1);
    c.SetGameID(1);
    open();

    EXPECT_EQ(form->windowTitle(), QStringLiteral("Hunting Ground"));
    EXPECT_EQ(form->HelpContextID(), 600);
    EXPECT_EQ(text(0)->text(), QStringLiteral("150"));
    EXPECT_EQ(text(13)->text(), QStringLiteral("1234"));
    EXPECT_EQ(text(14)->text(), QStringLiteral("567"));
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(text(1 + i)->text(), QString::number(damages[i])) << "Text1(" << 1 + i << ")";
    EXPECT_EQ(text(15)->text(), QStringLiteral("13"));
    EXPECT_EQ(text(16)->text(), QStringLiteral("14"));
    EXPECT_EQ(text(17)->text(), QStringLiteral("250"));
    EXPECT_EQ(combo(2)->currentText(), QStringLiteral("Spells"));
    EXPECT_EQ(combo(0)->currentText(), QStringLiteral("Nightmare"));
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("V2: EmF"));
    EXPECT_EQ(combo(0)->ListCount(), 3);
    EXPECT_EQ(combo(1)->ListCount(), 2);
    EXPECT_FALSE(bosses()->isChecked());

    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(row(0), headings);
    // The fresh grid has one blank row under the headings, and the current row is the heading row.
    EXPECT_EQ(row(1), QStringList(7, QString()));
    EXPECT_EQ(grid()->Row(), 0);
    EXPECT_TRUE(test::Boxes().shown.empty());

    // The stored level is corrected only when its box is left.
    text(0)->setFocus(Qt::TabFocusReason);
    command(1)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(text(0)->text(), QStringLiteral("1"));
    // The correction to 1 changes only the box; the character keeps the stored 150.
    EXPECT_EQ(character().Level(), 150);
}

// The load selects attack type, then difficulty, then game. The first code without an entry raises
// an error that ends the load, so later lists keep entry 0 and the headings are not written.
TEST_F(HuntingGround, AStoredCodeWithNoEntryStopsTheLoadThere)
{
    struct Case {
        std::int16_t attackType, difficulty, game;
        const char* shownAttack;
        const char* shownDifficulty;
    };
    const Case cases[] = {
        {3, 2, 1, "Melee", "Normal"},  // the first selection fails: the others keep entry 0
        {1, 2, 2, "Ranged", "Hell"},   // the last one fails
        {0, -1, 0, "Melee", ""},       // no selection is allowed
    };
    db.connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        character().SetAttackType(c.attackType);
        character().SetDifficulty(c.difficulty);
        character().SetGameID(c.game);
        test::Boxes().clear();
        // Each case needs a load of its own, so it gets a new host and a new form.
        host = std::make_unique<test::TestHost>();
        form = OpenForm<frmHuntingGround>();
        EXPECT_EQ(combo(2)->currentText(), QString::fromLatin1(c.shownAttack));
        EXPECT_EQ(combo(0)->currentText(), QString::fromLatin1(c.shownDifficulty));
        // The attack list ends at index 2 and the game list at index 1. The difficulty of -1 is
        // not an error: it leaves that list without a selection and its text empty.
        const bool fails = c.attackType > 2 || c.game > 1;
        if (fails) {
            ASSERT_EQ(test::Boxes().shown.size(), 1u);
            EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmHuntingGround.Form.Load"));
            EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("380:\r\nInvalid property value"));
            // The headings come after the selections.
            EXPECT_EQ(grid()->TextMatrix(0, 0), QString());
        } else {
            EXPECT_TRUE(test::Boxes().shown.empty());
            EXPECT_EQ(row(0), headings);
        }
        host.reset();
    }
}

// ---------------------------------------------------------------- the pair rule

TEST_F(HuntingGround, LeavingAnElementBoxKeepsItsPairInOrder)
{
    // The box being left wins and its partner gives way. Odd boxes from 1 to 11 hold minimums and
    // the even box after each holds its maximum, so leaving box 2 with 3 while box 1 holds 7 sets
    // box 1 to 3.
    struct Case {
        int left;                // the box that loses the focus
        const char* typed;       // its new text
        int other;               // the other box of its pair
        const char* otherBefore;
        const char* leftAfter;
        const char* otherAfter;
    };
    const Case cases[] = {
        {2, "3", 1, "7", "3", "3"},       // maximum below minimum: the minimum follows
        {1, "9", 2, "4", "9", "9"},       // minimum above maximum: the maximum follows
        {4, "9", 3, "7", "9", "7"},       // in order: nothing moves
        {11, "2", 12, "4", "2", "4"},
        {10, "5", 9, "5", "5", "5"},      // equal stays
        {8, "12345", 7, "50", "0", "0"},  // the shared rule resets first, then the pair follows
        {5, "", 6, "3", "0", "3"},        // an emptied box is reset, then compared
        {16, "3", 15, "8", "3", "8"},     // added damage has no pair rule
        {15, "8", 16, "3", "8", "3"},
        {17, "9999", 16, "3", "9999", "3"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // Set without focus, so the partner's own rule does not run and the pair can start out of
        // order.
        text(c.other)->setText(QString::fromLatin1(c.otherBefore));
        enter(c.left, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(c.left)->text(), QString::fromLatin1(c.leftAfter));
        EXPECT_EQ(text(c.other)->text(), QString::fromLatin1(c.otherAfter));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// ---------------------------------------------------------------- the search

TEST_F(HuntingGround, ZoneRowFromTheCharactersDamageAndTheMonsters)
{
    // The cells fit this reckoning: damage ratio is damage after resistances over total damage; TH
    // Ratio is the monster's hit chance over the character's; XP/HP is experience over hit points,
    // times damage ratio, divided by TH Ratio. In the melee case 10 to 20 averages 15, 25%
    // resistance leaves 11.25, rounded to 11, and 11/15 is 73.3%. The chances are 100/(100+400) =
    // 20% and 500/(500+200) = 71.4%, so TH Ratio is 28.0% and XP/HP is 5 x 0.733 / 0.28 = 13.1.
    struct Case {
        const char* what;
        Inputs in;
        std::vector<Monster> monsters;
        QStringList cells; // Qty, Avg XP, XP/HP, Avg Lvl, Dmg Ratio, TH Ratio
    };
    // Against this monster only the attack type changes in the first cases. Ranged cuts the melee
    // TH Ratio to a quarter, 28.0 to 7.0; spells take the character's hit chance as 100%, so 20% /
    // 4 = 5.0. XP/HP rises in the same proportion, 13.1 to 52.4 for ranged.
    const Monster standard;
    // Full magic resistance removes the magic damage after resistances but leaves it in the total,
    // so the ratio reveals how the weapon average was rounded. With 50% enhancement 15 becomes
    // 22.5, rounded to 22, and 22/(22+10) is 68.8%.
    const Monster noPhysicalRes{.res = {0, 100, 0, 0, 0, 0}};
    // Rounding happens per element. In the case with every element the averages 15, 4, 6, 16, 4
    // and 30 total 75, and after resistances they round to 14, 3, 4, 10, 2 and 12, together 45,
    // which is 60.0%. Rounding only the sum, 44.5, would give 58.7 or 60.0 depending on the half.
    // For the level 40 monster 500 experience shrinks by 30/40 to 375, while the level 28 one
    // keeps its 300.
    const Case cases[] = {
        {"melee", {}, {standard}, {"1", "500", "13.1", "30", "73.3", "28.0"}},
        {"ranged", {.attackType = 1}, {standard}, {"1", "500", "52.4", "30", "73.3", "7.0"}},
        {"spells", {.attackType = 2}, {standard}, {"1", "500", "73.3", "30", "73.3", "5.0"}},
        {"no damage at all", {.physical = {0, 0}}, {standard}, {"1", "500", "0.0", "30", "0.0", "28.0"}},
        {"negative resistance raises the damage, halves to even",
         {}, {Monster{.res = {-50, 0, 0, 0, 0, 0}}}, {"1", "500", "26.2", "30", "146.7", "28.0"}},
        {"resistance above 100 turns it negative",
         {}, {Monster{.res = {150, 0, 0, 0, 0, 0}}}, {"1", "500", "-9.5", "30", "-53.3", "28.0"}},
        {"enhanced weapon average rounds half to even",
         {.magic = {10, 10}, .enhanced = QStringLiteral("50")}, {noPhysicalRes},
         {"1", "500", "12.3", "30", "68.8", "28.0"}},
        {"added damage averaged on top of the weapon",
         {.magic = {10, 10}, .added = {3, 8}}, {noPhysicalRes}, {"1", "500", "11.9", "30", "66.7", "28.0"}},
        {"element average rounds half to even",
         {.fire = {1, 4}}, {Monster{.res = {0, 0, 100, 0, 0, 0}}}, {"1", "500", "15.8", "30", "88.2", "28.0"}},
        {"every element against its own resistance",
         {.magic = {2, 6}, .fire = {3, 9}, .lightning = {1, 30}, .cold = {4, 4}, .poison = {10, 50}},
         {Monster{.res = {10, 20, 30, 40, 50, 60}}}, {"1", "500", "10.7", "30", "60.0", "28.0"}},
        {"experience scaled for a higher monster",
         {}, {Monster{.level = 40}}, {"1", "375", "7.4", "40", "73.3", "37.3"}},
        {"averages over the counted monsters, XP/HP summed",
         {}, {standard, Monster{.hp = 200, .level = 28, .res = {0, 0, 0, 0, 0, 0}, .a1ar = 50, .defense = 100, .xp = 300}},
         {"2", "400", "25.1", "29", "86.7", "20.2"}},
    };
    // One window serves all cases; each search reads the tables again, so they can be refilled
    // between searches.
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearGameData();
        addZone(1, QStringLiteral("Bog of Ash"));
        for (const Monster& m : c.monsters)
            addMonster(1, m);
        set(c.in);
        compute();
        ASSERT_EQ(grid()->Rows(), 2);
        EXPECT_EQ(row(1), QStringList{"Bog of Ash"} + c.cells);
        // Reports the box text as well, so a failing case shows which error the search met.
        for (const auto& box : test::Boxes().shown)
            ADD_FAILURE() << box.title.toStdString() << ": " << box.prompt.toStdString();
        test::Boxes().clear();
    }
}

// The experience values are far apart, so the average tells who was counted: 100 alone for special
// 0, and (100 + 300) / 2 = 200 with special 1. Any of the others would push it into the thousands.
TEST_F(HuntingGround, OnlyStandardMonstersCountAndBossesWhenIncluded)
{
    addZone(1, QStringLiteral("Sulfur Pits"));
    const int xps[6] = {100, 300, 7000, 9000, 11000, 13000};
    for (int special = 0; special <= 5; ++special)
        addMonster(1, Monster{.xp = xps[special], .special = special});
    struct Case {
        bool bosses;
        const char* qty;
        const char* avgXp;
    };
    const Case cases[] = {{false, "1", "100"}, {true, "2", "200"}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bosses);
        bosses()->setChecked(c.bosses);
        compute();
        EXPECT_EQ(grid()->TextMatrix(1, 1), QString::fromLatin1(c.qty));
        EXPECT_EQ(grid()->TextMatrix(1, 2), QString::fromLatin1(c.avgXp));
    }
}

// The unrounded average level decides. The cases place the limit above 5.6 and at no more than 6
// levels from the character's 30, in both directions.
TEST_F(HuntingGround, ZonesFarFromTheCharactersLevelAreRed)
{
    struct Case {
        std::vector<int> levels;
        bool red;
    };
    const Case cases[] = {
        {{24}, true},                  // six below
        {{36}, true},                  // six above
        {{25}, false},
        {{35}, false},
        {{24, 24, 24, 25, 25}, false}, // 24.4 shows as 24, but only 5.6 away
        {{23, 24, 24, 24, 24}, true},  // 23.8
        {{}, false},                   // nothing counted
    };
    int zone = 0;
    for (const Case& c : cases) {
        ++zone;
        addZone(zone, QStringLiteral("Zone %1").arg(zone));
        for (int level : c.levels)
            addMonster(zone, Monster{.level = level});
    }
    open();
    compute();
    ASSERT_EQ(grid()->Rows(), zone + 1);
    zone = 0;
    for (const Case& c : cases) {
        ++zone;
        SCOPED_TRACE(zone);
        // Rows are looked up by name because the search sorts the zones.
        const int r = rowOf(QStringLiteral("Zone %1").arg(zone));
        ASSERT_GT(r, 0);
        grid()->SetRow(r);
        for (int col = 0; col < 7; ++col) {
            grid()->SetCol(col);
            // Colour values hold red in the lowest byte, so 0x0000FF is red and marked rows get
            // white text on it. Each of the seven cells is checked, since colours belong to cells.
            EXPECT_EQ(grid()->CellBackColor(), c.red ? 0x0000FFu : 0xFFFFFFu) << "column " << col;
            EXPECT_EQ(grid()->CellForeColor(), c.red ? 0xFFFFFFu : 0x000000u) << "column " << col;
        }
        if (c.levels.empty()) {
            // The last case is the seventh zone. Without counted monsters the averages show zeros,
            // with no division error, and an average level of 0 does not turn the row red.
            EXPECT_EQ(row(r), (QStringList{"Zone 7", "0", "0", "0.0", "0", "0.0", "0.0"}));
        }
    }
}

// Game 0 lists only zones with expansion value 0; game 1 lists those with 0, 1 and 2. The highest
// XP/HP comes first, so fewer hit points rank higher.
TEST_F(HuntingGround, ZonesOfTheChosenGameRankedByExperiencePerHitPoint)
{
    // Same monster everywhere but the hit points, so XP/HP ranks the zones.
    addZone(1, QStringLiteral("Thin"), 0);
    addMonster(1, Monster{.hp = 400});
    addZone(2, QStringLiteral("Frail Isle"), 1);
    addMonster(2, Monster{.hp = 50});
    addZone(3, QStringLiteral("Thick"), 0);
    addMonster(3, Monster{.hp = 100});
    addZone(4, QStringLiteral("Far Shore"), 2);
    addMonster(4, Monster{.hp = 200});
    addZone(5, QStringLiteral("Ashen Steps"), 0);
    addMonster(5, Monster{.hp = 800});

    struct Case {
        int game;
        QStringList zones;
    };
    const Case cases[] = {
        {0, {"Thick", "Thin", "Ashen Steps"}},
        {1, {"Frail Isle", "Thick", "Far Shore", "Thin", "Ashen Steps"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        combo(1)->SetListIndex(c.game);
        compute();
        EXPECT_EQ(column(0), c.zones);
        // The current cell stays in the last row written, on the sorted column.
        EXPECT_EQ(grid()->Row(), c.zones.size());
        EXPECT_EQ(grid()->Col(), 3);
    }
}

// One monster id exists in three tables with different experience, so the average experience names
// the table that was read.
TEST_F(HuntingGround, TheChosenDifficultyReadsItsOwnMonsterTable)
{
    addZone(1, QStringLiteral("Gate of Soot"));
    const int id = addMonster(1, Monster{.xp = 500});
    addMonster(1, Monster{.xp = 2000}, "tblNightmare", id);
    addMonster(1, Monster{.xp = 5000}, "tblHell", id);
    const char* expected[] = {"500", "2000", "5000"};
    open();
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        SCOPED_TRACE(difficulty);
        combo(0)->SetListIndex(difficulty);
        compute();
        EXPECT_EQ(grid()->TextMatrix(1, 2), QString::fromLatin1(expected[difficulty]));
    }
}

TEST_F(HuntingGround, NoZoneLeavesTheHeadingsAndOneEmptyRow)
{
    addZone(1, QStringLiteral("Frail Isle"), 1);
    addMonster(1, Monster{});
    open();
    combo(1)->SetListIndex(1);
    // Fills a row first, so the second search has an old result to clear away.
    compute();
    ASSERT_EQ(grid()->Rows(), 2);

    combo(1)->SetListIndex(0);
    compute();
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(row(0), headings);
    EXPECT_EQ(row(1), QStringList(7, QString()));
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// The first four cases fail before any zone row is written, which leaves the blank row. The last
// one fails at the third zone, so the earlier two rows stay in the order written: Low before High,
// though sorting would put High first.
TEST_F(HuntingGround, ASearchThatFailsIsReportedAndKeepsTheRowsWrittenUnsorted)
{
    struct Case {
        const char* what;
        Inputs in;
        QString prompt;
        QStringList zones; // the rows left in the grid
    };
    // 16 bits end at 32767. Four elements of 9999 plus the weapon's 15 make 40011. In the last
    // case 3 x 9999 = 29997 still fits, but a resistance of -20 raises each to 11999, together
    // 35997.
    const QString overflow = QStringLiteral("6:\r\nOverflow");
    const Case cases[] = {
        {"empty enhanced box", {.enhanced = QString()}, QStringLiteral("13:\r\nType mismatch"), {""}},
        {"enhanced box not a number", {.enhanced = QStringLiteral("1-0")}, QStringLiteral("13:\r\nType mismatch"), {""}},
        {"enhanced weapon average beyond 16 bits", {.physical = {9999, 9999}, .enhanced = QStringLiteral("9999")},
         overflow, {""}},
        {"total beyond 16 bits",
         {.magic = {9999, 9999}, .fire = {9999, 9999}, .lightning = {9999, 9999}, .cold = {9999, 9999}}, overflow,
         {""}},
        // Only the third zone's monster takes that much: its sum after resistances overflows.
        {"damage after resistances beyond 16 bits",
         {.physical = {9999, 9999}, .magic = {9999, 9999}, .fire = {9999, 9999}}, overflow, {"Low", "High"}},
    };
    addZone(1, QStringLiteral("Low"));
    addMonster(1, Monster{.hp = 800});
    addZone(2, QStringLiteral("High"));
    addMonster(2, Monster{.hp = 50});
    addZone(3, QStringLiteral("Breach"));
    addMonster(3, Monster{.res = {-20, -20, -20, 0, 0, 0}});
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Boxes().clear();
        set(c.in);
        compute();
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmHuntingGround.FindHuntingGround"));
        EXPECT_EQ(test::Boxes().shown[0].prompt, c.prompt);
        EXPECT_EQ(row(0), headings);
        EXPECT_EQ(column(0), c.zones);
        // The buttons and the cursor must recover after a failure too, or the window would stay
        // locked.
        EXPECT_TRUE(command(0)->isEnabled());
        EXPECT_TRUE(command(1)->isEnabled());
        EXPECT_FALSE(waitCursorShown());
    }

    // The next search starts afresh.
    test::Boxes().clear();
    set(Inputs{});
    compute();
    EXPECT_TRUE(test::Boxes().shown.empty());
    // The rows are sorted again: XP/HP is 26.2 for High, 21.4 for Breach and 1.6 for Low.
    EXPECT_EQ(column(0), (QStringList{"High", "Breach", "Low"}));
}

// A monster whose stored level does not fit lives in every zone: each zone's
// record reports it and the search goes on, and each search shows it once.
TEST_F(HuntingGround, AnErrorMetInEveryZoneIsShownOncePerSearch)
{
    for (int zone = 1; zone <= 3; ++zone)
        addZone(zone, QStringLiteral("Zone %1").arg(zone));
    // 40000 is above 32767, so reading the level overflows in each of the three zones that share
    // this monster.
    const int id = addMonster(1, Monster{.name = QStringLiteral("Sleet Harpy"), .level = 40000});
    test::LinkZone(db, 2, id);
    test::LinkZone(db, 3, id);
    open();
    // The second run proves that the record of errors already shown starts empty with each search,
    // not once per window.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        test::Boxes().clear();
        compute();
        EXPECT_EQ(test::Titles(), QStringList{QStringLiteral("clsMonster.Fetch")});
        EXPECT_EQ(test::Prompts(), QStringList{QStringLiteral("6:\r\nOverflow")});
        // The headings and all three zones: the error does not end the search.
        EXPECT_EQ(grid()->Rows(), 4);
    }
}

TEST_F(HuntingGround, CommandsAreBusyWhileTheyRun)
{
    addZone(1, QStringLiteral("Jade Steps"));
    addMonster(1, Monster{});
    open();
    // The listing opens nothing while there are no zone rows, so a search has to come first.
    compute();

    struct State {
        bool seen = false;
        bool buttonsDisabled = false;
        bool waiting = false;
    };
    const auto capture = [this](State& s) {
        s.seen = true;
        s.buttonsDisabled = !command(0)->isEnabled() && !command(1)->isEnabled();
        s.waiting = waitCursorShown();
    };

    State listing;
    // The page is opened while the print command still runs, which makes this handler the place to
    // look at its busy state.
    SetShellHandler([&](const QString&) {
        capture(listing);
        return true;
    });
    print();
    // The handler above refers to local variables, so the usual recorder goes back in before they
    // end.
    SetShellHandler(test::RecordShellOpen);

    State search;
    {
        test::MsgBoxProbe probe([&](const QString&, int, const QString&) { capture(search); });
        // An empty enhanced box makes the search fail, and its message box gives the probe a
        // moment inside the running search.
        text(17)->clear();
        compute();
    }

    for (const State* s : {&listing, &search}) {
        EXPECT_TRUE(s->seen);
        EXPECT_TRUE(s->buttonsDisabled);
        EXPECT_TRUE(s->waiting);
    }
    EXPECT_TRUE(command(0)->isEnabled());
    EXPECT_TRUE(command(1)->isEnabled());
    EXPECT_FALSE(waitCursorShown());
}

// ---------------------------------------------------------------- grid

TEST_F(HuntingGround, DoubleClickSortsByTheClickedColumn)
{
    addZone(1, QStringLiteral("beta"));
    // The quantities 10, 9 and 2 would sort differently as text, and the hit points give XP/HP
    // totals of 43.7 for beta, 26.2 for Zeta and 13.1 for Alpha.
    for (int i = 0; i < 10; ++i)
        addMonster(1, Monster{.hp = 300});
    addZone(2, QStringLiteral("Zeta"));
    for (int i = 0; i < 2; ++i)
        addMonster(2, Monster{.hp = 100});
    addZone(3, QStringLiteral("Alpha"));
    for (int i = 0; i < 9; ++i)
        addMonster(3, Monster{.hp = 900});
    open();
    compute();
    ASSERT_EQ(grid()->Rows(), 4);

    struct Case {
        int column;
        QStringList zones;
    };
    // Names sort ascending and figures descending. Each case expects an order different from the
    // one before it, so a double click that does nothing fails.
    const Case cases[] = {
        {0, {"Alpha", "Zeta", "beta"}}, // letter case counts
        {1, {"beta", "Alpha", "Zeta"}}, // 10, 9, 2 as numbers
        {3, {"beta", "Zeta", "Alpha"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Model row 0 is the heading row, where the double click lands.
        const QRect cell = grid()->visualRect(grid()->model()->index(0, c.column));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(column(0), c.zones);
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(HuntingGround, KeyIOrThePictureOpensTheZoneOfTheCurrentRow)
{
    addZone(1, QStringLiteral("Chains of Penance"));
    addMonster(1, Monster{.name = QStringLiteral("Penitent"), .hp = 400});
    addZone(2, QStringLiteral("Fever Swamp"));
    addMonster(2, Monster{.name = QStringLiteral("Marsh Hag"), .hp = 100});
    addMonster(2, Monster{.name = QStringLiteral("Bog Leech"), .hp = 100});
    open();

    enum class Trigger { LowerI, UpperI, Picture };
    const auto trigger = [this](Trigger t) {
        switch (t) {
        case Trigger::LowerI:
            QTest::keyClick(grid(), 'i');
            break;
        case Trigger::UpperI:
            QTest::keyClick(grid(), 'I');
            break;
        case Trigger::Picture:
            QTest::mouseClick(get<QLabel>(QStringLiteral("Image1")), Qt::LeftButton);
            break;
        }
    };
    const Trigger triggers[] = {Trigger::LowerI, Trigger::UpperI, Trigger::Picture};

    // Before any search the current row is the heading row.
    for (Trigger t : triggers)
        trigger(t);
    EXPECT_EQ(zoneDetail(), nullptr);

    compute();
    ASSERT_EQ(column(0), (QStringList{"Fever Swamp", "Chains of Penance"}));
    for (Trigger t : triggers) {
        SCOPED_TRACE(static_cast<int>(t));
        // Right after the search the current row is the last one written, now the last shown.
        compute();
        trigger(t);
        EXPECT_EQ(zoneDetailMonsters(), QStringList{"Penitent"});

        // A clicked row is the current one.
        const QRect cell = grid()->visualRect(grid()->model()->index(1, 4));
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        trigger(t);
        // Bog Leech was added after Marsh Hag but is listed first, so the detail window does not
        // show insertion order.
        EXPECT_EQ(zoneDetailMonsters(), (QStringList{"Bog Leech", "Marsh Hag"}));
    }
    // One Zone Detail window, refilled each time.
    int open = 0;
    for (Form* f : OpenChildForms())
        open += f->objectName() == QLatin1String("frmZoneDetail");
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// ---------------------------------------------------------------- listing

TEST_F(HuntingGround, ListingOfTheInputsAndTheZonesInTheirShownOrder)
{
    addZone(1, QStringLiteral("River of Cinders"));
    addMonster(1, Monster{});
    addZone(2, QStringLiteral("Ashfall Plains"));
    addMonster(2, Monster{.hp = 400});
    open();
    set(Inputs{.physical = {10, 20}, .fire = {3, 7}, .added = {1, 2}, .enhanced = QStringLiteral("15")});
    compute();
    ASSERT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("River of Cinders"));
    // The page shows the boxes as they stand when printing, and the rows as sorted on screen.
    text(0)->setText(QStringLiteral("31"));
    bosses()->setChecked(true);
    combo(0)->SetListIndex(2);
    combo(2)->SetListIndex(1);
    const QRect heading = grid()->visualRect(grid()->model()->index(0, 0));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, heading.center());
    // Taken from the grid, so the page is compared with what the screen shows, formatting
    // included.
    const QStringList ashfall = row(1);
    const QStringList river = row(2);
    ASSERT_EQ(ashfall[0], QStringLiteral("Ashfall Plains"));
    print();

    QStringList expected = {
        "<HTML><HEAD><TITLE>Vorkul 2 Calculator</TITLE></HEAD><BODY>",
        "<H3>Game Information:</H3>",
        "Level: 31<BR>",
        "Attack Rating: 500<BR>",
        "Defense Rating: 400<BR>",
        "Attack Type: Ranged<BR>",
        "Include Bosses: Yes<BR>",
        "Difficulty: Hell<BR>",
        "Game: V2: Classic<BR>",
        "Physical Damage: 10 to 20<BR>",
        "Magic Damage: 0 to 0<BR>",
        "Fire Damage: 3 to 7<BR>",
        "Lightning Damage: 0 to 0<BR>",
        "Cold Damage: 0 to 0<BR>",
        "Poison Damage: 0 to 0<BR>",
        "Added Damage: 1 to 2<BR>",
        "Enhanced Damage: 15%<BR>",
        "<H3>Zone Information:</H3>",
        "<TABLE BORDER='1' CELLPADDING='1' CELLSPACING='3' WIDTH='100%'>",
        "<TR><TH>Zone</TH><TH>Qty</TH><TH>Avg. XP</TH><TH>XP/HP</TH><TH>Avg. Lvl</TH><TH>Dmg Ratio</TH><TH>TH Ratio</TH></TR>",
    };
    for (const QStringList& r : {ashfall, river}) {
        expected.append(QStringLiteral("<TR>"));
        for (const QString& cell : r)
            expected.append(QStringLiteral("<TD>") + cell + QStringLiteral("</TD>"));
        expected.append(QStringLiteral("</TR>"));
    }
    expected.append(QStringLiteral("</TABLE></BODY></HTML>"));
    EXPECT_EQ(pageLines(), expected);
    EXPECT_EQ(test::ShellOpened(), QStringList{HtmlListing::FilePath()});
    // Printing leaves the current cell at the last one listed, row 2 and column 6.
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), 6);

    // Unticked, the line says so; printing again replaces the page.
    bosses()->setChecked(false);
    print();
    const QStringList lines = pageLines();
    ASSERT_EQ(lines.size(), expected.size());
    // Index 6 follows the opening line, the heading and the lines for level, attack rating,
    // defense rating and attack type.
    EXPECT_EQ(lines[6], QStringLiteral("Include Bosses: No<BR>"));
}

// The markup characters typed here and stored in the zone name must reach the page escaped, as
// text instead of tags.
TEST_F(HuntingGround, NamesAndInputsCannotChangeThePage)
{
    addZone(1, QStringLiteral("Imps & <b>Co</b>"));
    addMonster(1, Monster{});
    open();
    compute();
    // Set without leaving the box, so its correction does not replace the text before printing.
    text(0)->setText(QStringLiteral("<i>"));
    print();
    const QStringList lines = pageLines();
    ASSERT_GT(lines.size(), 21);
    EXPECT_EQ(lines[2], QStringLiteral("Level: &lt;i&gt;<BR>"));
    EXPECT_EQ(lines[21], QStringLiteral("<TD>Imps &amp; &lt;b&gt;Co&lt;/b&gt;</TD>"));
}

// With no zone rows the listing ends quietly: no file, no opened page and no message.
TEST_F(HuntingGround, ListingWithoutZonesWritesNothingAndOpensNothing)
{
    addZone(1, QStringLiteral("Frail Isle"), 1);
    open();
    print(); // before any search
    compute();
    print(); // after a search without rows
    EXPECT_FALSE(QFile::exists(HtmlListing::FilePath()));
    EXPECT_TRUE(test::ShellOpened().isEmpty());
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(HuntingGround, AListingFileThatCannotBeWrittenIsReportedAndNotOpened)
{
    addZone(1, QStringLiteral("Jade Steps"));
    addMonster(1, Monster{});
    open();
    compute();
    // A directory at the file's own path makes opening it for writing fail.
    ASSERT_TRUE(QDir().mkpath(HtmlListing::FilePath()));
    print();
    // Removed before the first ASSERT, which would end the test on failure and leave the directory
    // behind; the file removal in SetUp does not delete directories.
    QDir(HtmlListing::FilePath()).removeRecursively();
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmHuntingGround.PrintListing"));
    EXPECT_TRUE(test::ShellOpened().isEmpty());
    EXPECT_TRUE(command(0)->isEnabled());
    EXPECT_TRUE(command(1)->isEnabled());

    test::Boxes().clear();
    // With the path free again the same window prints normally, so the failure left no lasting
    // state.
    print();
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_EQ(test::ShellOpened().size(), 1);
}
