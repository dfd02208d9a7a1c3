// The help wrapper's text popups, help-file chooser, window services and
// version look-ups.
#include "HelpFixture.h"

#include "platform/MessageBox.h"
#include "platform/WindowApi.h"

#include <QMenu>
#include <QWhatsThis>
#include <QWidget>

using helptest::HelpTest;

namespace {

// The two registry keys under which the modules of the help control and the browser control are
// looked up. The default value of each key holds the path of the module.
const QString kHHCtrl = QStringLiteral("CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32");
const QString kShdocvw = QStringLiteral("CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32");

using PopupTest = helptest::HelpFileTest;

TEST_F(PopupTest, TheFontTextFollowsTheStyles)
{
    // The passed text is font, size, character set and styles, with Arial and 10 standing in for
    // empty settings. "Bold " and "Italic " bring their own trailing blank and "Underline" does
    // not, so the blanks at the end of the expected texts matter.
    struct Case {
        QString font, size;
        bool bold, italic, underline;
        QString passed;
    };
    const Case cases[] = {
        {"", "", false, false, false, "Arial, 10, ascii, "},
        {"", "", true, false, true, "Arial, 10, ascii, Bold Underline"},
        {"Tahoma", "8", true, true, true, "Tahoma, 8, ascii, Bold Italic Underline"},
        {"Verdana", "", false, true, false, "Verdana, 10, ascii, Italic "},
    };
    for (const Case& c : cases) {
        calls.clear();
        HTMLHelp h;
        // Type 4 takes the text set on the wrapper, so this works without a help file being set.
        h.SetHHPopupType(4);
        h.SetHHPopupText(QStringLiteral("Block chance"));
        h.SetHHPopupTextFont(c.font);
        h.SetHHPopupTextSize(c.size);
        h.SetHHPopupTextBold(c.bold);
        h.SetHHPopupTextItalic(c.italic);
        h.SetHHPopupTextUnderline(c.underline);
        h.HHDisplayPopup(5);
        // Stops the test before calls[0] is read, should no popup have been shown.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].popup->font, c.passed);
    }
}

TEST_F(PopupTest, TheSourceDecidesTextFileAndNumber)
{
    SetStringTable({{7, QStringLiteral("From the string table")}});
    // The type selects the source. A text file is passed as the help file's path, "::/" and the
    // file name, together with the ID and no text; the string table and the direct text pass a
    // text, no file and an ID of 0. The last three fields count only in rows that are shown.
    struct Case {
        const char* what;
        std::int32_t type;
        QString text, popupFile;
        bool shown;
        std::optional<QString> file;
        std::optional<QString> passedText;
        std::uint32_t idString;
    };
    const Case cases[] = {
        {"none", 0, "x", "popups.txt", false, {}, {}, 0},
        {"a text file of the help file", 1, "", "popups.txt", true, chm + "::/popups.txt", std::nullopt, 7},
        {"the string table", 2, "", "", true, std::nullopt, QStringLiteral("From the string table"), 0},
        {"type 3 shows nothing", 3, "x", "popups.txt", false, {}, {}, 0},
        {"a text", 4, "Your block chance", "", true, std::nullopt, QStringLiteral("Your block chance"), 0},
        {"an empty text shows nothing", 4, "", "", false, {}, {}, 0},
        {"an unknown type shows nothing", 9, "x", "popups.txt", false, {}, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        HTMLHelp h;
        h.SetCHMFile(chm);
        h.SetHHPopupType(c.type);
        // The ID has two uses: for type 1 it is handed to the viewer as the number within the text
        // file, for type 2 it selects the entry of the string table set above.
        h.SetHHPopupID(7);
        h.SetHHPopupText(c.text);
        h.SetHHPopupFile(c.popupFile);
        h.SetHHShowOnTop(false); // the owner is passed all the same
        h.HHDisplayPopup(42);
        ASSERT_EQ(calls.size(), c.shown ? 1u : 0u);
        // Nothing was recorded for such a row, so reading calls[0] would go past the end.
        if (!c.shown)
            continue;
        const auto& call = calls[0];
        EXPECT_EQ(call.command, HH_DISPLAY_TEXT_POPUP);
        EXPECT_EQ(call.owner, 42);
        EXPECT_EQ(call.file, c.file);
        EXPECT_EQ(call.popup->text, c.passedText);
        EXPECT_EQ(call.popup->idString, c.idString);
        // The 32-bit layout again: seven fields of four bytes, a point of eight and a rectangle of
        // sixteen make 52.
        EXPECT_EQ(call.popup->cbStruct, 52);
        EXPECT_EQ(call.popup->hinst, 0);
        EXPECT_EQ(call.popup->margins.left, -1);
        EXPECT_EQ(call.popup->margins.top, -1);
        EXPECT_EQ(call.popup->margins.right, -1);
        EXPECT_EQ(call.popup->margins.bottom, -1);
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
    // Empties the table again, so that ID 7 finds no text in later tests.
    SetStringTable({});
}

TEST_F(PopupTest, ATextFilePopupNeedsAnExistingHelpFileAndATextFile)
{
    // The two conditions fail differently: an unsuitable popup file is reported in a box, a
    // missing help file stops the popup silently.
    help.SetHHPopupType(1);
    help.SetHHPopupFile(QStringLiteral("popups.doc"));
    help.HHDisplayPopup(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral(
                             "The file specified as the text popup source, 'popups.doc', is not a valid popup file.")});

    // Without this the box of the first half would still be there for the check at the end.
    test::Boxes().clear();
    help.SetHHPopupFile(QStringLiteral("popups.txt"));
    help.SetCHMFile(AppFolder() + QStringLiteral("/missing.chm"));
    help.HHDisplayPopup(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(PopupTest, ColoursComeFromTheChosenPairAndEveryStyleResetsAfterAPopup)
{
    // Both colour pairs are filled with different values, so the recorded colours tell which pair
    // was used.
    help.SetHHPopupType(4);
    help.SetHHPopupText(QStringLiteral("Tip"));
    help.SetHHPopupTextColor(0x0000FF);
    help.SetHHPopupBackColor(0xC0FFFF);
    help.SetHHPopupCustomTextColor(0x00FF00);
    help.SetHHPopupCustomBackColor(0x202020);
    help.SetHHPopupTextFont(QStringLiteral("Tahoma"));
    help.SetHHPopupTextBold(true);

    // An empty text stops before anything is reset.
    help.SetHHPopupText(QString());
    help.HHDisplayPopup(1);
    EXPECT_TRUE(calls.empty());
    help.SetHHPopupText(QStringLiteral("Tip"));

    help.HHDisplayPopup(1);
    // The first popup reset the custom pair along with the other styles, although it did not use
    // it. It is therefore set again before the popup that needs it.
    help.SetHHPopupCustomTextColor(0x00FF00);
    help.SetHHPopupCustomBackColor(0x202020);
    help.SetHHPopupCustomColors(true);
    help.HHDisplayPopup(1);
    help.SetHHPopupCustomColors(false);
    help.HHDisplayPopup(1);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].popup->foreground, 0x0000FF);
    EXPECT_EQ(calls[0].popup->background, 0xC0FFFF);
    // Size was never set and takes its default of 10; by the second popup font and bold are back
    // at their defaults as well.
    EXPECT_EQ(calls[0].popup->font, QStringLiteral("Tahoma, 10, ascii, Bold "));
    EXPECT_EQ(calls[1].popup->foreground, 0x00FF00);
    EXPECT_EQ(calls[1].popup->background, 0x202020);
    EXPECT_EQ(calls[1].popup->font, QStringLiteral("Arial, 10, ascii, "));
    // The ordinary pair was reset by the first popup.
    EXPECT_EQ(calls[2].popup->foreground, 0);
    EXPECT_EQ(calls[2].popup->background, 0);
    EXPECT_TRUE(help.HHPopupCustomColors() == false);
}

TEST_F(PopupTest, ThePopupAppearsAtTheMousePointer)
{
    // Read just before the popup is shown; the comparison holds as long as the pointer does not
    // move in between.
    const QPoint pointer = GetCursorPos();
    help.SetHHPopupType(4);
    help.SetHHPopupText(QStringLiteral("Tip"));
    help.HHDisplayPopup(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].popup->pt.x, pointer.x());
    EXPECT_EQ(calls[0].popup->pt.y, pointer.y());
}

TEST_F(HelpTest, SetHelpFileChoosesByNumber)
{
    HTMLHelp help;
    // Number 1 gives a full path in the program's folder, number 2 a bare file name, and other
    // numbers give an empty text.
    EXPECT_EQ(help.HHSetHelpFile(1), AppFolder() + QStringLiteral("/Library.chm"));
    EXPECT_EQ(help.HHSetHelpFile(2), QStringLiteral("Library.txt"));
    for (std::int16_t other : {0, 3, -1})
        EXPECT_EQ(help.HHSetHelpFile(other), QString()) << other;
}

TEST_F(HelpTest, WhatsThisHelpPutsTheProgramIntoWhatsThisMode)
{
    QWidget window;
    HTMLHelp help;
    help.HHInvokeWhatsThisHelp(WindowHandle(&window));
    EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
    // The mode applies to the whole application, so leaving it on would affect the mouse handling
    // of later tests.
    QWhatsThis::leaveWhatsThisMode();
}

TEST_F(HelpTest, DeleteJumpUrlRemovesOnlyThatItemOfTheSystemMenu)
{
    QWidget window;
    QMenu menu;
    // The target stands between two neighbours, which shows that they survive and keep their
    // order.
    menu.addAction(QStringLiteral("Back"))->setData(0xE001u);
    menu.addAction(QStringLiteral("Jump to URL..."))->setData(0xEFFFu);
    menu.addAction(QStringLiteral("Print"))->setData(0xE002u);
    // The wrapper gets just the window's handle, so the menu has to be attached to the window
    // before the call.
    SetSystemMenu(&window, &menu);
    HTMLHelp help;
    help.HHDeleteJumpURLSysMenu(WindowHandle(&window));
    QStringList left;
    for (QAction* action : menu.actions())
        left.append(action->text());
    EXPECT_EQ(left, (QStringList{QStringLiteral("Back"), QStringLiteral("Print")}));
    // A window without a system menu, or no window at all, changes nothing.
    QWidget plain;
    EXPECT_NO_THROW(help.HHDeleteJumpURLSysMenu(WindowHandle(&plain)));
    EXPECT_NO_THROW(help.HHDeleteJumpURLSysMenu(0));
}

// Fixture for the version look-ups. Install sets up both things a look-up needs: a module file on
// disk and the registry value that points to it.
class VersionTest : public HelpTest {
protected:
    // Registers a control's module: a library file carrying its version in its name.
    void Install(const QString& key, const QString& version, const QString& folder = QStringLiteral("system"))
    {
        // With version 4.74.8702.0 the path ends in "system/control.so.4.74.8702.0". A test that
        // installs several versions passes its own folder for each.
        const QString path = MakeFile(folder + QStringLiteral("/control.so.") + version);
        // The empty value name addresses the default value of the key.
        SetValue(Registry::HKEY_CLASSES_ROOT, key, QString(), Registry::REG_SZ, Registry::TextData(path));
    }
};

TEST_F(VersionTest, VersionTextsAndReleaseNames)
{
    // Both controls get the same version, so one row covers one text and two name tables:
    // 5.0.2919.6307 is "5.01" for the browser and "unknown" for the help control.
    struct Case {
        const char* version;
        QString text, hhName, ieName;
    };
    // The minor number and the revision are padded to two digits, and a missing revision counts as
    // 0: 4.72.7290 becomes "4.72.7290.00". With a build of 0 the text has three parts, as in
    // "5.00.0518".
    const Case cases[] = {
        {"4.74.8702.0", "4.74.8702.00", "1.3", "unknown"},
        {"4.72.7290", "4.72.7290.00", "1.0", "unknown"},
        {"5.0.2919.6307", "5.00.2919.6307", "unknown", "5.01"},
        {"5.0.0.518", "5.00.0518", "unknown", "unknown"},
        {"4.70.1155.0", "4.70.1155.00", "unknown", "unknown"}, // the table's text has four revision digits
        {"5.0.2919.800", "5.00.2919.800", "unknown", "5.x (Windows 2000 RC1, build 5.00.2072)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Install(kHHCtrl, QString::fromLatin1(c.version), QStringLiteral("hh") + QString::fromLatin1(c.version));
        Install(kShdocvw, QString::fromLatin1(c.version), QStringLiteral("ie") + QString::fromLatin1(c.version));
        HTMLHelp help;
        EXPECT_EQ(help.HHVersion(), c.text);
        EXPECT_EQ(help.IEVersion(), c.text);
        EXPECT_EQ(help.HHFriendlyName(), c.hhName);
        EXPECT_EQ(help.IEFriendlyName(), c.ieName);
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

TEST_F(VersionTest, MinimumConfiguration)
{
    // The minimum is given as one code for each control, and both must be met. A code the table
    // does not know makes the check fail and leaves that control's release name at "unknown", even
    // though 4.74.8702.0 is otherwise "1.3"; the other control keeps its name.
    struct Case {
        const char* what;
        const char* hh;
        const char* ie;
        std::int32_t minHH, minIE;
        bool holds;
        QString hhName, ieName; // release names after the test
    };
    const Case cases[] = {
        {"both at their minimum", "4.74.8702.0", "5.0.2919.3800", 26, 273, true, "1.3",
         "5.x (Windows 2000 RC2, build 5.00.2128)"},
        {"the control below it", "4.74.8637.0", "5.0.2919.3800", 26, 273, false,
         "1.3 IE 5.5 Platform Preview Beta", "5.x (Windows 2000 RC2, build 5.00.2128)"},
        {"a control code not in the table", "4.74.8702.0", "5.0.2919.3800", 15, 256, false, "unknown",
         "5.x (Windows 2000 RC2, build 5.00.2128)"},
        {"a browser code not in the table", "4.74.8702.0", "5.0.2919.3800", 26, 280, false, "1.3", "unknown"},
        {"an older browser passes a lower code", "4.73.8252.0", "4.72.3612.1707", 20, 264, true, "1.2",
         "4.0 SP2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The row's description goes into the folder name, so rows that install the same version
        // do not share a file.
        Install(kHHCtrl, QString::fromLatin1(c.hh), QStringLiteral("hh") + QString::fromLatin1(c.what));
        Install(kShdocvw, QString::fromLatin1(c.ie), QStringLiteral("ie") + QString::fromLatin1(c.what));
        HTMLHelp help;
        // The check runs before the names are read, because it can change them.
        EXPECT_EQ(help.HHVerifyMinConfig(c.minHH, c.minIE), c.holds);
        EXPECT_EQ(help.HHFriendlyName(), c.hhName);
        EXPECT_EQ(help.IEFriendlyName(), c.ieName);
    }
}

TEST_F(VersionTest, AControlThatIsNotRegisteredOrNotThere)
{
    const QString hhUnregistered = QStringLiteral("Hhctrl.ocx is not registered.  Please install HTML Help.");
    const QString hhMissing = QStringLiteral("Hhctrl.ocx is not in its registered location.  Please reinstall HTML Help.");
    // A failed look-up has two outcomes with separate messages: nothing registered, or a
    // registered path at which there is no file.
    struct Case {
        const char* what;
        QString data;
        QString prompt; // empty: found
    };
    const QString shortFolder = Folder(QStringLiteral("PROGRA~1"));
    // Only this folder holding ~ gets a module; the row with MISSIN~1 names one that was never
    // created. The same path in quotation marks must be found as well.
    MakeFile(QStringLiteral("PROGRA~1/control.so.4.74.8702.0"));
    const Case cases[] = {
        {"an empty registration", "", hhUnregistered},
        {"a module that is not there", root.path() + "/gone/control.so.4.74.8702.0", hhMissing},
        {"a folder holding ~ that is not there", root.path() + "/MISSIN~1/control.so.4.74.8702.0", hhMissing},
        {"a folder holding ~ that is there", shortFolder + "/control.so.4.74.8702.0", ""},
        {"a quoted path holding ~", "\"" + shortFolder + "/control.so.4.74.8702.0\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::Boxes().clear();
        // Written directly and not through Install, which would create the file that some rows
        // need to be missing.
        SetValue(Registry::HKEY_CLASSES_ROOT, kHHCtrl, QString(), Registry::REG_SZ, Registry::TextData(c.data));
        // A new wrapper for each row matters here: an existing one would return its previous
        // version after a failed look-up, not an empty text.
        HTMLHelp help;
        const QString version = help.HHVersion();
        if (c.prompt.isEmpty()) {
            EXPECT_EQ(version, QStringLiteral("4.74.8702.00"));
            EXPECT_TRUE(test::Boxes().shown.empty());
        } else {
            EXPECT_EQ(version, QString());
            ASSERT_EQ(test::Boxes().shown.size(), 1u);
            EXPECT_EQ(test::Boxes().shown[0].prompt, c.prompt);
            EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::Critical);
            EXPECT_EQ(test::Boxes().shown[0].title, QStringLiteral("HTML Help Class"));
        }
    }
}

TEST_F(VersionTest, TheBrowserControlHasItsOwnMessages)
{
    // First an empty registration, then a path without a file. The boxes are not cleared in
    // between, so both prompts are compared in the order of the two look-ups.
    SetValue(Registry::HKEY_CLASSES_ROOT, kShdocvw, QString(), Registry::REG_SZ, Registry::TextData(QString()));
    HTMLHelp help;
    help.IEVersion();
    SetValue(Registry::HKEY_CLASSES_ROOT, kShdocvw, QString(), Registry::REG_SZ,
             Registry::TextData(QStringLiteral("/gone/shdocvw.so.5.0.2919.6307")));
    help.IEVersion();
    EXPECT_EQ(Prompts(),
              (QStringList{QStringLiteral("Shdocvw.dll is not registered.  Please install Internet Explorer."),
                           QStringLiteral("Internet Explorer is not in its registered location.  Please reinstall "
                                          "Internet Explorer.")}));
}

TEST_F(VersionTest, AVersionKeepsItsLastValueWhenTheLookUpFails)
{
    Install(kHHCtrl, QStringLiteral("4.74.8702.0"));
    HTMLHelp help;
    ASSERT_EQ(help.HHVersion(), QStringLiteral("4.74.8702.00"));
    // Blanks the registration after one successful reading. The second look-up fails and shows its
    // box, but the wrapper still returns the version it read before.
    SetValue(Registry::HKEY_CLASSES_ROOT, kHHCtrl, QString(), Registry::REG_SZ, Registry::TextData(QString()));
    EXPECT_EQ(help.HHVersion(), QStringLiteral("4.74.8702.00"));
    EXPECT_EQ(test::Boxes().shown.size(), 1u);
}

} // namespace
