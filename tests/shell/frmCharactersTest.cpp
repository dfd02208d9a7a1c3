/*
 * Drives the character editor through its widgets on a fixture database, with message boxes
 * recorded rather than shown, and compares the widgets, the tblCharacters rows and the shared
 * gCharacter. A test first inserts its rows, then calls open(), which connects and builds the
 * window, and then picks, types and clicks. Save is Command1(0), Delete is Command1(1), and
 * Command1(2) closes the window. CharacterID 0 means the blank "-New-" character, so the key in
 * gCharacter tells whether a save adds a row or rewrites one.
 */
#include "common/TestSupport.h"
#include "common/WindowTest.h"
#include "core/FormHost.h"
#include "core/modVorkul2XP.h"
#include "platform/ComboBox.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"
#include "shell/frmCharacters.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace modVorkul2XP;

namespace {

// The editor on a fixture database with three weapons (sorted: Axe, Club, Dagger).
class CharacterEditor : public test::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Neither the insert order nor a case-sensitive sort would give the order the tests
        // expect: the latter puts "axe" behind "Club" and "Dagger". The positions used below (axe
        // 0, Club 1, Dagger 2) thus hold only if the list ignores case.
        db.exec(QStringLiteral("INSERT INTO tblWeapons (Name, Speed, ClassID) VALUES ('Dagger', 0, 1), "
                               "('axe', 0, 1), ('Club', 0, 1);"));
    }
    void TearDown() override
    {
        // The window has to go while the base fixture is still up. Objects handed to deleteLater()
        // wait for an event loop that does not run here, so their deletion is forced before the
        // base is torn down.
        host.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WindowTest::TearDown();
    }

    // Connects anew on every call, so a test may call it again for a fresh window even after it
    // has swapped the connection. The pointer from the earlier call must not be used after that.
    frmCharacters* open()
    {
        db.connect();
        form = test::OpenInHost<frmCharacters>(host);
        return form;
    }

    // Looks a control up by its object name below the current form, so open() has to come first.
    template <typename T = QWidget>
    T* get(const QString& name)
    {
        return test::Find<T>(form, name);
    }
    // The number is part of the object name, not a position in the window or in the focus order.
    QLineEdit* text(int i) { return get<QLineEdit>(QStringLiteral("Text1(%1)").arg(i)); }
    ComboBox* combo(int i) { return get<ComboBox>(QStringLiteral("Combo1(%1)").arg(i)); }
    QPushButton* command(int i) { return get<QPushButton>(QStringLiteral("Command1(%1)").arg(i)); }
    QCheckBox* check() { return get<QCheckBox>(QStringLiteral("Check1")); }

    QStringList entries(int list)
    {
        QStringList result;
        for (int i = 0; i < combo(list)->count(); ++i)
            result << combo(list)->itemText(i);
        return result;
    }
    QStringList titles() { return test::Titles(); }
    int rowCount() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblCharacters;")).toInt(); }
    // Reads one field of one row straight from the data file, so a check does not depend on what
    // the window or gCharacter believes. The column name is pasted into the SQL, so pass literal
    // names only.
    QVariant column(const char* name, std::int32_t key)
    {
        return db.scalar(QStringLiteral("SELECT [%1] FROM tblCharacters WHERE CharacterID=%2;")
                             .arg(QLatin1String(name))
                             .arg(key));
    }
    // Picks an entry of the character list as the user does.
    void pick(int index) { combo(0)->setCurrentIndex(index); }
    void focusOut(QLineEdit* box)
    {
        box->setFocus(Qt::TabFocusReason);
        text(0)->setFocus(Qt::TabFocusReason);
    }

    test::TestDatabase db;
    // Set by open() and not owned here; it is dead once the window has closed and its deferred
    // deletion has run.
    frmCharacters* form = nullptr;
};

TEST_F(CharacterEditor, OpensOnTheBlankNewCharacter)
{
    // Zed is fetched before the window opens so that gCharacter holds key 4. The key 0 expected
    // further down can then only come from the opening itself.
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (4, 'Zed', 30);"));
    db.connect();
    gCharacter->Fetch(4); // whatever was current before
    ASSERT_EQ(gCharacter->CharacterID(), 4);
    open();

    EXPECT_EQ(form->objectName(), QStringLiteral("frmCharacters"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Characters"));
    EXPECT_EQ(form->HelpContextID(), 400);
    EXPECT_EQ(gCharacter->CharacterID(), 0);
    EXPECT_EQ(entries(0), (QStringList{"-New-", "Zed"}));
    EXPECT_EQ(combo(0)->currentIndex(), 0);
    EXPECT_EQ(entries(4), (QStringList{"axe", "Club", "Dagger"}));
    EXPECT_EQ(combo(4)->currentText(), QStringLiteral("Club")); // position 1
    EXPECT_EQ(entries(2), (QStringList{"Vorkul 2: Classic", "Vorkul 2: EmF"}));
    EXPECT_EQ(entries(7), (QStringList{"Melee", "Ranged", "Claws/Thrown", "Amazon Spear", "Hammers"}));
    EXPECT_EQ(text(0)->text(), QString());
    EXPECT_EQ(text(29)->text(), QStringLiteral("1"));
    EXPECT_EQ(text(1)->text(), QStringLiteral("10"));
    EXPECT_EQ(text(23)->text(), QStringLiteral("1"));
    EXPECT_EQ(text(17)->text(), QStringLiteral("0"));
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(CharacterEditor, FocusFollowsTheGroupsInOrder)
{
    open();
    // The order has to be spelled out because the numbers in the names do not follow it: Text1(5)
    // leads to Text1(26), and Text1(24) counts down to Text1(18).
    const char* const expected[] = {
        "Combo1(0)", "Text1(0)",  "Combo1(2)", "Combo1(1)", "Combo1(5)", "Text1(29)", "Text1(1)",
        "Text1(2)",  "Text1(3)",  "Text1(4)",  "Text1(5)",  "Text1(26)", "Text1(6)",  "Text1(27)",
        "Text1(7)",  "Text1(28)", "Check1",    "Text1(23)", "Text1(24)", "Text1(22)", "Text1(21)",
        "Text1(20)", "Text1(19)", "Text1(18)", "Text1(14)", "Text1(13)", "Text1(8)",  "Text1(9)",
        "Text1(10)", "Text1(11)", "Text1(12)", "Text1(15)", "Text1(16)", "Text1(17)", "Combo1(3)",
        "Combo1(7)", "Combo1(4)", "Combo1(6)", "Text1(25)", "Text1(30)", "Text1(33)", "Text1(31)",
        "Text1(32)", "Command1(0)", "Command1(1)", "Command1(2)",
    };
    QWidget* w = combo(0);
    for (const char* name : expected) {
        // The focus chain is a ring that also holds widgets which take no focus and widgets
        // outside the form; these are stepped over so that only real tab stops are compared.
        while (w->focusPolicy() == Qt::NoFocus || !form->isAncestorOf(w))
            w = w->nextInFocusChain();
        EXPECT_EQ(w->objectName(), QLatin1String(name));
        w = w->nextInFocusChain();
    }
}

TEST_F(CharacterEditor, SaveReselectAndRename)
{
    open();
    // The blanks at both ends must be trimmed before the write, and the apostrophe must reach the
    // table intact although it is also SQL's string delimiter.
    text(0)->setText(QStringLiteral("  Ann O'Hara "));
    text(29)->setText(QStringLiteral("42"));
    text(5)->setText(QStringLiteral("1234"));
    text(12)->setText(QStringLiteral("77"));
    text(32)->setText(QStringLiteral("15"));
    check()->setChecked(true);
    combo(5)->setCurrentIndex(6);
    combo(4)->setCurrentIndex(2);
    combo(6)->setCurrentIndex(1);
    gCharacter->SetXPExperiencePercent(40); // kept as the character holds it
    command(0)->click();

    ASSERT_EQ(rowCount(), 1);
    // Save gives the new character its key, which must already be in gCharacter when the click
    // returns.
    const std::int32_t key = gCharacter->CharacterID();
    ASSERT_GT(key, 0);
    EXPECT_EQ(column("Name", key).toString(), QStringLiteral("Ann O'Hara"));
    EXPECT_EQ(column("Level", key).toInt(), 42);
    EXPECT_EQ(column("MaxLife", key).toInt(), 1234);
    EXPECT_EQ(column("pMax", key).toInt(), 77);
    EXPECT_EQ(column("IASItems", key).toInt(), 15);
    EXPECT_EQ(column("HalfStaminaDrain", key).toInt(), 1);
    EXPECT_EQ(column("Class", key).toInt(), 6);
    // The table keeps the position in the sorted weapon list, not the weapon's own ID: Dagger was
    // inserted first but is stored as 2.
    EXPECT_EQ(column("Weapon", key).toInt(), 2);
    EXPECT_EQ(column("ArmorType", key).toInt(), 1);
    EXPECT_EQ(column("XPExperiencePercent", key).toInt(), 40);
    EXPECT_EQ(entries(0), (QStringList{"-New-", "Ann O'Hara"}));
    EXPECT_EQ(combo(0)->currentIndex(), 1);
    // Each list entry carries its CharacterID as item data, which is what tells entries with equal
    // names apart.
    EXPECT_EQ(combo(0)->itemData(1).toInt(), key);

    // Away to the blank character and back.
    pick(0);
    EXPECT_EQ(gCharacter->CharacterID(), 0);
    EXPECT_EQ(text(0)->text(), QString());
    EXPECT_EQ(text(29)->text(), QStringLiteral("1"));
    EXPECT_FALSE(check()->isChecked());
    EXPECT_EQ(combo(5)->currentIndex(), 0);
    pick(1);
    EXPECT_EQ(gCharacter->CharacterID(), key);
    EXPECT_EQ(text(0)->text(), QStringLiteral("Ann O'Hara"));
    EXPECT_EQ(text(29)->text(), QStringLiteral("42"));
    EXPECT_EQ(text(12)->text(), QStringLiteral("77"));
    EXPECT_TRUE(check()->isChecked());
    EXPECT_EQ(combo(5)->currentIndex(), 6);
    EXPECT_EQ(combo(4)->currentText(), QStringLiteral("Dagger"));
    EXPECT_EQ(combo(6)->currentIndex(), 1);

    // A stored character is rewritten in place; its list entry keeps the old text.
    text(0)->setText(QStringLiteral("Bea"));
    text(29)->setText(QStringLiteral("43"));
    command(0)->click();
    // gCharacter already had a key above 0, so this save updates that row; a second row would mean
    // it was taken for a new character.
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(column("Name", key).toString(), QStringLiteral("Bea"));
    EXPECT_EQ(column("Level", key).toInt(), 43);
    EXPECT_EQ(entries(0), (QStringList{"-New-", "Ann O'Hara"}));
    EXPECT_EQ(combo(0)->currentIndex(), 1);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(CharacterEditor, DeleteAsksAndAnswersDecide)
{
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Cy', 5), "
                           "(6, 'Dee', 7);"));
    open();

    // Nothing to delete on the blank character, and no question.
    command(1)->click();
    EXPECT_TRUE(test::Boxes().shown.empty());

    struct Case {
        int answer;
        int rowsAfter;
        QStringList listAfter;
        int selectedAfter;
        std::int32_t keyAfter;
    };
    // The order matters: No leaves both rows in place, so the Yes round starts from the same list
    // with Cy at position 1. After Yes the selection falls back to entry 0 and key 0.
    const Case cases[] = {
        {MsgBoxResult::No, 2, {"-New-", "Cy", "Dee"}, 1, 3},
        {MsgBoxResult::Yes, 1, {"-New-", "Dee"}, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.answer);
        pick(1);
        ASSERT_EQ(gCharacter->CharacterID(), 3);
        test::Boxes().clear();
        // The answer is queued before the click, because the question is asked and answered while
        // click() is still running.
        test::Boxes().answers.push_back(k.answer);
        command(1)->click();
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("Confirm Delete"));
        EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("Are you sure you wish to delete this character?"));
        EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::YesNo);
        EXPECT_EQ(rowCount(), k.rowsAfter);
        EXPECT_EQ(entries(0), k.listAfter);
        EXPECT_EQ(combo(0)->currentIndex(), k.selectedAfter);
        EXPECT_EQ(gCharacter->CharacterID(), k.keyAfter);
    }
    EXPECT_EQ(text(0)->text(), QString());
    EXPECT_EQ(text(29)->text(), QStringLiteral("1"));
}

TEST_F(CharacterEditor, BlankNameIsRefused)
{
    open();
    // A name of blanks only counts as empty, since names are trimmed.
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        test::Boxes().clear();
        text(0)->setText(name);
        // The focus is parked on another button first. click() does not move it, so finding it in
        // the name box afterwards shows that the refusal put it there.
        command(2)->setFocus(Qt::TabFocusReason);
        command(0)->click();
        ASSERT_EQ(test::Boxes().shown.size(), 1u);
        EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("Save Error"));
        EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("You must at least enter a character name."));
        EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::OKOnly);
        EXPECT_TRUE(text(0)->hasFocus());
        EXPECT_EQ(rowCount(), 0);
        EXPECT_EQ(gCharacter->CharacterID(), 0);
    }
}

TEST_F(CharacterEditor, SecondCharacterOfTheSameNameEndsSelected)
{
    // The new Cy joins a stored Cy. The sorted list becomes -New- 0, Abe 1, Cy 2, Cy 3, and the
    // selection must end on the last match, 3.
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (2, 'Cy', 5), "
                           "(5, 'Abe', 3);"));
    open();
    text(0)->setText(QStringLiteral("Cy"));
    text(29)->setText(QStringLiteral("9"));
    command(0)->click();

    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(entries(0), (QStringList{"-New-", "Abe", "Cy", "Cy"}));
    EXPECT_EQ(combo(0)->currentIndex(), 3);
    // Which of the two Cys stands last is left open. The key is read from the selected entry, and
    // both gCharacter and the level box must agree with it.
    const std::int32_t shown = combo(0)->itemData(3).toInt();
    EXPECT_EQ(gCharacter->CharacterID(), shown);
    EXPECT_EQ(text(29)->text(), column("Level", shown).toString());
}

TEST_F(CharacterEditor, ReselectionComparesNamesExactly)
{
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name) VALUES (8, 'dan');"));
    open();
    struct Case {
        const char* typed;
        int selected;
    };
    // The reload looks for the trimmed text of the name box among the entries. "  dan " therefore
    // finds "dan", while "DAN" and "Dan" find nothing and leave the blank character selected.
    const Case cases[] = {{"DAN", 0}, {"Dan", 0}, {"dan", 1}, {"  dan ", 1}, {"", 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        // Starts each round from the blank entry, so a selection left by the round before cannot
        // pass for a match.
        pick(0);
        text(0)->setText(QString::fromLatin1(k.typed));
        form->ReloadCharacters();
        EXPECT_EQ(combo(0)->currentIndex(), k.selected);
        EXPECT_EQ(gCharacter->CharacterID(), k.selected ? 8 : 0);
    }
}

TEST_F(CharacterEditor, StoredPositionOutsideAListStopsTheLoadThere)
{
    // Three weapons make positions 0 to 2, so Gil's stored weapon 3 is one past the end. His
    // level, game and attack type are set before the weapon and must arrive; his armor type 2
    // comes after it and must not.
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level, Game, AttackType2, Weapon, "
                           "ArmorType) VALUES (3, 'Gil', 20, 1, 3, 3, 2), (4, 'Abe', 2, 0, 0, 0, 1);"));
    open();
    // Abe is loaded first to put the armor list on 1. The 0 expected after Gil can then be neither
    // a leftover from Abe nor Gil's own 2.
    pick(1); // Abe, in armor 1
    ASSERT_EQ(combo(6)->currentIndex(), 1);
    pick(2);
    EXPECT_EQ(titles(), QStringList{"frmCharacters.LoadCharacter"});
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("380:\r\nInvalid property value"));
    EXPECT_EQ(text(29)->text(), QStringLiteral("20"));
    EXPECT_EQ(combo(2)->currentIndex(), 1);
    EXPECT_EQ(combo(7)->currentIndex(), 3);
    EXPECT_EQ(combo(4)->currentIndex(), 0);
    EXPECT_EQ(combo(6)->currentIndex(), 0); // after the weapon: the first entry the clearing gave it
    // The record is fetched before the boxes are filled, so gCharacter is already Gil although the
    // window shows him only in part.
    EXPECT_EQ(gCharacter->CharacterID(), 3);
}

TEST_F(CharacterEditor, EmptyWeaponTableSavesNoWeapon)
{
    db.exec(QStringLiteral("DELETE FROM tblWeapons;"));
    open();
    EXPECT_EQ(combo(4)->count(), 0);
    // With no weapon to select, the clearing and the load after it each fail and report on their
    // own, so opening shows two boxes in this order.
    EXPECT_EQ(titles(), (QStringList{"frmCharacters.Form.Clear", "frmCharacters.LoadCharacter"}));
    EXPECT_EQ(entries(0), QStringList{"-New-"});
    EXPECT_EQ(gCharacter->CharacterID(), 0);

    text(0)->setText(QStringLiteral("Hob"));
    combo(6)->setCurrentIndex(2);
    command(0)->click();
    const std::int32_t key = gCharacter->CharacterID();
    ASSERT_GT(key, 0);
    // An empty combo box has current index -1, and that goes into the row as it is. The armor type
    // below shows that the save carries on past the weapon, unlike the load.
    EXPECT_EQ(column("Weapon", key).toInt(), -1);
    EXPECT_EQ(column("ArmorType", key).toInt(), 2);
}

// What typing leaves in a box, and what its lost-focus rule makes of it.
TEST_F(CharacterEditor, NumericBoxesKeepToTheirRules)
{
    open();
    struct Case {
        int box;
        const char* typed;
        const char* afterTyping;
        const char* afterLeaving;
    };
    // A value outside the range is not moved to the nearest bound but reset to the box's low end:
    // 513 in a box that ends at 512 becomes 1, and 101 in one that ends at 100 becomes 0.
    const Case cases[] = {
        {29, "123", "12", "12"},      // level: two characters
        {29, "0", "0", "1"},          // below its range: back to 1
        {1, "5x1y3", "513", "1"},     // letters dropped; above 512
        {1, "512", "512", "512"},
        {5, "99999", "9999", "9999"}, // max life: four characters
        {26, "-5", "-5", "0"},        // regen starts at 0
        {25, "101", "101", "0"},      // shield block up to 100
        {25, "100", "100", "100"},
        {17, "a.b,c", "", "0"},      // empty counts as 0 and is written back
        {0, "Al' 9x", "Al' 9x", "Al' 9x"}, // the name takes anything
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.box) + " " + k.typed);
        QLineEdit* box = text(k.box);
        box->setFocus(Qt::TabFocusReason);
        box->clear();
        // Real key events are needed here: the dropping of letters and the length limit act on
        // typing, and setText() would go past both.
        QTest::keyClicks(box, QString::fromLatin1(k.typed));
        EXPECT_EQ(box->text(), QLatin1String(k.afterTyping));
        // Moving the focus to a button is what triggers the rule; nothing else in this loop does.
        command(2)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->text(), QLatin1String(k.afterLeaving));
    }
}

TEST_F(CharacterEditor, PastedValueIsResetWhenTheBoxLosesTheFocus)
{
    open();
    struct Case {
        int box;
        const char* pasted;
        const char* afterLeaving;
    };
    // The paste gets past the typing limits: "150" stays whole in the level box, where typing
    // stops at two characters. Only the lost-focus rule catches it, and 9999 shows that a value
    // within the range is left alone.
    const Case cases[] = {{29, "150", "1"}, {5, "10000", "1"}, {30, "-3", "0"}, {24, "9999", "9999"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pasted);
        QLineEdit* box = text(k.box);
        box->setFocus(Qt::TabFocusReason);
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromLatin1(k.pasted));
        box->paste();
        EXPECT_EQ(box->text(), QLatin1String(k.pasted));
        command(2)->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(box->text(), QLatin1String(k.afterLeaving));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Enter presses Save with the focus still in the box, so the box's rule has
// not run; clicking Save takes the focus first, and the rule runs.
TEST_F(CharacterEditor, EnterSavesWithoutTheLostFocusRule)
{
    struct Case {
        bool byEnter;
        int savedLevel;
    };
    open();
    for (const Case k : {Case{true, 150}, Case{false, 1}}) {
        SCOPED_TRACE(k.byEnter);
        // Leaves the character saved in the first round, so the second save adds a row; the count
        // of 2 at the end relies on it.
        pick(0);
        text(0)->setText(k.byEnter ? QStringLiteral("Ivo") : QStringLiteral("Jon"));
        QLineEdit* level = text(29);
        level->setFocus(Qt::TabFocusReason);
        level->selectAll();
        QApplication::clipboard()->setText(QStringLiteral("150"));
        level->paste();
        // mouseClick() sends real mouse events, so the button takes the focus as it would from a
        // user. Calling click() would leave the focus in the level box, and both rounds would save
        // 150.
        if (k.byEnter)
            QTest::keyClick(level, Qt::Key_Return);
        else
            QTest::mouseClick(command(0), Qt::LeftButton);
        const std::int32_t key = gCharacter->CharacterID();
        ASSERT_GT(key, 0);
        EXPECT_EQ(column("Level", key).toInt(), k.savedLevel);
        EXPECT_EQ(gCharacter->Level(), k.savedLevel);
    }
    EXPECT_EQ(rowCount(), 2);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// A data file that refuses the write: the save's own error is shown, and what the
// user typed stays in the window to be saved again.
TEST_F(CharacterEditor, FailedSaveLeavesTheWindowAsTheUserLeftIt)
{
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Kim', 12);"));
    struct Case {
        const char* what;
        int entry; // picked in the character list
    };
    for (const Case c : {Case{"a new character", 0}, Case{"a stored character", 1}}) {
        SCOPED_TRACE(c.what);
        // Each round needs its own window and a writable connection again, since the round before
        // ended on a read-only one.
        open();
        pick(c.entry);
        // Swapped in only after opening and picking, because open() makes its own connection.
        // Reads still work in read-only mode, so just the write of the save fails.
        test::ConnectTo(QStringLiteral("file:") + db.path() + QStringLiteral("?mode=ro"));
        test::Boxes().clear();
        // Types as a user would. Without the event round the old text would not yet be selected,
        // and the keys would be added to "Kim" instead of replacing it.
        const auto type = [](QLineEdit* box, const QString& keys) {
            box->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents(); // the box selects its text
            QTest::keyClicks(box, keys);
        };
        type(text(0), QStringLiteral("Una"));
        type(text(29), QStringLiteral("42"));
        type(text(5), QStringLiteral("1234"));
        check()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(check(), Qt::Key_Space);
        combo(5)->setCurrentIndex(6);
        QTest::mouseClick(command(0), Qt::LeftButton);

        // Exactly one box: after the failed write the save must stop, without a reload that would
        // refill the window or raise further errors.
        EXPECT_EQ(titles(), QStringList{QStringLiteral("clsCharacter.Update")});
        EXPECT_EQ(text(0)->text(), QStringLiteral("Una"));
        EXPECT_EQ(text(29)->text(), QStringLiteral("42"));
        EXPECT_EQ(text(5)->text(), QStringLiteral("1234"));
        EXPECT_TRUE(check()->isChecked());
        EXPECT_EQ(combo(5)->currentIndex(), 6);
        EXPECT_EQ(entries(0), (QStringList{"-New-", "Kim"}));
        // The selection stays on the picked entry, so a new character is still new and a stored
        // one still has its key for the next try.
        EXPECT_EQ(combo(0)->currentIndex(), c.entry);
        EXPECT_EQ(rowCount(), 1);
        EXPECT_EQ(column("Name", 3).toString(), QStringLiteral("Kim"));
    }
}

// An Enter that an open list takes to pick its entry is the list's own: Save is
// not pressed. Enter in a box, a closed list or the check box presses Save.
TEST_F(CharacterEditor, EnterPicksInAnOpenListAndSavesEverywhereElse)
{
    struct Case {
        const char* control;
        const char* name;
        bool popupOpen;
        int picked; // the list position Enter leaves; -1 for no list
        bool saves;
    };
    // With no name a Save would show "Save Error".
    const Case cases[] = {
        {"Combo1(5)", "Ivo", true, 1, false}, {"Combo1(0)", "", true, 0, false},
        {"Combo1(6)", "Ivo", true, 1, false}, {"Combo1(5)", "Ivo", false, -1, true},
        {"Text1(29)", "Ivo", false, -1, true}, {"Check1", "Ivo", false, -1, true},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + (c.popupOpen ? " open" : " closed"));
        // Empties the table each round, so the row count tells whether this round's Enter saved.
        // The pick of entry 0 below then makes any save an insert.
        db.exec(QStringLiteral("DELETE FROM tblCharacters;"));
        test::Boxes().clear();
        pick(0);
        text(0)->setText(QString::fromLatin1(c.name));
        QWidget* control = get(QString::fromLatin1(c.control));
        control->setFocus(Qt::TabFocusReason);
        if (c.popupOpen) {
            // Down moves to the second entry, or from "-New-" back to itself.
            QTest::keyClick(control, Qt::Key_Down, Qt::AltModifier);
            // The popup need not be up as soon as the key is handled, so the test waits for it;
            // the next keys must go to the popup's focus widget, not to the closed combo box.
            ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
            if (qstrcmp(c.control, "Combo1(0)") != 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        // The -1 cases include a text box and a check box, so this test also guards the cast to
        // QComboBox.
        if (c.picked >= 0) {
            EXPECT_EQ(static_cast<QComboBox*>(control)->currentIndex(), c.picked);
        }
        EXPECT_EQ(rowCount(), c.saves ? 1 : 0);
        EXPECT_TRUE(test::Boxes().shown.empty()) << test::Prompts().join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(CharacterEditor, SelectClosesAndKeepsTheLastFetchedCharacter)
{
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Kim', 12);"));
    open();
    pick(1);
    text(29)->setText(QStringLiteral("50")); // discarded
    command(2)->click();
    // Closing only schedules the window's deletion; it has to be carried out here before the form
    // can count as unloaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmCharacters")));
    EXPECT_EQ(gCharacter->CharacterID(), 3);
    // 12 and not the typed 50: the boxes reach gCharacter only through Save.
    EXPECT_EQ(gCharacter->Level(), 12);
    EXPECT_EQ(column("Level", 3).toInt(), 12);
}

} // namespace
