// The Monster Detail window: what a display shows, the champion conversions
// worked out from the base monster, the difficulty change, the two chances
// and their input checks, and the errors a display or conversion reports.
#include "analysis/frmMonsterDetail.h"
#include "common/TestSupport.h"
#include "common/WindowTest.h"
#include "core/FormHost.h"
#include "core/modVorkul2XP.h"
#include "platform/ComboBox.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using Columns = std::map<QString, qint64>;

// The tests share one path: rows go into the test database, display() opens or reuses the window,
// a test picks list entries or types into boxes, and the result is read back as text from the
// window's controls. A conversion is worked out from the monster last displayed, not from the one
// on screen, and display() puts the conversion list back to Normal. Database, host and form belong
// to a single test, while the character is a global object that a test sets for itself.
class MonsterDetail : public test::WindowTest {
public:
    // A monster row with every column 0 except the given ones.
    void addMonster(const QString& table, int id, const QString& name, const Columns& values = {})
    {
        test::InsertMonster(db, table, id, name, values);
    }
    // A zone is linked to the monster's ID without naming a difficulty. With ID 2 in both
    // tblNormal and tblHell, one link makes the zone appear in either difficulty.
    void addZone(int id, const QString& name, int monsterID)
    {
        test::InsertZone(db, id, name);
        test::LinkZone(db, id, monsterID);
    }

    // Call this before the first display: the window copies the three values into its boxes when
    // it loads, and a later change to the character does not reach them. The level is narrowed to
    // 16 bits.
    void character(int level, int ar, int dr)
    {
        modVorkul2XP::gCharacter->SetLevel(std::int16_t(level));
        modVorkul2XP::gCharacter->SetAR(ar);
        modVorkul2XP::gCharacter->SetDR(dr);
    }

    // Connects, opens the window through the call other windows use and shows the monster.
    void display(const QString& name, std::int16_t difficulty)
    {
        // Only the first call of a test connects and makes the host. Later calls find it set, so
        // they display into the window that is already open, and the text typed there survives.
        if (!host) {
            db.connect();
            test::NewActiveHost(host);
        }
        DisplayMonsterDetail(name, difficulty);
        // The lookup is by name and the cast is unchecked, so the name must belong to a
        // frmMonsterDetail. The pointer is fetched again after each display, and tests must not
        // use the control helpers before the first one.
        form = static_cast<frmMonsterDetail*>(FindChildForm("frmMonsterDetail"));
        // A fatal assertion needs a void function and leaves only this helper; the calling test
        // goes on with its next line.
        ASSERT_NE(form, nullptr);
    }

    template <typename T = QWidget>
    T* get(const QString& name)
    {
        return test::Find<T>(form, name);
    }
    // The numbers used here are: 35 name, 36 type, 37 level, 38 experience, 39 leech, 40
    // regeneration, 41 and 42 walk and run, 43 and 44 group size, 45 to 50 resistances, 51 the
    // chance to hit, 52 the chance to be hit, 53 and 54 HP, 55 defense, 56 block, then minimum,
    // maximum and rating of the three attacks in 57 to 65.
    QString field(int i) { return get<QLineEdit>(QStringLiteral("Label1(%1)").arg(i))->text(); }
    // Box 0 is the character's level, box 1 the attack rating and box 2 the defense rating.
    QLineEdit* text(int i) { return get<QLineEdit>(QStringLiteral("Text1(%1)").arg(i)); }
    // List 0 holds the conversions and list 1 the difficulties, whose positions 0, 1 and 2 match
    // the number passed to display().
    ComboBox* combo(int i) { return get<ComboBox>(QStringLiteral("Combo1(%1)").arg(i)); }
    QPushButton* compute() { return get<QPushButton>(QStringLiteral("cmdCompute")); }
    QStringList zones()
    {
        QStringList list;
        auto* box = get<QListWidget>(QStringLiteral("lstZones"));
        for (int i = 0; i < box->count(); ++i)
            list.append(box->item(i)->text());
        return list;
    }

    // Picks an entry the way a user does: open the list and click the entry.
    void choose(int comboIndex, const QString& entry)
    {
        ComboBox* c = combo(comboIndex);
        const int index = c->findText(entry);
        ASSERT_GE(index, 0) << entry.toStdString();
        c->showPopup();
        QAbstractItemView* view = c->view();
        // The popup opens and closes through the event loop, so both steps have to be waited for;
        // a click sent before the view is visible could miss the entry.
        ASSERT_TRUE(QTest::qWaitFor([view] { return view->isVisible(); }));
        const QRect cell = view->visualRect(view->model()->index(index, 0));
        // visualRect() gives viewport coordinates, so the click must go to the viewport and not to
        // the view itself.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(QTest::qWaitFor([view] { return !view->isVisible(); }));
        ASSERT_EQ(c->currentText(), entry);
    }

    QStringList titles() const { return test::Titles(); }

    test::TestDatabase db;
    // Not owned here. It stays null until the first display, which one test uses to tell its first
    // pass from the later ones.
    frmMonsterDetail* form = nullptr;
};

// The base monster of the conversion cases.
const Columns kHound = {{"Level", 10}, {"XP", 100},     {"Walk", 5},     {"Run", 9},       {"MinGroup", 3},
                        {"MaxGroup", 5}, {"MinHP", 7},  {"MaxHP", 13},   {"Defense", 15},  {"Block", 20},
                        {"A1MinDmg", 2}, {"A1MaxDmg", 5}, {"A1AR", 100}, {"A2AR", 12},     {"A3MinDmg", 1},
                        {"A3AR", 1},     {"Demon", 1},  {"Regeneration", 6}};

} // namespace

TEST_F(MonsterDetail, LoadTakesTheCharactersValuesAndFillsTheLists)
{
    character(42, 1234, 987);
    addMonster(QStringLiteral("tblNightmare"), 1, QStringLiteral("Bog Lurker"));
    display(QStringLiteral("Bog Lurker"), 1);

    EXPECT_EQ(text(0)->text(), QStringLiteral("42"));
    EXPECT_EQ(text(1)->text(), QStringLiteral("1234"));
    EXPECT_EQ(text(2)->text(), QStringLiteral("987"));
    QStringList entries;
    for (int i = 0; i < combo(0)->count(); ++i)
        entries.append(combo(0)->itemText(i));
    // The conversions are in alphabetical order, so Normal is not the first entry and has to be
    // selected by its text.
    EXPECT_EQ(entries.join(','), QStringLiteral("Berserk,Champion,Fanatic,Ghostly,Normal,Possessed"));
    EXPECT_EQ(combo(0)->currentText(), QStringLiteral("Normal"));
    entries.clear();
    for (int i = 0; i < combo(1)->count(); ++i)
        entries.append(combo(1)->itemText(i));
    EXPECT_EQ(entries.join(','), QStringLiteral("Normal,Nightmare,Hell"));
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("Nightmare"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Monster Detail"));
    EXPECT_EQ(form->HelpContextID(), 800);

    // A second display reuses the window and keeps what the user typed.
    text(0)->setText(QStringLiteral("7"));
    // The window is already loaded, so level 60 must not replace the typed 7.
    modVorkul2XP::gCharacter->SetLevel(60);
    display(QStringLiteral("Bog Lurker"), 1);
    EXPECT_EQ(OpenChildForms().size(), 1);
    EXPECT_EQ(text(0)->text(), QStringLiteral("7"));
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterDetail, DisplayShowsTheStoredMonster)
{
    character(10, 200, 300);
    // The six resistances differ from each other, and so do the nine attack columns, so two
    // swapped fields within either group would fail. The HP values lie above 32767 and must not be
    // held in 16 bits. Attack ratings are shown at four times the stored value: 101 gives 404.
    addMonster(QStringLiteral("tblHell"), 4, QStringLiteral("Grell's Hound"),
               {{"Level", 61},       {"XP", 123456},    {"Leech", 1},        {"Regeneration", -3}, {"Walk", 4},
                {"Run", 11},        {"MinGroup", 2},   {"MaxGroup", 6},     {"DamageRes", 10},    {"LightningRes", 20},
                {"MagicRes", 30},   {"ColdRes", 40},   {"FireRes", 50},     {"PoisonRes", -60},   {"MinHP", 70000},
                {"MaxHP", 80000},   {"Defense", 900},  {"Block", 25},       {"A1MinDmg", 11},     {"A1MaxDmg", 12},
                {"A1AR", 101},      {"A2MinDmg", 21},  {"A2MaxDmg", 22},    {"A2AR", 201},        {"A3MinDmg", 31},
                {"A3MaxDmg", 32},   {"A3AR", 301},     {"LesserUndead", 1}, {"Special", 0}});
    // Linked in this order; the list keeps it.
    addZone(3, QStringLiteral("Thornwood Deep"), 4);
    addZone(1, QStringLiteral("Mother's Hollow"), 4);
    addZone(2, QStringLiteral("Ashfall Plains"), 4);

    // Names compare without letter case; the field shows the stored name.
    display(QStringLiteral("grell's hound"), 2);

    const struct {
        int field;
        const char* shown;
    } cases[] = {
        {35, "Grell's Hound"}, {36, "Lesser Undead"}, {37, "61"},   {38, "123456"}, {39, "Yes"},  {40, "-3"},
        {41, "4"},    {42, "11"},   {43, "2"},    {44, "6"},    {45, "10"},   {46, "20"},   {47, "30"},
        {48, "40"},   {49, "50"},   {50, "-60"},  {53, "70000"}, {54, "80000"}, {55, "900"},  {56, "25"},
        {57, "11"},   {58, "12"},   {59, "404"},  {60, "21"},   {61, "22"},   {62, "804"},  {63, "31"},
        {64, "32"},   {65, "1204"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(field(c.field), QString::fromLatin1(c.shown)) << "Label1(" << c.field << ")";
    EXPECT_EQ(zones(), (QStringList{"Thornwood Deep", "Mother's Hollow", "Ashfall Plains"}));
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("Hell"));
    EXPECT_TRUE(combo(0)->isEnabled());

    // The display ends with the chances: 200 x 10/71 x 200/1100 and 200 x 61/71 x 404/704.
    EXPECT_EQ(field(51), QStringLiteral("5"));
    // The product is about 98.6, but a chance is capped at 95.
    EXPECT_EQ(field(52), QStringLiteral("95"));
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// The flags are tested in the order lesser undead, greater undead, demon, and a later one replaces
// an earlier one. With both undead flags set the type is Greater Undead; with no flag it is
// Animal.
TEST_F(MonsterDetail, TypeIsTheLastTrueFlag)
{
    const struct {
        int lesser, greater, demon;
        const char* type;
    } cases[] = {
        {0, 0, 0, "Animal"},         {1, 0, 0, "Lesser Undead"}, {0, 1, 0, "Greater Undead"},
        {1, 1, 0, "Greater Undead"}, {1, 0, 1, "Demon"},         {0, 1, 1, "Demon"},
    };
    int id = 1;
    for (const auto& c : cases) {
        addMonster(QStringLiteral("tblNormal"), id, QStringLiteral("M%1").arg(id),
                   {{"LesserUndead", c.lesser}, {"GreaterUndead", c.greater}, {"Demon", c.demon}});
        ++id;
    }
    // The numbering restarts so that M1, M2 and so on meet the same cases they were stored from.
    id = 1;
    for (const auto& c : cases) {
        display(QStringLiteral("M%1").arg(id++), 0);
        EXPECT_EQ(field(36), QString::fromLatin1(c.type)) << c.lesser << c.greater << c.demon;
    }
}

TEST_F(MonsterDetail, ConversionsWorkFromTheBaseMonster)
{
    character(10, 200, 300);
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Grell's Hound"), kHound);
    display(QStringLiteral("Grell's Hound"), 0);

    // Fields in this order: name, level, experience, walk, run, min and max group,
    // min and max HP, defense, attack 1 min, max and rating, attack 2 rating,
    // attack 3 min and rating; then the unchanged type, regen and block.
    const int fields[] = {35, 37, 38, 41, 42, 43, 44, 53, 54, 55, 57, 58, 59, 62, 63, 65, 36, 40, 56};
    // Each conversion adds 4 to the level and triples the experience. HP is multiplied by 1.5 for
    // Berserk, 12 for Possessed and 6 for the other three; damage and ratings by 4 for Berserk and
    // 2 for Champion; speed by 2 for Champion, 4 for Fanatic and 0.5 for Ghostly. Only Fanatic
    // lowers defense: 15 x 0.7 must come to 10.5 and round to 11, whereas a 32-bit 0.7 multiplied
    // in double precision gives 10.4999998 and would show 10.
    const struct {
        const char* type;
        const char* shown[19];
    } cases[] = {
        // Halves round away from zero: 7 x 1.5, 13 x 1.5, 5 x 0.5, 9 x 0.5 and 15 x 0.7 (as a 32-bit float).
        {"Berserk", {"Berserk Grell's Hound", "14", "300", "5", "9", "1", "3", "11", "20", "15", "8", "20", "1600",
                     "192", "4", "16", "Demon", "6", "20"}},
        {"Champion", {"Grell's Hound Champion", "14", "300", "10", "18", "1", "3", "42", "78", "15", "4", "10", "800",
                      "96", "2", "8", "Demon", "6", "20"}},
        {"Fanatic", {"Fanatic Grell's Hound", "14", "300", "20", "36", "1", "3", "42", "78", "11", "2", "5", "400",
                     "48", "1", "4", "Demon", "6", "20"}},
        {"Ghostly", {"Ghostly Grell's Hound", "14", "300", "3", "5", "1", "3", "42", "78", "15", "2", "5", "400",
                     "48", "1", "4", "Demon", "6", "20"}},
        {"Possessed", {"Possessed Grell's Hound", "14", "300", "5", "9", "1", "3", "84", "156", "15", "2", "5", "400",
                       "48", "1", "4", "Demon", "6", "20"}},
        {"Berserk", {"Berserk Grell's Hound", "14", "300", "5", "9", "1", "3", "11", "20", "15", "8", "20", "1600",
                     "192", "4", "16", "Demon", "6", "20"}},
        // Back to exactly what the display showed.
        {"Normal", {"Grell's Hound", "10", "100", "5", "9", "3", "5", "7", "13", "15", "2", "5", "400", "48", "1",
                    "4", "Demon", "6", "20"}},
    };
    // The window is not displayed again between cases, so a conversion that built on the previous
    // one would show up: Champion after Berserk would turn the shown 11 HP into 66 instead of 7 x
    // 6 = 42. The second Berserk must repeat the first exactly.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        choose(0, QString::fromLatin1(c.type));
        for (std::size_t i = 0; i < std::size(fields); ++i)
            EXPECT_EQ(field(fields[i]), QString::fromLatin1(c.shown[i])) << "Label1(" << fields[i] << ")";
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterDetail, ChampionGroupSizes)
{
    // The minimum is halved and rounded down, the maximum halved and rounded up. So 3 to 5 becomes
    // 1 to 3, and a single monster becomes 0 to 1.
    const struct {
        int minGroup, maxGroup;
        const char* minShown;
        const char* maxShown;
    } cases[] = {{3, 5, "1", "3"}, {1, 1, "0", "1"}, {0, 0, "0", "0"}, {2, 4, "1", "2"}};
    int id = 1;
    for (const auto& c : cases) {
        addMonster(QStringLiteral("tblNormal"), id, QStringLiteral("M%1").arg(id),
                   {{"MinGroup", c.minGroup}, {"MaxGroup", c.maxGroup}});
        ++id;
    }
    id = 1;
    for (const auto& c : cases) {
        // The trace takes the number before the increment in the next line, so it names the
        // monster being shown.
        SCOPED_TRACE(id);
        display(QStringLiteral("M%1").arg(id++), 0);
        choose(0, QStringLiteral("Ghostly"));
        EXPECT_EQ(field(43), QString::fromLatin1(c.minShown));
        EXPECT_EQ(field(44), QString::fromLatin1(c.maxShown));
    }
}

TEST_F(MonsterDetail, ChancesFollowTheConvertedMonster)
{
    // Level 10, defense 100, first attack rating 100 shown; the second attack must not count.
    character(10, 200, 300);
    // The stored 25 is shown as 100. If the second attack counted, its rating of 8000 would push
    // the chance to be hit up to the cap of 95.
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Mire Stalker"),
               {{"Level", 10}, {"Defense", 100}, {"A1AR", 25}, {"A2AR", 2000}});
    display(QStringLiteral("Mire Stalker"), 0);
    // To hit: 200 x 10/20 x 200/300 = 66.7. To be hit: 200 x 10/20 x 100/400 = 25. Each chance
    // multiplies the attacker's share of the two levels by the share of attack rating in rating
    // plus defense.
    EXPECT_EQ(field(51), QStringLiteral("67"));
    EXPECT_EQ(field(52), QStringLiteral("25"));

    // For Berserk the values are 200 x 10/24 x 200/300 = 55.6 and 200 x 14/24 x 400/700 = 66.7.
    // For Fanatic the defense of 70 gives 200 x 10/24 x 200/270 = 61.7. Normal at the end must
    // bring back the displayed chances.
    const struct {
        const char* type;
        const char* toHit;
        const char* toBeHit;
    } cases[] = {
        {"Berserk", "56", "67"},  // level 14, rating 400
        {"Champion", "56", "47"}, // level 14, rating 200
        {"Fanatic", "62", "29"},  // level 14, defense 70
        {"Normal", "67", "25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        choose(0, QString::fromLatin1(c.type));
        EXPECT_EQ(field(51), QString::fromLatin1(c.toHit));
        EXPECT_EQ(field(52), QString::fromLatin1(c.toBeHit));
    }
}

TEST_F(MonsterDetail, ConversionLeavesTheChancesWhileABoxHoldsNoValue)
{
    character(10, 200, 300);
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Mire Stalker"),
               {{"Level", 10}, {"Defense", 100}, {"A1AR", 25}});
    const struct {
        int box;
        const char* value;
    } cases[] = {{0, "0"}, {0, ""}, {1, "0"}, {1, ""}, {2, "0"}, {2, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Text1(" << c.box << ") = '" << c.value << "'");
        // The previous pass left one box without a value, and a display that computes its chances
        // from such a box reports an error. The boxes are therefore refilled first; on the first
        // pass they are loaded from the character.
        if (form) {
            text(0)->setText(QStringLiteral("10"));
            text(1)->setText(QStringLiteral("200"));
            text(2)->setText(QStringLiteral("300"));
        }
        display(QStringLiteral("Mire Stalker"), 0);
        // A box the focus never entered, as after a load from a character with zeros.
        get<QListWidget>(QStringLiteral("lstZones"))->setFocus(Qt::TabFocusReason);
        // If this box had the focus, opening the conversion list would move the focus away and the
        // box's rule would turn 0 or an empty text into 1. The case would then be gone before the
        // conversion ran.
        text(c.box)->setText(QString::fromLatin1(c.value));
        choose(0, QStringLiteral("Berserk"));
        EXPECT_EQ(field(35), QStringLiteral("Berserk Mire Stalker"));
        // These are the base monster's chances. A recomputation for Berserk would show 56 and 67.
        // Unlike the button, the conversion says nothing about the missing value.
        EXPECT_EQ(field(51), QStringLiteral("67"));
        EXPECT_EQ(field(52), QStringLiteral("25"));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterDetail, ComputeChecksTheBoxesAndLeavesTheFocus)
{
    character(10, 200, 300);
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Mire Stalker"),
               {{"Level", 10}, {"Defense", 100}, {"A1AR", 25}});
    display(QStringLiteral("Mire Stalker"), 0);
    // The checks run in the order level, attack rating, defense rating and stop at the first
    // failure: -5, 0, 0 reports only the level, and 10, 0, 0 only the attack rating. An empty box
    // counts as not greater than zero.
    const struct {
        const char* level;
        const char* ar;
        const char* dr;
        int typedInto;
        const char* message;
    } cases[] = {
        {"0", "200", "300", 0, "Your character level must be greater than zero."},
        {"", "200", "300", 0, "Your character level must be greater than zero."},
        {"-5", "0", "0", 0, "Your character level must be greater than zero."},
        {"10", "0", "0", 1, "Your attack rating must be greater than zero."},
        {"10", "", "300", 1, "Your attack rating must be greater than zero."},
        {"10", "200", "-1", 2, "Your defense rating must be greater than zero."},
        {"10", "200", "", 2, "Your defense rating must be greater than zero."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        test::Boxes().clear();
        // All boxes are filled before the focus moves. The box that loses the focus then already
        // holds a valid number, and its rule has nothing to replace.
        text(0)->setText(QString::fromLatin1(c.level));
        text(1)->setText(QString::fromLatin1(c.ar));
        text(2)->setText(QString::fromLatin1(c.dr));
        // Enter reaches the default button before the box's lost-focus rule runs.
        QLineEdit* box = text(c.typedInto);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
        QTest::keyClick(box, Qt::Key_Return);

        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].prompt, QString::fromLatin1(c.message));
        EXPECT_EQ(test::Boxes().shown[0].title, AppTitle());
        EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::OKOnly);
        EXPECT_EQ(field(51), QStringLiteral("67"));
        EXPECT_EQ(field(52), QStringLiteral("25"));
        // The focus stays where the user typed, so the lost-focus rule has still not run and the
        // rejected text is there to correct.
        EXPECT_TRUE(box->hasFocus());
        EXPECT_TRUE(compute()->isEnabled());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(MonsterDetail, ComputeIsBusyUntilItEndsAlsoAfterAnError)
{
    character(10, 200, 300);
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Mire Stalker"),
               {{"Level", 10}, {"Defense", 100}, {"A1AR", 25}});
    display(QStringLiteral("Mire Stalker"), 0);

    // The state while the box is up; the box is recorded as always.
    bool enabledDuringBox = true;
    bool waitCursorDuringBox = false;
    const test::MsgBoxProbe probe([&](const QString&, int, const QString&) {
        enabledDuringBox = compute()->isEnabled();
        waitCursorDuringBox = test::WaitCursorShown();
    });

    // Beyond the 16-bit range, which no typing allows but pasting does.
    text(1)->setText(QStringLiteral("99999"));
    compute()->click();

    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmMonsterDetail.cmdCompute.Click"));
    // An error box shows the error number, a line break and the error text; its title names the
    // window, the control and the event.
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("6:\r\nOverflow"));
    EXPECT_FALSE(enabledDuringBox);
    EXPECT_TRUE(waitCursorDuringBox);
    // Button and cursor must be restored on the error path too, or the window would stay busy
    // after the first failure.
    EXPECT_TRUE(compute()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(field(51), QStringLiteral("67"));
}

TEST_F(MonsterDetail, DifficultyChangeShowsTheBaseMonsterOfTheNewDifficulty)
{
    character(10, 200, 300);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Grell's Hound"), kHound);
    // The monster has the same name and ID in both tables but different values, so the fields tell
    // which row was read.
    addMonster(QStringLiteral("tblHell"), 2, QStringLiteral("Grell's Hound"),
               {{"Level", 60}, {"MinHP", 700}, {"A1AR", 500}, {"Walk", 5}});
    addZone(7, QStringLiteral("Ulgath's Mire"), 2);
    display(QStringLiteral("Grell's Hound"), 0);
    choose(0, QStringLiteral("Berserk"));
    // 7 x 1.5 = 10.5, rounded to 11. This makes sure a conversion is on screen before the
    // difficulty changes.
    ASSERT_EQ(field(53), QStringLiteral("11"));

    choose(1, QStringLiteral("Hell"));
    EXPECT_EQ(field(35), QStringLiteral("Grell's Hound"));
    EXPECT_EQ(field(37), QStringLiteral("60"));
    EXPECT_EQ(field(53), QStringLiteral("700"));
    EXPECT_EQ(field(59), QStringLiteral("2000"));
    // The fields show an unconverted monster again, so the conversion list has to go back to
    // Normal with them.
    EXPECT_EQ(combo(0)->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("Hell"));
    EXPECT_EQ(zones(), QStringList{QStringLiteral("Ulgath's Mire")});

    // Converting now works from the Hell values.
    choose(0, QStringLiteral("Champion"));
    // 700 x 6, from the Hell row. Working from the Normal row would give 42.
    EXPECT_EQ(field(53), QStringLiteral("4200"));
    EXPECT_EQ(field(35), QStringLiteral("Grell's Hound Champion"));
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterDetail, ConversionListOnlyForStandardMonsters)
{
    const int specials[] = {1, 2, 3, 4, 5};
    // ID 100 keeps clear of the IDs 1 to 5, which the special monsters take from their own Special
    // values.
    addMonster(QStringLiteral("tblNormal"), 100, QStringLiteral("Standard"));
    for (int special : specials)
        addMonster(QStringLiteral("tblNormal"), special, QStringLiteral("Special %1").arg(special),
                   {{"Special", special}});
    for (int special : specials) {
        SCOPED_TRACE(special);
        display(QStringLiteral("Special %1").arg(special), 0);
        EXPECT_FALSE(combo(0)->isEnabled());
        EXPECT_TRUE(combo(1)->isEnabled());
        // Going back to the standard monster each time checks that the reused window enables the
        // list again and does not just keep it disabled.
        display(QStringLiteral("Standard"), 0);
        EXPECT_TRUE(combo(0)->isEnabled());
    }
}

TEST_F(MonsterDetail, UnknownNameShowsAnEmptyMonster)
{
    character(10, 200, 300);
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Grell's Hound"), kHound);
    addZone(1, QStringLiteral("Mother's Hollow"), 1);
    display(QStringLiteral("Grell's Hound"), 0);
    ASSERT_EQ(zones().size(), 1);

    // Only in Normal: Nightmare has no such monster.
    choose(1, QStringLiteral("Nightmare"));
    // With no row found, each field must be reset; values left from the Normal monster would pass
    // for Nightmare ones.
    EXPECT_EQ(field(35), QString());
    EXPECT_EQ(field(36), QStringLiteral("Animal"));
    EXPECT_EQ(field(39), QStringLiteral("No"));
    for (int i : {37, 38, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65})
        EXPECT_EQ(field(i), QStringLiteral("0")) << "Label1(" << i << ")";
    EXPECT_TRUE(zones().isEmpty());
    EXPECT_TRUE(combo(0)->isEnabled());
    // With the monster's level, defense and rating at 0, the chance to hit is 200 x 10/10 x
    // 200/200 = 200, cut to 95. The chance to be hit is 0, raised to the lower limit of 5. The
    // character's own values keep the divisors above zero.
    EXPECT_EQ(field(51), QStringLiteral("95"));
    EXPECT_EQ(field(52), QStringLiteral("5"));
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MonsterDetail, OverflowInTheDisplayKeepsTheFieldsWrittenSoFar)
{
    character(10, 200, 300);
    // This monster supplies the leftovers: the fields and list state that the failed second
    // display never reaches keep its values.
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("First"),
               {{"Level", 10}, {"Defense", 100}, {"A1MinDmg", 1}, {"A1AR", 25}, {"A2MinDmg", 2}, {"Special", 1}});
    // 9000 x 4 does not fit 16 bits.
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Second"),
               {{"Level", 30}, {"Defense", 50}, {"A1MinDmg", 7}, {"A1AR", 9000}, {"A2MinDmg", 8}});
    addZone(1, QStringLiteral("Mother's Hollow"), 2);
    display(QStringLiteral("First"), 0);
    ASSERT_FALSE(combo(0)->isEnabled());

    display(QStringLiteral("Second"), 0);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmMonsterDetail.DisplayMonsterDetail"));
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("6:\r\nOverflow"));
    EXPECT_EQ(field(35), QStringLiteral("Second"));
    EXPECT_EQ(field(57), QStringLiteral("7"));
    // Still the first monster's 25 x 4. The display writes the fields in order and stops at this
    // one, so the minimum damage before it is new and everything after it is old.
    EXPECT_EQ(field(59), QStringLiteral("100"));
    EXPECT_EQ(field(60), QStringLiteral("2"));
    // The first monster is special and disabled the list. The second is a standard one, but its
    // display ended before that step, and before its zone was listed.
    EXPECT_FALSE(combo(0)->isEnabled());
    EXPECT_TRUE(zones().isEmpty());
    // The chances still follow, from the fields as they stand: 200 x 10/40 x 200/250, 200 x 30/40 x 100/400.
    EXPECT_EQ(field(51), QStringLiteral("40"));
    EXPECT_EQ(field(52), QStringLiteral("38"));
}

TEST_F(MonsterDetail, OverflowInAConversionStopsIt)
{
    character(10, 200, 300);
    // Each case overflows at a different step: 10000 x 4 = 40000 and 32765 + 4 = 32769 exceed 16
    // bits, and 1500000000 x 3 exceeds 32 bits. The fields written before the error show the order
    // of the steps: Champion has its rating of 25 x 4 x 2 = 200 while the level is still 10, and
    // Fanatic has its walk of 5 x 4 = 20 while the defense is still 15.
    const struct {
        const char* type;
        Columns values;
        const char* lastWritten;  // Label1 index and text of a field written before the error
        int lastField;
        int untouchedField;       // a field written after it, still showing the base value
        const char* untouched;
    } cases[] = {
        {"Berserk", {{"A1MinDmg", 10000}, {"Walk", 3}}, "Berserk M1", 35, 41, "3"},
        {"Champion", {{"XP", 1500000000}, {"Level", 10}, {"A1AR", 25}}, "200", 59, 37, "10"},
        {"Fanatic", {{"Level", 32765}, {"Defense", 15}}, "20", 41, 55, "15"},
    };
    int id = 1;
    for (const auto& c : cases) {
        Columns values = c.values;
        // The cases are const, so the default walk goes into a copy. Berserk keeps its own 3.
        if (!values.count("Walk"))
            values["Walk"] = 5;
        addMonster(QStringLiteral("tblNormal"), id, QStringLiteral("M%1").arg(id), values);
        ++id;
    }
    id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        display(QStringLiteral("M%1").arg(id++), 0);
        // The chances differ from monster to monster, so they are read here and compared after the
        // failed conversion, which must end before it recomputes them.
        const QString toHit = field(51);
        const QString toBeHit = field(52);
        test::Boxes().clear();
        choose(0, QString::fromLatin1(c.type));
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmMonsterDetail.Combo1.Click"));
        EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("6:\r\nOverflow"));
        EXPECT_EQ(field(c.lastField), QString::fromLatin1(c.lastWritten));
        EXPECT_EQ(field(c.untouchedField), QString::fromLatin1(c.untouched));
        EXPECT_EQ(field(51), toHit);
        EXPECT_EQ(field(52), toBeHit);
    }
}

TEST_F(MonsterDetail, BoxesFollowTheirInputRules)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("M1"));
    display(QStringLiteral("M1"), 0);
    // Typing is limited to digits, two in the level box and four in the attack rating box: 123
    // ends as 12 and 4x as 4. Leaving a box with 0 or nothing in it puts in 1.
    const struct {
        int box;
        const char* typed;
        const char* after;
    } cases[] = {
        {0, "0", "1"}, {0, "99", "99"}, {0, "123", "12"}, {0, "4x", "4"},
        {1, "0", "1"}, {1, "12345", "1234"}, {2, "", "1"}, {2, "9999", "9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "Text1(" << c.box << ") typed " << c.typed);
        QLineEdit* box = text(c.box);
        box->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([box] { return box->hasFocus(); }));
        box->selectAll();
        // Real key presses are needed here, since setText() gets past the typing limits, as the -5
        // and 99999 of other tests show.
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        // The remainder picks another of the three boxes, with box 0 following box 2. Moving the
        // focus there runs the rule of the box under test.
        text((c.box + 1) % 3)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after));
    }
}

TEST_F(MonsterDetail, WindowsOwnSelectionsRunNoHandler)
{
    // With no attack rating each chance computation complains once.
    character(10, 0, 300);
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("M1"), {{"Level", 5}});
    addMonster(QStringLiteral("tblNightmare"), 1, QStringLiteral("M1"), {{"Level", 25}});
    display(QStringLiteral("M1"), 0);
    // A display computes the chances once. If selecting the list entries also ran their handlers,
    // the difficulty change would display again and add a second message.
    EXPECT_EQ(test::Boxes().shown.size(), 1u);

    // A valid rating is needed only while Champion is chosen. Setting 0 afterwards lets the next
    // display complain again, this time with both lists having to change: Champion to Normal and
    // Normal to Nightmare.
    text(1)->setText(QStringLiteral("100"));
    choose(0, QStringLiteral("Champion"));
    text(1)->setText(QStringLiteral("0"));
    test::Boxes().clear();
    display(QStringLiteral("M1"), 1);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("Your attack rating must be greater than zero."));
    EXPECT_EQ(field(37), QStringLiteral("25"));
    EXPECT_EQ(combo(0)->currentText(), QStringLiteral("Normal"));
    EXPECT_EQ(combo(1)->currentText(), QStringLiteral("Nightmare"));
}
