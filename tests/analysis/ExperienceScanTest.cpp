// The experience scan: the statement it runs, its input checks, the party
// share, the result columns, the row colours, the filters and the totals.
#include "ExperienceFixture.h"

#include <QClipboard>

#include <functional>

namespace {

// The start of a Normal part of the expected statement, up to its WHERE. The constant 'Normal' AS
// Difficulty marks each row with the table it came from, which also keeps equal monsters of two
// difficulties apart in a UNION.
const QString kNormal = QStringLiteral(
    "SELECT tblNormal.Name, tblNormal.Level, tblNormal.XP, tblNormal.Act, tblNormal.Special, 'Normal' AS Difficulty "
    "FROM tblNormal");

} // namespace

// Each case starts from act 1, Normal and Standard, and its choose step replaces only the groups
// it names. Each ticked act gives a SELECT of its own, joined by UNION, while the ticked types
// share one bracket, joined by OR. Standard stands for two codes, 0 and 5, and Bosses for code 1,
// so the first case expects 0, 5, 1 in both of its parts.
TEST_F(ExperienceWindow, StatementForTheChosenActsDifficultiesAndTypes)
{
    struct Case {
        const char* what;
        std::function<void(ExperienceWindow&)> choose;
        QString statement;
    };
    const Case cases[] = {
        {"two acts, Standard and Bosses",
         [](ExperienceWindow& t) {
             t.acts({"chkAct1", "chkAct2"});
             t.types({"chkStandard", "chkBoss"});
         },
         kNormal + " WHERE (Act = 1) AND ((Special = 0) OR (Special = 5) OR (Special = 1)) UNION " + kNormal
             + " WHERE (Act = 2) AND ((Special = 0) OR (Special = 5) OR (Special = 1)) ORDER BY XP DESC;"},
        {"Misc alone keeps its leading blank",
         [](ExperienceWindow& t) { t.types({"chkMisc"}); },
         kNormal + " WHERE (Act = 1) AND ( (Special = 4)) ORDER BY XP DESC;"},
        {"types in the fixed order, whatever their order on screen",
         [](ExperienceWindow& t) { t.types({"chkMisc", "chkUnique", "chkChampion", "chkBoss"}); },
         kNormal + " WHERE (Act = 1) AND ((Special = 1) OR (Special = 2) OR (Special = 3) OR (Special = 4)) ORDER BY XP DESC;"},
        {"Hell alone, act 3",
         [](ExperienceWindow& t) {
             // The types stay at the Standard set before each case, hence codes 0 and 5 in the
             // expected text.
             t.difficulties({"chkHell"});
             t.acts({"chkAct3"});
         },
         "SELECT tblHell.Name, tblHell.Level, tblHell.XP, tblHell.Act, tblHell.Special, 'Hell' AS Difficulty FROM tblHell"
         " WHERE (Act = 3) AND ((Special = 0) OR (Special = 5)) ORDER BY XP DESC;"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one window, so these three calls undo the choices of the case before.
        // Without them the Misc case would still have act 2 ticked from the first case and would
        // get a second UNION part.
        acts({"chkAct1"});
        difficulties({"chkNormal"});
        types({"chkStandard"});
        c.choose(*this);
        compute();
        // The comparison is by text, so blanks and the order of the conditions count here although
        // SQL gives them no meaning.
        EXPECT_EQ(form->LastStatement(), c.statement);
        EXPECT_TRUE(test::Boxes().shown.empty());
    }
}

// With everything ticked the number of parts is difficulties times acts: 3 × 5 = 15 with option 1,
// the expansion, and 3 × 4 = 12 with option 0, the classic game.
TEST_F(ExperienceWindow, EveryDifficultyAndActMakesOnePartEachActFiveOnlyInTheExpansion)
{
    struct Case {
        int option;
        int parts;
    };
    open();
    for (const Case c : {Case{1, 15}, Case{0, 12}}) {
        SCOPED_TRACE(c.option);
        option(c.option)->setChecked(true);
        // Ticked after the game version is chosen, so act 5 is ticked in the classic run too and
        // its absence from the statement is the scan's doing.
        acts({"chkAct1", "chkAct2", "chkAct3", "chkAct4", "chkAct5"});
        difficulties({"chkNormal", "chkNightmare", "chkHell"});
        compute();
        const QString sql = form->LastStatement();
        EXPECT_EQ(sql.split(QStringLiteral(" UNION ")).size(), c.parts);
        // One act 5 part for each of the three difficulties, or none at all.
        EXPECT_EQ(sql.count(QStringLiteral("(Act = 5)")), c.parts == 15 ? 3 : 0);
        // Normal's acts first, then Nightmare's, then Hell's.
        EXPECT_LT(sql.indexOf(QStringLiteral("FROM tblNormal WHERE (Act = 4)")),
                  sql.indexOf(QStringLiteral("FROM tblNightmare WHERE (Act = 1)")));
        // The last Nightmare part against the first Hell part: this shows that the two blocks do
        // not interleave.
        EXPECT_LT(sql.lastIndexOf(QStringLiteral("FROM tblNightmare")), sql.indexOf(QStringLiteral("FROM tblHell")));
        EXPECT_TRUE(sql.endsWith(QStringLiteral(") ORDER BY XP DESC;")));
    }
}

// When no part is left, the statement shrinks to its ORDER BY tail. The scan still records and
// runs it, the database error surfaces as one message, and the window has to come back to a usable
// state.
TEST_F(ExperienceWindow, ActFiveAloneInTheClassicGameIsReportedByTheScan)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Ferncrawler"), 1, 6);
    // The value 16 ticks act 5 alone. It has to be set before open(), because the window takes its
    // choices from the current character as it opens.
    character().SetXPActs(16);
    open();
    compute();
    EXPECT_EQ(form->LastStatement(), QStringLiteral(" ORDER BY XP DESC;"));
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmExperience.ComputeXPs"));
    // The heading and one blank row: a grid without results keeps two rows.
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 0), QString());
    EXPECT_EQ(label(14)->text(), QStringLiteral("0"));
    EXPECT_EQ(label(16)->text(), QStringLiteral("0"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(command(i)->isEnabled());
    // No wait cursor may be left behind when the scan ends in an error, just as the three buttons
    // must be enabled again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The rows fix the order of the checks: level, then type, then difficulty, then act. With several
// faults at once only the first is reported: level 0 with nothing ticked gives the level message,
// and level 30 with nothing ticked gives the type message. A level out of range is also set back
// to 1, while the other messages leave the level at 30.
TEST_F(ExperienceWindow, InputChecksStopTheScanWithOneMessage)
{
    struct Case {
        const char* level;
        bool act, difficulty, type;
        QString message;
        const char* focus;
        const char* levelAfter;
    };
    const Case cases[] = {
        {"0", false, false, false, "Level out of range.", "Text1(0)", "1"},
        {"", true, true, true, "Level out of range.", "Text1(0)", "1"},
        {"100", true, true, true, "Level out of range.", "Text1(0)", "1"},
        {"30", false, false, false, "You must choose at least one Monster type to scan.", "chkStandard", "30"},
        {"30", false, false, true, "You must choose at least one Difficulty level to scan.", "chkNormal", "30"},
        {"30", false, true, false, "You must choose at least one Monster type to scan.", "chkStandard", "30"},
        {"30", false, true, true, "You must choose at least one Act to scan.", "chkAct1", "30"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString() + " / level '" + c.level + "'");
        test::Boxes().clear();
        // The focus starts on a button so that its move to the offending control can be seen. As
        // the level box is filled without having the focus, and click() moves no focus, the bad
        // level reaches the scan without the box being left first.
        command(1)->setFocus();
        text(0)->setText(QString::fromLatin1(c.level));
        // The type is spelled out because a bare braced list cannot be an operand of the
        // conditional operator.
        acts(c.act ? std::initializer_list<const char*>{"chkAct2"} : std::initializer_list<const char*>{});
        difficulties(c.difficulty ? std::initializer_list<const char*>{"chkHell"} : std::initializer_list<const char*>{});
        types(c.type ? std::initializer_list<const char*>{"chkBoss"} : std::initializer_list<const char*>{});
        compute();
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].prompt, c.message);
        EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("Vorkul 2 Calculator"));
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focus));
        EXPECT_EQ(text(0)->text(), QString::fromLatin1(c.levelAfter));
        // No case in this window gets past the checks, so a statement here would mean that a scan
        // had been started despite the message.
        EXPECT_TRUE(form->LastStatement().isEmpty());
    }
}

// Qt gives no keyboard focus to a disabled widget. The message must still appear, and the focus
// then stays on the button that had it.
TEST_F(ExperienceWindow, FocusStaysWhenTheOffendingBoxIsDisabled)
{
    open();
    acts({});
    check("chkAct1")->setEnabled(false);
    command(1)->setFocus();
    compute();
    EXPECT_EQ(prompts(), QStringList{QStringLiteral("You must choose at least one Act to scan.")});
    EXPECT_EQ(QApplication::focusWidget(), command(1));
}

// Levels 35 and 36 lie on either side of the replacement value for a level 30 character: 30 / 35
// rounds to 86 percent and passes 85, while 30 / 36 rounds to 83 and does not. The list therefore
// shows that 85 is used in the scan and not just written into the box.
TEST_F(ExperienceWindow, CutOffOutOfRangeBecomesEightyFiveSilently)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Level 35"), 35, 100);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Level 36"), 36, 100);
    open();
    text(0)->setText(QStringLiteral("30"));
    option(3)->setChecked(true);
    text(1)->setText(QStringLiteral("0"));
    compute();
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_EQ(text(1)->text(), QStringLiteral("85"));
    EXPECT_NE(rowOf(QStringLiteral("Level 35")), -1);
    EXPECT_EQ(rowOf(QStringLiteral("Level 36")), -1);
}

// The target has the character's own level, so the level difference takes nothing away and column
// 4 shows the game and party factors alone. The share is the character's level over the sum of
// levels: 30 / (30 + 50) × 1000 = 375. In the expansion three in the zone make this 637.5 and two
// make it 506.25; the killing blow adds a tenth. Exact halves go to the even number, so 16.5 gives
// 16 and 637.5 gives 638, but a product a hair above the half, as with 412.5, goes up.
TEST_F(ExperienceWindow, PlayersInTheGameAndPartyShareOfTheExperience)
{
    struct Case {
        const char* what;
        bool classic;
        bool killingBlow;
        const char* party;
        QStringList members;
        const char* zone;
        int xp;
        const char* adjusted;
        const char* game = "1"; // players in the game
    };
    const Case cases[] = {
        {"level share 30 of 80", true, false, "2", {"50"}, "1", 1000, "375"},
        {"the zone counts only in the expansion", true, false, "2", {"50"}, "3", 1000, "375"},
        // The players in the game come first: 2 ÷ 3 × 2 × 1000 + 1000, or 2.5 times.
        {"three in the classic game", true, false, "1", {}, "1", 1000, "2333", "3"},
        {"three in the expansion", false, false, "1", {}, "1", 1000, "2500", "3"},
        {"killing blow on 412.5000...06", true, true, "2", {"50"}, "1", 1000, "413"},
        {"killing blow on 15: exactly 16.5", true, true, "2", {"30"}, "1", 30, "16"},
        {"killing blow on 25: 27.500...04", true, true, "2", {"30"}, "1", 50, "28"},
        {"three in the zone: 637.5", false, false, "2", {"50"}, "3", 1000, "638"},
        {"two in the zone: 506.25", false, false, "2", {"50"}, "2", 1000, "506"},
        {"no party: no bonus at all", true, true, "1", {}, "8", 1000, "1000"},
        {"no party in the expansion", false, false, "1", {}, "8", 1000, "1000"},
        {"empty member boxes add nothing", true, false, "3", {"30", ""}, "1", 1000, "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the host, so it is destroyed after it: the window is gone before its
        // database is.
        test::TestDatabase fresh;
        fresh.exec(QStringLiteral("INSERT INTO tblNormal (MonsterID, Name, Level, XP, Act, Special) "
                                  "VALUES (1, 'Target', 30, %1, 1, 0);")
                       .arg(c.xp));
        fresh.connect();
        test::TestHost window;
        test::Boxes().clear();
        auto* f = OpenForm<frmExperience>();
        // The lookup helpers search in form, so it has to point at this case's window before
        // option() and text() are used.
        form = f;
        option(c.classic ? 0 : 1)->setChecked(true);
        text(0)->setText(QStringLiteral("30"));
        text(2)->setText(QString::fromLatin1(c.game));
        text(3)->setText(QString::fromLatin1(c.party));
        // All seven member boxes are written, the spare ones with an empty text, so no level
        // loaded with the character can enter the sum.
        for (int i = 0; i < 7; ++i)
            text(4 + i)->setText(i < c.members.size() ? c.members[i] : QString());
        text(11)->setText(QString::fromLatin1(c.zone));
        check("chkKillingBlow")->setChecked(c.killingBlow);
        compute();
        EXPECT_TRUE(test::Boxes().shown.empty());
        EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("Target"));
        EXPECT_EQ(grid()->TextMatrix(1, 4), QString::fromLatin1(c.adjusted));
    }
    // The last window went with its host at the end of the loop; this keeps the fixture from
    // holding a dangling pointer.
    form = nullptr;
}

// An error inside the party share is caught and reported there, under its own title, and the scan
// goes on with a share of 0. So the row is listed with 0, and the count leaves it out.
TEST_F(ExperienceWindow, PartyOfLevelZeroIsReportedAndTheMonsterStillListedWithNoExperience)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Target"), 1, 100);
    open();
    // Option 4 lists monsters whatever share of their experience they give, so a row with 0 is not
    // filtered away.
    option(4)->setChecked(true);
    // 1 + (-1): no levels to share by, so the share fails and gives nothing.
    text(0)->setText(QStringLiteral("1"));
    text(3)->setText(QStringLiteral("2"));
    text(4)->setText(QStringLiteral("-1"));
    compute();
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmExperience.DoPlayersInParty"));
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("11:\r\nDivision by zero"));
    EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("Target"));
    EXPECT_EQ(grid()->TextMatrix(1, 4), QStringLiteral("0"));
    EXPECT_EQ(label(14)->text(), QStringLiteral("0"));
}

// A member level pasted beyond the 16-bit range fails the party share of every
// row: each row is still listed, and each Compute shows the error once.
TEST_F(ExperienceWindow, AnErrorMetOnEveryRowIsShownOncePerCompute)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Sleet Harpy"), 30, 100);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Target"), 30, 200);
    addMonster(QStringLiteral("tblNormal"), 3, QStringLiteral("Other"), 30, 300);
    open();
    option(4)->setChecked(true);
    text(0)->setText(QStringLiteral("30"));
    text(3)->setText(QStringLiteral("2"));
    // Pasting goes through the box's own editing path, as a user's input does, whereas setText()
    // would skip any validator.
    QLineEdit* member = text(4);
    member->setFocus(Qt::TabFocusReason);
    member->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("40000"));
    member->paste();
    // Drops whatever the paste itself may have raised, so that only messages from Compute are
    // counted.
    test::Boxes().clear();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // A real press and release, unlike click(), lets the button take the focus from the member
        // box as it would for a user.
        QTest::mouseClick(command(0), Qt::LeftButton);
        QStringList party;
        // Picks out the party share's messages by title, so a message from another step does not
        // disturb the count.
        for (const auto& box : test::Boxes().shown)
            if (box.title == QLatin1String("frmExperience.DoPlayersInParty"))
                party << box.prompt;
        // Three rows fail but one message appears. The second run expects it again, so the
        // suppression must end with each Compute.
        EXPECT_EQ(party, QStringList{QStringLiteral("6:\r\nOverflow")});
        EXPECT_EQ(grid()->Rows(), 4);
        EXPECT_EQ(label(14)->text(), QStringLiteral("0"));
        test::Boxes().clear();
    }
}

// A level beyond the 16-bit range cannot be read: the run ends at that row,
// with the rows before it listed and the labels left at zero.
TEST_F(ExperienceWindow, ARowThatCannotBeReadEndsTheRunAfterTheRowsBeforeIt)
{
    // The scan reads in descending XP order, so 300, 200, 100 puts the unreadable row between the
    // two good ones.
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("First"), 30, 300);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Unreadable"), 40000, 200);
    addMonster(QStringLiteral("tblNormal"), 3, QStringLiteral("Last"), 30, 100);
    open();
    option(4)->setChecked(true);
    text(0)->setText(QStringLiteral("30"));
    compute();
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmExperience.ComputeXPs"));
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("6:\r\nOverflow"));
    // The heading and First only: the row called Last is never reached. First did yield
    // experience, yet the labels stay at 0, since a run that breaks off does not report partial
    // totals.
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("First"));
    EXPECT_EQ(label(14)->text(), QStringLiteral("0"));
    EXPECT_EQ(label(16)->text(), QStringLiteral("0"));
}

// Traces the figures from base experience to the last two columns. In the first case the party
// leaves 30 / (30 + 3 × 90) = 1/10 and the level gap 1/20, so 1000 becomes 5, which is .5 percent
// of the base. The last column is the gain as a percentage of what the next level needs: 500 at
// level 1 fills it completely. Without base experience the share reads 100.0 instead of dividing
// by zero, and at level 99 the last column is 0.000.
TEST_F(ExperienceWindow, ResultColumns)
{
    struct Case {
        const char* what;
        const char* level;
        const char* party;
        QStringList members;
        int monsterLevel;
        int xp;
        QStringList cells; // columns 0 to 7
    };
    const Case cases[] = {
        {"a tenth by the party, a twentieth by the levels", "30", "4", {"90", "90", "90"}, 20, 1000,
         {"Monster", "1", "20", "1000", "5", "Normal", ".5", "0.001"}},
        {"no base experience", "30", "1", {}, 30, 0, {"Monster", "1", "30", "0", "0", "Normal", "100.0", "0.000"}},
        {"no next level at 99", "99", "1", {}, 99, 1000, {"Monster", "1", "99", "1000", "200", "Normal", "20.0", "0.000"}},
        {"all of the next level", "1", "1", {}, 1, 500, {"Monster", "1", "1", "500", "500", "Normal", "100.0", "100.000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TestDatabase fresh;
        fresh.exec(QStringLiteral("INSERT INTO tblNormal (MonsterID, Name, Level, XP, Act, Special) "
                                  "VALUES (1, 'Monster', %1, %2, 1, 0);")
                       .arg(c.monsterLevel)
                       .arg(c.xp));
        fresh.connect();
        test::TestHost window;
        form = OpenForm<frmExperience>();
        // Needed for the first case, whose monster is ten levels below the character and would
        // fall outside the full experience range.
        option(4)->setChecked(true);
        text(0)->setText(QString::fromLatin1(c.level));
        text(3)->setText(QString::fromLatin1(c.party));
        for (int i = 0; i < c.members.size(); ++i)
            text(4 + i)->setText(c.members[i]);
        compute();
        ASSERT_EQ(grid()->Rows(), 2);
        QStringList shown;
        for (int col = 0; col < 8; ++col)
            shown.append(grid()->TextMatrix(1, col));
        EXPECT_EQ(shown, c.cells);
    }
    form = nullptr;
}

// The average is (2 + 3) / 2 = 2.5, shown as 3, so this half goes up, unlike the halves in column
// 4. Had the third monster been counted, the labels would read 3 and 2 instead of 2 and 3.
TEST_F(ExperienceWindow, CountAndAverageLeaveOutMonstersWithoutExperience)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Two"), 30, 2);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Three"), 30, 3);
    addMonster(QStringLiteral("tblNormal"), 3, QStringLiteral("Nothing"), 30, 0);
    open();
    option(4)->setChecked(true);
    text(0)->setText(QStringLiteral("30"));
    compute();
    EXPECT_EQ(grid()->Rows(), 4);
    EXPECT_NE(rowOf(QStringLiteral("Nothing")), -1);
    EXPECT_EQ(label(14)->text(), QStringLiteral("2"));
    EXPECT_EQ(label(16)->text(), QStringLiteral("3"));
    // Sorted by adjusted experience, highest first.
    EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("Three"));
    EXPECT_EQ(grid()->TextMatrix(3, 0), QStringLiteral("Nothing"));
}

// The statement returns the monster, but the filter drops it: level 60 is far outside the range of
// a level 30 character.
TEST_F(ExperienceWindow, NothingListedLeavesTheEmptyRowAndZeroes)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Far above"), 60, 100);
    open();
    text(0)->setText(QStringLiteral("30"));
    // A leftover value, so that the 0 checked below must have been written by this scan.
    label(14)->setText(QStringLiteral("7"));
    compute();
    EXPECT_EQ(grid()->Rows(), 2);
    EXPECT_EQ(grid()->TextMatrix(1, 0), QString());
    EXPECT_EQ(grid()->TextMatrix(0, 0), QStringLiteral("Monster"));
    EXPECT_EQ(label(14)->text(), QStringLiteral("0"));
    EXPECT_EQ(label(16)->text(), QStringLiteral("0"));
}

// The special code picks the colours only for monsters that give full experience; for the others
// one pair of colours overrides every code. At character level 30 a level 30 monster gives full
// experience and a level 31 monster does not, so the twelve rows cover each code both ways.
TEST_F(ExperienceWindow, RowColoursBySpecialCodeAndFullExperience)
{
    struct Case {
        int special;
        bool full;
        std::uint32_t back;
        std::uint32_t fore;
    };
    const Case cases[] = {
        {0, true, 0xFFFFFF, 0x000000}, {1, true, 0xFF00FF, 0x000000}, {2, true, 0xFFFF00, 0x000000},
        {3, true, 0xFF0000, 0xFFFFFF}, {4, true, 0xFFFFFF, 0x000000}, {5, true, 0xFFFFFF, 0x000000},
        {0, false, 0x0000FF, 0xFFFFFF}, {1, false, 0x0000FF, 0xFFFFFF}, {2, false, 0x0000FF, 0xFFFFFF},
        {3, false, 0x0000FF, 0xFFFFFF}, {4, false, 0x0000FF, 0xFFFFFF}, {5, false, 0x0000FF, 0xFFFFFF},
    };
    int id = 0;
    for (const Case& c : cases) {
        ++id;
        addMonster(QStringLiteral("tblNormal"), id, QStringLiteral("S%1 %2").arg(c.special).arg(c.full ? "full" : "part"),
                   c.full ? 30 : 31, 100 + id, 1, c.special);
    }
    open();
    option(4)->setChecked(true);
    text(0)->setText(QStringLiteral("30"));
    types({"chkStandard", "chkChampion", "chkUnique", "chkBoss", "chkMisc"});
    compute();
    // Twelve monsters and the heading.
    ASSERT_EQ(grid()->Rows(), 13);
    for (const Case& c : cases) {
        const QString name = QStringLiteral("S%1 %2").arg(c.special).arg(c.full ? "full" : "part");
        SCOPED_TRACE(name.toStdString());
        // Rows are found by name because the grid is sorted by adjusted experience, not in the
        // order of insertion.
        const int row = rowOf(name);
        ASSERT_NE(row, -1);
        for (int col = 0; col < 8; ++col) {
            // The colour getters read the current cell, so row and column have to be set before
            // each reading.
            grid()->SetRow(row);
            grid()->SetCol(col);
            EXPECT_EQ(grid()->CellBackColor(), c.back) << "column " << col;
            EXPECT_EQ(grid()->CellForeColor(), c.fore) << "column " << col;
        }
    }
}

// Below character level 25 the full range is five levels either way: 20 takes 15 to 25. From 25 on
// it reaches five levels down but none up: 30 takes 25 to 30. The pairs 25 with 26 and 24 with 29
// pin down the level at which the rule changes.
TEST_F(ExperienceWindow, FullExperienceRangeAroundTheCharacterLevel)
{
    struct Case {
        int character;
        int monster;
        bool full;
    };
    const Case cases[] = {
        {30, 30, true},  {30, 25, true},  {30, 31, false}, {30, 24, false},
        {20, 15, true},  {20, 25, true},  {20, 14, false}, {20, 26, false},
        {25, 26, false}, {24, 29, true},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("character %1, monster %2").arg(c.character).arg(c.monster).toStdString());
        // Leaves the probe as the only monster, so row 1 is either the probe or the blank row.
        db.exec(QStringLiteral("DELETE FROM tblNormal;"));
        addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Probe"), c.monster, 1000);
        text(0)->setText(QString::number(c.character));

        option(4)->setChecked(true);
        compute();
        ASSERT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("Probe"));
        grid()->SetRow(1);
        grid()->SetCol(0);
        EXPECT_EQ(grid()->CellBackColor(), c.full ? 0xFFFFFFu : 0x0000FFu);

        // The same monster under the mode that lists full experience only. Colour and filter have
        // to agree on the range, so a row marked as partial above must vanish here.
        option(2)->setChecked(true);
        compute();
        EXPECT_EQ(grid()->TextMatrix(1, 0), c.full ? QStringLiteral("Probe") : QString());
    }
}

// The percentage is rounded before it is compared, and equality is enough: 30 / 35 = 85.71 counts
// as 86 and passes a cut-off of 86. The pairs of cut-offs around one monster, such as 83 and 84
// for level 36, fix its percentage exactly. The later rows do the same for monsters below the
// character and for the rules under level 25.
TEST_F(ExperienceWindow, PercentModeKeepsMonstersAtOrAboveTheCutOff)
{
    struct Case {
        int character;
        const char* cutoff;
        int monster;
        bool listed;
    };
    const Case cases[] = {
        {30, "85", 35, true},  // 85.71 rounds to 86
        {30, "86", 35, true},
        {30, "85", 36, false}, // 83
        {30, "83", 36, true},
        {30, "84", 36, false},
        {30, "81", 24, true},  // six below from 25: 81
        {30, "82", 24, false},
        {20, "87", 14, true},  // six below under 25: 87
        {20, "82", 26, false}, // six above under 25: 81
        {20, "5", 40, true},   // ten or more above: 5
        {20, "6", 40, false},
    };
    open();
    option(3)->setChecked(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("character %1, cut-off %2, monster %3").arg(c.character).arg(c.cutoff).arg(c.monster)
                         .toStdString());
        db.exec(QStringLiteral("DELETE FROM tblNormal;"));
        addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Probe"), c.monster, 1000);
        text(0)->setText(QString::number(c.character));
        text(1)->setText(QString::fromLatin1(c.cutoff));
        compute();
        EXPECT_EQ(grid()->TextMatrix(1, 0), c.listed ? QStringLiteral("Probe") : QString());
    }
}

// MonsterID is not among the selected columns, so the two Normal twins are identical rows and
// UNION keeps one. The Nightmare twin differs in its Difficulty text and stays, which makes two
// rows and the heading.
TEST_F(ExperienceWindow, TheUnionDropsRowsIdenticalInEveryColumn)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Twin"), 30, 100);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Twin"), 30, 100);
    addMonster(QStringLiteral("tblNightmare"), 1, QStringLiteral("Twin"), 30, 100);
    open();
    text(0)->setText(QStringLiteral("30"));
    // Two difficulties are needed for the effect: a single part contains no UNION, and a plain
    // SELECT would return both Normal twins.
    difficulties({"chkNormal", "chkNightmare"});
    compute();
    EXPECT_EQ(grid()->Rows(), 3);
    EXPECT_EQ(label(14)->text(), QStringLiteral("2"));
}
