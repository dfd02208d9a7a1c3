// The Weapon Speed window: the lists it fills and prefills, the frames per
// attack for each kind of attack, the cut-off page, and the look-ups that
// find no data.
#include "CalculatorFixture.h"

#include "calculators/frmWeaponSpeed.h"
#include "core/ListingFile.h"

#include <QDir>
#include <QFile>

namespace {

// Reads the written page and splits it into lines. A missing page or a wrong ending comes back as
// a one-line marker instead of an assertion, so the caller's comparison fails and shows the reason
// in its output.
QStringList PageLines()
{
    QFile f(ListingFile::FilePath());
    if (!f.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no page>")};
    QString text = QString::fromLatin1(f.readAll());
    if (!text.endsWith(QStringLiteral("\r\n")))
        return {QStringLiteral("<page does not end in CR LF>")};
    // The final CR LF goes first, since split would otherwise add an empty last line.
    text.chop(2);
    return text.split(QStringLiteral("\r\n"));
}

// An expected entry of the attack list: the visible text and the number kept behind it as
// ItemData.
struct Entry {
    const char* text;
    int value;
};

} // namespace

// Runs the window on a small database and a character set to zero, so no test depends on values
// left by another. Tests adjust the character or add rows first and then call open, because the
// window reads both while it loads. After that they pick entries with choose, type into the boxes
// and click one of the two commands.
class WeaponSpeedWindow : public calc::CalculatorFixture {
protected:
    void SetUp() override
    {
        CalculatorFixture::SetUp();
        // Class and weapon are list positions, so 0 stands for the first entry of each: Amazon and
        // Hangman's Axe. Tests that choose nothing compute with this pair.
        character().SetClassID(0);
        character().SetWeaponID(0);
        character().SetIASWeapon(0);
        character().SetIASFanaticism(0);
        character().SetIASItems(0);
        // A page left by an earlier run would make the check that no page was written fail.
        QFile::remove(ListingFile::FilePath());

        // One full weapon class, one whose class columns are empty.
        db.exec(QStringLiteral(
            "INSERT INTO tblWeaponClasses (WeaponClassID, Name, Amazon, Assassin, Barbarian, Druid, Necromancer,"
            " Paladin, Sorceress, Werebear, Werewolf) VALUES"
            " (1, 'Swing', 16, 15, 15, 17, 18, 15, 19, 13, 11),"
            " (2, 'Hollow', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);"));
        // Sorted by name: Hangman's Axe, Heavy Blade, Hollow Rod, Orphan Pick, Plain Blade, Quick Blade.
        db.exec(QStringLiteral(
            "INSERT INTO tblWeapons (Name, Speed, ClassID) VALUES"
            " ('Plain Blade', 0, 1), ('Quick Blade', -10, 1), ('Heavy Blade', 10, 1), ('Hangman''s Axe', 0, 1),"
            " ('Orphan Pick', 0, 99), ('Hollow Rod', 0, 2);"));
    }

    frmWeaponSpeed* open()
    {
        // The connection has to exist before the form is created, since the weapon list is filled
        // during the load. Rows inserted later would not be in the list.
        db.connect();
        return CalculatorFixture::open<frmWeaponSpeed>();
    }

    // The result is a line edit in spite of its name.
    QLineEdit* result() { return get<QLineEdit>(QStringLiteral("Label1(5)")); }
    // Command 0 computes the frames per attack, command 1 writes and opens the cut-off page.
    void click(int command) { CalculatorFixture::click(QStringLiteral("Command1(%1)").arg(command)); }

    // Chooses an entry as the user does; the list's click follows.
    void choose(int listIndex, const QString& entry)
    {
        const int position = list(listIndex)->findText(entry);
        // findText gives -1 for an unknown entry. A failed ASSERT leaves only this helper, not the
        // calling test, which goes on with the old selection.
        ASSERT_GE(position, 0) << entry.toStdString();
        list(listIndex)->setCurrentIndex(position);
    }

    // Filled in SetUp and connected in open, so a test can still add its own rows in between.
    test::TestDatabase db;
};

TEST_F(WeaponSpeedWindow, EachClassOffersItsOwnAttacksAndStartsAtNormal)
{
    struct Case {
        const char* cls;
        std::vector<Entry> attacks;
    };
    const Case cases[] = {
        {"Amazon", {{"Normal", 0}}},
        {"Assassin", {{"Normal", 0}, {"1 Claw Attack", 13}, {"2 Claw Attack", 223}, {"Claw of Thunder", 18}}},
        {"Barbarian", {{"Normal", 0}}},
        {"Druid", {{"Normal", 0}, {"Werebear", 11}, {"Werewolf", 12}}},
        {"Necromancer", {{"Normal", 0}}},
        {"Paladin", {{"Normal", 0}, {"Smite", 11}, {"Zeal", 6}}},
        {"Sorceress", {{"Normal", 0}}},
    };
    open();
    ASSERT_EQ(entries(list(0)), (QStringList{"Amazon", "Assassin", "Barbarian", "Druid", "Necromancer", "Paladin",
                                             "Sorceress"}));
    for (const Case& c : cases) {
        // Leave another class's special attack selected, so the reset to Normal shows.
        const bool paladin = QLatin1String(c.cls) == QLatin1String("Paladin");
        // Paladin needs another partner, because choosing Paladin twice would be no change and
        // could not show a reset.
        choose(0, paladin ? QStringLiteral("Druid") : QStringLiteral("Paladin"));
        choose(2, paladin ? QStringLiteral("Werewolf") : QStringLiteral("Zeal"));
        choose(0, QString::fromLatin1(c.cls));
        SCOPED_TRACE(c.cls);
        // Has to hold before the loop below reads entries by position.
        ASSERT_EQ(list(2)->ListCount(), int(c.attacks.size()));
        for (std::size_t i = 0; i < c.attacks.size(); ++i) {
            EXPECT_EQ(list(2)->List(int(i)), QString::fromLatin1(c.attacks[i].text));
            EXPECT_EQ(list(2)->ItemData(int(i)), c.attacks[i].value);
        }
        EXPECT_EQ(list(2)->ListIndex(), 0);
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(WeaponSpeedWindow, StartsFromTheCurrentCharacter)
{
    character().SetClassID(3);  // Druid
    // The stored number is a position in the sorted list counted from 0, not the order of
    // insertion: Plain Blade was inserted first but comes fifth by name.
    character().SetWeaponID(4); // Plain Blade in name order
    character().SetIASWeapon(20);
    character().SetIASFanaticism(35);
    character().SetIASItems(1500); // the editor allows more than this window's rule
    open();

    EXPECT_EQ(entries(list(1)), (QStringList{"Hangman's Axe", "Heavy Blade", "Hollow Rod", "Orphan Pick",
                                             "Plain Blade", "Quick Blade"}));
    EXPECT_EQ(list(0)->currentText(), "Druid");
    EXPECT_EQ(entries(list(2)), (QStringList{"Normal", "Werebear", "Werewolf"}));
    EXPECT_EQ(list(1)->currentText(), "Plain Blade");
    // The box numbers do not follow the order of the setters: box 2 is the weapon's speed, box 0
    // the speed from skills (Fanaticism here) and box 1 the speed from the other items.
    EXPECT_EQ(box(2)->text(), "20");
    EXPECT_EQ(box(0)->text(), "35");
    EXPECT_EQ(box(1)->text(), "1500");
    EXPECT_EQ(result()->text(), "");
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Both stored positions lie just past the end: the class list has entries 0 to 6, the weapon list
// 0 to 5. In the first case weapon 2 would be valid but is never reached, so the weapon list stays
// at 0. In the second the class is already set to Barbarian when weapon 6 fails.
TEST_F(WeaponSpeedWindow, StoredPositionOutsideItsListEndsTheLoad)
{
    struct Case {
        int classID;
        int weaponID;
        const char* cls;
    };
    // The class comes before the weapon: a bad class leaves the weapon unset too.
    const Case cases[] = {{7, 2, "Amazon"}, {2, 6, "Barbarian"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.classID);
        character().SetClassID(std::int16_t(c.classID));
        character().SetWeaponID(std::int16_t(c.weaponID));
        character().SetIASItems(12);
        test::Boxes().clear();
        open();
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, "frmWeaponSpeed.Form.Load");
        EXPECT_EQ(test::Boxes().shown[0].prompt, "380:\r\nInvalid property value");
        EXPECT_EQ(list(0)->currentText(), QString::fromLatin1(c.cls));
        EXPECT_EQ(list(1)->ListIndex(), 0);
        // The speed boxes are filled before the lists are positioned, so they keep the character's
        // values although the load ends early.
        EXPECT_EQ(box(1)->text(), "12");
        host.reset();
    }
}

TEST_F(WeaponSpeedWindow, ComputeShowsFramesPerAttack)
{
    struct Case {
        const char* cls;
        const char* weapon;
        const char* attack;
        const char* iasWeapon;
        const char* iasSkill;
        const char* iasItems;
        const char* frames;
    };
    // A positive weapon speed slows the attack and a negative one quickens it: with 15 class
    // frames, Heavy Blade at 10 needs 17. Attacks with frames of their own do not need the class
    // column, which is why Smite works with Hollow Rod while Normal gives -1. That -1 is an
    // ordinary result shown in the field, with no message box.
    const Case cases[] = {
        // Normal takes the class's frames for the weapon's class.
        {"Barbarian", "Plain Blade", "Normal", "0", "0", "0", "15"},
        {"Barbarian", "Heavy Blade", "Normal", "0", "0", "0", "17"},
        {"Barbarian", "Quick Blade", "Normal", "20", "0", "30", "11"},
        {"Amazon", "Plain Blade", "Normal", "0", "0", "0", "16"},
        {"Barbarian", "Hangman's Axe", "Normal", "0", "0", "0", "15"},
        // Skill speed counts after the diminishing returns of the item speed.
        {"Amazon", "Plain Blade", "Normal", "40", "10", "20", "11"},
        // Attacks with frames of their own ignore the class column (Assassin 15, Paladin 15).
        {"Assassin", "Plain Blade", "1 Claw Attack", "0", "0", "0", "13"},
        {"Assassin", "Plain Blade", "2 Claw Attack", "0", "0", "0", "12"},
        {"Assassin", "Quick Blade", "2 Claw Attack", "20", "10", "30", "8"},
        {"Assassin", "Plain Blade", "Claw of Thunder", "0", "0", "0", "18"},
        {"Paladin", "Plain Blade", "Smite", "0", "0", "0", "11"},
        {"Paladin", "Quick Blade", "Smite", "0", "0", "0", "10"},
        {"Paladin", "Plain Blade", "Zeal", "0", "0", "0", "7"},
        {"Paladin", "Heavy Blade", "Zeal", "10", "20", "30", "6"},
        {"Paladin", "Hollow Rod", "Smite", "0", "0", "0", "11"},
        // Wereforms: their own base frames with the weapon class's wereform frames.
        {"Druid", "Plain Blade", "Werebear", "0", "0", "0", "13"},
        {"Druid", "Quick Blade", "Werebear", "20", "0", "30", "6"},
        {"Druid", "Plain Blade", "Werewolf", "0", "0", "0", "11"},
        {"Druid", "Quick Blade", "Werewolf", "20", "0", "30", "5"},
        // No row for the weapon, and a class without frames.
        {"Amazon", "Orphan Pick", "Normal", "0", "0", "0", "-1"},
        {"Amazon", "Hollow Rod", "Normal", "0", "0", "0", "-1"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + " / " + c.weapon + " / " + c.attack);
        choose(0, QString::fromLatin1(c.cls));
        choose(1, QString::fromUtf8(c.weapon));
        choose(2, QString::fromLatin1(c.attack));
        type(box(2), QString::fromLatin1(c.iasWeapon));
        type(box(0), QString::fromLatin1(c.iasSkill));
        type(box(1), QString::fromLatin1(c.iasItems));
        // Neighbouring cases can expect the same number, as the last two do with -1. The marker
        // proves that each click wrote the field anew.
        result()->setText(QStringLiteral("stale"));
        click(0);
        EXPECT_EQ(result()->text(), QString::fromLatin1(c.frames));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(WeaponSpeedWindow, PrefilledSpeedBeyondTheRuleCountsUntilTheBoxIsLeft)
{
    character().SetIASItems(1500);
    open();
    // Enter computes without taking the focus from the box, so the 1500 is still used and gives 9
    // frames.
    QTest::keyClick(box(1), Qt::Key_Return);
    EXPECT_EQ(result()->text(), "9");

    // The box needs the focus before it can lose it. Leaving it runs the range rule, which turns
    // 1500 into 0, and the count returns to the Amazon's plain 16.
    box(1)->setFocus();
    box(0)->setFocus();
    EXPECT_EQ(box(1)->text(), "0");
    click(0);
    EXPECT_EQ(result()->text(), "16");
}

TEST_F(WeaponSpeedWindow, FailedComputeKeepsTheLastResult)
{
    open();
    click(0);
    ASSERT_EQ(result()->text(), "16");
    // Pasted text passes no key rule; it does not fit the 16-bit reading.
    box(2)->setText(QStringLiteral("40000"));
    click(0);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, "frmWeaponSpeed.DoWeaponSpeed");
    EXPECT_EQ(test::Boxes().shown[0].prompt, "6:\r\nOverflow");
    EXPECT_EQ(result()->text(), "16");
}

TEST_F(WeaponSpeedWindow, CutoffPageListsEachNewFrameCount)
{
    struct Case {
        const char* cls;
        const char* weapon;
        const char* attack;
        const char* iasSkill;
        QStringList header; // lines 2 to 8
        // One row for each item speed at which the count changes, beginning with 0%. For the Quick
        // Blade, 0% gives 11 and 5% gives 10, so 1% to 4% have no row.
        QStringList rows;
    };
    // The Base Frames line is not the count at 0%: Zeal has 6 there, yet its first row shows 7. A
    // base may also be a fraction, such as the 11.5 of the double claw attack.
    const Case cases[] = {
        {"Assassin", "Quick Blade", "2 Claw Attack", "0",
         {"Class: Assassin<BR>", "Weapon: Quick Blade<BR>", "Attack Type: 2 Claw Attack<BR>", "Base Frames: 11.5<BR>",
          "Weapon Speed: -10<BR>", "Wereform Speed: 0<BR>", "IAS from Skills: 0%<BR>"},
         {"<TR><TD>0%</TD><TD>11</TD></TR>", "<TR><TD>5%</TD><TD>10</TD></TR>", "<TR><TD>18%</TD><TD>9</TD></TR>",
          "<TR><TD>40%</TD><TD>8</TD></TR>", "<TR><TD>78%</TD><TD>7</TD></TR>"}},
        {"Paladin", "Plain Blade", "Zeal", "10",
         {"Class: Paladin<BR>", "Weapon: Plain Blade<BR>", "Attack Type: Zeal<BR>", "Base Frames: 6<BR>",
          "Weapon Speed: 0<BR>", "Wereform Speed: 0<BR>", "IAS from Skills: 10%<BR>"},
         {"<TR><TD>0%</TD><TD>7</TD></TR>", "<TR><TD>8%</TD><TD>6</TD></TR>", "<TR><TD>42%</TD><TD>5</TD></TR>",
          "<TR><TD>142%</TD><TD>4</TD></TR>"}},
        {"Druid", "Plain Blade", "Werewolf", "0",
         {"Class: Druid<BR>", "Weapon: Plain Blade<BR>", "Attack Type: Werewolf<BR>", "Base Frames: 12<BR>",
          "Weapon Speed: 0<BR>", "Wereform Speed: 11<BR>", "IAS from Skills: 0%<BR>"},
         {"<TR><TD>0%</TD><TD>11</TD></TR>", "<TR><TD>2%</TD><TD>10</TD></TR>", "<TR><TD>13%</TD><TD>9</TD></TR>",
          "<TR><TD>29%</TD><TD>8</TD></TR>", "<TR><TD>56%</TD><TD>7</TD></TR>", "<TR><TD>113%</TD><TD>6</TD></TR>"}},
        // Skill speed at the cap: the count never changes.
        {"Barbarian", "Plain Blade", "Normal", "75",
         {"Class: Barbarian<BR>", "Weapon: Plain Blade<BR>", "Attack Type: Normal<BR>", "Base Frames: 15<BR>",
          "Weapon Speed: 0<BR>", "Wereform Speed: 0<BR>", "IAS from Skills: 75%<BR>"},
         {"<TR><TD>0%</TD><TD>9</TD></TR>"}},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attack);
        // Emptied for each case, so that the check at the end sees exactly one opening of the
        // page.
        test::ShellOpened().clear();
        choose(0, QString::fromLatin1(c.cls));
        choose(1, QString::fromLatin1(c.weapon));
        choose(2, QString::fromLatin1(c.attack));
        type(box(0), QString::fromLatin1(c.iasSkill));
        // The page runs the item speed itself; the weapon and item boxes do not count.
        type(box(2), QStringLiteral("50"));
        type(box(1), QStringLiteral("70"));
        click(1);

        QStringList expected{"<HTML><HEAD><TITLE>Weapon Speed Cutoff Points</TITLE></HEAD><BODY><H1>Weapon Speed "
                             "Cutoff Points</H1>"};
        // The page in order: the title line, the seven header lines, the table head, the rows and
        // the closing line. The whole list is compared, so a surplus row fails as much as a
        // missing one.
        expected << c.header
                 << "<TABLE BORDER=1 CELLPADDING=3 CELLSPACING=1 WIDTH=30%><TR><TH>% IAS</TH><TH>Frames</TH></TR>"
                 << c.rows << "</TABLE></BODY></HTML>";
        EXPECT_EQ(PageLines(), expected);
        EXPECT_EQ(test::ShellOpened(), QStringList{ListingFile::FilePath()});
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(WeaponSpeedWindow, CutoffsWithoutFramesWriteNoPage)
{
    struct Case {
        const char* weapon;
    };
    // Two ways to have no frames: Orphan Pick names weapon class 99, which has no row, while the
    // class of Hollow Rod exists with NULL in its columns. Both must end in the same message.
    const Case cases[] = {{"Orphan Pick"}, {"Hollow Rod"}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        test::Boxes().clear();
        choose(1, QString::fromLatin1(c.weapon));
        click(1);
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, "Incomplete Dataset");
        EXPECT_EQ(test::Boxes().shown[0].prompt, "Insufficient data to perform this operation.");
        EXPECT_FALSE(QFile::exists(ListingFile::FilePath()));
        EXPECT_TRUE(test::ShellOpened().isEmpty());
    }
}

TEST_F(WeaponSpeedWindow, WeaponNameIsTextOnThePage)
{
    // Added before open so that the list contains it. The doubled apostrophe is SQL quoting and
    // stands for a single one in the name.
    db.exec(QStringLiteral("INSERT INTO tblWeapons (Name, Speed, ClassID) VALUES ('Fang <b> & Claw''s \"Edge\"', 0, 1);"));
    open();
    choose(0, QStringLiteral("Barbarian"));
    choose(1, QStringLiteral("Fang <b> & Claw's \"Edge\""));
    click(0);
    // Computing comes first to show that the name, with its quotes and brackets, still leads to
    // the weapon's row. Only the page needs escaping.
    EXPECT_EQ(result()->text(), "15");
    click(1);
    const QStringList lines = PageLines();
    ASSERT_GT(lines.size(), 3);
    // The characters <, >, & and the double quote become entities, while the apostrophe stays as
    // it is.
    EXPECT_EQ(lines[2], "Weapon: Fang &lt;b&gt; &amp; Claw's &quot;Edge&quot;<BR>");
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(WeaponSpeedWindow, UnwritableListingIsReportedAndNotOpened)
{
    const QString path = ListingFile::FilePath();
    // A directory at the page's own path makes it impossible to open a file for writing there.
    ASSERT_TRUE(QDir().mkpath(path));
    open();
    click(1);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].title, "frmWeaponSpeed.DoCutoffPoints");
    EXPECT_TRUE(test::ShellOpened().isEmpty());
    // With the directory gone the path is writable again, and the second click uses the same
    // window.
    QDir(path).removeRecursively();

    // The failed run left nothing behind that stops the next one.
    test::Boxes().clear();
    click(1);
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_EQ(test::ShellOpened(), QStringList{path});
}
