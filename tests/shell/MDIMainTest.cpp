/*
 * Drives the main window and its child windows through menu commands and key presses, then checks
 * which windows are open, which is in front, what help is shown and what was stored. Each fixture
 * prepares its surroundings on top of the one it extends and undoes them in reverse order, and
 * open() builds the main window on that base. Tests that need a clean start for each table row
 * call TearDown() and then SetUp() inside the loop. Recorded message boxes, the shell and help
 * handlers, the program folder and the character connection are shared state that outlives a
 * single call, so fixtures and tests put back what they replace.
 */
#include "shell/ShellFixture.h"

#include "platform/Shell.h"
#include "platform/Twips.h"
#include "platform/VbError.h"
#include "shell/Startup.h"
#include "shell/frmAbout.h"
#include "shell/frmCredits.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>

namespace {

using namespace shelltest;

class MainWindow : public ShellTest {
protected:
    // Builds and shows a main window with a known placement. The tests never delete the returned
    // pointer; they close the window through its commands or leave it to the fixture.
    MDIMain* open()
    {
        auto* main = new MDIMain;
        main->MDIForm_Load();
        // State and geometry are set after MDIForm_Load(), so they override any placement the load
        // applied. The exit test relies on this when it reads back a stored WindowState of 0.
        main->SetWindowState(0);
        main->setGeometry(40, 30, 1100, 800);
        main->show();
        return main;
    }
    static void choose(MDIMain* main, const char* item)
    {
        // The item must be the object name of an existing action, because the result of the lookup
        // is used directly. Triggering skips menu and keyboard, and a disabled action does nothing
        // when triggered.
        main->findChild<QAction*>(QString::fromLatin1(item))->trigger();
    }
    static int openCount(const char* name)
    {
        // Counts by object name, so two instances of the same form would give 2. That is how the
        // tests notice a form opened twice.
        int n = 0;
        for (Form* f : OpenChildForms())
            n += f->objectName() == QLatin1String(name);
        return n;
    }
};

// Needs no fixture, since the decision is a static function of the argument list alone.
TEST(StartWindow, NoCharAnywhereInAnyCaseOpensTheExperienceWindow)
{
    struct Case {
        QStringList arguments;
        bool experience;
    };
    // The text may stand in any argument, in any case and inside other characters: "abc-nocharxyz"
    // counts. It must be complete within one argument, dash included, so "NOCHAR", "-NOCHA" and
    // the split pair "-NO", "CHAR" do not count.
    const Case cases[] = {
        {{}, false},
        {{QStringLiteral("-NOCHAR")}, true},
        {{QStringLiteral("-nochar")}, true},
        {{QStringLiteral("/x"), QStringLiteral("-NoChar"), QStringLiteral("y")}, true},
        {{QStringLiteral("abc-nocharxyz")}, true},
        {{QStringLiteral("NOCHAR")}, false},
        {{QStringLiteral("-NO"), QStringLiteral("CHAR")}, false},
        {{QStringLiteral("-NOCHA")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MDIMain::OpensExperienceAtStart(c.arguments), c.experience)
            << c.arguments.join(QLatin1Char(' ')).toStdString();
}

TEST_F(MainWindow, LoadFormOpensOneInstanceAndRestoresAMinimizedOne)
{
    MDIMain* main = open();
    main->LoadForm<frmAbout>();
    ASSERT_EQ(openCount("frmAbout"), 1);
    // The frame is kept by pointer so that the checks at the end can tell the same window restored
    // from a new one put in its place.
    QMdiSubWindow* frame = main->Workspace()->currentSubWindow();
    frame->showMinimized();
    // Opening a second window makes another one current while the first stays minimized. The later
    // LoadForm must therefore both restore the frame and bring it forward, instead of finding it
    // already in front.
    main->LoadForm<frmCredits>();
    ASSERT_TRUE(frame->isMinimized());
    // Counted with both windows open, so the same number afterwards shows that no extra frame, not
    // even an empty one, was added.
    const auto frames = main->Workspace()->subWindowList().size();

    main->LoadForm<frmAbout>();
    EXPECT_EQ(openCount("frmAbout"), 1);
    EXPECT_EQ(main->Workspace()->subWindowList().size(), frames);
    EXPECT_FALSE(frame->isMinimized());
    EXPECT_EQ(main->Workspace()->currentSubWindow(), frame);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MainWindow, TheStartOpensTheCharacterEditor)
{
    // The return value is not needed: loading the main window is by itself what opens the
    // character editor.
    open();
    EXPECT_EQ(openCount("frmCharacters"), 1);
    EXPECT_EQ(openCount("frmExperience"), 0);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Both windows stand 250 twips from the main window's right-hand edge, 150 twips down.
TEST_F(MainWindow, AboutAndCreditsPlaceThemselvesAtTheRight)
{
    struct Case {
        const char* name;
        std::function<void(MDIMain*)> load;
    };
    const Case cases[] = {
        {"frmAbout", [](MDIMain* m) { m->LoadForm<frmAbout>(); }},
        {"frmCredits", [](MDIMain* m) { m->LoadForm<frmCredits>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp() once, so each row first takes that state down and
        // builds a new one. The last SetUp() is matched by the framework's own TearDown(), which
        // keeps the pairs balanced.
        TearDown();
        SetUp();
        MDIMain* main = open();
        c.load(main);
        auto* form = qobject_cast<Form*>(FindForm(QString::fromLatin1(c.name)));
        ASSERT_NE(form, nullptr);
        const QRect frame = form->frame()->geometry();
        // Left edge = outer width of the main window - (width of the child's frame + 250), all in
        // twips. At 15 twips to a pixel, a main frame of 1100 pixels and a child of 400 give 16500
        // - (6000 + 250) = 10250 twips, or about 683 pixels.
        const double left = twips::FromPixelsX(main->frameGeometry().width())
            - (twips::FromPixelsX(frame.width()) + 250);
        // One pixel of tolerance covers the rounding of the twip value. The vertical distance is a
        // plain constant, so that one is compared exactly.
        EXPECT_NEAR(frame.x(), twips::ToPixelsX(left), 1);
        EXPECT_EQ(frame.y(), twips::ToPixelsY(150));
        const QString text = form->findChild<QLabel*>(QStringLiteral("lblAbout"))->text();
        EXPECT_FALSE(text.isEmpty());
        // The whole text fits the window: no line is cut off at the bottom.
        const QLabel* label = form->findChild<QLabel*>(QStringLiteral("lblAbout"));
        // heightForWidth() is the height the wrapped text needs at the label's present width. The
        // label must be at least that high, and the next check keeps the label itself inside the
        // form.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        EXPECT_LE(label->geometry().bottom(), form->height());
    }
}

TEST_F(MainWindow, AboutTextEndsWithTheVersionAfterSevenParagraphs)
{
    // Both texts come from static functions, so no window has to be open here.
    const QString text = frmAbout::AboutText();
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nv3.0.5")));
    // Seven paragraphs and the version: five blank lines and two single line breaks.
    EXPECT_EQ(text.count(QStringLiteral("\r\n\r\n")), 5);
    // Each blank line is two line breaks and each single break is one: 5 * 2 + 2 = 12. The five
    // and the two together are the seven separators between eight pieces, the seven paragraphs and
    // the version.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 12);
    // As many LF characters as CR LF pairs means that no LF stands alone.
    EXPECT_EQ(text.count(QLatin1Char('\n')), 12) << "every line break is CR LF";
    // Splitting at the blank lines gives one piece more than there are separators, so six pieces
    // mean five blank lines.
    const QStringList credits = frmCredits::CreditsText().split(QStringLiteral("\r\n\r\n"));
    EXPECT_EQ(credits.size(), 6);
}

TEST_F(MainWindow, FileCloseClosesTheActiveChildOnly)
{
    MDIMain* main = open();
    main->LoadForm<frmCredits>();
    main->LoadForm<frmAbout>();
    // Includes the character editor that the start opened, next to Credits and About.
    const auto frames = main->Workspace()->subWindowList().size();
    choose(main, "mnuClose");
    EXPECT_FALSE(modVorkul2XP::IsFormLoaded(QStringLiteral("frmAbout")));
    EXPECT_TRUE(modVorkul2XP::IsFormLoaded(QStringLiteral("frmCredits")));
    // One window is already closed, so frames - 1 further closes empty the workspace. With three
    // windows at the start, i takes the values 2 and 1.
    for (auto i = frames - 1; i > 0; --i)
        choose(main, "mnuClose");
    EXPECT_TRUE(OpenChildForms().isEmpty());
    // No child left: the main window itself stays.
    choose(main, "mnuClose");
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(MainWindow, CheckForUpdatesOpensThePageAndIgnoresEveryError)
{
    MDIMain* main = open();
    choose(main, "mnuUpdate");
    // Stops the test unless there is exactly one entry, because the next lines read entry 0.
    ASSERT_EQ(test::ShellOpened().size(), 1);
    EXPECT_EQ(test::ShellOpened()[0],
              modVorkul2XP::UpdateHost() + QStringLiteral("/vorkul2xp/checkupdate.phtml?version=3-0-5"));
    EXPECT_TRUE(test::ShellOpened()[0].startsWith(QStringLiteral("http")));

    // The second run of the command meets a handler that throws. The error must end inside the
    // command: no message box, and the main window stays open.
    SetShellHandler([](const QString&) -> bool { throw VbError(5, QStringLiteral("Invalid procedure call")); });
    choose(main, "mnuUpdate");
    // Puts a recording handler back in place of the throwing one, so that later calls are noted in
    // ShellOpened() again.
    SetShellHandler([](const QString& target) {
        test::ShellOpened().append(target);
        return true;
    });
    EXPECT_TRUE(test::Boxes().shown.empty());
    EXPECT_TRUE(main->isVisible());
}

TEST_F(MainWindow, MercExperienceIsGreyed)
{
    MDIMain* main = open();
    EXPECT_FALSE(main->findChild<QAction*>(QStringLiteral("mnuMercExperience"))->isEnabled());
}

// File > Exit with an open child window: the child closes first, a stored
// character is saved, a new one is not, and the connection is released.
TEST_F(MainWindow, ExitSavesAStoredCharacterOnlyAndClosesTheConnection)
{
    struct Case {
        const char* name;
        std::int32_t key; // 0: a new, unsaved character
        int level;        // the stored row's level afterwards
    };
    // Both rows set the level to 42 in memory. With key 0 the stored row keeps its 5, and with key
    // 3 it becomes 42.
    const Case cases[] = {{"new character", 0, 5}, {"stored character", 3, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The table is emptied first, so the row count checked after the exit can be 1 only if the
        // new character was not inserted.
        db.exec(QStringLiteral("DELETE FROM tblCharacters; "
                               "INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Ivy', 5);"));
        MDIMain* main = open();
        main->LoadForm<frmAbout>();
        // Fetch() comes after open() and before SetLevel(), so the changed level belongs to the
        // character just fetched and is the one the exit has to deal with.
        modVorkul2XP::gCharacter->Fetch(c.key);
        modVorkul2XP::gCharacter->SetLevel(42);
        choose(main, "mnuExit");

        EXPECT_FALSE(modVorkul2XP::IsFormLoaded(QStringLiteral("frmAbout")));
        EXPECT_FALSE(modVorkul2XP::IsFormLoaded(QStringLiteral("MDIMain")));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblCharacters;")).toInt(), 1);
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT Level FROM tblCharacters WHERE CharacterID=3;")).toInt(), c.level);
        // A null pointer here shows that the exit gave up the connection. The database is still
        // read above through the fixture's own db object.
        EXPECT_EQ(modVorkul2XP::gConnection, nullptr);
        EXPECT_EQ(Stored("WindowState"), QStringLiteral("0"));
        EXPECT_TRUE(test::Boxes().shown.empty());
    }
}

// A data file that cannot be written: the failed save is reported, the
// placement is not stored, and the connection is released all the same.
TEST_F(MainWindow, FailedSaveOnCloseSkipsThePlacementButClosesTheConnection)
{
    // The row has to be written before the connection is replaced by the read-only one below.
    db.exec(QStringLiteral("INSERT INTO tblCharacters (CharacterID, Name, Level) VALUES (3, 'Ivy', 5);"));
    MDIMain* main = open();
    // The SQLite URI parameter mode=ro opens the file for reading only. Fetch() therefore still
    // works, while the save made on closing fails.
    test::ConnectTo(QStringLiteral("file:") + db.path() + QStringLiteral("?mode=ro"));
    modVorkul2XP::gCharacter->Fetch(3);
    ASSERT_EQ(modVorkul2XP::gCharacter->CharacterID(), 3);
    // No box may be open yet, so that the one found after close() must come from the closing.
    ASSERT_TRUE(test::Boxes().shown.empty());

    main->close();

    ASSERT_FALSE(test::Boxes().shown.empty());
    // Looks at the last box shown, since the assertion before it guarantees only that there is at
    // least one.
    EXPECT_EQ(test::Boxes().shown.back().title, QStringLiteral("clsCharacter.Update"));
    EXPECT_FALSE(HasSetting(kApp, kSection, QStringLiteral("Top")));
    EXPECT_FALSE(HasSetting(kApp, kSection, QStringLiteral("WindowState")));
    EXPECT_EQ(modVorkul2XP::gConnection, nullptr);
}

} // namespace

namespace {

using namespace shelltest;

// Uses the MainWindow fixture unchanged; the separate class gives these tests a suite name of
// their own.
class CalculatorsMenu : public MainWindow {};

TEST_F(CalculatorsMenu, EveryItemOpensItsWindowOnce)
{
    const std::pair<const char*, const char*> items[] = {
        {"mnuAttributeDamage", "frmAttributeDamage"}, {"mnuBlocking", "frmBlocking"},
        {"mnuCastingSpeed", "frmCastingSpeed"},       {"mnuCriticalHeal", "frmCriticalHeal"},
        {"mnuExperience", "frmExperience"},           {"mnuHuntingGround", "frmHuntingGround"},
        {"mnuKickDamage", "frmKickDamage"},           {"mnuMagicFind", "frmMagicFind"},
        {"mnuPoisonDamage", "frmPoisonDamage"},       {"mnuRegeneration", "frmRegeneration"},
        {"mnuToHit", "frmToHit"},                     {"mnuWeaponSpeed", "frmWeaponSpeed"},
    };
    MDIMain* main = open();
    for (const auto& [item, form] : items) {
        // The command runs twice in a row: the first opens the window and the second has to find
        // it, so the count stays at 1.
        choose(main, item);
        choose(main, item);
        EXPECT_EQ(openCount(form), 1) << item;
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(test::Boxes().shown.empty()) << test::Boxes().shown.front().prompt.toStdString();
}

} // namespace

#include "analysis/frmExperience.h"
#include "analysis/frmHuntingGround.h"
#include "analysis/frmMonsterDetail.h"
#include "analysis/frmZoneDetail.h"
#include "calculators/frmAttributeDamage.h"
#include "calculators/frmBlocking.h"
#include "calculators/frmCastingSpeed.h"
#include "calculators/frmCriticalHeal.h"
#include "calculators/frmKickDamage.h"
#include "calculators/frmMagicFind.h"
#include "calculators/frmPoisonDamage.h"
#include "calculators/frmRegeneration.h"
#include "calculators/frmToHit.h"
#include "calculators/frmWeaponSpeed.h"
#include "help/frmHelp.h"
#include "platform/HtmlHelpApi.h"
#include "platform/Registry.h"
#include "shell/frmCharacters.h"

#include <QApplication>
#include <QFile>
#include <QTest>

namespace {

using namespace shelltest;

// Points the program folder at an empty temporary one. The folder belongs to the fixture object,
// so it survives a TearDown() and SetUp() pair within a test and is removed with the object.
class HelpMenu : public MainWindow {
protected:
    // A program folder without the help file the build puts beside the program.
    void SetUp() override
    {
        MainWindow::SetUp();
        // A fatal failure in SetUp() keeps the framework from running the test body, so a test
        // never starts without its folder.
        ASSERT_TRUE(folder.isValid());
        modVorkul2XP::SetAppPath(folder.path());
    }
    void TearDown() override
    {
        // The program folder is reset before the base class takes down its part, the reverse of
        // the order in SetUp().
        modVorkul2XP::SetAppPath(QString());
        MainWindow::TearDown();
    }
    QTemporaryDir folder;

    // Gives the text the help window shows now, or a null string when that window or its label is
    // absent. A comparison with a help text then fails instead of crashing.
    QString shownHelp() const
    {
        auto* form = qobject_cast<QWidget*>(FindForm(QStringLiteral("frmHelp")));
        auto* label = form ? form->findChild<QLabel*>(QStringLiteral("lblHelp")) : nullptr;
        return label ? label->text() : QString();
    }
};

// Without the help file every help command takes the built-in way.
TEST_F(HelpMenu, WithoutTheHelpFileTheBuiltInHelpAndWindowsOpen)
{
    MDIMain* main = open(); // the character editor is the active window
    choose(main, "mnuHelp2");
    EXPECT_EQ(shownHelp(), frmHelp::HelpText(QStringLiteral("frmCharacters")));
    // At most three closes, enough for the character editor and the help window. The limit keeps a
    // window that refuses to close from looping forever, and the assertion below reports it.
    for (int i = 0; i < 3 && !OpenChildForms().isEmpty(); ++i)
        choose(main, "mnuClose");
    ASSERT_TRUE(OpenChildForms().isEmpty());
    // With no child window left, the help command falls back to the main window's own text.
    choose(main, "mnuHelp2");
    EXPECT_EQ(shownHelp(), frmHelp::HelpText(QStringLiteral("MDIMain")));
    main->LoadForm<frmBlocking>();
    choose(main, "mnuHelp2");
    EXPECT_EQ(shownHelp(), frmHelp::HelpText(QStringLiteral("frmBlocking")));
    choose(main, "mnuAbout");
    choose(main, "mnuCredits");
    EXPECT_EQ(openCount("frmAbout"), 1);
    EXPECT_EQ(openCount("frmCredits"), 1);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

} // namespace

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {

using namespace shelltest;

// With the viewer and the help file there, F1 shows the active window's topic.
class HelpTopics : public MainWindow {
protected:
    // The registry key and the help file must both be in place before a test presses F1, as
    // together they lead to the viewer instead of the built-in help.
    void SetUp() override
    {
        MainWindow::SetUp();
        ASSERT_TRUE(root.isValid());
        // The stores are moved into the temporary folder before the key is created, so the key is
        // written there.
        Registry::SetStoreFolders(root.filePath(QStringLiteral("machine")), root.filePath(QStringLiteral("user")));
        // The viewer counts as installed while its type library is registered.
        Registry::HKEY key = 0;
        ASSERT_EQ(Registry::RegCreateKeyEx(Registry::HKEY_LOCAL_MACHINE,
                                           QStringLiteral("SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}"),
                                           Registry::KEY_ALL_ACCESS, &key),
                  Registry::ERROR_SUCCESS);
        Registry::RegCloseKey(key);
        // One byte of content is enough to have a file of that name, because the handler set below
        // answers the help calls in place of a viewer.
        QFile chm(root.filePath(QStringLiteral("vorkul2calc.chm")));
        ASSERT_TRUE(chm.open(QIODevice::WriteOnly));
        chm.write("x");
        chm.close();
        modVorkul2XP::SetAppPath(root.path());
        // Records the topic number of each context call and returns 1 for every command. The
        // lambda holds this, so it must be taken out before the fixture goes away.
        SetHtmlHelpHandler([this](std::int32_t, const char*, std::uint32_t command, std::uintptr_t data) {
            if (command == HH_HELP_CONTEXT)
                topics.push_back(static_cast<int>(data));
            return 1;
        });
    }

    void TearDown() override
    {
        // The handler is removed first, as it writes to topics in this object.
        SetHtmlHelpHandler({});
        modVorkul2XP::SetAppPath(QString());
        Registry::SetStoreFolders(QString(), QString());
        MainWindow::TearDown();
    }

    QTemporaryDir root;
    // Topic numbers in the order of the calls. The test empties the list before each key press.
    std::vector<int> topics;
};

TEST_F(HelpTopics, F1ShowsEachWindowsOwnTopic)
{
    struct Case {
        const char* name;
        std::function<void(MDIMain*)> load;
        int topic;
    };
    // The first row loads nothing and so stands for the main window without children. It depends
    // on the workspace being empty when the loop starts.
    const Case cases[] = {
        {"MDIMain", [](MDIMain*) {}, 1500},
        {"frmAttributeDamage", [](MDIMain* m) { m->LoadForm<frmAttributeDamage>(); }, 100},
        {"frmBlocking", [](MDIMain* m) { m->LoadForm<frmBlocking>(); }, 200},
        {"frmCastingSpeed", [](MDIMain* m) { m->LoadForm<frmCastingSpeed>(); }, 300},
        {"frmCharacters", [](MDIMain* m) { m->LoadForm<frmCharacters>(); }, 400},
        {"frmCriticalHeal", [](MDIMain* m) { m->LoadForm<frmCriticalHeal>(); }, 500},
        {"frmHuntingGround", [](MDIMain* m) { m->LoadForm<frmHuntingGround>(); }, 600},
        {"frmKickDamage", [](MDIMain* m) { m->LoadForm<frmKickDamage>(); }, 700},
        {"frmMonsterDetail", [](MDIMain* m) { m->LoadForm<frmMonsterDetail>(); }, 800},
        {"frmPoisonDamage", [](MDIMain* m) { m->LoadForm<frmPoisonDamage>(); }, 900},
        {"frmRegeneration", [](MDIMain* m) { m->LoadForm<frmRegeneration>(); }, 1000},
        {"frmToHit", [](MDIMain* m) { m->LoadForm<frmToHit>(); }, 1100},
        {"frmWeaponSpeed", [](MDIMain* m) { m->LoadForm<frmWeaponSpeed>(); }, 1200},
        {"frmExperience", [](MDIMain* m) { m->LoadForm<frmExperience>(); }, 1300},
        {"frmZoneDetail", [](MDIMain* m) { m->LoadForm<frmZoneDetail>(); }, 1400},
        {"frmAbout", [](MDIMain* m) { m->LoadForm<frmAbout>(); }, 1600},
        {"frmCredits", [](MDIMain* m) { m->LoadForm<frmCredits>(); }, 1700},
        {"frmHelp", [](MDIMain* m) { m->LoadForm<frmHelp>(); }, 1800},
        {"frmMagicFind", [](MDIMain* m) { m->LoadForm<frmMagicFind>(); }, 1900},
    };
    MDIMain* main = open();
    // Qt gives a widget the keyboard focus only in an active window, so the keys have to wait for
    // the activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    for (int i = 0; i < 3 && !OpenChildForms().isEmpty(); ++i)
        choose(main, "mnuClose");
    ASSERT_TRUE(OpenChildForms().isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.load(main);
        // With no child window open nothing inside has the focus.
        QWidget* focus = QApplication::focusWidget();
        // Cleared after the window has loaded, so only calls caused by the key are compared.
        topics.clear();
        QTest::keyClick(focus ? focus : main, Qt::Key_F1);
        // Comparing the whole list also fails when the key asks for the topic twice or not at all.
        EXPECT_EQ(topics, std::vector<int>{c.topic});
        // Closes the window again so that the next row starts with an empty workspace. After the
        // first row there is nothing to close and the command has no effect.
        choose(main, "mnuClose");
    }
}

} // namespace

namespace {

using namespace shelltest;

// Every child window the menus and the help open, and how.
struct ChildKind {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and get the
    // main window as their argument.
    void (*load)(MDIMain*);
    bool minimizeButton;
};
// Tests look up rows by name and use the result directly, so every window they name must have a
// row here. The help window is opened through DoHelp() with another form's name, since its content
// depends on who asks.
const ChildKind kChildWindows[] = {
    {"frmCharacters", [](MDIMain* m) { m->LoadForm<frmCharacters>(); }, true},
    {"frmAbout", [](MDIMain* m) { m->LoadForm<frmAbout>(); }, false},
    {"frmCredits", [](MDIMain* m) { m->LoadForm<frmCredits>(); }, false},
    {"frmHelp", [](MDIMain*) { frmHelp::DoHelp(QStringLiteral("frmBlocking")); }, true},
    {"frmAttributeDamage", [](MDIMain* m) { m->LoadForm<frmAttributeDamage>(); }, true},
    {"frmBlocking", [](MDIMain* m) { m->LoadForm<frmBlocking>(); }, true},
    {"frmCastingSpeed", [](MDIMain* m) { m->LoadForm<frmCastingSpeed>(); }, true},
    {"frmCriticalHeal", [](MDIMain* m) { m->LoadForm<frmCriticalHeal>(); }, true},
    {"frmExperience", [](MDIMain* m) { m->LoadForm<frmExperience>(); }, true},
    {"frmHuntingGround", [](MDIMain* m) { m->LoadForm<frmHuntingGround>(); }, true},
    {"frmKickDamage", [](MDIMain* m) { m->LoadForm<frmKickDamage>(); }, true},
    {"frmMagicFind", [](MDIMain* m) { m->LoadForm<frmMagicFind>(); }, true},
    {"frmPoisonDamage", [](MDIMain* m) { m->LoadForm<frmPoisonDamage>(); }, true},
    {"frmRegeneration", [](MDIMain* m) { m->LoadForm<frmRegeneration>(); }, true},
    {"frmToHit", [](MDIMain* m) { m->LoadForm<frmToHit>(); }, true},
    {"frmWeaponSpeed", [](MDIMain* m) { m->LoadForm<frmWeaponSpeed>(); }, true},
    // Opened from the Experience and Hunting Ground windows.
    {"frmMonsterDetail", [](MDIMain* m) { m->LoadForm<frmMonsterDetail>(); }, true},
    {"frmZoneDetail", [](MDIMain* m) { m->LoadForm<frmZoneDetail>(); }, true},
};

// The menu accelerators pressed as keys on whatever has the focus in a child
// window, for every child window and every kind of control it holds.
class Accelerators : public HelpMenu {
protected:
    void SetUp() override
    {
        HelpMenu::SetUp();
        // Each SetUp() makes a new main window. A test that rebuilds the fixture must read this
        // member again and must not keep an older pointer.
        main = open();
        main->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    }

    // The first control of each kind that the user can give the focus to; the
    // window itself when it holds none.
    static QList<QWidget*> focusTargets(Form* form)
    {
        // The kinds are tried in this order. A read-only text box is passed over, and the fourth
        // kind leaves out push buttons so that check boxes and option buttons get a target of
        // their own.
        const std::function<bool(QWidget*)> kinds[] = {
            [](QWidget* w) {
                auto* box = qobject_cast<QLineEdit*>(w);
                return box && !box->isReadOnly();
            },
            [](QWidget* w) { return qobject_cast<QComboBox*>(w) != nullptr; },
            [](QWidget* w) { return qobject_cast<QPushButton*>(w) != nullptr; },
            [](QWidget* w) { return qobject_cast<QAbstractButton*>(w) && !qobject_cast<QPushButton*>(w); },
            [](QWidget* w) { return qobject_cast<QAbstractItemView*>(w) != nullptr; },
        };
        QList<QWidget*> targets;
        const QList<QWidget*> all = form->findChildren<QWidget*>();
        // Takes at most one widget of each kind: the break leaves the inner loop only. A candidate
        // must be visible, enabled and reachable with Tab, and the container of a combo box's
        // pop-up list is left out because it is not a control of the form.
        for (const auto& kind : kinds)
            for (QWidget* w : all)
                if (kind(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
                    && qobject_cast<QWidget*>(w->parent()) != nullptr && !w->inherits("QComboBoxPrivateContainer")) {
                    targets.append(w);
                    break;
                }
        if (targets.isEmpty())
            targets.append(form);
        return targets;
    }

    // Brings the window forward and puts the focus on `target`.
    void focus(const char* name, QWidget* target)
    {
        // A failed assertion in a helper ends the helper, not the calling test, which goes on with
        // the failure recorded.
        auto* form = qobject_cast<Form*>(FindForm(QString::fromLatin1(name)));
        ASSERT_NE(form, nullptr);
        main->Workspace()->setActiveSubWindow(form->frame());
        // Set after the activation, because activating a subwindow can move the focus to a widget
        // of its own choice.
        target->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(main->Workspace()->currentSubWindow(), form->frame());
    }

    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to whatever holds the focus at this moment. Callers place the focus
        // beforehand or rely on the window that last came forward.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, Qt::Key(key), modifiers);
    }

    static QString activeName(MDIMain* m)
    {
        // currentSubWindow() gives a window even while the application is not active, where
        // activeSubWindow() would give null. The result is empty when there is no child window.
        const QMdiSubWindow* active = m->Workspace()->currentSubWindow();
        return active && active->widget() ? active->widget()->objectName() : QString();
    }

    MDIMain* main = nullptr;
};

TEST_F(Accelerators, EveryAcceleratorWorksFromEveryChildWindowAndControl)
{
    // Qt logs this text when two actions claim the same key, and then runs neither. The watch
    // stays in place through all windows and is checked once at the end.
    test::LogWatch ambiguous(QStringLiteral("Ambiguous shortcut"));
    for (const ChildKind& w : kChildWindows) {
        SCOPED_TRACE(w.name);
        w.load(main);
        auto* form = qobject_cast<Form*>(FindForm(QString::fromLatin1(w.name)));
        ASSERT_NE(form, nullptr);
        // These pointers are valid until Ctrl+W closes the window. The list is then made anew from
        // the reopened form, and index t goes on with the next kind of control.
        QList<QWidget*> targets = focusTargets(form);
        for (int t = 0; t < targets.size(); ++t) {
            SCOPED_TRACE(targets[t]->objectName().toStdString() + " " + targets[t]->metaObject()->className());
            // F1: the help of the window that was active.
            focus(w.name, targets[t]);
            // Each key brings some window forward, so the focus is put back on the control before
            // the next one is pressed.
            press(Qt::Key_F1);
            EXPECT_EQ(activeName(main), QStringLiteral("frmHelp"));
            EXPECT_EQ(shownHelp(), frmHelp::HelpText(QString::fromLatin1(w.name)));
            // F2 and F3: the Experience and Hunting Ground windows come forward.
            focus(w.name, targets[t]);
            press(Qt::Key_F2);
            EXPECT_EQ(activeName(main), QStringLiteral("frmExperience"));
            focus(w.name, targets[t]);
            press(Qt::Key_F3);
            EXPECT_EQ(activeName(main), QStringLiteral("frmHuntingGround"));
            // Ctrl+W: the window closes; it is opened again for the next control.
            focus(w.name, targets[t]);
            press(Qt::Key_W, Qt::ControlModifier);
            Flush();
            EXPECT_FALSE(modVorkul2XP::IsFormLoaded(QString::fromLatin1(w.name)));
            // Also runs after the last control, so the windows tested earlier stay open while the
            // later ones are tried.
            w.load(main);
            form = qobject_cast<Form*>(FindForm(QString::fromLatin1(w.name)));
            ASSERT_NE(form, nullptr);
            targets = focusTargets(form);
        }
    }
    EXPECT_TRUE(ambiguous.seen().isEmpty()) << ambiguous.seen().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// A fixed frame with a close button; a minimize button except on About and
// Credits; a maximize button nowhere.
TEST_F(Accelerators, EveryChildWindowHasTheButtonsOfItsFrame)
{
    for (const ChildKind& w : kChildWindows) {
        SCOPED_TRACE(w.name);
        w.load(main);
        auto* form = qobject_cast<Form*>(FindForm(QString::fromLatin1(w.name)));
        ASSERT_NE(form, nullptr);
        QMdiSubWindow* frame = form->frame();
        const Qt::WindowFlags flags = frame->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        // The button is checked twice, here by the window flag and below by the system menu, which
        // the user can open as well.
        EXPECT_EQ(flags.testFlag(Qt::WindowMinimizeButtonHint), w.minimizeButton);
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the frame cannot be resized.
        EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
        bool minimizeOffered = false;
        // The menu can hold a hidden Minimize entry, so an entry counts only when it is visible as
        // well.
        for (const QAction* action : frame->systemMenu()->actions())
            minimizeOffered |= action->text() == QStringLiteral("Mi&nimize") && action->isVisible();
        EXPECT_EQ(minimizeOffered, w.minimizeButton);
    }
}

// After a child window closes, the one used most recently comes forward, and
// a window closed behind the active one leaves the active one as it is.
TEST_F(Accelerators, ClosingAWindowBringsForwardTheOneUsedLast)
{
    enum class Do { Open, CtrlW, CloseBox };
    struct Step {
        Do what;
        const char* window; // opened, or closed by its close box
        const char* active; // the active window afterwards
    };
    // Every row starts with the character editor already open, so it is the last to come forward.
    // In the second row the order of use after five openings is ToHit, Blocking, MagicFind,
    // Characters, and each Ctrl+W moves one place along it. In the third, Experience closes behind
    // Blocking, so the next Ctrl+W skips it and reaches Characters.
    const std::vector<Step> cases[] = {
        {{Do::Open, "frmExperience", "frmExperience"},
         {Do::Open, "frmHuntingGround", "frmHuntingGround"},
         {Do::Open, "frmBlocking", "frmBlocking"},
         {Do::CtrlW, nullptr, "frmHuntingGround"},
         {Do::CtrlW, nullptr, "frmExperience"},
         {Do::CtrlW, nullptr, "frmCharacters"}},
        // Bringing an open window forward counts as using it.
        {{Do::Open, "frmBlocking", "frmBlocking"},
         {Do::Open, "frmToHit", "frmToHit"},
         {Do::Open, "frmMagicFind", "frmMagicFind"},
         {Do::Open, "frmBlocking", "frmBlocking"},
         {Do::Open, "frmToHit", "frmToHit"},
         {Do::CtrlW, nullptr, "frmBlocking"},
         {Do::CtrlW, nullptr, "frmMagicFind"},
         {Do::CtrlW, nullptr, "frmCharacters"}},
        {{Do::Open, "frmExperience", "frmExperience"},
         {Do::Open, "frmBlocking", "frmBlocking"},
         {Do::CloseBox, "frmExperience", "frmBlocking"},
         {Do::CtrlW, nullptr, "frmCharacters"}},
    };
    for (const auto& steps : cases) {
        // The first row uses the state the framework has set up; later rows need a new one so that
        // the order of use starts empty.
        if (&steps != &cases[0]) {
            TearDown();
            SetUp();
        }
        for (const Step& step : steps) {
            // The case and step numbers come from the distance between the element's address and
            // the start of its array, so both loops must run by reference.
            SCOPED_TRACE(std::string("case ") + std::to_string(&steps - cases) + " step "
                         + std::to_string(&step - steps.data()));
            const QString window = step.window ? QString::fromLatin1(step.window) : QString();
            // Loading a window that is already open brings it forward, which is how a row uses a
            // window again.
            if (step.what == Do::Open) {
                std::find_if(std::begin(kChildWindows), std::end(kChildWindows), [&](const ChildKind& w) {
                    return window == QLatin1String(w.name);
                })->load(main);
            } else if (step.what == Do::CtrlW) {
                // No control is focused by hand here: the key reaches the right window only
                // because the step before left the focus inside it.
                press(Qt::Key_W, Qt::ControlModifier);
            } else {
                qobject_cast<Form*>(FindForm(window))->frame()->close();
            }
            Flush();
            EXPECT_EQ(activeName(main), QString::fromLatin1(step.active));
            const QWidget* focused = QApplication::focusWidget();
            const QMdiSubWindow* active = main->Workspace()->currentSubWindow();
            // Both pointers are tested first, as either can be null. The check matters for the
            // next step too, whose key goes to the focused widget.
            EXPECT_TRUE(focused && active && active->isAncestorOf(focused)) << "the focus is in the active window";
        }
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// Every menu key runs its command whatever has the focus: a text box does not
// keep Ctrl+X as its Cut, nor a number box drop it as the control character it
// types, and an open list's pop-up or the grid's in-place editor gives way too.
TEST_F(Accelerators, EveryMenuKeyRunsItsCommandFromEveryKindOfControl)
{
    // How the control is prepared before the key: focused only, with its list open, or with the
    // cell editor started by a click.
    enum class Reach { Focus, OpenList, CellEditor };
    struct Control {
        const char* window;
        const char* name;
        Reach reach;
    };
    // The same combo box appears closed and with its list open, because an open pop-up takes the
    // keys in place of the box. Ten controls and five keys make fifty runs.
    const Control controls[] = {
        {"frmCharacters", "Text1(0)", Reach::Focus},    // free text
        {"frmCharacters", "Text1(29)", Reach::Focus},   // number
        {"frmExperience", "Text1(0)", Reach::Focus},    // number, checked by the window itself
        {"frmBlocking", "Text1(0)", Reach::Focus},
        {"frmCharacters", "Combo1(5)", Reach::Focus},
        {"frmCharacters", "Combo1(5)", Reach::OpenList},
        {"frmHuntingGround", "Combo1(0)", Reach::OpenList},
        {"frmExperience", "flxMonsters", Reach::Focus},
        {"frmHuntingGround", "flxZones", Reach::Focus},
        {"frmPoisonDamage", "flxPoisonDamage", Reach::CellEditor},
    };
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        // What the command did, seen after the key from the control of `window`.
        std::function<void(const QString& window)> ran;
    };
    // The lambdas reach main through this when they are called, so they see the window of the
    // current run. Ctrl+W must leave the main window loaded, which tells it apart from Ctrl+X.
    // After Ctrl+X the main window is closed, so its check does not touch main.
    const Key keys[] = {
        {Qt::Key_W, Qt::ControlModifier,
         [](const QString& window) {
             Flush();
             EXPECT_FALSE(modVorkul2XP::IsFormLoaded(window));
             EXPECT_TRUE(modVorkul2XP::IsFormLoaded(QStringLiteral("MDIMain")));
         }},
        {Qt::Key_X, Qt::ControlModifier,
         [](const QString&) {
             Flush();
             EXPECT_FALSE(modVorkul2XP::IsFormLoaded(QStringLiteral("MDIMain")));
         }},
        {Qt::Key_F1, Qt::NoModifier,
         [this](const QString& window) {
             EXPECT_EQ(activeName(main), QStringLiteral("frmHelp"));
             EXPECT_EQ(shownHelp(), frmHelp::HelpText(window));
         }},
        {Qt::Key_F2, Qt::NoModifier,
         [this](const QString&) { EXPECT_EQ(activeName(main), QStringLiteral("frmExperience")); }},
        {Qt::Key_F3, Qt::NoModifier,
         [this](const QString&) { EXPECT_EQ(activeName(main), QStringLiteral("frmHuntingGround")); }},
    };
    test::LogWatch ambiguous(QStringLiteral("Ambiguous shortcut"));
    bool first = true;
    for (const Control& c : controls)
        for (const Key& k : keys) {
            const QString window = QString::fromLatin1(c.window);
            SCOPED_TRACE(std::string(c.window) + " " + c.name + " reach " + std::to_string(int(c.reach)) + " key "
                         + QKeySequence(k.key | int(k.modifiers)).toString().toStdString());
            // A key may have closed a window or the whole program, so every run but the first
            // rebuilds the fixture, which also replaces main.
            if (!first) {
                TearDown();
                SetUp();
            }
            first = false;
            const ChildKind* kind = std::find_if(std::begin(kChildWindows), std::end(kChildWindows),
                                                 [&](const ChildKind& w) { return window == QLatin1String(w.name); });
            // The character editor is open from the start, so for its rows this only brings it
            // forward.
            kind->load(main);
            auto* form = qobject_cast<Form*>(FindForm(window));
            ASSERT_NE(form, nullptr);
            auto* control = test::Find<QWidget>(form, QString::fromLatin1(c.name));
            ASSERT_NE(control, nullptr);
            focus(c.window, control);
            if (c.reach == Reach::OpenList) {
                qobject_cast<QComboBox*>(control)->showPopup();
                // Without this check a list that failed to open would turn the run into a repeat
                // of the plain focus case.
                ASSERT_NE(QApplication::activePopupWidget(), nullptr);
            } else if (c.reach == Reach::CellEditor) {
                auto* grid = qobject_cast<QAbstractItemView*>(control);
                // visualRect() is given in viewport coordinates, so the click has to go to the
                // viewport and not to the grid itself.
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(1, 0)).center());
                // The in-place editor is a text box of the form, and it must hold the focus so
                // that the key below is typed into it.
                ASSERT_EQ(QApplication::focusWidget(), test::Find<QLineEdit>(form, QStringLiteral("Text1(3)")));
            }
            press(k.key, k.modifiers);
            k.ran(window);
            // Checked in every run: after the command no list may be left open, whichever control
            // the key came from.
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        }
    EXPECT_TRUE(ambiguous.seen().isEmpty()) << ambiguous.seen().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(test::Boxes().shown.empty()) << test::Titles().join(QLatin1Char(' ')).toStdString();
}

} // namespace
