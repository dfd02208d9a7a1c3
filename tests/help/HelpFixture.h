#pragma once
// What the help tests share: fresh program, machine-store and user-store
// folders for every test, a recorder standing in for the help viewer that
// copies out what each call passed, and helpers to arrange files and the
// registry list of help files.
#include "common/TestSupport.h"
#include "core/modVorkul2XP.h"
#include "help/HTMLHelp.h"
#include "platform/HtmlHelpApi.h"
#include "platform/Registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace helptest {

// Keeps a null pointer (nullopt) apart from an empty text (an empty QString), so a test can tell
// "not passed" from "passed empty".
inline std::optional<QString> Text(const char* p)
{
    return p ? std::optional<QString>(QString::fromLocal8Bit(p)) : std::nullopt;
}

// One call of the viewer with its records copied out.
struct ViewerCall {
    std::int32_t owner = 0;
    std::optional<QString> file;
    std::uint32_t command = 0;
    // The raw value as passed. Where it is an address, what it points to may be gone after the
    // call, so tests should read the copies below.
    std::uintptr_t data = 0;
    std::optional<QString> topic; // the data as a text, for HH_DISPLAY_TOPIC
    // record fills Query, Link and Popup by position, so a member added or moved here needs the
    // same change there.
    struct Query {
        std::int32_t cbStruct, fUniCodeStrings, iProximity, fStemmedSearch, fTitleOnly, fExecute;
        std::optional<QString> searchQuery, window;
    };
    // Set only for HH_DISPLAY_SEARCH, as link is for the two lookup commands and popup for
    // HH_DISPLAY_TEXT_POPUP.
    std::optional<Query> query;
    struct Link {
        std::int32_t cbStruct, fReserved, fIndexOnFail;
        std::optional<QString> keywords, url, msgText, msgTitle, window;
    };
    std::optional<Link> link;
    struct Popup {
        std::int32_t cbStruct, hinst;
        std::uint32_t idString;
        std::optional<QString> text;
        HH_POINT pt;
        std::int32_t foreground, background;
        HH_RECT margins;
        std::optional<QString> font;
    };
    std::optional<Popup> popup;
};

class HelpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works with paths
        // under an invalid root.
        ASSERT_TRUE(root.isValid());
        QDir(root.path()).mkpath(QStringLiteral("app"));
        QDir(root.path()).mkpath(QStringLiteral("machine"));
        QDir(root.path()).mkpath(QStringLiteral("user"));
        modVorkul2XP::SetAppPath(AppFolder());
        Registry::SetStoreFolders(root.path() + QStringLiteral("/machine"), root.path() + QStringLiteral("/user"));
        test::Boxes().clear();
        // The handler captures this, so it must be taken out in TearDown, before the object is
        // destroyed.
        SetHtmlHelpHandler([this](std::int32_t owner, const char* file, std::uint32_t command, std::uintptr_t data) {
            record(owner, file, command, data);
            // The call is already recorded at this point, so failed calls count in calls too. With
            // failingCalls at 2, the first two calls throw and the third returns returnedHandle.
            if (failingCalls > 0) {
                --failingCalls;
                throw VbError(5, QStringLiteral("Invalid procedure call or argument"));
            }
            return returnedHandle;
        });
    }

    void TearDown() override
    {
        SetHtmlHelpHandler({});
        modVorkul2XP::SetAppPath(QString());
        Registry::SetStoreFolders(QString(), QString());
        Registry::TakeSetAsideStores();
        test::Boxes().clear();
    }

    QString AppFolder() const { return root.path() + QStringLiteral("/app"); }
    // The returned path has no final separator; callers add one where the case needs it.
    QString Folder(const QString& name) const
    {
        QDir(root.path()).mkpath(name);
        return root.path() + QLatin1Char('/') + name;
    }

    // Makes a file (and its folders) and returns its path.
    QString MakeFile(const QString& relative, const QByteArray& content = "x") const
    {
        const QString path = root.path() + QLatin1Char('/') + relative;
        // QFile creates a file but not its folders, so they have to be made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The local QFile closes on return, so the content is written out before the caller uses
        // the path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(content);
        return path;
    }

    // Writes a value into the registry list of help files.
    static void ListHelpFile(const QString& name, const QString& folder, std::uint32_t type = Registry::REG_SZ)
    {
        SetValue(Registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Windows\\HTML Help"), name, type,
                 Registry::TextData(folder));
    }

    // Must return void, as ASSERT_EQ needs. A failed assertion leaves only this helper; the
    // calling test goes on. The key is created rather than just opened because tests delete the
    // store file between rows.
    static void SetValue(Registry::HKEY hive, const QString& key, const QString& name, std::uint32_t type,
                         const QByteArray& data)
    {
        Registry::HKEY handle = 0;
        ASSERT_EQ(Registry::RegCreateKeyEx(hive, key, Registry::KEY_ALL_ACCESS, &handle), Registry::ERROR_SUCCESS);
        ASSERT_EQ(Registry::RegSetValueEx(handle, name, type, data), Registry::ERROR_SUCCESS);
        Registry::RegCloseKey(handle);
    }

    // The folder registered for a help file, or nullopt when it is not listed.
    static std::optional<QString> Listed(const QString& name)
    {
        Registry::HKEY handle = 0;
        if (Registry::RegOpenKeyEx(Registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Windows\\HTML Help"),
                                   Registry::KEY_QUERY_VALUE, &handle)
            != Registry::ERROR_SUCCESS)
            return std::nullopt;
        QByteArray data;
        const long result = Registry::RegQueryValueEx(handle, name, nullptr, &data);
        // Closed before the result is looked at, so both ways out release the key.
        Registry::RegCloseKey(handle);
        if (result != Registry::ERROR_SUCCESS)
            return std::nullopt;
        // Cut at the first null, so the terminator and anything after it stay out of the folder.
        return QString::fromLocal8Bit(data.left(data.indexOf('\0')));
    }

    // The texts of the boxes shown since the last clear.
    static QStringList Prompts()
    {
        QStringList prompts;
        for (const auto& box : test::Boxes().shown)
            prompts.append(box.prompt);
        return prompts;
    }

    // Deleted with its contents when the test object goes, which is after TearDown.
    QTemporaryDir root;
    std::vector<ViewerCall> calls;
    std::int32_t returnedHandle = 4711;
    int failingCalls = 0;

private:
    // The command decides how data is read. For the search, lookup and popup commands it must be
    // the address of the matching record.
    void record(std::int32_t owner, const char* file, std::uint32_t command, std::uintptr_t data)
    {
        ViewerCall call;
        call.owner = owner;
        call.file = Text(file);
        call.command = command;
        call.data = data;
        if (command == HH_DISPLAY_TOPIC && data)
            call.topic = Text(reinterpret_cast<const char*>(data));
        if (command == HH_DISPLAY_SEARCH) {
            const auto* q = reinterpret_cast<const HH_FTS_QUERY*>(data);
            call.query = ViewerCall::Query{q->cbStruct,      q->fUniCodeStrings, q->iProximity,
                                           q->fStemmedSearch, q->fTitleOnly,     q->fExecute,
                                           Text(q->pszSearchQuery), Text(q->pszWindow)};
        }
        if (command == HH_KEYWORD_LOOKUP || command == HH_ALINK_LOOKUP) {
            const auto* l = reinterpret_cast<const HH_AKLINK*>(data);
            call.link = ViewerCall::Link{l->cbStruct,          l->fReserved,        l->fIndexOnFail,
                                         Text(l->pszKeywords), Text(l->pszUrl),     Text(l->pszMsgText),
                                         Text(l->pszMsgTitle), Text(l->pszWindow)};
        }
        if (command == HH_DISPLAY_TEXT_POPUP) {
            const auto* p = reinterpret_cast<const HH_POPUP*>(data);
            call.popup = ViewerCall::Popup{p->cbStruct,      p->hinst,         p->idString,  Text(p->pszText), p->pt,
                                           p->clrForeground, p->clrBackground, p->rcMargins, Text(p->pszFont)};
        }
        calls.push_back(call);
    }
};

// A wrapper set to a help file that exists in the program's folder.
class HelpFileTest : public HelpTest {
protected:
    // The base SetUp runs first because it makes the folders and installs the recorder. The file
    // holds only "x", which is enough for a recorder that does not open it.
    void SetUp() override
    {
        HelpTest::SetUp();
        chm = MakeFile(QStringLiteral("app/vorkul2calc.chm"));
        help.SetCHMFile(chm);
    }

    QString chm;
    HTMLHelp help;
};

} // namespace helptest
