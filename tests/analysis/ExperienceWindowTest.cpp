// The Experience window: loading the saved settings, the game and experience
// options, the checks made when a box is left, the preset, the busy state
// around the scan's one yield, sorting, and the settings kept at close.
#include "ExperienceFixture.h"

#include "platform/ComboBox.h"

#include <QTimer>

namespace {

// "1" for each ticked box, "0" for each unticked one.
QString ticks(std::initializer_list<QCheckBox*> boxes)
{
    // One character per box in the order given, so a failed comparison shows at once which box is
    // wrong.
    QString s;
    for (QCheckBox* b : boxes)
        s += b->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

} // namespace

// Each mask gives one bit to each box, from 1 upwards in the order of the boxes: monster mask 9 is
// 1 + 8, Standard and Bosses. Bits beyond the last box, such as 32 for the acts, tick nothing.
// Only game 1 counts as the expansion, so 7 loads as classic. Modes 1 to 3 select options 2 to 4,
// and an unknown mode leaves option 2 selected.
TEST_F(ExperienceWindow, LoadRestoresTheCharactersSettings)
{
    struct Case {
        std::int16_t game, level, actsMask, difficultyMask, monsterMask, mode, percent;
        const char* acts;        // chkAct1 to chkAct5
        // Enabled and ticked are separate: a saved act 5 is loaded as ticked even in the classic
        // game, where its box is disabled. Choosing the classic game by hand does untick it.
        bool act5Enabled;
        const char* difficulties; // Normal, Nightmare, Hell
        const char* monsters;     // Standard, Champions, Uniques, Bosses, Misc
        int modeOption;
    };
    const Case cases[] = {
        {0, 42, 31, 7, 31, 1, 85, "11111", false, "111", "11111", 2},
        {1, 1, 0, 0, 0, 2, 70, "00000", true, "000", "00000", 3},
        {1, 99, 32, 8, 32, 3, 85, "00000", true, "000", "00000", 4},
        {0, 5, 5, 5, 9, 9, 85, "10100", false, "101", "10010", 2},
        {7, 5, 16, 2, 20, 0, 85, "00001", false, "010", "00101", 2},
    };
    db.connect();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("game %1, acts %2").arg(c.game).arg(c.actsMask).toStdString());
        character().AddNew();
        character().SetGameID(c.game);
        character().SetLevel(c.level);
        character().SetXPActs(c.actsMask);
        character().SetXPDifficulty(c.difficultyMask);
        character().SetXPMonsters(c.monsterMask);
        character().SetXPExperience(c.mode);
        character().SetXPExperiencePercent(c.percent);
        test::TestHost window;
        form = OpenForm<frmExperience>();

        EXPECT_EQ(text(0)->text(), QString::number(c.level));
        EXPECT_EQ(option(1)->isChecked(), c.game == 1);
        EXPECT_EQ(ticks({check("chkAct1"), check("chkAct2"), check("chkAct3"), check("chkAct4"), check("chkAct5")}),
                  QString::fromLatin1(c.acts));
        EXPECT_EQ(check("chkAct5")->isEnabled(), c.act5Enabled);
        // Killing blow belongs to the classic game and act 5 to the expansion, so exactly one of
        // the two boxes is enabled.
        EXPECT_EQ(check("chkKillingBlow")->isEnabled(), !c.act5Enabled);
        EXPECT_EQ(ticks({check("chkNormal"), check("chkNightmare"), check("chkHell")}),
                  QString::fromLatin1(c.difficulties));
        EXPECT_EQ(ticks({check("chkStandard"), check("chkChampion"), check("chkUnique"), check("chkBoss"),
                         check("chkMisc")}),
                  QString::fromLatin1(c.monsters));
        EXPECT_TRUE(option(c.modeOption)->isChecked());
        // The saved percentage is shown in every mode, but it can be edited only in the cut-off
        // mode.
        EXPECT_EQ(text(1)->isEnabled(), c.modeOption == 3);
        EXPECT_EQ(text(1)->text(), QString::number(c.percent));

        // The network game always starts as designed.
        EXPECT_EQ(text(2)->text(), QStringLiteral("1"));
        EXPECT_EQ(text(3)->text(), QStringLiteral("1"));
        EXPECT_EQ(text(11)->text(), QStringLiteral("1"));
        for (int i = 4; i <= 10; ++i) {
            EXPECT_TRUE(text(i)->text().isEmpty());
            EXPECT_FALSE(text(i)->isEnabled());
        }
        EXPECT_FALSE(check("chkKillingBlow")->isChecked());

        ASSERT_EQ(grid()->Rows(), 2);
        QStringList headings;
        for (int col = 0; col < 8; ++col)
            headings.append(grid()->TextMatrix(0, col));
        EXPECT_EQ(headings, (QStringList{"Monster", "Act", "Lvl", "Base XP", "Adj. XP", "Diff.", "% XP", "% TNL"}));
        form = nullptr;
    }
}

// The option buttons write to the character at once, without waiting for the window to close. Each
// game also clears and disables the box that has no meaning in it, so a tick set in one game does
// not come back after switching there and back.
TEST_F(ExperienceWindow, GameAndExperienceOptionsKeepTheCharacterUpToDate)
{
    open();
    // Ticked beforehand so that the switch to the expansion has something to clear; act 5 is
    // ticked further down for the same reason.
    check("chkKillingBlow")->setChecked(true);
    option(1)->setChecked(true);
    EXPECT_EQ(character().GameID(), 1);
    EXPECT_TRUE(check("chkAct5")->isEnabled());
    EXPECT_FALSE(check("chkAct5")->isChecked());
    EXPECT_FALSE(check("chkKillingBlow")->isEnabled());
    EXPECT_FALSE(check("chkKillingBlow")->isChecked());

    check("chkAct5")->setChecked(true);
    option(0)->setChecked(true);
    EXPECT_EQ(character().GameID(), 0);
    EXPECT_FALSE(check("chkAct5")->isEnabled());
    EXPECT_FALSE(check("chkAct5")->isChecked());
    EXPECT_TRUE(check("chkKillingBlow")->isEnabled());

    struct Mode {
        int option;
        std::int16_t stored;
        bool cutOffEnabled;
    };
    // Each step picks another button than the one before, so every step is a real change. Option 3
    // comes twice so that leaving it for either neighbour is seen to disable the cut-off box. The
    // stored mode is the option's index less one.
    for (const Mode m : {Mode{3, 2, true}, Mode{4, 3, false}, Mode{3, 2, true}, Mode{2, 1, false}}) {
        option(m.option)->setChecked(true);
        EXPECT_EQ(character().XPExperience(), m.stored);
        EXPECT_EQ(text(1)->isEnabled(), m.cutOffEnabled);
    }
}

// The box just left wins and the others follow it. Raising the zone to 5 lifts party and game to
// 5, and lowering the game to 3 brings the party down to 3. A lowered game or party pulls the zone
// down only in the expansion; the classic game leaves it alone. Anything outside 1 to 8 becomes 1,
// which then counts as the new value, so a 9 for the players brings all three down to 1.
TEST_F(ExperienceWindow, LeavingTheNetworkBoxesKeepsZoneWithinPartyWithinGame)
{
    struct Case {
        const char* what;
        bool expansion;
        const char* players;
        const char* party;
        const char* zone;
        int box;
        const char* typed;
        const char* playersAfter;
        const char* partyAfter;
        const char* zoneAfter;
        int members; // enabled member boxes, each holding the level box's text
    };
    const Case cases[] = {
        {"players above 8", true, "8", "8", "8", 2, "9", "1", "1", "1", 0},
        {"players left empty", true, "8", "8", "8", 2, "", "1", "1", "1", 0},
        {"players lowered, classic zone stays", false, "8", "8", "8", 2, "3", "3", "3", "8", 2},
        {"zone raises game and party", true, "3", "2", "1", 11, "5", "5", "5", "5", 4},
        {"zone raises them in the classic game too", false, "3", "2", "1", 11, "5", "5", "5", "5", 4},
        {"party raises the game", false, "1", "1", "1", 3, "8", "8", "8", "1", 7},
        {"party lowers the zone", true, "8", "8", "5", 3, "2", "8", "2", "2", 1},
        {"classic party leaves the zone", false, "8", "8", "5", 3, "2", "8", "2", "5", 1},
        {"party of three", true, "8", "1", "1", 3, "3", "8", "3", "1", 2},
        {"party above 8", true, "8", "4", "1", 3, "9", "8", "1", "1", 0},
        {"zone above 8", true, "8", "4", "3", 11, "0", "8", "4", "1", 3},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        option(c.expansion ? 1 : 0)->setChecked(true);
        text(0)->setText(QStringLiteral("42"));
        // These starting values are set without leaving a box, so they are not adjusted to each
        // other. The rules run only when enter leaves the box under test.
        text(2)->setText(QString::fromLatin1(c.players));
        text(3)->setText(QString::fromLatin1(c.party));
        text(11)->setText(QString::fromLatin1(c.zone));
        // Leaving any of the three boxes also refreshes the member boxes. In the last case the
        // party stays at 4, yet three members must be filled, although the case before it ended
        // with none.
        enter(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(2)->text(), QString::fromLatin1(c.playersAfter));
        EXPECT_EQ(text(3)->text(), QString::fromLatin1(c.partyAfter));
        EXPECT_EQ(text(11)->text(), QString::fromLatin1(c.zoneAfter));
        for (int member = 1; member <= 7; ++member) {
            // The character counts as one of the party, so a party of n has n - 1 member boxes in
            // use. Member m sits in Text1(3 + m); the boxes past the last member are emptied and
            // disabled.
            const bool on = member <= c.members;
            EXPECT_EQ(text(3 + member)->isEnabled(), on) << "member " << member;
            EXPECT_EQ(text(3 + member)->text(), on ? QStringLiteral("42") : QString()) << "member " << member;
        }
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Leaving the party box overwrites what was typed for the members: boxes in use take the
// character's level and the rest are cleared. Killing blow stays available in the classic game but
// ends unticked for a party of one. In the expansion it ends unticked and disabled for any party.
TEST_F(ExperienceWindow, LeavingAPartyBoxRefillsTheMembersAndSetsKillingBlow)
{
    struct Case {
        bool expansion;
        const char* party;
        bool killingBlowTicked;
        bool killingBlowEnabled;
    };
    const Case cases[] = {
        {false, "1", false, true},
        {false, "3", true, true},
        {true, "3", false, false},
        {true, "1", false, false},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.party);
        option(c.expansion ? 1 : 0)->setChecked(true);
        text(2)->setText(QStringLiteral("8"));
        text(3)->setText(QString::fromLatin1(c.party));
        text(0)->setText(QStringLiteral("33"));
        // A value that differs from the level goes into all seven boxes, so that both the refill
        // with 33 and the clearing of unused boxes can be seen.
        for (int i = 4; i <= 10; ++i)
            text(i)->setText(QStringLiteral("77"));
        // Setting the tick from code works on a disabled box too, so in the expansion it is the
        // party update that has to remove it.
        check("chkKillingBlow")->setChecked(true);
        // Passing through without a change still runs the party update.
        enter(3, QString::fromLatin1(c.party));
        EXPECT_EQ(check("chkKillingBlow")->isChecked(), c.killingBlowTicked);
        EXPECT_EQ(check("chkKillingBlow")->isEnabled(), c.killingBlowEnabled);
        EXPECT_EQ(text(4)->text(), c.party[0] == '1' ? QString() : QStringLiteral("33"));
        EXPECT_EQ(text(10)->text(), QString());
    }
}

// Each kind of box has its own range and its own fallback. The level must be 1 to 99 and falls
// back to 1; the cut-off must be 1 to 100 and falls back to 85; a member must be 1 to 99 and falls
// back to the character's level, 42 here. The correction shows no message.
TEST_F(ExperienceWindow, LeavingLevelCutOffAndMemberBoxesAppliesTheirOwnRanges)
{
    struct Case {
        int box;
        const char* typed;
        const char* after;
    };
    const Case cases[] = {
        {0, "0", "1"},   {0, "", "1"},    {0, "99", "99"}, {0, "-5", "1"},
        {1, "0", "85"},  {1, "101", "85"}, {1, "100", "100"}, {1, "70", "70"},
        {4, "0", "42"},  {4, "", "42"},   {10, "100", "42"}, {4, "7", "7"},
    };
    open();
    option(3)->setChecked(true);
    text(3)->setText(QStringLiteral("8"));
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("Text1(%1) left with '%2'").arg(c.box).arg(c.typed).toStdString());
        // Put back for each case, because the first cases change the level and the member boxes
        // fall back to whatever it holds.
        text(0)->setText(QStringLiteral("42"));
        // The member boxes are still disabled, since the party was set without leaving its box. A
        // disabled box could not take the focus and so could not be left either.
        text(c.box)->setEnabled(true);
        enter(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(text(c.box)->text(), QString::fromLatin1(c.after));
        if (c.box == 1) {
            // Leaving the cut-off box also stores the value in the character, and it stores the
            // corrected one: after 101 the character holds 85.
            EXPECT_EQ(character().XPExperiencePercent(), QString::fromLatin1(c.after).toShort());
        }
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Qt also sends a focus-out when another window or a popup takes over, though the user has not
// left the box. For those two reasons the range check must not run, so the 0 stays instead of
// becoming 1.
TEST_F(ExperienceWindow, AMessageBoxTakingTheFocusIsNoLostFocus)
{
    open();
    text(0)->setFocus(Qt::TabFocusReason);
    text(0)->setText(QStringLiteral("0"));
    // sendEvent delivers the event before it returns, so the text can be checked right afterwards
    // without running the event loop.
    QFocusEvent focusToBox(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(text(0), &focusToBox);
    QFocusEvent focusToPopup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(text(0), &focusToPopup);
    EXPECT_EQ(text(0)->text(), QStringLiteral("0"));
}

// The preset sets acts, difficulties, types and mode and then scans by itself. Act 5 is ticked
// only in the expansion, hence 5 x 3 = 15 parts there and 4 x 3 = 12 in the classic game. The
// game, killing blow, the player count and the cut-off text are not touched.
TEST_F(ExperienceWindow, PresetScansEveryActAndDifficultyForFullExperienceStandardMonsters)
{
    struct Case {
        int game;
        const char* acts;
        int parts;
    };
    for (const Case c : {Case{1, "11111", 15}, Case{0, "11110", 12}}) {
        SCOPED_TRACE(c.game);
        character().AddNew();
        character().SetGameID(static_cast<std::int16_t>(c.game));
        // The start differs from what the preset chooses, with another mode and all monster types
        // ticked, so that its changes to both can be seen.
        character().SetXPExperience(3);
        character().SetXPMonsters(31);
        db.connect();
        test::TestHost window;
        form = OpenForm<frmExperience>();
        check("chkKillingBlow")->setChecked(c.game == 0);
        text(2)->setText(QStringLiteral("4"));
        text(1)->setText(QStringLiteral("60"));
        command(1)->click();

        EXPECT_EQ(ticks({check("chkAct1"), check("chkAct2"), check("chkAct3"), check("chkAct4"), check("chkAct5")}),
                  QString::fromLatin1(c.acts));
        EXPECT_EQ(ticks({check("chkNormal"), check("chkNightmare"), check("chkHell")}), QStringLiteral("111"));
        EXPECT_EQ(ticks({check("chkStandard"), check("chkChampion"), check("chkUnique"), check("chkBoss"),
                         check("chkMisc")}),
                  QStringLiteral("10000"));
        EXPECT_TRUE(option(2)->isChecked());
        EXPECT_FALSE(text(1)->isEnabled());
        EXPECT_EQ(character().XPExperience(), 1);
        // Left as they were.
        EXPECT_EQ(option(1)->isChecked(), c.game == 1);
        EXPECT_EQ(check("chkKillingBlow")->isChecked(), c.game == 0);
        EXPECT_EQ(text(2)->text(), QStringLiteral("4"));
        EXPECT_EQ(text(1)->text(), QStringLiteral("60"));
        // The test never calls compute itself, so a statement with the right number of parts
        // proves that the preset ran the scan.
        EXPECT_EQ(form->LastStatement().split(QStringLiteral(" UNION ")).size(), c.parts);
        form = nullptr;
    }
}

// A radio button that is already checked gives no toggled signal when it is checked again. The
// stored mode can go from 9 to 1 only if the preset runs the option's handler in that case as
// well.
TEST_F(ExperienceWindow, PresetRunsTheHandlerEvenWhenFullXPIsAlreadySelected)
{
    character().SetXPExperience(9); // no mode: Full XP stays selected as designed
    open();
    ASSERT_TRUE(option(2)->isChecked());
    command(1)->click();
    EXPECT_EQ(character().XPExperience(), 1);
}

// The masks add up the bits of the ticked boxes: acts 1 and 3 give 1 + 4 = 5, Hell gives 4,
// Standard and Bosses give 1 + 8 = 9. The second round stores 16 for act 5 alone, 0 for no
// difficulty at all, and 2 + 4 + 16 = 22 for the types.
TEST_F(ExperienceWindow, ClosingStoresTheMasksAndTheNextOpeningStartsFromThem)
{
    open();
    option(1)->setChecked(true);
    acts({"chkAct1", "chkAct3"});
    difficulties({"chkHell"});
    types({"chkStandard", "chkBoss"});
    form->Unload();
    EXPECT_EQ(character().XPActs(), 5);
    EXPECT_EQ(character().XPDifficulty(), 4);
    EXPECT_EQ(character().XPMonsters(), 9);

    form = OpenForm<frmExperience>();
    EXPECT_EQ(ticks({check("chkAct1"), check("chkAct2"), check("chkAct3"), check("chkAct4"), check("chkAct5")}),
              QStringLiteral("10100"));
    EXPECT_EQ(ticks({check("chkNormal"), check("chkNightmare"), check("chkHell")}), QStringLiteral("001"));

    // A ticked act 5 counts also while its box is disabled.
    acts({"chkAct5"});
    option(0)->setChecked(true);
    // Choosing the classic game has just unticked and disabled act 5, so it is ticked once more
    // from code to get a box that is both ticked and disabled.
    check("chkAct5")->setChecked(true);
    difficulties({});
    types({"chkChampion", "chkUnique", "chkMisc"});
    form->Unload();
    EXPECT_EQ(character().XPActs(), 16);
    EXPECT_EQ(character().XPDifficulty(), 0);
    EXPECT_EQ(character().XPMonsters(), 22);
}

// The scan gives way to the event loop once, after it has disabled the buttons and set the wait
// cursor but before it uses the inputs. At level 1 the level 31 monster would be filtered out; it
// is listed because the level typed during the yield is the one that counts.
TEST_F(ExperienceWindow, ButtonsAndCursorAreBusyDuringTheYieldAndInputsChangedThenCount)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Level 31"), 31, 1000);
    open();
    text(0)->setText(QStringLiteral("1"));
    bool buttonsDisabled = false;
    bool waitCursor = false;
    // A zero timer fires the next time events are processed, which here is the yield inside
    // compute. The flags are taken in the callback because both signs of the busy state are gone
    // again when compute returns.
    QTimer::singleShot(0, form, [&] {
        buttonsDisabled = !command(0)->isEnabled() && !command(1)->isEnabled() && !command(2)->isEnabled();
        waitCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        text(0)->setText(QStringLiteral("31"));
    });
    compute();
    EXPECT_TRUE(buttonsDisabled);
    EXPECT_TRUE(waitCursor);
    EXPECT_EQ(grid()->TextMatrix(1, 0), QStringLiteral("Level 31"));
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(command(i)->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Whatever goes away during the yield, the scan must notice it afterwards and stop without a
// message, and the wait cursor must be removed even when the window no longer exists. If only the
// connection is gone, the window stays usable with an empty grid.
TEST_F(ExperienceWindow, ClosingTheWindowOrTheConnectionDuringTheYieldEndsTheScanQuietly)
{
    enum class During { CloseWindow, DestroyWindow, CloseConnection };
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Ferncrawler"), 1, 6);
    for (During during : {During::CloseWindow, During::DestroyWindow, During::CloseConnection}) {
        SCOPED_TRACE(static_cast<int>(during));
        db.connect();
        test::TestHost window;
        test::Boxes().clear();
        auto* f = OpenForm<frmExperience>();
        form = f;
        // Normal is ticked already, so Hell makes the mask 1 + 4 = 5. Finding 5 in the character
        // later shows that closing the window still saved the settings.
        check("chkHell")->setChecked(true);
        QPointer<QMdiSubWindow> frame = f->frame();
        // A QPointer turns null when its object is deleted, so the test can ask afterwards whether
        // the window is still there.
        QPointer<frmExperience> alive = f;
        // Fetched before the scan starts, because the window it is looked up in may be gone
        // afterwards. It is used again only in the round that leaves the window open.
        QPushButton* computeButton = command(0);
        QTimer::singleShot(0, [&] {
            switch (during) {
            case During::CloseWindow:
                frame->close();
                break;
            case During::DestroyWindow:
                frame->close();
                // Closing runs the window's own closing steps first; the delete then removes it at
                // once, while the scan is still waiting inside the button's click.
                delete frame.data();
                break;
            case During::CloseConnection:
                test::Disconnect();
                break;
            }
        });
        computeButton->click();
        EXPECT_TRUE(test::Boxes().shown.empty());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (during == During::CloseConnection) {
            EXPECT_EQ(grid()->TextMatrix(1, 0), QString());
            EXPECT_TRUE(computeButton->isEnabled());
        } else {
            EXPECT_EQ(character().XPDifficulty(), 5);
        }
        // A window that was closed but not yet destroyed is left as it was.
        if (alive && during == During::CloseWindow) {
            EXPECT_TRUE(alive->LastStatement().isEmpty());
        }
        form = nullptr;
    }
}

// Text columns sort upwards and number columns downwards. The levels must compare as numbers: as
// text, 8 would come before 68. Names are compared with regard to case, so Bog Witch stands before
// ashen Crow.
TEST_F(ExperienceWindow, DoubleClickSortsByTheClickedColumn)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Bog Witch"), 8, 215);
    addMonster(QStringLiteral("tblNightmare"), 1, QStringLiteral("Bog Witch"), 38, 4100);
    addMonster(QStringLiteral("tblHell"), 1, QStringLiteral("Bog Witch"), 68, 9800);
    addMonster(QStringLiteral("tblNormal"), 2, QStringLiteral("ashen Crow"), 2, 10);
    open();
    option(4)->setChecked(true);
    text(0)->setText(QStringLiteral("30"));
    difficulties({"chkNormal", "chkNightmare", "chkHell"});
    compute();
    ASSERT_EQ(grid()->Rows(), 5);

    struct Case {
        int column;
        QStringList order;
    };
    const Case cases[] = {
        {5, {"Hell", "Nightmare", "Normal", "Normal"}},
        {2, {"68", "38", "8", "2"}},
        {0, {"Bog Witch", "Bog Witch", "Bog Witch", "ashen Crow"}},
        {3, {"9800", "4100", "215", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        // Model row 0 is the heading row. visualRect answers in viewport coordinates, so the
        // double click has to go to the viewport and not to the grid itself.
        const QRect cell = grid()->visualRect(grid()->model()->index(0, c.column));
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QStringList shown;
        for (int r = 1; r < grid()->Rows(); ++r)
            shown.append(grid()->TextMatrix(r, c.column));
        EXPECT_EQ(shown, c.order);
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

namespace {

// One name exists in two difficulties, so the detail window must take the difficulty from the
// current row as well as the name. The apostrophe in the name checks that it survives the lookup
// in the database.
TEST_F(ExperienceWindow, KeyIOrThePictureShowsTheCurrentRowsMonsterInItsDifficulty)
{
    addMonster(QStringLiteral("tblNormal"), 1, QStringLiteral("Grell's Hound"), 8, 215);
    addMonster(QStringLiteral("tblHell"), 1, QStringLiteral("Grell's Hound"), 68, 9800);
    // The detail window reads every column of the monster.
    for (const char* table : {"tblNormal", "tblHell"})
        db.exec(QStringLiteral("UPDATE %1 SET PopulateID=0, Run=0, Walk=0, Leech=0, MeleeRange=0, MinGroup=1, "
                               "MaxGroup=1, DamageRes=0, MagicRes=0, FireRes=0, LightningRes=0, ColdRes=0, "
                               "PoisonRes=0, Regeneration=0, LesserUndead=0, GreaterUndead=0, Demon=0, MinHP=1, "
                               "MaxHP=2, Defense=0, Block=0, A1MinDmg=0, A1MaxDmg=0, A1AR=0, A2MinDmg=0, "
                               "A2MaxDmg=0, A2AR=0, A3MinDmg=0, A3MaxDmg=0, A3AR=0;")
                    .arg(QString::fromLatin1(table)));
    open();
    option(4)->setChecked(true);
    text(0)->setText(QStringLiteral("60"));
    difficulties({"chkNormal", "chkHell"});
    compute();
    ASSERT_EQ(grid()->Rows(), 3);
    const auto detail = [] { return FindChildForm("frmMonsterDetail"); };
    // Joins the name with the difficulty chosen in the detail window, so that one comparison
    // covers both. The window is looked up anew on each call, and the result is empty if none is
    // open.
    const auto shown = [&](const char* control) {
        Form* d = detail();
        return d ? d->findChild<QWidget*>(QString::fromLatin1(control))->property("text").toString()
                     + d->findChild<ComboBox*>(QStringLiteral("Combo1(1)"))->currentText()
                 : QString();
    };

    grid()->SetRow(0); // the heading row opens nothing
    QTest::keyClick(grid(), Qt::Key_I);
    EXPECT_EQ(detail(), nullptr);

    for (int row = 1; row <= 2; ++row) {
        // Read from the grid, so the test does not depend on the order in which the scan sorted
        // the two rows.
        const QString difficulty = grid()->TextMatrix(row, 5);
        // The first round opens the detail window, so the experience window is made the active one
        // again before the next key or click.
        host->area()->setActiveSubWindow(form->frame());
        grid()->SetRow(row);
        if (row == 1)
            QTest::keyClick(grid(), 'i');
        else
            QTest::mouseClick(get<QWidget>(QStringLiteral("Image1")), Qt::LeftButton);
        EXPECT_EQ(shown("Label1(35)"), QStringLiteral("Grell's Hound") + difficulty) << row;
    }
    // The experience window and one detail window: the second request shows its monster in the
    // window already open and adds no other.
    EXPECT_EQ(OpenChildForms().size(), 2);
    // The text after the check is evaluated only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(test::Boxes().shown.empty()) << test::Boxes().shown.front().prompt.toStdString();
}

} // namespace
