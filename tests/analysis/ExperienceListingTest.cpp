// The Experience listing: the page written from the window's inputs and grid,
// the no-result rule, replacing the one listing file, and names that must not
// change the page.
#include "ExperienceFixture.h"

#include "analysis/HtmlListing.h"

#include <QDir>
#include <QFile>

#include <functional>

namespace {

// Returns the listing as written, or an empty string when it cannot be opened. The file is read
// without text mode, which keeps CR LF visible, and Latin-1 turns each byte into exactly one
// character.
QString pageText()
{
    QFile f(HtmlListing::FilePath());
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll());
}

// Drops the final CR LF before splitting, so it adds no empty last entry: "a\r\nb\r\n" gives two
// lines. A page without that ending, an empty one included, gives one marker line, which makes a
// failed comparison readable.
QStringList pageLines()
{
    QString text = pageText();
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("<page does not end in CR LF>")};
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

} // namespace

class ExperienceListing : public ExperienceWindow {
protected:
    // Removes a listing left by an earlier test, since these tests judge by whether the file
    // exists and what it holds.
    void SetUp() override
    {
        ExperienceWindow::SetUp();
        QFile::remove(HtmlListing::FilePath());
    }
    void print() { command(2)->click(); }
};

TEST_F(ExperienceListing, PageOfASmallRun)
{
    // The two rows differ in Special, 0 and 3, and both must be listed with only Standard and
    // Unique ticked. The second one added has more experience, 375 against 300, and is expected
    // first, so the page does not simply follow the order of insertion.
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Bog Witch"), 30, 300, 1, 0);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("Hollowman Unique"), 28, 375, 1, 3);
    open();
    text(0)->setText(QStringLiteral("30"));
    types({"chkStandard", "chkUnique"});
    compute();
    print();

    const QStringList expected = {
        "<HTML><HEAD><TITLE>Vorkul 2 Calculator</TITLE></HEAD><BODY>",
        "<H3>Game Information:</H3>",
        "Level: 30<BR>",
        "Game: Vorkul 2: Classic<BR>",
        "Act(s): 1<BR>",
        "Difficulty: Normal<BR>",
        "Experience: Full XP<BR>",
        "Monster Types: Standard, Uniques<BR>",
        "Number of Players: 1<BR>",
        "Players in Party: 1<BR>",
        "Party in Zone: 1<BR>",
        "<H3>Monster Information:</H3>",
        "<TABLE BORDER='1' CELLPADDING='1' CELLSPACING='3' WIDTH='100%'>",
        "<TR><TH>Monster</TH><TH>Act</TH><TH>Level</TH><TH>Base XP</TH><TH>Adj. XP</TH><TH>Difficulty</TH><TH>% XP</TH><TH>% TNL</TH></TR>",
        "<TR>",
        "<TD>Hollowman Unique</TD>", "<TD>1</TD>", "<TD>28</TD>", "<TD>375</TD>", "<TD>375</TD>", "<TD>Normal</TD>",
        "<TD>100.0</TD>", "<TD>0.045</TD>",
        "</TR>",
        "<TR>",
        "<TD>Bog Witch</TD>", "<TD>1</TD>", "<TD>30</TD>", "<TD>300</TD>", "<TD>300</TD>", "<TD>Normal</TD>",
        "<TD>100.0</TD>", "<TD>0.036</TD>",
        "</TR>",
        "</TABLE></BODY></HTML>",
    };
    // Compares the page as a whole, so an extra, missing or reordered line fails too. The last
    // column can be checked by proportion: 300 / 375 and 0.036 / 0.045 are both 0.8.
    EXPECT_EQ(pageLines(), expected);
    EXPECT_EQ(test::ShellOpened(), QStringList{HtmlListing::FilePath()});
    EXPECT_TRUE(test::Boxes().shown.empty());
    // Printing leaves the grid's current cell on the last one: row 2 of two monsters below the
    // heading, column 7 of columns 0 to 7.
    EXPECT_EQ(grid()->Row(), 2);
    EXPECT_EQ(grid()->Col(), 7);
    EXPECT_TRUE(command(2)->isEnabled());
}

// Runs the calculation once, then changes one input per case and prints without computing again.
// The input lines must therefore come from the controls as they stand, not from the values the run
// used.
TEST_F(ExperienceListing, InputLinesShowTheControlsAtPrintingTime)
{
    struct Case {
        const char* what;
        std::function<void(ExperienceListing&)> change;
        // Index into pageLines(), counted from 0: the title and the first heading are 0 and 1, so
        // the level is 2.
        int line;
        const char* expected;
    };
    const Case cases[] = {
        {"acts 1 and 3", [](ExperienceListing& t) { t.acts({"chkAct1", "chkAct3"}); }, 4, "Act(s): 1, 3<BR>"},
        {"no act left", [](ExperienceListing& t) { t.acts({}); }, 4, "Act(s)<BR>"},
        {"act 5 in the classic game", [](ExperienceListing& t) { t.acts({"chkAct5"}); }, 4, "Act(s): 5<BR>"},
        {"Normal and Hell", [](ExperienceListing& t) { t.difficulties({"chkNormal", "chkHell"}); }, 5,
         "Difficulty: Normal, Hell<BR>"},
        {"all difficulties", [](ExperienceListing& t) { t.difficulties({"chkNormal", "chkNightmare", "chkHell"}); }, 5,
         "Difficulty: Normal, Nightmare, Hell<BR>"},
        {"Standard and Misc", [](ExperienceListing& t) { t.types({"chkStandard", "chkMisc"}); }, 7,
         "Monster Types: Standard, Misc.<BR>"},
        {"every type", [](ExperienceListing& t) {
             t.types({"chkStandard", "chkChampion", "chkUnique", "chkBoss", "chkMisc"});
         }, 7, "Monster Types: Standard, Champions, Uniques, Bosses, Misc.<BR>"},
        {"percent", [](ExperienceListing& t) {
             t.option(3)->setChecked(true);
             t.text(1)->setText(QStringLiteral("70"));
         }, 6, "Experience: 70 Percent XP<BR>"},
        {"all monsters", [](ExperienceListing& t) { t.option(4)->setChecked(true); }, 6, "Experience: All Monsters<BR>"},
        {"expansion", [](ExperienceListing& t) { t.option(1)->setChecked(true); }, 3, "Game: Vorkul 2: Emberfall<BR>"},
        {"level typed after the scan", [](ExperienceListing& t) { t.text(0)->setText(QStringLiteral("77")); }, 2,
         "Level: 77<BR>"},
        {"players", [](ExperienceListing& t) { t.text(2)->setText(QStringLiteral("6")); }, 8, "Number of Players: 6<BR>"},
        {"party", [](ExperienceListing& t) { t.text(3)->setText(QStringLiteral("4")); }, 9, "Players in Party: 4<BR>"},
        {"zone in the classic game", [](ExperienceListing& t) { t.text(11)->setText(QStringLiteral("3")); }, 10,
         "Party in Zone: 3<BR>"},
    };
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Ferncrawler"), 1, 6);
    open();
    compute();
    // Without a listed monster, printing would write no page and every case below would fail for
    // the wrong reason.
    ASSERT_FALSE(grid()->TextMatrix(1, 0).isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the inputs back to one starting state before each change, or the ticks and texts of
        // the previous case would leak into the next.
        option(0)->setChecked(true);
        option(2)->setChecked(true);
        acts({"chkAct1"});
        difficulties({"chkNormal"});
        types({"chkStandard"});
        for (int i : {2, 3, 11})
            text(i)->setText(QStringLiteral("1"));
        text(0)->setText(QStringLiteral("1"));
        c.change(*this);
        print();
        const QStringList lines = pageLines();
        // Guards the index below: a page that is missing or badly ended comes back as a single
        // marker line.
        ASSERT_GT(lines.size(), c.line);
        EXPECT_EQ(lines[c.line], QString::fromLatin1(c.expected));
    }
}

TEST_F(ExperienceListing, NothingListedWritesNothingAndOpensNothing)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Far above"), 60, 100);
    open();
    // The first print comes before any calculation, the second after one that finds nothing;
    // neither may leave a file, open one or show a message.
    print();
    text(0)->setText(QStringLiteral("30"));
    compute();
    // A run without results leaves the first row below the heading empty. The level 60 monster is
    // not listed for level 30.
    ASSERT_EQ(grid()->TextMatrix(1, 0), QString());
    print();
    EXPECT_FALSE(QFile::exists(HtmlListing::FilePath()));
    EXPECT_TRUE(test::ShellOpened().isEmpty());
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ExperienceListing, PrintingAgainReplacesThePage)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("A"), 1, 6);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("B"), 2, 20);
    addMonster(QStringLiteral("tblNormal"), 3, QStringLiteral("C"), 3, 49);
    open();
    compute();
    print();
    // The page has 14 lines up to the table heading, 10 for each monster (the row's opening and
    // closing tags and eight cells) and 1 closing line: 45 for three monsters.
    EXPECT_EQ(pageLines().size(), 14 + 3 * 10 + 1);

    difficulties({"chkNightmare"});
    // Added while the window is open, so the next run has to read the table afresh to find it.
    addMonster(QStringLiteral("tblNightmare"), 1, QStringLiteral("D"), 1, 6);
    compute();
    print();
    const QStringList lines = pageLines();
    EXPECT_EQ(lines.size(), 14 + 1 * 10 + 1);
    EXPECT_EQ(lines[5], QStringLiteral("Difficulty: Nightmare<BR>"));
    EXPECT_EQ(lines[15], QStringLiteral("<TD>D</TD>"));
    EXPECT_EQ(test::ShellOpened().size(), 2);
}

TEST_F(ExperienceListing, TextsFromTheDatabaseAndTheInputsCannotChangeThePage)
{
    // The name holds markup, quotes, a ready-made entity and a letter outside ASCII. The entity's
    // own ampersand must be escaped again, giving &amp;amp;, so the page shows the name literally;
    // the letter U+00C6 becomes its decimal code, 198.
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Imp <b>&amp;</b> \"Co\" \u00C6lf"), 1, 6);
    open();
    compute();
    // Typed after the run, so this text reaches only the listing and not the calculation.
    text(0)->setText(QStringLiteral("<i>"));
    print();
    const QStringList lines = pageLines();
    ASSERT_GT(lines.size(), 15);
    EXPECT_EQ(lines[2], QStringLiteral("Level: &lt;i&gt;<BR>"));
    EXPECT_EQ(lines[15], QStringLiteral("<TD>Imp &lt;b&gt;&amp;amp;&lt;/b&gt; &quot;Co&quot; &#198;lf</TD>"));
}

TEST_F(ExperienceListing, AListingFileThatCannotBeWrittenIsReportedAndNotOpened)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Ferncrawler"), 1, 6);
    open();
    compute();
    // A directory at the listing's path makes opening the file for writing fail.
    ASSERT_TRUE(QDir().mkpath(HtmlListing::FilePath()));
    print();
    // Removed before the first check, because a failed ASSERT leaves the test at once and SetUp's
    // QFile::remove would not clear a directory for the tests that follow.
    QDir(HtmlListing::FilePath()).removeRecursively();
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmExperience.PrintListing"));
    EXPECT_TRUE(test::ShellOpened().isEmpty());
    // The failure must not leave the window's buttons disabled; the second print below depends on
    // that.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(command(i)->isEnabled());

    // The next listing can create the file again.
    test::Boxes().clear();
    print();
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_EQ(test::ShellOpened().size(), 1);
}
