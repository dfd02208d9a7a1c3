/*
 * Follows the splash window from loading to closing and checks the main window that its closing
 * opens. It closes on a second timer tick, a key that gives a character, a click or a direct
 * close(), and its unload step then applies the stored placement to the main window. Placements
 * are stored in twips and compared in pixels. Tests that loop over cases run TearDown() and
 * SetUp() again for each one, so every case starts without a main window and with an empty
 * settings store.
 */
#include "shell/ShellFixture.h"

#include "core/Numeric.h"
#include "platform/Twips.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using namespace shelltest;

class Splash : public ShellTest {
protected:
    // The caller gets a plain pointer and does not delete the window; one that is still open at
    // the end is closed by the fixture's TearDown().
    frmSplash* load()
    {
        auto* splash = new frmSplash;
        splash->Form_Load();
        splash->show();
        return splash;
    }
};

TEST_F(Splash, LoadShowsTheVersionAndStartsTheTimer)
{
    frmSplash* splash = load();
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("Label1(2)"))->text(), QStringLiteral("v3.0.5"));
    EXPECT_EQ(splash->findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().size(), QSize(361, 153));
    EXPECT_TRUE(splash->Timer()->isActive());
    EXPECT_EQ(splash->Timer()->interval(), 1000);
    EXPECT_EQ(OpenMain(), nullptr);
}

TEST_F(Splash, ClosesOnTheSecondTickAKeyOrAClick)
{
    struct Case {
        const char* name;
        std::function<void(frmSplash*)> act;
        bool closes;
    };
    // The control is looked up when the action runs, since no splash window exists yet while the
    // table is built.
    const auto clickOn = [](const char* control) {
        return [control](frmSplash* s) {
            QTest::mouseClick(s->findChild<QWidget*>(QString::fromLatin1(control)), Qt::LeftButton);
        };
    };
    // The ticks are called directly, so these cases need not wait for the timer. Shift and the
    // arrow key give no character and leave the window open.
    const Case cases[] = {
        {"first tick", [](frmSplash* s) { s->Timer1_Timer(); }, false},
        {"second tick",
         [](frmSplash* s) {
             s->Timer1_Timer();
             s->Timer1_Timer();
         },
         true},
        {"typed letter", [](frmSplash* s) { QTest::keyClick(s, Qt::Key_A); }, true},
        {"Enter", [](frmSplash* s) { QTest::keyClick(s, Qt::Key_Return); }, true},
        {"Shift alone", [](frmSplash* s) { QTest::keyClick(s, Qt::Key_Shift); }, false},
        {"arrow key", [](frmSplash* s) { QTest::keyClick(s, Qt::Key_Left); }, false},
        {"click on the window", [](frmSplash* s) { QTest::mouseClick(s, Qt::LeftButton); }, true},
        {"click on the frame", clickOn("fraSplash"), true},
        {"click on the picture", clickOn("Image1"), true},
        {"click on the last label", clickOn("Label1(3)"), true},
        {"click on the version", clickOn("Label1(2)"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp() once for this test. Tearing down first keeps
        // the calls in pairs, and the framework's own TearDown() ends the last case.
        TearDown();
        SetUp();
        frmSplash* splash = load();
        c.act(splash);
        // The splash window can still be read after closing, because its deletion waits until
        // Flush().
        EXPECT_EQ(splash->isHidden(), c.closes);
        EXPECT_EQ(splash->Timer()->isActive(), !c.closes);
        MDIMain* main = OpenMain();
        EXPECT_EQ(main != nullptr, c.closes);
        if (main) {
            EXPECT_TRUE(main->isVisible());
        }
        EXPECT_TRUE(test::Boxes().shown.empty());
    }
}

// The real timer: the window goes by itself after about two seconds.
TEST_F(Splash, ClosesByItselfAfterTwoSeconds)
{
    QPointer<frmSplash> splash = load();
    QElapsedTimer clock;
    clock.start();
    // The event loop runs during this wait, so the closed window may already be deleted. The
    // QPointer is then null, which counts as closed too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !splash || splash->isHidden(); }, 4000));
    // Two ticks of 1000 ms make about 2000; the lower limit leaves 100 ms, as the timer started
    // before the clock.
    EXPECT_GE(clock.elapsed(), 1900);
    ASSERT_NE(OpenMain(), nullptr);
    EXPECT_TRUE(OpenMain()->isVisible());
}

// Takes the width before the height. At 96 dpi a pixel is 15 twips, so 1500, 1200, 9600, 7200
// becomes a 640 by 480 rectangle at 100, 80.
QRect pixels(float left, float top, float width, float height)
{
    return QRect(twips::ToPixelsX(left), twips::ToPixelsY(top), twips::ToPixelsX(width), twips::ToPixelsY(height));
}

// What the splash window's unload step makes of the stored placement. Every
// case ends with the main window shown, whatever was wrong with the store.
TEST_F(Splash, UnloadRestoresTheStoredPlacement)
{
    struct Case {
        const char* name;
        std::initializer_list<std::pair<const char*, const char*>> stored;
        std::int16_t state;
        bool placed;            // the stored 1500/1200/7200/9600 placement applied
        const char* errorStart; // the reported error's number, or null
    };
    // What was applied before an error stays: a bad Top still leaves state 0, whereas a bad state
    // leaves the window at 2. The fractions must round to the same pixels: at 15 twips each,
    // 1499.9 is 99.99 and has to give 100, not 99. The state 40000 fails because a 16-bit integer
    // ends at 32767.
    const Case cases[] = {
        {"first start", {}, 2, false, nullptr},
        {"normal", {{"WindowState", "0"}, {"Top", "1200"}, {"Left", "1500"}, {"Height", "7200"}, {"Width", "9600"}},
         0, true, nullptr},
        {"maximized ignores the position",
         {{"WindowState", "2"}, {"Top", "1200"}, {"Left", "1500"}, {"Height", "7200"}, {"Width", "9600"}}, 2, false,
         nullptr},
        {"fractions as written by a 32-bit float",
         {{"WindowState", "0"}, {"Top", "1200.25"}, {"Left", "1499.9"}, {"Height", "7200"}, {"Width", "9600"}}, 0,
         true, nullptr},
        {"text for a position",
         {{"WindowState", "0"}, {"Top", "abc"}, {"Left", "1500"}, {"Height", "7200"}, {"Width", "9600"}}, 0, false,
         "13:"},
        {"text for the state", {{"WindowState", "max"}, {"Top", "1200"}}, 2, false, "13:"},
        {"state out of range", {{"WindowState", "7"}}, 2, false, "380:"},
        {"state beyond 16 bits", {{"WindowState", "40000"}}, 2, false, "6:"},
        {"position beyond any screen", {{"WindowState", "0"}, {"Top", "1e30"}}, 0, false, "6:"},
        {"negative width",
         {{"WindowState", "0"}, {"Top", "1200"}, {"Left", "1500"}, {"Height", "7200"}, {"Width", "-15"}}, 0, false,
         "380:"},
    };
    const QRect stored = pixels(1500, 1200, 9600, 7200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Has to come after SetUp(), which clears the settings.
        Store(c.stored);
        load()->close();
        MDIMain* main = OpenMain();
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(main->WindowState(), c.state);
        // A maximized window's frame says nothing about the stored position, so the placement it
        // would return to is compared instead.
        const QRect placement = c.state == 2 ? main->normalGeometry() : main->frameGeometry();
        EXPECT_EQ(placement == stored, c.placed) << placement.x() << "," << placement.y() << " "
                                                 << placement.width() << "x" << placement.height();
        if (c.errorStart) {
            ASSERT_EQ(test::Boxes().shown.size(), 1u);
            EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("frmSplash.Form.Unload"));
            EXPECT_TRUE(test::Boxes().shown[0].prompt.startsWith(QString::fromLatin1(c.errorStart)))
                << test::Boxes().shown[0].prompt.toStdString();
        } else {
            EXPECT_TRUE(test::Boxes().shown.empty());
        }
    }
}

// A close in the normal state with a moved window, then a new start.
TEST_F(Splash, PlacementSurvivesACloseAndANewStart)
{
    load()->close();
    MDIMain* first = OpenMain();
    ASSERT_NE(first, nullptr);
    // Without stored settings the main window opens in state 2, so it is made normal before it is
    // given a position.
    first->SetWindowState(0);
    first->setGeometry(110, 70, 620, 430);
    // Read before closing, because Flush() deletes the window.
    const QRect outer = first->frameGeometry();
    first->close();
    Flush();
    ASSERT_EQ(OpenMain(), nullptr);

    EXPECT_EQ(Stored("WindowState"), QStringLiteral("0"));
    // The expected value is rounded to a 32-bit float as well, so that it equals the stored number
    // exactly.
    EXPECT_EQ(vb::ToDouble(Stored("Left")), vb::CSng(twips::FromPixelsX(outer.x())));
    EXPECT_EQ(vb::ToDouble(Stored("Top")), vb::CSng(twips::FromPixelsY(outer.y())));
    EXPECT_EQ(vb::ToDouble(Stored("Width")), vb::CSng(twips::FromPixelsX(outer.width())));
    EXPECT_EQ(vb::ToDouble(Stored("Height")), vb::CSng(twips::FromPixelsY(outer.height())));

    db.connect(); // a new run opens its own connection
    load()->close();
    MDIMain* second = OpenMain();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->WindowState(), 0);
    // Outer placement in, outer placement out: the window neither moves nor grows by its frame.
    EXPECT_EQ(second->frameGeometry(), outer);
    EXPECT_TRUE(test::Boxes().shown.empty());
}

} // namespace
