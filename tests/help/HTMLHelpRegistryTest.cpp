// The help wrapper's presence test, file check and registry list of help files.
#include "HelpFixture.h"

#include "platform/MessageBox.h"

#include <QFile>

using helptest::HelpTest;

namespace {

// QFile::setPermissions replaces the whole set, so leaving out the write flags takes write access
// away. The execute flags stay in because the helper is used on a folder as well as on a file, and
// a folder without them could not be entered.
void MakeReadOnly(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther
                                    | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther);
}

// Gives the owner every right and leaves group and others with none, so it does not restore the
// exact set from before MakeReadOnly. The tests here only need the owner to be able to write and
// delete again.
void MakeWritable(const QString& path)
{
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser
                                    | QFile::WriteUser | QFile::ExeUser);
}

// One HTMLHelp object is asked after each change of rights, so an answer remembered from an
// earlier call would fail the test.
TEST_F(HelpTest, PresenceNeedsTheViewerAndWriteAccessToTheMachineStore)
{
    if (!HelpViewerAvailable())
        GTEST_SKIP() << "built without the help viewer";
    // The same folder that HelpTest::SetUp hands to Registry::SetStoreFolders, so its rights
    // decide whether a machine store can be created.
    const QString machine = root.path() + QStringLiteral("/machine");
    HTMLHelp help;
    EXPECT_TRUE(help.HHInstalled());

    // A store folder the user may only read: no store file yet.
    MakeReadOnly(machine);
    EXPECT_FALSE(help.HHInstalled());
    // The folder must be writable again before ListHelpFile below, which creates the store file
    // inside it.
    MakeWritable(machine);

    // A store file the user may only read: the presence test asks for every right.
    ListHelpFile(QStringLiteral("guide.chm"), AppFolder() + QLatin1Char('/'));
    // Only the file loses its write access here; the folder around it stays writable, which
    // separates this case from the one above.
    MakeReadOnly(Registry::MachineStoreFile());
    EXPECT_FALSE(help.HHInstalled());
    // Reading the list still works.
    QString name = QStringLiteral("guide.chm");
    // The returned value is ignored because it is false for a successful lookup too. The name the
    // wrapper holds afterwards shows that the entry was read.
    help.HHCheckRegistry(name);
    EXPECT_EQ(help.HHRegFileName(), QStringLiteral("guide.chm"));
    MakeWritable(Registry::MachineStoreFile());
    // Nothing is cached.
    EXPECT_TRUE(help.HHInstalled());
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// EnsureFileExists rewrites its argument, so each row checks two things: the returned answer and
// the completed path. The path is completed even when nothing is found there.
TEST_F(HelpTest, EnsureFileExistsCompletesABareName)
{
    const QString docs = Folder(QStringLiteral("docs"));
    MakeFile(QStringLiteral("docs/guide.chm"));
    MakeFile(QStringLiteral("docs/ref.chm"));
    struct Case {
        const char* what;
        QString listedFolder; // empty: guide.chm is not listed
        QString appPath;      // empty: the fixture's program folder
        QString input;
        QString completed;
        bool exists;
    };
    // The program's folder is joined with an added separator, a listed folder without one. So
    // "docs" listed bare gives "docsguide.chm", which does not exist, while an app path already
    // ending in "/" gives "//app.chm", which the file system still resolves. The pattern r*.c?m
    // matches ref.chm: "r", then "ef" for the star, then "h" for the question mark.
    const Case cases[] = {
        {"unlisted, in the program's folder", "", "", "app.chm", AppFolder() + "/app.chm", true},
        {"unlisted, not there", "", "", "guide.chm", AppFolder() + "/guide.chm", false},
        {"a folder ending in its separator gets another", "", AppFolder() + "/", "app.chm", AppFolder() + "//app.chm",
         true},
        {"listed with a final separator", docs + "/", "", "guide.chm", docs + "/guide.chm", true},
        {"listed without one: joined as is", docs, "", "guide.chm", docs + "guide.chm", false},
        {"a path is searched as given", "", "", docs + "/guide.chm", docs + "/guide.chm", true},
        {"a folder is found", "", "", docs, docs, true},
        {"a pattern matching an entry", "", "", docs + "/r*.c?m", docs + "/r*.c?m", true},
        {"a pattern matching none", "", "", docs + "/*.txt", docs + "/*.txt", false},
    };
    // guide.chm is deliberately absent from the program's folder, so a row that finds it by its
    // bare name can only have gone through the list.
    MakeFile(QStringLiteral("app/app.chm"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Deleting the store file empties the list. Otherwise the guide.chm entry of one row would
        // still be there for the next and change how its name is completed.
        QFile::remove(Registry::MachineStoreFile());
        if (!c.listedFolder.isEmpty())
            ListHelpFile(QStringLiteral("guide.chm"), c.listedFolder);
        // The program folder is a process-wide setting, so it is set in each row, also when the
        // row uses the default. TearDown resets it after the last one.
        modVorkul2XP::SetAppPath(c.appPath.isEmpty() ? AppFolder() : c.appPath);
        HTMLHelp help;
        QString file = c.input;
        EXPECT_EQ(help.EnsureFileExists(file), c.exists);
        EXPECT_EQ(file, c.completed);
    }
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// HHCheckRegistry returns false in each of these rows, found or not, so the outcome is read from
// the three HHRegFile getters.
TEST_F(HelpTest, CheckRegistryFindsTheListedFolder)
{
    const QString docs = Folder(QStringLiteral("docs"));
    MakeFile(QStringLiteral("docs/guide.chm"));
    // The first row asks for Guide.chm and the wrapper keeps that spelling, not the listed
    // GUIDE.CHM, so a file with exactly this name has to exist.
    MakeFile(QStringLiteral("docs/Guide.chm")); // the file system tells letter case apart
    // Has to be set before the lookup that expands it. Only the REG_EXPAND_SZ row uses it.
    qputenv("HELPTEST_DOCS", docs.toLocal8Bit());
    struct Case {
        const char* what;
        QString valueName;
        std::uint32_t type;
        QByteArray data;
        QString asked;
        QString name, path;
        bool exists;
    };
    // The expandable row lists docs without a final separator and the file is still found, unlike
    // in EnsureFileExists, which joins the two as they are. In the null row the length 7 is
    // spelled out (one null, five characters of "/junk", one null), because a plain literal
    // starting with a null would give an empty array.
    const Case cases[] = {
        {"the file name of a path, letter case ignored", "GUIDE.CHM", Registry::REG_SZ,
         Registry::TextData(docs + "/"), "/elsewhere/Guide.chm", "Guide.chm", docs + "/", true},
        {"a listed folder without the file", "guide.chm", Registry::REG_SZ, Registry::TextData(AppFolder()),
         "guide.chm", "guide.chm", AppFolder(), false},
        {"an expandable folder", "guide.chm", Registry::REG_EXPAND_SZ, Registry::TextData("%HELPTEST_DOCS%"),
         "guide.chm", "guide.chm", docs, true},
        {"data ends at its first null", "guide.chm", Registry::REG_SZ, docs.toLocal8Bit() + QByteArray("\0/junk\0", 7),
         "guide.chm", "guide.chm", docs, true},
        {"a value that is no text is passed over", "guide.chm", Registry::REG_BINARY, Registry::TextData(docs + "/"),
         "guide.chm", "", "", false},
        {"another file is not this one", "guide2.chm", Registry::REG_SZ, Registry::TextData(docs + "/"), "guide.chm",
         "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Registry::MachineStoreFile());
        // An unrelated entry is written first, so the lookup has to tell entries apart instead of
        // taking whatever it meets.
        ListHelpFile(QStringLiteral("other.chm"), QStringLiteral("/nowhere/"));
        // Goes through SetValue rather than ListHelpFile because the rows choose the value type
        // and the raw bytes themselves.
        SetValue(Registry::HKEY_LOCAL_MACHINE, QStringLiteral("Software\\Microsoft\\Windows\\HTML Help"),
                 c.valueName, c.type, c.data);
        // A new wrapper per row, so a name or folder found by the previous row cannot pass for
        // this one's result.
        HTMLHelp help;
        QString asked = c.asked;
        // Comparing with an optional holding false keeps this apart from nullopt, which is the
        // answer to an empty name.
        EXPECT_EQ(help.HHCheckRegistry(asked), std::optional<bool>(false));
        // The argument keeps its folder part, although HHRegFileName holds only the file name.
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(help.HHRegFileName(), c.name);
        EXPECT_EQ(help.HHRegFilePath(), c.path);
        EXPECT_EQ(help.HHRegFileExists(), c.exists);
    }
    qunsetenv("HELPTEST_DOCS");
    EXPECT_TRUE(test::Boxes().shown.empty());
}

// A successful lookup first fills the wrapper's three values; the call with an empty name must
// then leave them as they were.
TEST_F(HelpTest, CheckRegistryOnAnEmptyNameIsEmptyAndChangesNothing)
{
    const QString docs = Folder(QStringLiteral("docs"));
    MakeFile(QStringLiteral("docs/guide.chm"));
    ListHelpFile(QStringLiteral("guide.chm"), docs + QLatin1Char('/'));
    HTMLHelp help;
    QString name = QStringLiteral("guide.chm");
    help.HHCheckRegistry(name);
    ASSERT_TRUE(help.HHRegFileExists());
    QString empty;
    EXPECT_EQ(help.HHCheckRegistry(empty), std::nullopt);
    EXPECT_EQ(help.HHRegFileName(), QStringLiteral("guide.chm"));
    EXPECT_EQ(help.HHRegFilePath(), docs + QLatin1Char('/'));
    EXPECT_TRUE(help.HHRegFileExists());
}

// The return value is false as it is for a valid name, so the message box is what tells the
// refusal from an ordinary lookup.
TEST_F(HelpTest, CheckRegistryRefusesANameThatIsNoHelpFile)
{
    HTMLHelp help;
    QString name = QStringLiteral("guide.txt");
    EXPECT_EQ(help.HHCheckRegistry(name), std::optional<bool>(false));
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("guide.txt is not a valid HTML Help file.")});
    EXPECT_FALSE(help.HHRegFileExists());
}

// The path is split on registering: the file name becomes the entry's name and the folder, with
// its final separator, its data. The argument is cut down to the file name as well.
TEST_F(HelpTest, RegisterListsAFileByNameWithItsFolder)
{
    const QString docs = Folder(QStringLiteral("docs"));
    const QString path = MakeFile(QStringLiteral("docs/guide.chm"));
    HTMLHelp help;
    QString file = path;
    help.HHRegister(file);
    // Listed reads the store directly, so the entry is confirmed without relying on the wrapper's
    // own lookup.
    EXPECT_EQ(Listed(QStringLiteral("guide.chm")), docs + QLatin1Char('/'));
    EXPECT_EQ(file, QStringLiteral("guide.chm"));
    EXPECT_EQ(help.HHRegFileName(), QString());
    EXPECT_TRUE(test::Boxes().shown.empty());

    // Listed now: the bare name is found through the list.
    QString bare = QStringLiteral("guide.chm");
    // Works because the stored folder ends in a separator: "docs/" joined with "guide.chm" gives
    // the original path again.
    EXPECT_TRUE(help.EnsureFileExists(bare));
    EXPECT_EQ(bare, path);
}

// Every row leaves the list without a new entry. An empty prompts list means the refusal is
// silent, as for a missing file and an empty name.
TEST_F(HelpTest, RegisterRefusals)
{
    const QString docs = Folder(QStringLiteral("docs"));
    MakeFile(QStringLiteral("docs/listed.chm"));
    MakeFile(QStringLiteral("app/local.chm"));
    struct Case {
        const char* what;
        QString file;
        QStringList prompts;
    };
    const Case cases[] = {
        {"already listed", docs + "/listed.chm",
         {"The file " + docs + "/listed.chm is already registered.  HHRegister will not be run as no action need be "
                               "taken."}},
        {"a bare name in the program's folder", "local.chm",
         {"Cannot register local.chm without having a supplied path.\""}},
        {"a file that does not exist", docs + "/missing.chm", {}},
        {"no help file", docs + "/notes.txt", {docs + "/notes.txt is not a valid HTML Help file."}},
        {"an empty name", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(Registry::MachineStoreFile());
        ListHelpFile(QStringLiteral("listed.chm"), docs + QLatin1Char('/'));
        // The box list is shared by the whole process, so it is cleared before each row's prompts
        // are compared.
        test::Boxes().clear();
        HTMLHelp help;
        QString file = c.file;
        help.HHRegister(file);
        EXPECT_EQ(Prompts(), c.prompts);
        for (const auto& box : test::Boxes().shown)
            EXPECT_EQ(box.title, QStringLiteral("HTML Help Class"));
        // EXPECT_FALSE on an optional tests for presence, so an entry with an empty folder would
        // fail here too.
        EXPECT_FALSE(Listed(QStringLiteral("local.chm")));
        EXPECT_FALSE(Listed(QStringLiteral("missing.chm")));
    }
}

// Listing other.chm first makes sure a store file exists whose rights can be taken away. The
// failed write is reported in a box and no entry appears.
TEST_F(HelpTest, RegisterIntoAReadOnlyMachineStoreWarns)
{
    const QString path = MakeFile(QStringLiteral("docs/guide.chm"));
    ListHelpFile(QStringLiteral("other.chm"), QStringLiteral("/nowhere/"));
    MakeReadOnly(Registry::MachineStoreFile());
    HTMLHelp help;
    QString file = path;
    help.HHRegister(file);
    MakeWritable(Registry::MachineStoreFile());
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("HTML Help Class: HHRegister Error")});
    EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::Exclamation);
    EXPECT_FALSE(Listed(QStringLiteral("guide.chm")));
}

// The path given is matched by its file name, and other.chm in the same folder must survive.
TEST_F(HelpTest, UnRegisterRemovesAListedFile)
{
    const QString docs = Folder(QStringLiteral("docs"));
    MakeFile(QStringLiteral("docs/guide.chm"));
    ListHelpFile(QStringLiteral("guide.chm"), docs + QLatin1Char('/'));
    ListHelpFile(QStringLiteral("other.chm"), docs + QLatin1Char('/'));
    HTMLHelp help;
    QString file = docs + QStringLiteral("/guide.chm");
    help.HHUnRegister(file);
    EXPECT_EQ(file, QStringLiteral("guide.chm"));
    EXPECT_FALSE(Listed(QStringLiteral("guide.chm")));
    EXPECT_TRUE(Listed(QStringLiteral("other.chm")));
    EXPECT_EQ(help.HHRegFileName(), QString());
    EXPECT_FALSE(help.HHRegFileExists());
    EXPECT_TRUE(test::Boxes().shown.empty());

    // The first call shortened the argument to guide.chm, so the second prompt names the bare
    // file, not the path.
    help.HHUnRegister(file);
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("The file guide.chm is not registered.  HHUnRegister will not be "
                                                    "run as no action need be taken.")});
    EXPECT_EQ(test::Boxes().shown[0].style, MsgBoxStyle::Information);
}

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(HelpTest, AStoreThatCannotBeReadIsKeptWhenTheListIsWritten)
{
    const QString docs = Folder(QStringLiteral("docs"));
    const QString path = MakeFile(QStringLiteral("docs/guide.chm"));
    const QString store = Registry::MachineStoreFile();
    const QString keptAs = root.path() + QStringLiteral("/machine/registry.unreadable.json");
    struct Case {
        const char* what;
        QByteArray content;
    };
    const Case cases[] = {
        {"cut off in the middle", R"({"HKEY_LOCAL_MACHINE": [{"key": "Software\\Microsoft\\Windows\\HTML Help", "val)"},
        {"not a store at all", "[1, 2, 3]"},
        {"a hive that holds no keys", R"({"HKEY_LOCAL_MACHINE": "Software"})"},
        {"a key that is no key", R"({"HKEY_LOCAL_MACHINE": [42]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(keptAs);
        MakeFile(QStringLiteral("machine/registry.json"), c.content);
        test::Boxes().clear();
        HTMLHelp help;
        QString file = path;
        help.HHRegister(file);
        EXPECT_EQ(ReadAll(keptAs), c.content);
        EXPECT_EQ(Listed(QStringLiteral("guide.chm")), docs + QLatin1Char('/'));
        EXPECT_EQ(Prompts(), QStringList{QStringLiteral("The list of help files in ") + store
                                         + QStringLiteral(" could not be read. It has been kept as ") + keptAs
                                         + QStringLiteral(" and a new list has been started.")});
        for (const auto& box : test::Boxes().shown) {
            EXPECT_EQ(box.title, QStringLiteral("HTML Help Class"));
            EXPECT_EQ(box.style, MsgBoxStyle::Exclamation);
        }
    }
}

TEST_F(HelpTest, AStoreSetAsideEarlierIsNotWrittenOver)
{
    const QString path = MakeFile(QStringLiteral("docs/guide.chm"));
    const QString earlier = MakeFile(QStringLiteral("machine/registry.unreadable.json"), "kept the first time");
    MakeFile(QStringLiteral("machine/registry.json"), "{ broken again");
    HTMLHelp help;
    QString file = path;
    help.HHRegister(file);
    EXPECT_EQ(ReadAll(earlier), QByteArray("kept the first time"));
    EXPECT_EQ(ReadAll(root.path() + QStringLiteral("/machine/registry.unreadable-2.json")),
              QByteArray("{ broken again"));
    EXPECT_TRUE(Listed(QStringLiteral("guide.chm")));
}

TEST_F(HelpTest, AnUnreadableStoreReadsAsEmptyAndUnRegisterLeavesIt)
{
    const QString path = MakeFile(QStringLiteral("docs/guide.chm"));
    const QString store = MakeFile(QStringLiteral("machine/registry.json"), "{ not readable");
    HTMLHelp help;
    QString name = path;
    help.HHCheckRegistry(name);
    EXPECT_EQ(help.HHRegFileName(), QString());
    QString file = path;
    help.HHUnRegister(file);
    EXPECT_EQ(ReadAll(store), QByteArray("{ not readable"));
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/machine/registry.unreadable.json")));
}

// The inner block destroys the first wrapper before the second is made, so the entry can only come
// from the store. The folder in the asked name is ignored; only guide.chm is looked up.
TEST_F(HelpTest, TheListSurvivesTheObjectAndIsSharedByNewOnes)
{
    const QString path = MakeFile(QStringLiteral("docs/guide.chm"));
    {
        HTMLHelp first;
        QString file = path;
        first.HHRegister(file);
    }
    HTMLHelp second;
    QString name = QStringLiteral("/any/folder/guide.chm");
    second.HHCheckRegistry(name);
    EXPECT_EQ(second.HHRegFileName(), QStringLiteral("guide.chm"));
    EXPECT_TRUE(second.HHRegFileExists());
}

} // namespace
