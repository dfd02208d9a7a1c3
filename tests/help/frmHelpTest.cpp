// The built-in help window: which text a window name gets, and how the window
// opens, places itself and takes a new text.
#include "common/TestSupport.h"
#include "core/Form.h"
#include "help/frmHelp.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

namespace {

// HelpText returns this for a name it does not know, so comparing with it tells a real entry from
// a miss.
const QString kFallback = QStringLiteral("All your help are belong to us.");
const QString kLineBreak = QStringLiteral("\r\n");

TEST(frmHelpText, EveryWindowOfTheProgramHasItsOwnText)
{
    // A window added to the program needs its name here as well; the loop checks only what is
    // listed.
    const char* const names[] = {
        "frmAbout",          "frmAttributeDamage", "frmBlocking",   "frmCastingSpeed", "frmCharacters",
        "frmCredits",        "frmCriticalHeal",    "frmExperience", "frmHelp",         "frmHuntingGround",
        "frmKickDamage",     "frmMagicFind",       "frmMonsterDetail", "frmPoisonDamage", "frmRegeneration",
        "frmToHit",          "frmWeaponSpeed",     "frmZoneDetail", "MDIMain",
    };
    QStringList texts;
    for (const char* name : names) {
        const QString text = frmHelp::HelpText(QString::fromLatin1(name));
        EXPECT_NE(text, kFallback) << name;
        // The break stands between lines only; a text ending in one would show an empty line at
        // the bottom of the label.
        EXPECT_FALSE(text.endsWith(kLineBreak)) << name;
        // Each CR LF pair holds one LF, so the two counts agree unless some LF stands without its
        // CR.
        EXPECT_FALSE(text.contains(QLatin1Char('\n')) && text.count(QLatin1Char('\n')) != text.count(kLineBreak))
            << name << ": every line break is CR LF";
        // Looked up before the append, since otherwise each text would find itself. Comparing with
        // all earlier texts covers every pair.
        EXPECT_FALSE(texts.contains(text)) << name << " shares another window's text";
        texts.append(text);
    }
}

TEST(frmHelpText, OtherNamesGetTheFallback)
{
    // The match is exact: another letter case, a trailing space and the empty name all miss.
    for (const char* name : {"frmexperience", "FRMHELP", "", "frmSplash", "frmExperience "})
        EXPECT_EQ(frmHelp::HelpText(QString::fromLatin1(name)), kFallback) << '"' << name << '"';
}

TEST(frmHelpText, TextsAreLinesJoinedByLineBreaks)
{
    EXPECT_EQ(frmHelp::HelpText(QStringLiteral("frmHelp")), QStringLiteral("You need help for help!?"));

    // Splitting keeps empty parts, so the blank line under the first line counts: index 1 is empty
    // and step 6 lands at index 7 of 8.
    const QStringList attribute = frmHelp::HelpText(QStringLiteral("frmAttributeDamage")).split(kLineBreak);
    ASSERT_EQ(attribute.size(), 8);
    EXPECT_EQ(attribute[1], QString());
    EXPECT_EQ(attribute.last(), QStringLiteral("6. Click 'Compute' to view the new damage"));

    const QStringList characters = frmHelp::HelpText(QStringLiteral("frmCharacters")).split(kLineBreak);
    ASSERT_EQ(characters.size(), 10);
    EXPECT_EQ(characters[1], QString());
    EXPECT_EQ(characters[2], QStringLiteral("Some fields that may not be self-explanatory:"));
    for (int i = 3; i < 10; ++i)
        EXPECT_TRUE(characters[i].startsWith(QStringLiteral("\u00B7 "))) << characters[i].toStdString();
    EXPECT_TRUE(characters[3].startsWith(QStringLiteral("\u00B7 50% Drain = ")));
}

class frmHelpWindow : public ::testing::Test {
protected:
    // No event loop runs between tests, so deletions put off with deleteLater are carried out
    // here. TearDown comes before the fixture's members are destroyed, so the host still exists
    // while the windows go.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Null when no such form is open or when it is of another class, so the tests use it both to
    // fetch the window and to prove it gone.
    static frmHelp* OpenHelp() { return qobject_cast<frmHelp*>(FindForm(QStringLiteral("frmHelp"))); }
    // Reads the label itself, so it shows what the user sees and not what HelpText would return.
    // The window must not be null.
    static QString Shown(frmHelp* help) { return help->findChild<QLabel*>(QStringLiteral("lblHelp"))->text(); }

    // Built anew for each test, as googletest creates a fresh fixture object every time; no window
    // carries over.
    test::TestHost host;
};

TEST_F(frmHelpWindow, DoHelpOpensTheWindowAtTheRightOfTheWorkspace)
{
    frmHelp::DoHelp(QStringLiteral("frmBlocking"));
    frmHelp* help = OpenHelp();
    ASSERT_TRUE(help);
    ASSERT_TRUE(help->frame());
    EXPECT_TRUE(help->frame()->isVisible());
    EXPECT_EQ(help->frame()->windowTitle(), QStringLiteral("Help"));
    EXPECT_EQ(help->HelpContextID(), 1800);
    EXPECT_EQ(help->property("Tag").toString(), QStringLiteral("1800"));
    EXPECT_EQ(Shown(help), frmHelp::HelpText(QStringLiteral("frmBlocking")));
    // The width is exact, while the height below is only a lower bound. At 15 twips a pixel, 5415
    // twips make 361 pixels.
    EXPECT_EQ(help->width(), twips::ToPixelsX(5415));
    EXPECT_GE(help->height(), twips::ToPixelsY(4845));

    // Measured on the frame, which is what gets placed in the workspace, and not on the form
    // inside it. The right edge should end 250 twips short of the main window's width.
    const double ownWidth = twips::FromPixelsX(help->frame()->width());
    const int left = twips::ToPixelsX(Form::MainWindowWidthTwips() - (ownWidth + 250));
    // Going from pixels to twips and back can round, hence one pixel of tolerance.
    EXPECT_NEAR(help->frame()->x(), left, 1);
    EXPECT_NEAR(help->frame()->y(), twips::ToPixelsY(150), 1);
    EXPECT_GT(help->frame()->x(), twips::ToPixelsX(150)); // not left where every window starts
}

TEST_F(frmHelpWindow, NoTextIsCutOff)
{
    frmHelp::DoHelp(QStringLiteral("frmAbout"));
    frmHelp* help = OpenHelp();
    ASSERT_TRUE(help);
    // Taken once with the first text; every later text has to fit without the frame changing size.
    const QSize size = help->frame()->size();
    auto* label = help->findChild<QLabel*>(QStringLiteral("lblHelp"));
    for (const char* name : {"frmExperience", "frmCharacters", "frmRegeneration", "frmHuntingGround", "MDIMain"}) {
        frmHelp::DoHelp(QString::fromLatin1(name));
        // heightForWidth gives the height the text needs when wrapped at the label's present
        // width, so a text that needs more than the label has would be cut.
        EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
        EXPECT_LE(label->geometry().bottom(), help->height()) << name;
        EXPECT_EQ(help->frame()->size(), size) << name;
    }
}

TEST_F(frmHelpWindow, ASecondCallReplacesTheTextAndLeavesTheWindowWhereItIs)
{
    frmHelp::DoHelp(QStringLiteral("frmBlocking"));
    frmHelp* help = OpenHelp();
    ASSERT_TRUE(help);
    // A position the window would not choose itself, so that a second placement by DoHelp would
    // show.
    help->frame()->move(40, 60); // the user moved it

    // Passed as a variable to check that the call leaves the caller's string unchanged.
    QString name = QStringLiteral("frmHelp");
    frmHelp::DoHelp(name);
    EXPECT_EQ(name, QStringLiteral("frmHelp"));
    // The same pointer and a single subwindow together show that the open window was reused, not
    // replaced or joined by another.
    EXPECT_EQ(OpenHelp(), help);
    EXPECT_EQ(host.area()->subWindowList().size(), 1);
    EXPECT_EQ(Shown(help), QStringLiteral("You need help for help!?"));
    EXPECT_EQ(help->frame()->pos(), QPoint(40, 60));

    frmHelp::DoHelp(QStringLiteral("nothing of ours"));
    EXPECT_EQ(Shown(help), kFallback);
}

TEST_F(frmHelpWindow, AClosedWindowOpensAnewInItsPlace)
{
    frmHelp::DoHelp(QStringLiteral("MDIMain"));
    frmHelp* help = OpenHelp();
    ASSERT_TRUE(help);
    // Noted before the move, because the new window must return to this place and not to where the
    // old one was dragged.
    const QPoint placed = help->frame()->pos();
    help->frame()->move(10, 10);
    help->Unload();
    // Without this the old window could still await its deletion, and the next DoHelp might find
    // it instead of opening a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(OpenHelp());

    frmHelp::DoHelp(QStringLiteral("frmToHit"));
    ASSERT_TRUE(OpenHelp());
    EXPECT_EQ(OpenHelp()->frame()->pos(), placed);
    EXPECT_EQ(Shown(OpenHelp()), frmHelp::HelpText(QStringLiteral("frmToHit")));
}

} // namespace
