// The help viewer on a small compiled help file, reached through the wrapper
// as the program reaches it.
#include "HelpFixture.h"

#include "platform/HelpViewer.h"
#include "platform/MessageBox.h"
#include "platform/WindowApi.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include <functional>

using helptest::HelpTest;

namespace {

// Every test works with a wrapper, help, that already points at the test help file and at the
// window type "normal". Windows opened through it belong to the process and not to the fixture, so
// TearDown has to close them before the next test counts viewers.
class ViewerTest : public HelpTest {
protected:
    void SetUp() override
    {
#ifndef VORKUL2_TEST_CHM
        // GTEST_SKIP returns from SetUp and keeps the test body from running, but GoogleTest still
        // calls TearDown. What TearDown does must therefore also work when HelpTest::SetUp has not
        // run.
        GTEST_SKIP() << "no help compiler to make the test help file";
#else
        if (!HelpViewerAvailable())
            GTEST_SKIP() << "built without the help viewer";
        HelpTest::SetUp();
        // This comes after the base set-up so that the empty handler has the last word over one
        // set earlier.
        SetHtmlHelpHandler({});
        chm = QStringLiteral(VORKUL2_TEST_CHM);
        help.SetCHMFile(chm);
        help.SetHHWindow(QStringLiteral("normal"));
#endif
    }

    void TearDown() override
    {
        // A fresh wrapper is enough here, because HHClose also closes windows that another wrapper
        // opened; the reuse test below relies on the same thing.
        HTMLHelp().HHClose();
        // Objects released with deleteLater normally wait for an event loop, and none runs between
        // tests. Sending the DeferredDelete events by hand, with a null receiver for all objects,
        // destroys them now and not in the middle of a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HelpTest::TearDown();
    }

    // Picks the help viewers out of all open help windows; popups are looked up in the same list
    // by object name. The visibility check leaves out a window that is closed but not yet deleted.
    // It is static so that the lambdas without a capture further down can call it.
    static QList<HelpViewer*> Viewers()
    {
        QList<HelpViewer*> viewers;
        for (QWidget* w : HelpViewer::OpenWindows())
            if (auto* v = qobject_cast<HelpViewer*>(w); v && v->isVisible())
                viewers.append(v);
        return viewers;
    }

    // Plain text drops the markup, so the tests can compare sentences without knowing the HTML
    // around them.
    static QString Shown(HelpViewer* viewer) { return viewer->Browser()->toPlainText(); }

    // Kept beside help for the tests that set up a wrapper of their own or copy the file.
    QString chm;
    // Settings stay on this wrapper between calls within one test. GoogleTest builds a new fixture
    // for each test, so nothing carries over to the next.
    HTMLHelp help;
};

TEST_F(ViewerTest, AContextIdShowsItsTopicInTheNamedWindowType)
{
    struct Case {
        std::int32_t id;
        const char* text; // null: nothing is shown
    };
    const Case cases[] = {
        {1500, "The menus of the main window open every calculator."},
        {1600, "The about box shows the program's version and notices."},
        {1300, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Without this the viewer of the row before would still be open, and the row for 1300,
        // which expects no viewer at all, would fail.
        HTMLHelp().HHClose();
        HTMLHelp h;
        h.SetCHMFile(chm);
        h.SetHHWindow(QStringLiteral("normal"));
        h.SetHHTopicID(c.id);
        h.HHDisplayTopicID(0);
        const auto viewers = Viewers();
        test::Boxes().clear();
        if (!c.text) {
            EXPECT_TRUE(viewers.isEmpty());
            // A handle of 0 stands for no window.
            EXPECT_EQ(h.HHWndHandle(), 0);
            continue;
        }
        // ASSERT leaves the test at once, which keeps viewers[0] below from reading an empty list.
        ASSERT_EQ(viewers.size(), 1);
        EXPECT_TRUE(Shown(viewers[0]).contains(QString::fromLatin1(c.text))) << Shown(viewers[0]).toStdString();
        EXPECT_EQ(viewers[0]->windowTitle(), QStringLiteral("Calculator Help"));
        EXPECT_EQ(h.HHWndHandle(), WindowHandle(viewers[0]));
        EXPECT_TRUE(test::Boxes().shown.empty());
    }
}

TEST_F(ViewerTest, TheWindowOutlivesTheWrapperAndIsReusedForItsWindowType)
{
    // Declared outside the block because the wrapper that yields the handle is destroyed at its
    // end, while the handle is compared again later.
    std::int32_t first = 0;
    {
        HTMLHelp h;
        h.SetCHMFile(chm);
        h.SetHHWindow(QStringLiteral("normal"));
        h.SetHHTopicID(1500);
        h.HHDisplayTopicID(0);
        first = h.HHWndHandle();
    }
    ASSERT_EQ(Viewers().size(), 1);
    HelpViewer* viewer = Viewers()[0];
    EXPECT_EQ(viewer->parentWidget(), nullptr); // independent of the program's windows
    // Qt does not count a window without this attribute when it decides whether the last one has
    // closed, so an open help window does not keep the program running.
    EXPECT_FALSE(viewer->testAttribute(Qt::WA_QuitOnClose));

    // A second wrapper asks for the same window type, "normal". An equal handle and a count of one
    // show that the topic was changed in the existing window, which is also why the old viewer
    // pointer may still be used.
    help.SetHHTopicID(1600);
    help.HHDisplayTopicID(0);
    ASSERT_EQ(Viewers().size(), 1);
    EXPECT_EQ(help.HHWndHandle(), first);
    EXPECT_TRUE(Shown(viewer).contains(QStringLiteral("The about box")));

    HTMLHelp().HHClose();
    EXPECT_TRUE(Viewers().isEmpty());
}

TEST_F(ViewerTest, LinksLeadToTopicsOfTheFileOrToTheShell)
{
    test::ShellOpened().clear();
    help.SetHHTopicID(1500);
    help.HHDisplayTopicID(0);
    ASSERT_EQ(Viewers().size(), 1);
    QTextBrowser* browser = Viewers()[0]->Browser();
    // Emitting the signal stands in for a mouse click. The relative name has to be resolved inside
    // the help file and must not reach the shell, whose list is still empty afterwards.
    emit browser->anchorClicked(QUrl(QStringLiteral("about.htm")));
    EXPECT_TRUE(Shown(Viewers()[0]).contains(QStringLiteral("The about box")));
    EXPECT_TRUE(test::ShellOpened().isEmpty());
    // An absolute web address goes the other way: it is handed to the shell once, and the page on
    // show stays where it was.
    emit browser->anchorClicked(QUrl(QStringLiteral("https://vorkul2calc.example.org/news")));
    EXPECT_EQ(test::ShellOpened(), QStringList{QStringLiteral("https://vorkul2calc.example.org/news")});
    EXPECT_TRUE(Shown(Viewers()[0]).contains(QStringLiteral("The about box")));
}

TEST_F(ViewerTest, ContentsIndexAndSearchOpenTheirPanels)
{
    help.HHDisplayContents(0);
    ASSERT_EQ(Viewers().size(), 1);
    HelpViewer* viewer = Viewers()[0];
    auto* tabs = viewer->findChild<QTabWidget*>();
    ASSERT_TRUE(tabs);
    // The panels are told apart by tab position: contents 0, index 1, search 2. Reordering the
    // tabs in the viewer means changing these numbers.
    EXPECT_EQ(tabs->currentIndex(), 0);
    auto* contents = viewer->findChild<QTreeWidget*>(QStringLiteral("contents"));
    ASSERT_EQ(contents->topLevelItemCount(), 1);
    EXPECT_EQ(contents->topLevelItem(0)->text(0), QStringLiteral("Main window"));
    ASSERT_EQ(contents->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(contents->topLevelItem(0)->child(0)->text(0), QStringLiteral("About"));
    // With nothing shown yet the default topic opens.
    EXPECT_TRUE(Shown(viewer).contains(QStringLiteral("open every calculator")));

    help.HHDisplayIndex(0);
    EXPECT_EQ(tabs->currentIndex(), 1);
    auto* index = viewer->findChild<QListWidget*>(QStringLiteral("index"));
    ASSERT_EQ(index->count(), 2);
    EXPECT_EQ(index->item(0)->text(), QStringLiteral("menus"));
    EXPECT_EQ(index->item(1)->text(), QStringLiteral("version"));

    help.HHDisplaySearch(0);
    EXPECT_EQ(tabs->currentIndex(), 2);
    // The topic text reads "version and notices", so this query has to match although its case
    // differs and its two words do not stand side by side there.
    viewer->Search(QStringLiteral("VERSION notices"));
    auto* found = viewer->findChild<QListWidget*>(QStringLiteral("found"));
    ASSERT_EQ(found->count(), 1);
    EXPECT_EQ(found->item(0)->text(), QStringLiteral("About"));
    // All three display calls have worked on one window; none opened a second.
    EXPECT_EQ(Viewers().size(), 1);
}

TEST_F(ViewerTest, AKeywordShowsItsTopicOrTheMessageForNoMatch)
{
    // The semicolon separates alternatives. "nothing" has no match, so the second one is tried,
    // and "Version" finds the index entry "version" despite the capital.
    help.SetHHKeyword(QStringLiteral("nothing;Version"));
    help.HHDisplayKeyword(0);
    ASSERT_EQ(Viewers().size(), 1);
    EXPECT_TRUE(Shown(Viewers()[0]).contains(QStringLiteral("The about box")));
    EXPECT_TRUE(test::Boxes().shown.empty());

    help.SetHHKeyword(QStringLiteral("nothing"));
    help.SetHHMsgText(QStringLiteral("No topic holds that keyword."));
    help.SetHHMsgTitle(QStringLiteral("Keyword"));
    help.HHDisplayKeyword(0);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    EXPECT_EQ(test::Boxes().shown[0].prompt, QStringLiteral("No topic holds that keyword."));
    EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("Keyword"));

    // A default topic stands in for a keyword that matches nothing.
    test::Boxes().clear();
    help.SetHHDefaultURL(QStringLiteral("about.htm"));
    help.SetHHALink(QStringLiteral("anything"));
    // Moves the viewer to the main topic first. Otherwise the about box, already on show from the
    // first keyword, would prove nothing about the default topic. It also shows that a default
    // does not displace a topic that exists.
    help.SetHHTopicURL(QStringLiteral("main.htm"));
    help.HHDisplayTopicURL(0);
    ASSERT_TRUE(Shown(Viewers()[0]).contains(QStringLiteral("open every calculator")));
    help.HHDisplayALink(0);
    EXPECT_TRUE(Shown(Viewers()[0]).contains(QStringLiteral("The about box")));
    // The message text and title set above are still on the wrapper, so an empty list means that
    // the default topic takes precedence over the message.
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ViewerTest, PopupsShowTheirTextAtThePointer)
{
    struct Case {
        // The rows use two kinds: with 1 the text is looked up by id in popups.txt, with 4 the
        // text passed in is shown and the id is 0.
        std::int32_t type;
        std::int32_t id;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {1, 20, "", "The second popup,\nover two lines."},
        {1, 10, "", "The first popup."},
        {4, 0, "Your chance to block.", "Your chance to block."},
    };
    for (const Case& c : cases) {
        HTMLHelp().HHClose();
        // Gets rid of the popup of the row before, so that the search by object name below can
        // only meet the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HTMLHelp h;
        h.SetCHMFile(chm);
        h.SetHHPopupType(c.type);
        h.SetHHPopupID(c.id);
        h.SetHHPopupText(c.text);
        h.SetHHPopupFile(QStringLiteral("popups.txt"));
        h.HHDisplayPopup(0);
        QLabel* label = nullptr;
        for (QWidget* w : HelpViewer::OpenWindows())
            if (w->isVisible() && w->objectName() == QStringLiteral("helpPopup"))
                label = w->findChild<QLabel*>(QStringLiteral("popupText"));
        ASSERT_TRUE(label) << c.id;
        EXPECT_EQ(label->text(), c.shown);
        // The colours the wrapper passes by default are both black; the text stays readable.
        EXPECT_NE(label->palette().color(QPalette::WindowText), label->palette().color(QPalette::Window));
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ViewerTest, TheJumpToUrlItemCanBeRemovedFromTheViewersMenu)
{
    help.SetHHTopicID(1500);
    help.HHDisplayTopicID(0);
    const std::int32_t handle = help.HHWndHandle();
    QMenu* menu = GetSystemMenu(handle, false);
    ASSERT_TRUE(menu);
    // Counts the actions whose data is 0xEFFF. An action without data converts to 0 and is not
    // counted.
    auto jumpItems = [menu] {
        int count = 0;
        for (QAction* action : menu->actions())
            count += action->data().toUInt() == 0xEFFFu ? 1 : 0;
        return count;
    };
    ASSERT_EQ(jumpItems(), 1);
    const auto before = menu->actions().size();
    help.HHDeleteJumpURLSysMenu(handle);
    EXPECT_EQ(jumpItems(), 0);
    // Exactly one action may go. A removal that took a neighbouring item along would pass the
    // check on jumpItems but not this one.
    EXPECT_EQ(menu->actions().size(), before - 1);
}

// A "::" in a folder's name is no file inside the help file: the file's own name ends in chm.
TEST_F(ViewerTest, AFolderWhoseNameHoldsDoubleColonsKeepsItsHelpFile)
{
    // The usual form for a topic inside a help file is "guide.chm::/main.htm". Splitting this path
    // at its first "::" would leave a file ending in "games/cc x", which does not exist.
    const QString folder = Folder(QStringLiteral("games/cc x::y/bin"));
    const QString copy = folder + QStringLiteral("/guide.chm");
    ASSERT_TRUE(QFile::copy(chm, copy));
    auto popupText = [] {
        for (QWidget* w : HelpViewer::OpenWindows())
            if (w->isVisible() && w->objectName() == QStringLiteral("helpPopup"))
                return w->findChild<QLabel*>(QStringLiteral("popupText"))->text();
        // An empty string makes the contains check fail with a readable message when no popup is
        // open.
        return QString();
    };
    // Each row pairs a way of opening help with the way to read back what it shows, since viewers
    // and popups keep their text in different widgets.
    struct Case {
        const char* what;
        std::function<void(HTMLHelp&)> display;
        std::function<QString()> shown;
        const char* text;
    };
    const Case cases[] = {
        {"context id in a window type", [](HTMLHelp& h) { h.SetHHTopicID(1600); h.HHDisplayTopicID(0); },
         [] { return Viewers().isEmpty() ? QString() : Shown(Viewers()[0]); }, "The about box"},
        {"topic by name", [](HTMLHelp& h) { h.SetHHTopicURL(QStringLiteral("main.htm")); h.HHDisplayTopicURL(0); },
         [] { return Viewers().isEmpty() ? QString() : Shown(Viewers()[0]); }, "open every calculator"},
        {"popup from a file inside",
         [](HTMLHelp& h) {
             h.SetHHPopupType(1);
             h.SetHHPopupID(10);
             h.SetHHPopupFile(QStringLiteral("popups.txt"));
             h.HHDisplayPopup(0);
         },
         popupText, "The first popup."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HTMLHelp().HHClose();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HTMLHelp h;
        h.SetCHMFile(copy);
        h.SetHHWindow(QStringLiteral("normal"));
        c.display(h);
        EXPECT_TRUE(c.shown().contains(QString::fromLatin1(c.text))) << c.shown().toStdString();
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(ViewerTest, AFileThatIsNoHelpFileShowsNothing)
{
    // The name ends in chm, so only the content can give the file away. Neither a viewer nor a
    // message box may result.
    const QString fake = MakeFile(QStringLiteral("app/fake.chm"), "not a help file");
    help.SetCHMFile(fake);
    help.SetHHTopicID(1500);
    help.HHDisplayTopicID(0);
    EXPECT_TRUE(Viewers().isEmpty());
    EXPECT_TRUE(test::Boxes().shown.empty());
}

} // namespace
