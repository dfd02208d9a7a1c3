/*
 * Calls Main() inside the test process and checks what a start-up leaves behind: its return value,
 * the message boxes, the text of odbc.ini, the windows shown and the bytes of the data file. Each
 * test gets a new folder with its own copy of a good data file, then spoils the data source or the
 * data file before it calls Main(). SetUp() remembers which windows were already visible, so that
 * tests and TearDown() can take the difference and deal only with the windows the start opened.
 * The connection and the current character are globals that outlive a test, which is why
 * TearDown() lets go of both.
 */
#include "common/SqliteFile.h"
#include "common/TestSupport.h"
#include "core/modDSN.h"
#include "core/modVorkul2XP.h"
#include "records/clsCharacter.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSettings>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <functional>

using namespace modVorkul2XP;

namespace {

// A set, not a list, so that subtracting an earlier result leaves just the windows opened since.
// Hidden top-level widgets are not counted.
QSet<QWidget*> visibleTopLevels()
{
    QSet<QWidget*> result;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            result.insert(w);
    return result;
}

// A program folder of its own holding a data file, with the installation's
// settings given through the environment.
class StartUp : public ::testing::Test {
protected:
    // The fixture's database member is constructed before this runs, so its file is already there
    // to copy. The application path and the environment must be in place before a test calls
    // Main().
    void SetUp() override
    {
        test::Boxes().clear();
        test::ResetDataSources();
        // QFile::copy does not overwrite, so each test needs a folder not used before: the first
        // test gets program-1, the second program-2.
        folder = test::TempDir() + QStringLiteral("/program-") + QString::number(++counter);
        QDir().mkpath(folder);
        dataFile = folder + QStringLiteral("/vorkul2.dat");
        QFile::copy(db.path(), dataFile);
        SetAppPath(folder);
        // The two values differ on purpose: the tests expect the first as both UID and PWD in
        // odbc.ini, and expect the second not to appear there.
        setenv("VORKUL2_DSN_PLACEHOLDER", "abcd", 1);
        setenv("VORKUL2_DB_PASSWORD", "s3cret-pass", 1);
        before = visibleTopLevels();
    }

    void TearDown() override
    {
        // The difference is a set of its own, so deleting windows does not disturb the loop. The
        // windows go before the connection is closed.
        for (QWidget* w : visibleTopLevels() - before)
            delete w; // what start-up opened; its own unload steps are tested elsewhere
        test::Disconnect();
        gCharacter.reset();
        SetAppPath(QString());
        unsetenv("VORKUL2_DSN_PLACEHOLDER");
        unsetenv("VORKUL2_DB_PASSWORD");
        test::ResetDataSources();
    }

    // Reads the file anew on each call, so a test can compare the text before and after a start. A
    // file that cannot be opened gives an empty string.
    QString odbcIni() const
    {
        QFile f(test::OdbcDir() + QStringLiteral("/odbc.ini"));
        f.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(f.readAll());
    }

    // Looks a key up in the one section the program owns: "UID" is read as "Vorkul2XP/UID". A
    // missing key gives an empty string.
    QString dataSourceValue(const QString& key) const
    {
        QSettings ini(test::OdbcDir() + QStringLiteral("/odbc.ini"), QSettings::IniFormat);
        return ini.value(QStringLiteral("Vorkul2XP/") + key).toString();
    }

    // Static because the test framework builds a new fixture object for each test; a plain member
    // would start at 0 every time.
    static inline int counter = 0;
    test::TestDatabase db;
    QString folder;
    QString dataFile;
    QSet<QWidget*> before;
};

TEST_F(StartUp, FirstStartAddsTheDataSourceWithPlaceholdersAndConnects)
{
    // With no data source registered the list holds one empty string; it is not an empty list.
    ASSERT_TRUE(modDSN::SystemDSNs() == QStringList{QString()});
    ASSERT_TRUE(Main());
    EXPECT_TRUE(test::Boxes().shown.empty());
    ASSERT_TRUE(gConnection);
    EXPECT_EQ(gConnection->State(), adState::Open);
    ASSERT_TRUE(gCharacter);
    EXPECT_EQ(modDSN::SystemDSNs(), QStringList{QStringLiteral("Vorkul2XP")});
    EXPECT_EQ(dataSourceValue(QStringLiteral("UID")), QStringLiteral("abcd"));
    EXPECT_EQ(dataSourceValue(QStringLiteral("PWD")), QStringLiteral("abcd"));
    EXPECT_EQ(dataSourceValue(QStringLiteral("Database")), QDir::toNativeSeparators(dataFile));
    EXPECT_FALSE(odbcIni().contains(QStringLiteral("s3cret-pass")));
    const QSet<QWidget*> shown = visibleTopLevels() - before;
    ASSERT_EQ(shown.size(), 1) << "start-up shows one window";
    EXPECT_EQ((*shown.begin())->objectName(), QStringLiteral("frmSplash"));
}

TEST_F(StartUp, DataSourceInAnotherLetterCaseIsReconfiguredNotAdded)
{
    // The seeded entry differs from the program's in letter case, user, password and file. One
    // name left afterwards, without the old path, shows that the entry was matched regardless of
    // case and overwritten.
    ASSERT_TRUE(modDSN::AddSystemDSN(QStringLiteral("vorkul2xp"), QStringLiteral("Admin"),
                                     QStringLiteral("s3cret-pass"), test::TempDir() + QStringLiteral("/old.dat")));
    ASSERT_TRUE(Main());
    EXPECT_EQ(modDSN::SystemDSNs().size(), 1);
    EXPECT_FALSE(odbcIni().contains(QStringLiteral("old.dat")));
    EXPECT_FALSE(odbcIni().contains(QStringLiteral("s3cret-pass")));
    EXPECT_TRUE(odbcIni().contains(QDir::toNativeSeparators(dataFile)));
}

// A start over a data source that is already as wanted leaves odbc.ini alone.
TEST_F(StartUp, DataSourceAlreadyAsWantedIsNotRewritten)
{
    ASSERT_TRUE(modDSN::AddSystemDSN(QStringLiteral("Vorkul2XP"), QStringLiteral("abcd"), QStringLiteral("abcd"),
                                     QDir::toNativeSeparators(dataFile)));
    QFile ini(test::OdbcDir() + QStringLiteral("/odbc.ini"));
    // A modification time far in the past makes any rewrite visible, even one that puts back the
    // same text.
    const QDateTime longAgo(QDate(2020, 1, 1), QTime(12, 0), Qt::UTC);
    // ReadWrite keeps the contents, where WriteOnly alone would empty the file; the time can be
    // set only through an open handle.
    ASSERT_TRUE(ini.open(QIODevice::ReadWrite));
    ASSERT_TRUE(ini.setFileTime(longAgo, QFileDevice::FileModificationTime));
    ini.close();
    const QString before = odbcIni();
    ASSERT_TRUE(Main());
    EXPECT_EQ(QFileInfo(ini).lastModified().toUTC(), longAgo);
    EXPECT_EQ(odbcIni(), before);
}

TEST_F(StartUp, RefusingInstallerGivesErrorFiveThirteenAndNoWindow)
{
    // A data-source file that cannot be written makes the installer refuse.
    const QString ini = test::OdbcDir() + QStringLiteral("/odbc.ini");
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkdir(ini));
    const bool started = Main();
    // Removed before the first check, because a failing ASSERT leaves the test at once and the
    // directory would then stand in the way of later tests.
    QDir().rmdir(ini);
    EXPECT_FALSE(started);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    const auto& box = test::Boxes().shown[0];
    EXPECT_EQ(box.title, QStringLiteral("modVorkul2XP.Main"));
    EXPECT_EQ(box.style, 16);
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("513:\r\nCould not create system DSN.\r\n\r\n")));
    EXPECT_TRUE((visibleTopLevels() - before).isEmpty());
}

TEST_F(StartUp, MissingDataFileGivesTheDatabaseErrorAndCreatesNothing)
{
    QFile::remove(dataFile);
    EXPECT_FALSE(Main());
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    const auto& box = test::Boxes().shown[0];
    EXPECT_EQ(box.title, QStringLiteral("modVorkul2XP.Main"));
    EXPECT_EQ(box.style, 16);
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("If this error is an ODBC or DSN error then:")));
    // The data source itself was set up, so the error must come from opening the data file and not
    // from the installer.
    EXPECT_FALSE(box.prompt.startsWith(QStringLiteral("513:")));
    // SQLite by default creates a missing file when it opens one; a start must not leave such an
    // empty database behind.
    EXPECT_FALSE(QFile::exists(dataFile));
    EXPECT_TRUE((visibleTopLevels() - before).isEmpty());
}

// A file that cannot be opened gives an empty result, while a file of zero bytes still gives a
// hash of 64 hex digits.
QByteArray checksum(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// Returns void because ASSERT_TRUE needs that. A failure ends only this function, not its caller.
// The content is flushed when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

// Ways a vorkul2.dat can be something other than the calculator's database;
// each is made from the good data file in place.
struct BadFile {
    // Becomes the last part of the test's name, so it must be unique and hold no spaces or
    // punctuation.
    const char* name;
    std::function<void(const QString& path)> make;
};

// Found by the test framework through its name and parameter type; without it a failing case would
// be printed as raw bytes.
void PrintTo(const BadFile& file, std::ostream* os) { *os << file.name; }

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const BadFile kBadFiles[] = {
    {"ZeroBytes", [](const QString& path) { writeFile(path, {}); }},
    {"TextFile", [](const QString& path) { writeFile(path, "Notes on my characters\nLevel 30 barbarian\n"); }},
    {"Truncated", [](const QString& path) {
         const QByteArray whole = readFile(path);
         // The first half keeps the SQLite header, so the file still looks like a database at its
         // start: of 100000 bytes, 50000 stay.
         writeFile(path, whole.left(whole.size() / 2));
     }},
    {"DatabaseWithoutTheTables", [](const QString& path) {
         // Without the removal the new table would be added to the good database, and the
         // calculator's tables would still be there.
         QFile::remove(path);
         sqlitefile::Exec(path, QStringLiteral("CREATE TABLE Notes (Line TEXT); INSERT INTO Notes VALUES ('x');"));
     }},
    {"ColumnMissing", [](const QString& path) {
         // The database stays sound and the table keeps its name, so a check of table names alone
         // would let this file pass.
         sqlitefile::Exec(path, QStringLiteral("ALTER TABLE tblWeapons DROP COLUMN Speed;"));
     }},
    // A monster table's page overwritten: its definition still reads, so only
    // a walk over the pages finds it.
    {"PageOverwritten", [](const QString& path) {
         sqlitefile::Exec(path, QStringLiteral("INSERT INTO tblNormal (MonsterID, Name) VALUES (1, 'Sleet Harpy');"));
         sqlite3* db = nullptr;
         sqlite3_open(path.toUtf8().constData(), &db);
         sqlite3_stmt* stmt = nullptr;
         // The schema records on which page the table's tree begins; that page is the one to
         // spoil.
         sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'tblNormal'", -1, &stmt, nullptr);
         sqlite3_step(stmt);
         const int page = sqlite3_column_int(stmt, 0);
         sqlite3_finalize(stmt);
         sqlite3_close(db);
         // Page 1 holds the file header and the schema. Overwriting it would spoil the definitions
         // too, and this case needs them readable.
         ASSERT_GT(page, 1);
         QByteArray whole = readFile(path);
         const qsizetype pageSize = 4096;
         // Pages count from 1, so page 5 starts at byte 4 * 4096 = 16384. Sixteen bytes replace
         // sixteen, which keeps the file's length, and the page size here must match the data
         // file's own.
         whole.replace((page - 1) * pageSize, 16, QByteArray(16, '\xFF'));
         writeFile(path, whole);
     }},
};

// StartUp already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BadDataFile : public StartUp, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadDataFile, IsAFailedStartUpThatLeavesTheFileAsItWas)
{
    GetParam().make(dataFile);
    // Taken after the damage is done: the start must leave the bad file exactly as it found it,
    // neither repaired nor replaced.
    const QByteArray unchanged = checksum(dataFile);
    EXPECT_FALSE(Main());
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    const auto& box = test::Boxes().shown[0];
    EXPECT_EQ(box.title, QStringLiteral("modVorkul2XP.Main"));
    EXPECT_EQ(box.style, 16);
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("3343:\r\nThe calculator's data file\r\n")
                                      + QDir::toNativeSeparators(dataFile)
                                      + QStringLiteral("\r\nis damaged or is not the Vorkul 2 Calculator's database")))
        << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("If this error is an ODBC or DSN error then:")));
    EXPECT_TRUE((visibleTopLevels() - before).isEmpty());
    // What the driver kept open is let go before the file is compared.
    test::Disconnect();
    EXPECT_EQ(checksum(dataFile), unchanged);
}

// The generator names each case after its kind of damage, such as
// StartUp/BadDataFile.IsAFailedStartUpThatLeavesTheFileAsItWas/ZeroBytes, instead of by index.
INSTANTIATE_TEST_SUITE_P(StartUp, BadDataFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, ReadOnlyDataFileStarts)
{
    const QByteArray unchanged = checksum(dataFile);
    // Set on the copy in the program folder, after SetUp() has made it and before the start opens
    // it.
    ASSERT_TRUE(QFile::setPermissions(dataFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(Main());
    EXPECT_TRUE(test::Boxes().shown.empty());
    test::Disconnect();
    EXPECT_EQ(checksum(dataFile), unchanged);
}

// Another copy of the program writing at this moment: its lock is reported as
// the database layer words it, not as a damaged file.
TEST_F(StartUp, DataFileLockedByAnotherProgramIsNotCalledDamaged)
{
    // With the data source already as wanted, the start has nothing to write there and the lock is
    // the only obstacle.
    ASSERT_TRUE(modDSN::AddSystemDSN(QStringLiteral("Vorkul2XP"), QStringLiteral("abcd"), QStringLiteral("abcd"),
                                     QDir::toNativeSeparators(dataFile)));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dataFile.toUtf8().constData(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once; a plain BEGIN would take none until the first statement
    // that needs it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
    const bool started = Main();
    // The lock is released before any check on the result, so a failing check cannot leave the
    // file locked.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(started);
    ASSERT_EQ(test::Boxes().shown.size(), 1u);
    const auto& box = test::Boxes().shown[0];
    EXPECT_EQ(box.title, QStringLiteral("modVorkul2XP.Main"));
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("locked"))) << box.prompt.toStdString();
    EXPECT_FALSE(box.prompt.contains(QStringLiteral("damaged")));
}

// What two writers at once, or a writer stopped half-way, can leave of the data
// source: a start writes it whole again and goes on.
TEST_F(StartUp, TornDataSourceIsWrittenWholeAgain)
{
    // Driver, database and keys together form a whole section; the cases leave out, repeat or
    // misplace these pieces. The other section has a Driver and a Database key of its own, so a
    // careless repair would show in it.
    const QString driver = QStringLiteral("Driver=") + modDSN::DriverName() + QLatin1Char('\n');
    const QString database = QStringLiteral("Database=") + QDir::toNativeSeparators(dataFile) + QLatin1Char('\n');
    const QString keys = QStringLiteral("UID=abcd\nPWD=abcd\nNoCreat=1\nBigInt=1\nStepAPI=1\nTimeout=2000\n");
    const QString other = QStringLiteral("[Other]\nDriver=Another Driver\nDatabase=/elsewhere/other.db\n\n");
    const struct {
        const char* name;
        QString odbcIni;
    } cases[] = {
        {"section without its keys", QStringLiteral("[Vorkul2XP]\n\n") + other},
        {"section without its driver", other + QStringLiteral("[Vorkul2XP]\n") + database + keys},
        {"two database keys", QStringLiteral("[Vorkul2XP]\n") + driver + database
             + QStringLiteral("Database=/elsewhere/old.dat\n") + keys + QLatin1Char('\n') + other},
        {"keys outside a section", driver + database + keys + QLatin1Char('\n') + other},
        {"section missing", other},
        {"cut off in a line", other + QStringLiteral("[Vorkul2XP]\nDriver=Vork")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test, so SetUp() does not run between them: the boxes are cleared
        // here, and the windows and the connection are dropped at the end of each pass.
        test::Boxes().clear();
        QFile ini(test::OdbcDir() + QStringLiteral("/odbc.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(c.odbcIni.toLocal8Bit());
        ini.close();
        ASSERT_TRUE(Main()) << test::Prompts().join(QLatin1Char('|')).toStdString() << '\n' << odbcIni().toStdString();
        EXPECT_TRUE(test::Boxes().shown.empty());
        EXPECT_EQ(gConnection->State(), adState::Open);
        const QString text = odbcIni();
        // Every key of ours once, the other data source as it was.
        EXPECT_EQ(text.count(QStringLiteral("[Vorkul2XP]")), 1) << text.toStdString();
        // Counts only inside our section: the first cut drops everything up to its heading, the
        // second stops at the next "[". With [Other] following, its "Database=" is left out, so
        // the count is 1 and not 2.
        for (const QString& key : {QStringLiteral("Driver="), QStringLiteral("Database="), QStringLiteral("UID="),
                                   QStringLiteral("PWD="), QStringLiteral("NoCreat="), QStringLiteral("Timeout=")})
            EXPECT_EQ(text.section(QStringLiteral("[Vorkul2XP]"), 1).section(QLatin1Char('['), 0, 0).count(key), 1)
                << key.toStdString() << '\n'
                << text.toStdString();
        EXPECT_EQ(dataSourceValue(QStringLiteral("Database")), QDir::toNativeSeparators(dataFile));
        EXPECT_EQ(dataSourceValue(QStringLiteral("Driver")), modDSN::DriverName());
        EXPECT_TRUE(text.contains(other)) << text.toStdString();
        for (QWidget* w : visibleTopLevels() - before)
            delete w;
        // Closes this case's connection, so that the next pass checks one that its own start has
        // opened.
        test::Disconnect();
    }
}

} // namespace
