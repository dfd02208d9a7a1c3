#pragma once
// The wrapper around the help viewer and the machine-wide registry list of
// installed help files ("Software\Microsoft\Windows\HTML Help" under the local
// machine: one text value per help file, named by the file and holding its
// folder). It shows its own warnings in boxes titled "HTML Help Class" and never
// reports through HandleError.
//
// Paths use this platform's folder separator "/" where the viewer's home
// platform used a backslash: a name holding no "/" is a bare file name.
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class HTMLHelp {
public:
    // Window services and display operations. A display operation passes over
    // any failing step and reports nothing to its caller.
    void HHDeleteJumpURLSysMenu(std::int32_t HH_hWnd);
    void HHDisplayTopicURL(std::int32_t CallingForm = 0);
    void HHDisplayTopicID(std::int32_t CallingForm = 0);
    void HHDisplaySearch(std::int32_t CallingForm = 0);
    void HHDisplayKeyword(std::int32_t CallingForm = 0);
    void HHDisplayIndex(std::int32_t CallingForm = 0);
    void HHDisplayContents(std::int32_t CallingForm = 0);
    void HHDisplayALink(std::int32_t CallingForm = 0);
    void HHRegister(QString& FileToRegister);
    void HHUnRegister(QString& FileToUnRegister);
    // Empty (nullopt) for an empty name, otherwise false; the findings are left
    // in HHRegFileName, HHRegFilePath and HHRegFileExists.
    std::optional<bool> HHCheckRegistry(QString& FileToCheck);
    void HHClose();
    void HHDisplayPopup(std::int32_t CallingForm);
    void HHInvokeWhatsThisHelp(std::int32_t CallingForm);
    bool HHVerifyMinConfig(std::int32_t MinHHVersion, std::int32_t MinIEVersion);
    // True when the file exists; a bare name is completed in place from the
    // registry list or the program's folder.
    bool EnsureFileExists(QString& FileToFind);
    QString HHSetHelpFile(std::int16_t intSelHelpFile);

    void SetHHWindow(const QString& vData) { m_HHWindow = vData; }
    QString HHWindow() const { return m_HHWindow; }
    void SetHHTopicURL(const QString& vData) { m_HHTopicURL = vData; }
    QString HHTopicURL() const { return m_HHTopicURL; }
    void SetHHTopicID(std::int32_t vData) { m_HHTopicID = vData; }
    std::int32_t HHTopicID() const { return m_HHTopicID; }
    void SetHHMsgTitle(const QString& vData) { m_HHMsgTitle = vData; }
    QString HHMsgTitle() const { return m_HHMsgTitle; }
    void SetHHMsgText(const QString& vData) { m_HHMsgText = vData; }
    QString HHMsgText() const { return m_HHMsgText; }
    void SetHHKeyword(const QString& vData) { m_HHKeyword = vData; }
    QString HHKeyword() const { return m_HHKeyword; }
    void SetHHDefaultURL(const QString& vData) { m_HHDefaultURL = vData; }
    QString HHDefaultURL() const { return m_HHDefaultURL; }
    void SetHHALink(const QString& vData) { m_HHALink = vData; }
    QString HHALink() const { return m_HHALink; }
    void SetCHMFile(const QString& vData) { m_CHMFile = vData; }
    QString CHMFile() const { return m_CHMFile; }
    void SetHHShowOnTop(bool vData) { m_HHShowOnTop = vData; }
    bool HHShowOnTop() const { return m_HHShowOnTop; }
    QString HHRegFileName() const { return m_HHRegFileName; }
    QString HHRegFilePath() const { return m_HHRegFilePath; }
    bool HHRegFileExists() const { return m_HHRegFileExists; }

    void SetHHPopupFile(const QString& vData) { m_HHPopupFile = vData; }
    void SetHHPopupID(std::int32_t vData) { m_HHPopupID = vData; }
    void SetHHPopupText(const QString& vData) { m_HHPopupText = vData; }
    void SetHHPopupType(std::int32_t vData) { m_HHPopupType = vData; }
    void SetHHPopupTextColor(std::int32_t vData) { m_HHPopupTextColor = vData; }
    void SetHHPopupBackColor(std::int32_t vData) { m_HHPopupBackColor = vData; }
    void SetHHPopupCustomTextColor(std::int32_t vData) { m_HHPopupCustomTextColor = vData; }
    void SetHHPopupCustomBackColor(std::int32_t vData) { m_HHPopupCustomBackColor = vData; }
    void SetHHPopupCustomColors(bool vData) { m_HHPopupCustomColors = vData; }
    bool HHPopupCustomColors() const { return m_HHPopupCustomColors; }
    void SetHHPopupTextFont(const QString& vData) { m_HHPopupTextFont = vData; }
    void SetHHPopupTextSize(const QString& vData) { m_HHPopupTextSize = vData; }
    void SetHHPopupTextBold(bool vData) { m_HHPopupTextBold = vData; }
    void SetHHPopupTextItalic(bool vData) { m_HHPopupTextItalic = vData; }
    void SetHHPopupTextUnderline(bool vData) { m_HHPopupTextUnderline = vData; }

    // Whether the viewer counts as installed; tested anew on every read.
    bool HHInstalled();
    QString HHVersion();
    QString IEVersion();
    QString HHFriendlyName();
    QString IEFriendlyName();
    // The handle the last display call returned; 0 (after a warning) when none.
    std::int32_t HHWndHandle();
    // Whether the last display call showed a viewer window; no warning.
    bool HHShown() const { return m_HHWndHandle != 0; }

private:
    bool IsValidCHMFile(const QString& name);
    bool RegistryKeyExists(const QString& keyPath);
    // The value name as asked and the value's data; two empty texts when not found.
    std::pair<QString, QString> ReadRegistryValue(const QString& hive, const QString& keyPath,
                                                  const QString& valueName);
    std::uint32_t GetHiveHandle(const QString& hive);
    int ShowCriticalMessage(const QString& text);
    int ShowWarningMessage(const QString& text);
    // Tells the user of every registry store that a write had to move aside.
    void WarnOfSetAsideStores();
    int ShowInfoMessage(const QString& text);

    QString GetFileVersion(const QString& path);
    bool IsValidPopupFile(const QString& name);
    QString GetLongFileName(const QString& path);
    QString StripNull(QString& text);
    void GetHHCtrlVersion();
    void GetShdocvwVersion();
    void LookupHHFriendlyName();
    void LookupIEFriendlyName();
    int GetWindowsVersion();

    // The file argument of a display: the help file and, when one is named, ">" and the window type.
    QString WindowedFile() const;
    // Steps 1 and 2 of every display: a valid name of an existing file.
    bool DisplayableFile();
    // One viewer call whose handle is kept.
    void ViewerCall(std::int32_t owner, const QString& file, std::uint32_t command, std::uintptr_t data);
    std::int32_t Owner(std::int32_t CallingForm) const;
    void DisplayLookup(std::int32_t CallingForm, std::uint32_t command, const QString& keywords);
    void VersionOf(const QString& clsidKey, QString& property, const QString& notRegistered,
                   const QString& notFound);

    QString m_CHMFile;
    QString m_HHWindow;
    std::int32_t m_HHTopicID = 0;
    QString m_HHTopicURL;
    QString m_HHKeyword;
    QString m_HHALink;
    QString m_HHDefaultURL;
    QString m_HHMsgText;
    QString m_HHMsgTitle;
    bool m_HHShowOnTop = false;
    QString m_HHRegFileName;
    QString m_HHRegFilePath;
    bool m_HHRegFileExists = false;
    std::int32_t m_HHWndHandle = 0;

    std::int32_t m_HHPopupType = 0;
    QString m_HHPopupFile;
    std::int32_t m_HHPopupID = 0;
    QString m_HHPopupText;
    std::int32_t m_HHPopupTextColor = 0;
    std::int32_t m_HHPopupBackColor = 0;
    std::int32_t m_HHPopupCustomTextColor = 0;
    std::int32_t m_HHPopupCustomBackColor = 0;
    bool m_HHPopupCustomColors = false;
    QString m_HHPopupTextFont;
    QString m_HHPopupTextSize;
    bool m_HHPopupTextBold = false;
    bool m_HHPopupTextItalic = false;
    bool m_HHPopupTextUnderline = false;

    QString m_HHVersion;
    QString m_IEVersion;
    QString m_HHFriendlyName;
    QString m_IEFriendlyName;
};
