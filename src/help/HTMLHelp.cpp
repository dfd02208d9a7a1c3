/*
 * Drives an HTML Help viewer: it opens topics, search, index and contents, shows popups, keeps the
 * registry's list of help files and reads the versions of the help and browser controls. The
 * display operations first pass the file through DisplayableFile, which may replace a bare name in
 * m_CHMFile by a full path, and then go through ViewerCall, which stores the window handle. The
 * registry look-ups leave their answer in the m_HHReg members, which EnsureFileExists, HHRegister
 * and HHUnRegister read straight afterwards. Steps wrapped in PassOver lose their errors silently,
 * so the value set before such a step is the answer when it fails.
 */
#include "help/HTMLHelp.h"

#include "core/modVorkul2XP.h"
#include "platform/FileSearch.h"
#include "platform/HtmlHelpApi.h"
#include "platform/MessageBox.h"
#include "platform/Registry.h"
#include "platform/WindowApi.h"

#include <QByteArray>
#include <QPoint>

namespace {

const QChar kSeparator = QLatin1Char('/');
const QString kCaption = QStringLiteral("HTML Help Class");
// This list and the type library are looked up under HKEY_LOCAL_MACHINE, the two server keys below
// under HKEY_CLASSES_ROOT.
const QString kHelpFileList = QStringLiteral("Software\\Microsoft\\Windows\\HTML Help");
const QString kTypeLibrary = QStringLiteral("SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}");
const QString kHHCtrlServer = QStringLiteral("CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32");
const QString kShdocvwServer = QStringLiteral("CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32");
constexpr int kValueNameRoom = 2048;
constexpr int kExpandRoom = 2048;
constexpr std::uint32_t kJumpToUrlItem = 61439; // 0xEFFF

// A step that fails with an error is passed over; the operation goes on with the next.
template <typename Step>
void PassOver(Step&& step)
{
    try {
        step();
    } catch (...) {
    }
}

// Without a separator lastIndexOf gives -1, so the cut starts at 0 and the whole text comes back.
QString AfterLastSeparator(const QString& path) { return path.mid(path.lastIndexOf(kSeparator) + 1); }

// A number with at least the given count of digits, the sign before them.
QString Digits(int value, int count)
{
    // The value is widened before its sign is turned, since the lowest int has no positive
    // counterpart. Digits(5, 2) gives "05", Digits(-5, 2) gives "-05" and Digits(123, 2) stays
    // "123".
    const QString digits = QString::number(value < 0 ? -static_cast<qint64>(value) : value).rightJustified(count, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// A text as the viewer takes it: null for an absent one.
const char* Pointer(const QByteArray& bytes, bool present) { return present ? bytes.constData() : nullptr; }

struct VersionName {
    const char* version;
    const char* name;
};

// Release names of the help control's file versions.
const VersionName kHHReleases[] = {
    {"4.72.7290.00", "1.0"},  {"4.72.7323.00", "1.1"},  {"4.72.7325.00", "1.1a"},
    {"4.72.8164.00", "1.1b"}, {"4.73.8252.00", "1.2"},  {"4.73.8412.00", "1.21"},
    {"4.73.8474.00", "1.21a"}, {"4.73.8561.00", "1.22"}, {"4.74.8566.00", "1.3 Windows 2000 Beta"},
    {"4.74.8637.00", "1.3 IE 5.5 Platform Preview Beta"}, {"4.74.8702.00", "1.3"},
};

// Release names of the browser control's file versions.
const VersionName kIEReleases[] = {
    {"4.70.1155.0000", "3.0"},
    {"4.70.1158.0000", "3.0 OSR2"},
    {"4.70.1215.0000", "3.02"},
    {"4.70.1300.0000", "3.02"},
    {"4.71.1008.3000", "4.0 PP2"},
    {"4.71.1712.5000", "4.0"},
    {"4.72.2106.7000", "4.01"},
    {"4.72.3110.0300", "4.0 SP1"},
    {"4.72.3612.1707", "4.0 SP2"},
    {"5.00.0518.5000", "5.0 beta 1"},
    {"5.00.0910.1308", "5.0 beta 2"},
    {"5.00.2014.2130", "5.0"},
    {"5.00.2314.1000", "5.0a (Office 2000)"},
    {"5.00.2614.3500", "5.0b (Windows 98 SE)"},
    {"5.00.2717.2000", "5.0c (Icon Security Issue Update)"},
    {"5.00.2721.1400", "5.0d (ImportExport Favorites Issue Update)"},
    {"5.00.2919.800", "5.x (Windows 2000 RC1, build 5.00.2072)"},
    {"5.00.2919.3800", "5.x (Windows 2000 RC2, build 5.00.2128)"},
    {"5.00.2919.6307", "5.01"},
    {"5.50.3825.1300", "5.5 Platform Preview"},
};

struct MinimumVersion {
    std::int32_t code;
    const char* version;
};

// Minimum versions of the help control by code.
const MinimumVersion kHHMinimums[] = {
    {16, "4.72.7290"}, {17, "4.72.7323"}, {18, "4.72.7325"}, {19, "4.72.8164.0"},
    {20, "4.73.8252"}, {21, "4.73.8412"}, {22, "4.73.8474"}, {23, "4.73.8561"},
    {24, "4.74.8566"}, {25, "4.74.8637"}, {26, "4.74.8702"},
};

// Minimum versions of the browser control by code. The two newest release
// texts, 5.01 and 5.5 Platform Preview, are offered under the next two codes.
const MinimumVersion kIEMinimums[] = {
    {256, "4.70.1155"},      {257, "4.70.1158"},      {258, "4.70.1215"},      {259, "4.70.1300"},
    {260, "4.71.1008.3"},    {261, "4.71.1712.5"},    {262, "4.72.2106.7"},    {263, "4.72.3110.03"},
    {264, "4.72.3612.1707"}, {265, "5.00.0518.5"},    {266, "5.00.0910.1308"}, {267, "5.00.2014.213"},
    {268, "5.00.2314.1000"}, {269, "5.00.2614.3500"}, {270, "5.0.2717.2000"},  {271, "5.00.2721.1400"},
    {272, "5.00.2919.800"},  {273, "5.00.2919.3800"}, {274, "5.00.2919.6307"}, {275, "5.50.3825.1300"},
};

// The whole version text has to match, so table entries must be spelled the way GetFileVersion
// writes them, padding zeros included.
template <std::size_t N>
QString ReleaseName(const VersionName (&table)[N], const QString& version)
{
    for (const VersionName& entry : table)
        if (version.compare(QLatin1String(entry.version), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(entry.name);
    return QStringLiteral("unknown");
}

// Returns null for a code that is not in the table; HHVerifyMinConfig treats that as a minimum
// that is not met.
template <std::size_t N>
const char* Minimum(const MinimumVersion (&table)[N], std::int32_t code)
{
    for (const MinimumVersion& entry : table)
        if (entry.code == code)
            return entry.version;
    return nullptr;
}

} // namespace

// ---- window services ----

void HTMLHelp::HHDeleteJumpURLSysMenu(std::int32_t HH_hWnd)
{
    // The item is named by its command number, not by its position, so other entries in the menu
    // do not matter.
    DeleteMenu(GetSystemMenu(HH_hWnd, false), kJumpToUrlItem, MF_BYCOMMAND);
}

void HTMLHelp::HHInvokeWhatsThisHelp(std::int32_t CallingForm)
{
    DefWindowProc(CallingForm, WM_SYSCOMMAND, SC_CONTEXTHELP, 0);
}

// ---- display operations ----

bool HTMLHelp::DisplayableFile()
{
    // Both answers start as true: a check that throws is passed over and does not block the
    // display, while one that returns false does. EnsureFileExists may rewrite m_CHMFile, so
    // callers build the viewer's file text after this call.
    bool valid = true;
    PassOver([&] { valid = IsValidCHMFile(m_CHMFile); });
    if (!valid)
        return false;
    bool exists = true;
    PassOver([&] { exists = EnsureFileExists(m_CHMFile); });
    return exists;
}

// Adds the window name in the viewer's own notation: "help.chm" with window "main" gives
// "help.chm>main". A name made of blanks counts as none.
QString HTMLHelp::WindowedFile() const
{
    if (modVorkul2XP::NullToString(m_HHWindow).isEmpty())
        return m_CHMFile;
    return m_CHMFile + QLatin1Char('>') + m_HHWindow;
}

// An owned window stays above its owner, so passing the form keeps the help in front of it; 0
// leaves the two windows independent.
std::int32_t HTMLHelp::Owner(std::int32_t CallingForm) const { return m_HHShowOnTop ? CallingForm : 0; }

// The handle is replaced only when the call returns, so a call that throws leaves the earlier
// handle in place. Whatever data points to belongs to the caller and must live until this method
// is back.
void HTMLHelp::ViewerCall(std::int32_t owner, const QString& file, std::uint32_t command, std::uintptr_t data)
{
    PassOver([&] {
        const QByteArray fileText = file.toLocal8Bit();
        m_HHWndHandle = HtmlHelpA(owner, fileText.constData(), command, data);
    });
}

void HTMLHelp::HHDisplayTopicURL(std::int32_t CallingForm)
{
    if (!DisplayableFile())
        return;
    QString file;
    PassOver([&] { file = WindowedFile(); });
    const std::int32_t owner = Owner(CallingForm);
    // The topic travels as an address inside an integer, so the byte array has to be a local that
    // outlives the call.
    const QByteArray topic = m_HHTopicURL.toLocal8Bit();
    ViewerCall(owner, file, HH_DISPLAY_TOPIC, reinterpret_cast<std::uintptr_t>(topic.constData()));
}

void HTMLHelp::HHDisplayTopicID(std::int32_t CallingForm)
{
    if (!DisplayableFile())
        return;
    QString file;
    PassOver([&] { file = WindowedFile(); });
    const std::int32_t owner = Owner(CallingForm);
    // The cast to 32 bits comes first so that a negative number is not sign-extended where
    // uintptr_t has 64 bits: -1 is passed as 4294967295.
    ViewerCall(owner, file, HH_HELP_CONTEXT, static_cast<std::uint32_t>(m_HHTopicID));
}

void HTMLHelp::HHDisplaySearch(std::int32_t CallingForm)
{
    if (!DisplayableFile())
        return;
    QString file;
    PassOver([&] { file = WindowedFile(); });
    const std::int32_t owner = Owner(CallingForm);
    HH_FTS_QUERY query;
    // HTML Help structures state their own size in their first field, and it must be set before
    // the call.
    query.cbStruct = kHhFtsQuerySize;
    query.fUniCodeStrings = 0;
    query.pszSearchQuery = "";
    query.iProximity = 0;
    query.fStemmedSearch = 0;
    query.fTitleOnly = 0;
    query.fExecute = 1;
    query.pszWindow = "";
    // The query lives on this stack frame, and its address is good for the length of the call.
    ViewerCall(owner, file, HH_DISPLAY_SEARCH, reinterpret_cast<std::uintptr_t>(&query));
}

void HTMLHelp::HHDisplayIndex(std::int32_t CallingForm)
{
    if (!DisplayableFile())
        return;
    QString file;
    PassOver([&] { file = WindowedFile(); });
    // The index is opened without a keyword, so there is no data to pass.
    ViewerCall(Owner(CallingForm), file, HH_DISPLAY_INDEX, 0);
}

void HTMLHelp::HHDisplayContents(std::int32_t CallingForm)
{
    if (!DisplayableFile())
        return;
    QString file;
    PassOver([&] { file = WindowedFile(); });
    ViewerCall(Owner(CallingForm), file, HH_DISPLAY_TOC, 0);
}

// Shared by the keyword and the associative link look-ups, which differ in the command and the
// text they search for. The five byte arrays stay in scope until ViewerCall returns, because the
// structure holds nothing but pointers into them.
void HTMLHelp::DisplayLookup(std::int32_t CallingForm, std::uint32_t command, const QString& keywords)
{
    const std::int32_t owner = Owner(CallingForm);
    const QByteArray keywordText = keywords.toLocal8Bit();
    const QByteArray url = m_HHDefaultURL.toLocal8Bit();
    const QByteArray message = m_HHMsgText.toLocal8Bit();
    const QByteArray title = m_HHMsgTitle.toLocal8Bit();
    const QByteArray window = m_HHWindow.toLocal8Bit();
    HH_AKLINK link;
    link.cbStruct = kHhAklinkSize;
    link.fReserved = 0;
    link.pszKeywords = keywordText.constData();
    // An unset text is passed as null, not as an empty text, so that the viewer sees it as absent.
    // The window name is judged after trimming, as in WindowedFile.
    link.pszUrl = Pointer(url, !m_HHDefaultURL.isEmpty());
    link.pszMsgText = Pointer(message, !m_HHMsgText.isEmpty());
    link.pszMsgTitle = Pointer(title, !m_HHMsgTitle.isEmpty());
    link.pszWindow = Pointer(window, !modVorkul2XP::NullToString(m_HHWindow).isEmpty());
    // With 0 here the viewer does not fall back to its index when nothing matches.
    link.fIndexOnFail = 0;
    ViewerCall(owner, m_CHMFile, command, reinterpret_cast<std::uintptr_t>(&link));
}

void HTMLHelp::HHDisplayKeyword(std::int32_t CallingForm)
{
    if (!DisplayableFile())
        return;
    // The keyword look-up needs the viewer open on the file.
    ViewerCall(Owner(CallingForm), m_CHMFile, HH_DISPLAY_TOPIC, 0);
    // Both calls store their result in m_HHWndHandle, so the look-up's handle is the one that
    // remains unless that call throws.
    DisplayLookup(CallingForm, HH_KEYWORD_LOOKUP, m_HHKeyword);
}

void HTMLHelp::HHDisplayALink(std::int32_t CallingForm)
{
    if (!DisplayableFile())
        return;
    DisplayLookup(CallingForm, HH_ALINK_LOOKUP, m_HHALink);
}

void HTMLHelp::HHClose()
{
    PassOver([] { HtmlHelpA(0, "", HH_CLOSE_ALL, 0); });
}

std::int32_t HTMLHelp::HHWndHandle()
{
    // The warning does not stop the call: the caller still gets 0 and has to be ready for it.
    if (m_HHWndHandle == 0)
        ShowWarningMessage(QStringLiteral("No HTML Help window handle to retrieve."));
    return m_HHWndHandle;
}

// ---- popups ----

void HTMLHelp::HHDisplayPopup(std::int32_t CallingForm)
{
    // Type 1 takes its text from a text file inside the help file, 2 from a string resource and 4
    // from m_HHPopupText; 0 shows nothing. Other values run as far as the last branch and return
    // there without a popup.
    if (m_HHPopupType == 0)
        return;
    // Type 1 alone reads from the help file, so the other types work without one.
    if (m_HHPopupType == 1 && (!IsValidCHMFile(m_CHMFile) || !EnsureFileExists(m_CHMFile)))
        return;

    HH_POPUP popup;
    popup.cbStruct = kHhPopupSize;
    popup.hinst = 0;
    const QPoint pointer = GetCursorPos();
    popup.pt = {pointer.x(), pointer.y()};
    // A margin of -1 asks the viewer for its default on that side.
    popup.rcMargins = {-1, -1, -1, -1};
    // Declared outside the branches because popup.pszText points into it until the viewer has been
    // called.
    QByteArray text;
    if (m_HHPopupType == 2) {
        text = LoadString(static_cast<std::uint32_t>(m_HHPopupID)).toLocal8Bit();
        popup.pszText = text.constData();
        popup.idString = 0;
    } else if (m_HHPopupType == 4) {
        popup.idString = 0;
        // An empty text ends the call before the font defaults and the reset, so the settings wait
        // for the next popup.
        if (m_HHPopupText.isEmpty())
            return;
        text = m_HHPopupText.toLocal8Bit();
        popup.pszText = text.constData();
    } else {
        popup.idString = static_cast<std::uint32_t>(m_HHPopupID);
        popup.pszText = nullptr;
    }
    popup.clrForeground = m_HHPopupCustomColors ? m_HHPopupCustomTextColor : m_HHPopupTextColor;
    popup.clrBackground = m_HHPopupCustomColors ? m_HHPopupCustomBackColor : m_HHPopupBackColor;

    // The defaults are written back to the members, so reading them later shows the font really
    // used.
    if (m_HHPopupTextFont.isEmpty())
        m_HHPopupTextFont = QStringLiteral("Arial");
    if (m_HHPopupTextSize.isEmpty())
        m_HHPopupTextSize = QStringLiteral("10");
    // The viewer expects face, size, character set and styles in one text. Bold and italic in the
    // default font give "Arial, 10, ascii, Bold Italic " with a blank at the end.
    QString font = m_HHPopupTextFont + QStringLiteral(", ") + m_HHPopupTextSize + QStringLiteral(", ascii, ");
    if (m_HHPopupTextBold)
        font += QStringLiteral("Bold ");
    if (m_HHPopupTextItalic)
        font += QStringLiteral("Italic ");
    if (m_HHPopupTextUnderline)
        font += QStringLiteral("Underline");
    const QByteArray fontText = font.toLocal8Bit();
    popup.pszFont = fontText.constData();

    if (m_HHPopupType == 1) {
        if (!IsValidPopupFile(m_HHPopupFile))
            return;
        // The "::/" joins a help file to a file inside it: "help.chm" and "notes.txt" become
        // "help.chm::/notes.txt".
        const QByteArray file = (m_CHMFile + QStringLiteral("::/") + m_HHPopupFile).toLocal8Bit();
        HtmlHelpA(CallingForm, file.constData(), HH_DISPLAY_TEXT_POPUP, reinterpret_cast<std::uintptr_t>(&popup));
    } else if (m_HHPopupType == 2 || m_HHPopupType == 4) {
        HtmlHelpA(CallingForm, nullptr, HH_DISPLAY_TEXT_POPUP, reinterpret_cast<std::uintptr_t>(&popup));
    } else {
        return;
    }

    // Colours and font hold for one popup and go back to their defaults once the viewer has been
    // called. The type, number, text, file and the custom-colour switch stay as they are, and the
    // early returns above reset nothing.
    m_HHPopupTextColor = 0;
    m_HHPopupBackColor = 0;
    m_HHPopupCustomTextColor = 0;
    m_HHPopupCustomBackColor = 0;
    m_HHPopupTextFont = QStringLiteral("Arial");
    m_HHPopupTextSize = QStringLiteral("10");
    m_HHPopupTextBold = false;
    m_HHPopupTextItalic = false;
    m_HHPopupTextUnderline = false;
}

// Looks at the last three characters without regard to case, so "notes.TXT" passes. It shows the
// warning itself, so the caller can simply return.
bool HTMLHelp::IsValidPopupFile(const QString& name)
{
    if (name.right(3).compare(QLatin1String("txt"), Qt::CaseInsensitive) != 0) {
        ShowWarningMessage(QStringLiteral("The file specified as the text popup source, '") + name
                           + QStringLiteral("', is not a valid popup file."));
        return false;
    }
    return true;
}

// ---- help files and the registry list ----

bool HTMLHelp::HHInstalled() { return RegistryKeyExists(kTypeLibrary); }

bool HTMLHelp::RegistryKeyExists(const QString& keyPath)
{
    // All access rights are asked for, so a user who may only read the key gets False.
    Registry::HKEY key = 0;
    if (Registry::RegOpenKeyEx(Registry::HKEY_LOCAL_MACHINE, keyPath, Registry::KEY_ALL_ACCESS, &key)
        != Registry::ERROR_SUCCESS)
        return false;
    return Registry::RegCloseKey(key) == Registry::ERROR_SUCCESS;
}

// A name test only; whether the file is there is left to EnsureFileExists. A refused name has
// already brought up its warning when false comes back.
bool HTMLHelp::IsValidCHMFile(const QString& name)
{
    if (name.right(3).compare(QLatin1String("chm"), Qt::CaseInsensitive) != 0) {
        ShowWarningMessage(name + QStringLiteral(" is not a valid HTML Help file."));
        return false;
    }
    return true;
}

// Resolves a bare name in place before looking for the file: with a registry entry it becomes the
// registered folder plus the name, otherwise the program folder plus the name. With "/opt/vk" as
// program folder and no entry, "a.chm" becomes "/opt/vk/a.chm". A name that contains a separator
// is left alone, and the changed text stays with the caller even when the file is not found.
bool HTMLHelp::EnsureFileExists(QString& FileToFind)
{
    if (!FileToFind.contains(kSeparator)) {
        HHCheckRegistry(FileToFind);
        if (m_HHRegFileName.isEmpty())
            FileToFind = modVorkul2XP::AppPath() + kSeparator + FileToFind;
        else
            FileToFind = m_HHRegFilePath + m_HHRegFileName;
    }
    return FindFirstFile(FileToFind);
}

// The findings are in the m_HHReg members, and a filled m_HHRegFileName means that the file is
// listed. The return value just sets an empty name, which gives no value, apart from the rest,
// which give false.
std::optional<bool> HTMLHelp::HHCheckRegistry(QString& FileToCheck)
{
    if (FileToCheck.isEmpty())
        return std::nullopt;
    m_HHRegFileExists = false;
    if (!IsValidCHMFile(FileToCheck))
        return false;
    const QString fileName = AfterLastSeparator(FileToCheck);
    const auto [name, data] = ReadRegistryValue(QStringLiteral("HKLM"), kHelpFileList, fileName);
    // An empty name means that the list has no such value. A listed value whose data could not be
    // read still has its name here, with an empty folder.
    if (name.isEmpty()) {
        m_HHRegFileName.clear();
        m_HHRegFilePath.clear();
        return false;
    }
    m_HHRegFileName = fileName;
    m_HHRegFilePath = data;
    // The added separator also ends the mutual recursion: EnsureFileExists comes back to this
    // method only for a name without one.
    QString registered = m_HHRegFilePath + kSeparator + m_HHRegFileName;
    if (EnsureFileExists(registered))
        m_HHRegFileExists = true;
    return false;
}

std::uint32_t HTMLHelp::GetHiveHandle(const QString& hive)
{
    const QString h = hive.toUpper();
    if (h == QLatin1String("HKCU"))
        return Registry::HKEY_CURRENT_USER;
    if (h == QLatin1String("HKLM"))
        return Registry::HKEY_LOCAL_MACHINE;
    if (h == QLatin1String("HKU"))
        return Registry::HKEY_USERS;
    if (h == QLatin1String("HKDD"))
        return Registry::HKEY_DYN_DATA;
    if (h == QLatin1String("HKCC"))
        return Registry::HKEY_CURRENT_CONFIG;
    if (h == QLatin1String("HKCR"))
        return Registry::HKEY_CLASSES_ROOT;
    // Zero stands for an unknown abbreviation, and ReadRegistryValue then gives up without opening
    // a key.
    return 0;
}

// Returns the value's name and its text. The name is empty when the key or the value is missing,
// and also when the key's default value was asked for with an empty name; such callers must go by
// the text.
std::pair<QString, QString> HTMLHelp::ReadRegistryValue(const QString& hive, const QString& keyPath,
                                                        const QString& valueName)
{
    const Registry::HKEY root = GetHiveHandle(hive);
    if (root == 0)
        return {};
    Registry::HKEY key = 0;
    if (Registry::RegOpenKeyEx(root, keyPath, Registry::KEY_QUERY_VALUE, &key) != Registry::ERROR_SUCCESS)
        return {};
    // Closes the key on all the ways out below, a thrown error included. It is declared after the
    // open has succeeded, so a key that failed to open is not closed.
    struct Closer {
        Registry::HKEY key;
        ~Closer() { Registry::RegCloseKey(key); }
    } closer{key};

    QString found;
    std::uint32_t type = 0;
    bool matched = false;
    for (std::uint32_t index = 0;; ++index) {
        QString name;
        const long result = Registry::RegEnumValue(key, index, &name, kValueNameRoom, &type);
        if (result != Registry::ERROR_SUCCESS)
            break;
        // Values that are not text are stepped over, so one of another type under the same name
        // does not count as a match.
        if (type != Registry::REG_SZ && type != Registry::REG_EXPAND_SZ)
            continue;
        if (name.compare(valueName, Qt::CaseInsensitive) == 0) {
            found = name;
            matched = true;
            break;
        }
    }
    if (!matched)
        return {};
    QByteArray data;
    // The query uses the name as the registry spells it, while the result carries the caller's
    // spelling.
    if (Registry::RegQueryValueEx(key, found, &type, &data) != Registry::ERROR_SUCCESS)
        return {valueName, QString()};
    // Registry text may include its terminating NUL, so the data is cut at the first one; without
    // a NUL it is taken whole.
    const qsizetype end = data.indexOf('\0');
    QString text = QString::fromLocal8Bit(end < 0 ? data : data.left(end));
    // An expandable text holds variable names between percent signs, which must be replaced before
    // it can serve as a path.
    if (type == Registry::REG_EXPAND_SZ)
        text = Registry::ExpandEnvironmentStrings(text, kExpandRoom);
    return {valueName, text};
}

// Adds the file to the help list as a value named after the file, with its folder as data. The
// argument is changed on the way: after a successful run it holds the bare file name.
void HTMLHelp::HHRegister(QString& FileToRegister)
{
    if (FileToRegister.isEmpty())
        return;
    if (!IsValidCHMFile(FileToRegister))
        return;
    HHCheckRegistry(FileToRegister);
    if (!m_HHRegFileName.isEmpty()) {
        ShowInfoMessage(QStringLiteral("The file ") + FileToRegister + QStringLiteral(" is already registered.  ")
                        + QStringLiteral("HHRegister will not be run as no action need be taken."));
        return;
    }
    // Kept because EnsureFileExists turns a bare name into a full path; the test for a supplied
    // path has to see what the caller wrote.
    const QString asPassed = FileToRegister;
    if (!EnsureFileExists(FileToRegister))
        return;
    if (!asPassed.contains(kSeparator)) {
        ShowWarningMessage(QStringLiteral("Cannot register ") + asPassed
                           + QStringLiteral(" without having a supplied path.\""));
        return;
    }
    FileToRegister = AfterLastSeparator(FileToRegister);
    // The folder is what remains in front of the name, its separator included: "/opt/help/a.chm"
    // has 15 characters, the name takes 5, and the first 10 give "/opt/help/".
    const QString folder = asPassed.left(asPassed.size() - FileToRegister.size());
    Registry::HKEY key = 0;
    const long created = Registry::RegCreateKeyEx(Registry::HKEY_LOCAL_MACHINE, kHelpFileList,
                                                  Registry::KEY_SET_VALUE | Registry::KEY_CREATE_SUB_KEY, &key);
    // Asked before the result is tested, so the user hears of a list that was set aside even when
    // the key could not be created.
    WarnOfSetAsideStores();
    if (created != Registry::ERROR_SUCCESS) {
        ShowWarningMessage(QStringLiteral("HTML Help Class: HHRegister Error"));
        return;
    }
    const long written = Registry::RegSetValueEx(key, FileToRegister, Registry::REG_SZ, Registry::TextData(folder));
    Registry::RegCloseKey(key);
    WarnOfSetAsideStores();
    if (written != Registry::ERROR_SUCCESS)
        HHCheckRegistry(FileToRegister);
}

void HTMLHelp::HHUnRegister(QString& FileToUnRegister)
{
    if (FileToUnRegister.isEmpty())
        return;
    if (!IsValidCHMFile(FileToUnRegister))
        return;
    HHCheckRegistry(FileToUnRegister);
    if (m_HHRegFileName.isEmpty()) {
        ShowInfoMessage(QStringLiteral("The file ") + FileToUnRegister + QStringLiteral(" is not registered.  ")
                        + QStringLiteral("HHUnRegister will not be run as no action need be taken."));
        return;
    }
    // The list is keyed by file name alone, so the folder is dropped before the delete.
    FileToUnRegister = AfterLastSeparator(FileToUnRegister);
    Registry::HKEY key = 0;
    if (Registry::RegOpenKeyEx(Registry::HKEY_LOCAL_MACHINE, kHelpFileList, Registry::KEY_SET_VALUE, &key)
        == Registry::ERROR_SUCCESS) {
        Registry::RegDeleteValue(key, FileToUnRegister);
        Registry::RegCloseKey(key);
        WarnOfSetAsideStores();
    }
    // Reads the list again so that the m_HHReg members show its real state, whether or not the
    // value could be deleted.
    HHCheckRegistry(FileToUnRegister);
}

QString HTMLHelp::HHSetHelpFile(std::int16_t intSelHelpFile)
{
    switch (intSelHelpFile) {
    case 1:
        return modVorkul2XP::AppPath() + QStringLiteral("/Library.chm");
    case 2:
        return QStringLiteral("Library.txt");
    default:
        return QString();
    }
}

// ---- versions ----

QString HTMLHelp::StripNull(QString& text)
{
    const qsizetype end = text.indexOf(QChar(0));
    // The argument itself is shortened and also returned, so the call can stand inside an
    // expression.
    if (end >= 0)
        text.truncate(end);
    return text;
}

// Gives Windows 95 the rank 2, Windows 98 rank 4, and NT 3, 4 and 5 the ranks 1, 3 and 5. The
// order matters to GetLongFileName, which uses the system's own long-name call from 4 upwards. A
// version not listed gives 0 and so takes the folder walk there.
int HTMLHelp::GetWindowsVersion()
{
    const OsVersionInfo info = GetVersionEx();
    if (info.platformId == VER_PLATFORM_WIN32_WINDOWS) {
        if (info.minorVersion == 0)
            return 2;
        if (info.minorVersion == 10)
            return 4;
    } else if (info.platformId == VER_PLATFORM_WIN32_NT) {
        if (info.majorVersion == 3)
            return 1;
        if (info.majorVersion == 4)
            return 3;
        if (info.majorVersion == 5)
            return 5;
    }
    return 0;
}

QString HTMLHelp::GetLongFileName(const QString& path)
{
    // Short names are recognised by their tilde; a path without one is returned untouched, quotes
    // included.
    if (!path.contains(QLatin1Char('~')))
        return path;
    if (GetWindowsVersion() >= 4)
        return GetLongPathName(path, 256);
    QString p = path;
    if (p.startsWith(QLatin1Char('"')))
        p.remove(0, 1);
    if (p.endsWith(QLatin1Char('"')))
        p.chop(1);
    // Folder by folder from the root, which stands where a drive would.
    QStringList parts = p.mid(1).split(kSeparator);
    // The last part is set aside and added again as it was, so folders are expanded but the file
    // name is not: "/PROGRA~1/x.ocx" has one folder to look up.
    const QString last = parts.takeLast();
    QString result;
    for (const QString& folder : parts) {
        QString longName;
        // Each search starts from the long form built so far. A folder that is not found makes the
        // whole result empty.
        if (!FindFirstFile(result + kSeparator + folder, &longName))
            return QString();
        result += kSeparator + longName;
    }
    return result + kSeparator + last;
}

QString HTMLHelp::GetFileVersion(const QString& path)
{
    // A file without version information has an empty version text.
    const auto info = GetFileVersionInfo(path);
    if (!info)
        return QString();
    // Each 32-bit half packs two numbers, the higher one in the upper 16 bits: 0x0004004A holds 4
    // and 74. They are read as signed 16-bit values, which is why Digits has to cope with a minus
    // sign.
    const int major = static_cast<std::int16_t>(info->fileVersionMS >> 16);
    const int minor = static_cast<std::int16_t>(info->fileVersionMS & 0xFFFF);
    const int build = static_cast<std::int16_t>(info->fileVersionLS >> 16);
    const int revision = static_cast<std::int16_t>(info->fileVersionLS & 0xFFFF);
    QString text = QString::number(major) + QLatin1Char('.') + Digits(minor, 2) + QLatin1Char('.');
    // A build of 0 is left out and the last number padded to four digits instead. The numbers 5,
    // 0, 2919, 800 give "5.00.2919.800", while 4, 70, 0, 1155 give "4.70.1155".
    if (build > 0)
        text += Digits(build, 2) + QLatin1Char('.') + Digits(revision, 2);
    else
        text += Digits(revision, 4);
    return text;
}

// Follows a control from its registry key to its file and reads the version there. The property is
// written only at the end, so after either message it still holds what it had before.
void HTMLHelp::VersionOf(const QString& clsidKey, QString& property, const QString& notRegistered,
                         const QString& notFound)
{
    // The empty value name asks for the key's default value, where a server key holds the path of
    // its file.
    QString data = ReadRegistryValue(QStringLiteral("HKCR"), clsidKey, QString()).second;
    if (data.isEmpty()) {
        ShowCriticalMessage(notRegistered);
        return;
    }
    const QString path = GetLongFileName(StripNull(data));
    if (!FindFirstFile(path)) {
        ShowCriticalMessage(notFound);
        return;
    }
    property = GetFileVersion(path);
}

void HTMLHelp::GetHHCtrlVersion()
{
    VersionOf(kHHCtrlServer, m_HHVersion,
              QStringLiteral("Hhctrl.ocx is not registered.  ") + QStringLiteral("Please install HTML Help."),
              QStringLiteral("Hhctrl.ocx is not in its registered location.  ")
                  + QStringLiteral("Please reinstall HTML Help."));
}

void HTMLHelp::GetShdocvwVersion()
{
    VersionOf(kShdocvwServer, m_IEVersion,
              QStringLiteral("Shdocvw.dll is not registered.  ") + QStringLiteral("Please install Internet Explorer."),
              QStringLiteral("Internet Explorer is not in its registered location.  ")
                  + QStringLiteral("Please reinstall Internet Explorer."));
}

void HTMLHelp::LookupHHFriendlyName()
{
    // A version already held is used again; the registry and the file are read only while it is
    // empty.
    if (m_HHVersion.isEmpty())
        GetHHCtrlVersion();
    m_HHFriendlyName = ReleaseName(kHHReleases, m_HHVersion);
}

void HTMLHelp::LookupIEFriendlyName()
{
    if (m_IEVersion.isEmpty())
        GetShdocvwVersion();
    m_IEFriendlyName = ReleaseName(kIEReleases, m_IEVersion);
}

QString HTMLHelp::HHVersion()
{
    // Each reading looks the version up afresh; if that throws, the last one known is returned.
    PassOver([this] { GetHHCtrlVersion(); });
    return m_HHVersion;
}

QString HTMLHelp::IEVersion()
{
    PassOver([this] { GetShdocvwVersion(); });
    return m_IEVersion;
}

QString HTMLHelp::HHFriendlyName()
{
    PassOver([this] { LookupHHFriendlyName(); });
    return m_HHFriendlyName;
}

QString HTMLHelp::IEFriendlyName()
{
    PassOver([this] { LookupIEFriendlyName(); });
    return m_IEFriendlyName;
}

// Both controls are read and tested even when the first already falls short, so both versions and
// both release names are refreshed.
bool HTMLHelp::HHVerifyMinConfig(std::int32_t MinHHVersion, std::int32_t MinIEVersion)
{
    GetHHCtrlVersion();
    GetShdocvwVersion();
    bool controlHolds = false;
    if (const char* minimum = Minimum(kHHMinimums, MinHHVersion))
        controlHolds = m_HHVersion.compare(QLatin1String(minimum), Qt::CaseInsensitive) >= 0;
    else
        m_HHVersion = QStringLiteral("unknown");
    bool browserHolds = false;
    if (const char* minimum = Minimum(kIEMinimums, MinIEVersion))
        browserHolds = m_IEVersion.compare(QLatin1String(minimum), Qt::CaseInsensitive) >= 0;
    else
        m_IEVersion = QStringLiteral("unknown");
    LookupHHFriendlyName();
    LookupIEFriendlyName();
    return controlHolds && browserHolds;
}

// ---- message boxes ----

int HTMLHelp::ShowCriticalMessage(const QString& text) { return MsgBox(text, MsgBoxStyle::Critical, kCaption); }

int HTMLHelp::ShowWarningMessage(const QString& text) { return MsgBox(text, MsgBoxStyle::Exclamation, kCaption); }

void HTMLHelp::WarnOfSetAsideStores()
{
    // One box is shown for each list that was set aside, naming the copy that was kept.
    for (const Registry::SetAsideStore& moved : Registry::TakeSetAsideStores())
        ShowWarningMessage(QStringLiteral("The list of help files in ") + moved.store
                           + QStringLiteral(" could not be read. It has been kept as ") + moved.keptAs
                           + QStringLiteral(" and a new list has been started."));
}

int HTMLHelp::ShowInfoMessage(const QString& text) { return MsgBox(text, MsgBoxStyle::Information, kCaption); }
