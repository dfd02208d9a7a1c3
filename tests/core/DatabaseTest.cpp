#include "common/OtherProgram.h"
#include "common/TestSupport.h"
#include "core/modDSN.h"
#include "core/modVorkul2XP.h"

#include <QFile>
#include <QMap>
#include <QProcess>

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

using namespace modVorkul2XP;

namespace {

// The database is a member, so each test gets a new file, and its destructor closes the connection
// after the test's own record sets are gone.
class DatabaseAccess : public ::testing::Test {
protected:
    // The rows are in the file before connect(). One name holds an apostrophe and the Expansion
    // flags differ, so the tests can tell the rows apart.
    void SetUp() override
    {
        test::Boxes().clear();
        db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (1, 'Mother''s Hollow', 0),"
                               " (2, 'Ashen Reach', 1);"));
        db.connect();
    }
    test::TestDatabase db;
};

// Open already stands on the first row, so two rows need exactly two MoveNext calls to reach the
// end.
TEST_F(DatabaseAccess, SelectStandsOnFirstRowAndWalksToEof)
{
    auto rs = std::make_unique<Recordset>();
    rs->Open(QStringLiteral("SELECT * FROM tblZones ORDER BY ZoneID;"), *gConnection);
    EXPECT_EQ(rs->State(), adState::Open);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(NullToString(rs->Fields(QStringLiteral("Name"))), QStringLiteral("Mother's Hollow"));
    EXPECT_EQ(NullToLong(rs->Fields(QStringLiteral("zoneid"))), 1); // column names ignore letter case
    rs->MoveNext();
    EXPECT_EQ(NullToInteger(rs->Fields(QStringLiteral("Expansion"))), 1);
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    MakeNothing(rs, true);
    EXPECT_FALSE(rs);
}

// The same Recordset is opened again without a close in between, and the open connection sees a
// row that was inserted beside it.
TEST_F(DatabaseAccess, EmptyResultIsEofAndNullColumnIsNull)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM tblZones WHERE ZoneID=99;"), *gConnection);
    EXPECT_TRUE(rs.Eof());
    db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (3, NULL, NULL);"));
    rs.Open(QStringLiteral("SELECT Name, Expansion FROM tblZones WHERE ZoneID=3;"), *gConnection);
    ASSERT_FALSE(rs.Eof());
    EXPECT_TRUE(rs.Fields(QStringLiteral("Name")).isNull());
    EXPECT_TRUE(rs.Fields(QStringLiteral("Expansion")).isNull());
}

// A DELETE returns no rows, so the set never opens. MakeNothing must accept such a set and still
// empty the pointer; one of the two zones remains in the file.
TEST_F(DatabaseAccess, ActionStatementLeavesTheSetClosed)
{
    auto rs = std::make_unique<Recordset>();
    rs->Open(QStringLiteral("DELETE FROM tblZones WHERE ZoneID=2;"), *gConnection, CursorType::Dynamic,
             LockType::Optimistic);
    EXPECT_EQ(rs->State(), adState::Closed);
    MakeNothing(rs, true); // released without a close
    EXPECT_FALSE(rs);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM tblZones;")).toInt(), 1);
}

TEST_F(DatabaseAccess, DialectOfTheProgramsStatements)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(ZoneID) AS [Exists] FROM tblZones WHERE [Name]='mother''s hollow';"),
            *gConnection);
    EXPECT_EQ(NullToLong(rs.Fields(QStringLiteral("Exists"))), 1); // names compare without letter case
    // Descending order puts Mother's Hollow before Ashen Reach, so the first row is the Normal
    // one. If the sort were ignored or ascending, Hell could come first.
    rs.Open(QStringLiteral("SELECT tblZones.Name, 'Normal' AS Difficulty FROM tblZones WHERE (ZoneID = 1) UNION "
                           "SELECT tblZones.Name, 'Hell' AS Difficulty FROM tblZones WHERE (ZoneID = 2) "
                           "ORDER BY Name DESC;"),
            *gConnection);
    EXPECT_EQ(NullToString(rs.Fields(QStringLiteral("Difficulty"))), QStringLiteral("Normal"));
    Recordset write;
    // Zone 1 starts with Expansion 0, so reading 1 afterwards proves both that the update ran and
    // that True is stored as 1.
    write.Open(QStringLiteral("UPDATE tblZones SET [Expansion]=True WHERE [ZoneID]=1;"), *gConnection,
               CursorType::Dynamic, LockType::Optimistic);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Expansion FROM tblZones WHERE ZoneID=1;")).toInt(), 1);
}

TEST_F(DatabaseAccess, FailingStatementCarriesTheDatabaseText)
{
    Recordset rs;
    try {
        rs.Open(QStringLiteral("SELECT * FROM tblNoSuchTable;"), *gConnection);
        FAIL() << "no error";
    } catch (const VbError& e) {
        EXPECT_NE(e.number(), 0);
        EXPECT_TRUE(e.description().contains(QStringLiteral("tblNoSuchTable"))) << e.description().toStdString();
    }
    // After a failed Open the same Recordset must be usable again. Asking it for an unknown column
    // throws instead of giving a null.
    rs.Open(QStringLiteral("SELECT Name FROM tblZones;"), *gConnection);
    EXPECT_THROW(rs.Fields(QStringLiteral("NoSuchColumn")), VbError);
}

// Expecting VbError matters: ConnectTo throws std::runtime_error when the data source cannot be
// written, so this error has to come from opening the connection.
TEST_F(DatabaseAccess, MissingDataFileFailsInsteadOfBeingCreated)
{
    const QString missing = test::TempDir() + QStringLiteral("/missing/vorkul2.dat");
    EXPECT_THROW(test::ConnectTo(missing), VbError);
    EXPECT_FALSE(QFile::exists(missing));
}

// Callers cannot test for an empty list: with no data source the result still has one element.
TEST(DataSources, NoneAtAllGivesOneEmptyElement)
{
    test::ResetDataSources();
    const QStringList names = modDSN::SystemDSNs();
    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0], QString());
    EXPECT_FALSE(modDSN::DoesDSNExist(QStringLiteral("Vorkul2XP")));
}

// Names are listed in the order added and keep their spelling, yet lookup and change match them in
// another case. Changing a name that was never added fails rather than creating it.
TEST(DataSources, ListsEveryNameAndIgnoresLetterCase)
{
    test::ResetDataSources();
    const QString file = test::TempDir() + QStringLiteral("/any.dat");
    ASSERT_TRUE(modDSN::AddSystemDSN(QStringLiteral("vorkul2xp"), "none", "none", file));
    ASSERT_TRUE(modDSN::AddSystemDSN(QStringLiteral("Other"), "none", "none", file));
    ASSERT_TRUE(modDSN::AddSystemDSN(QStringLiteral("Third"), "none", "none", file));
    const QStringList names = modDSN::SystemDSNs();
    EXPECT_EQ(names, (QStringList{QStringLiteral("vorkul2xp"), QStringLiteral("Other"), QStringLiteral("Third")}));
    EXPECT_TRUE(modDSN::DoesDSNExist(QStringLiteral("Vorkul2XP")));
    EXPECT_TRUE(modDSN::ConfigSystemDSN(QStringLiteral("Vorkul2XP"), "abcd", "abcd", file));
    EXPECT_FALSE(modDSN::ConfigSystemDSN(QStringLiteral("NeverAdded"), "abcd", "abcd", file));
    // Leaves no data source behind for the tests that follow.
    test::ResetDataSources();
}

// Our own setup library reads the keys without regard to letter case, so what
// the installer hands over is recorded as it arrives.
TEST(DataSources, TheInstallerGetsTheAttributeListAsWritten)
{
    const QString record = test::TempDir() + QStringLiteral("/setup-record.bin");
    QFile inst(test::OdbcDir() + QStringLiteral("/odbcinst.ini"));
    ASSERT_TRUE(inst.open(QIODevice::WriteOnly | QIODevice::Truncate));
    inst.write(QStringLiteral("[%1]\nDriver=%2\nSetup=%2\n")
                   .arg(modDSN::DriverName(), QStringLiteral(VORKUL2_RECORDING_SETUP))
                   .toLocal8Bit());
    inst.close();
    qputenv("VORKUL2_SETUP_RECORD", QFile::encodeName(record));

    const char list[] = "DSN=Vorkul2XP\0uid=abcd\0pwd=abcd\0DBQ=/programs/vorkul2/vorkul2.dat\0";
    const QByteArray items(list, sizeof list - 1); // the last NUL of the list is the array's own
    struct Case {
        const char* name;
        bool (*call)(const QString&, const QString&, const QString&, const QString&);
    };
    const Case cases[] = {{"add", &modDSN::AddSystemDSN}, {"configure", &modDSN::ConfigSystemDSN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(record);
        EXPECT_TRUE(c.call(QStringLiteral("Vorkul2XP"), QStringLiteral("abcd"), QStringLiteral("abcd"),
                           QStringLiteral("/programs/vorkul2/vorkul2.dat")));
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), modDSN::DriverName().toLocal8Bit() + '\n' + items + '\0');
    }
    // The closing NUL is no stray byte behind the list but part of it.
    const QByteArray text = modDSN::AttributeText(QStringLiteral("Vorkul2XP"), QStringLiteral("abcd"),
                                                  QStringLiteral("abcd"), QStringLiteral("/programs/vorkul2/vorkul2.dat"));
    EXPECT_EQ(text, items);
    EXPECT_EQ(text.constData()[text.size()], '\0');

    qunsetenv("VORKUL2_SETUP_RECORD");
    test::ResetDataSources();
}

} // namespace

namespace {

// 3000000000 exceeds the 32-bit maximum of 2147483647 and would wrap to -1294967296. The raw field
// keeps the 64-bit value, and only the conversion refuses it.
TEST(WholeNumbers, BeyondThirtyTwoBitsAreNotWrappedRound)
{
    test::Boxes().clear();
    test::TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (3000000000, 'Far', 0);"));
    db.connect();
    // Declared after db, so it is destroyed before db closes the connection it reads from.
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ZoneID FROM tblZones;"), *gConnection);
    EXPECT_EQ(rs.Fields(QStringLiteral("ZoneID")).toLongLong(), 3000000000LL);
    EXPECT_THROW(NullToLong(rs.Fields(QStringLiteral("ZoneID"))), VbError);
}

} // namespace

namespace {

// Texts longer than any buffer a column gets, in any script, come back whole.
TEST(LongTexts, ComeBackWhole)
{
    test::Boxes().clear();
    test::TestDatabase db;
    const QString texts[] = {
        QString(300, QLatin1Char('a')),
        QString(5000, QLatin1Char('b')) + QStringLiteral("\U0001F600"),
        QString(2000, QChar(0x65E5)),
        QString(255, QLatin1Char('c')), // bytes around the first piece's room
        QString(256, QLatin1Char('d')),
        QString(254, QLatin1Char('e')) + QChar(0xE9),
        QString(),
    };
    for (int i = 0; i < 7; ++i)
        db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (%1, %2, 0);")
                    .arg(i + 1)
                    .arg(test::Quoted(texts[i])));
    db.connect();
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Name, ZoneID FROM tblZones ORDER BY ZoneID;"), *gConnection);
    for (const QString& text : texts) {
        ASSERT_FALSE(rs.Eof());
        EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toString(), text);
        EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toString(), text); // read twice
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
}

// One statement after another on the handle the last one left: whatever
// columns it was bound to before, each reads its own values.
TEST(StatementsInTurn, ReadTheirOwnColumns)
{
    test::Boxes().clear();
    test::TestDatabase db;
    const QString longName(400, QLatin1Char('n'));
    db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (1, %1, 0), (2, 'Short', 1),"
                           " (3, NULL, NULL);")
                .arg(test::Quoted(longName)));
    db.connect();
    const struct {
        const char* sql;
        const char* column;
        QVariant value; // invalid: null
    } turns[] = {
        {"SELECT * FROM tblZones WHERE [ZoneID]=1;", "Name", longName},
        {"SELECT * FROM tblZones WHERE [ZoneID]=2;", "Name", QStringLiteral("Short")}, // same columns
        {"SELECT * FROM tblZones WHERE [ZoneID]=3;", "Expansion", {}},                // a null after a value
        {"SELECT * FROM tblZones WHERE [ZoneID]=2;", "Expansion", 1},
        {"SELECT ZoneID AS X, Name AS Y FROM tblZones WHERE ZoneID=1;", "X", 1},        // fewer columns
        {"SELECT Name AS X, ZoneID AS Y FROM tblZones WHERE ZoneID=1;", "X", longName}, // same names, other kinds
        {"SELECT Name AS X, ZoneID AS Z FROM tblZones WHERE ZoneID=2;", "Z", 2},        // another name
        {"SELECT * FROM tblZones WHERE [ZoneID]=1;", "Expansion", 0},                   // more columns again
    };
    for (const auto& turn : turns) {
        SCOPED_TRACE(turn.sql);
        Recordset rs;
        rs.Open(QString::fromLatin1(turn.sql), *gConnection);
        ASSERT_FALSE(rs.Eof());
        const QVariant got = rs.Fields(QString::fromLatin1(turn.column));
        EXPECT_EQ(got.isNull(), !turn.value.isValid());
        if (turn.value.isValid()) {
            EXPECT_EQ(got.toString(), turn.value.toString());
        }
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof());
    }
}

// Closing the connection closes the record sets still open on it.
TEST(OpenRecordsets, CloseWithTheirConnection)
{
    test::Boxes().clear();
    test::TestDatabase db;
    db.connect();
    Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM tblZones;"), *gConnection);
    gConnection->Close();
    EXPECT_EQ(rs.State(), adState::Closed);
    EXPECT_THROW(rs.Eof(), VbError);
}

} // namespace

namespace {

// A column is found by its name or alias whatever the letter case, as Qt folds
// letters (beyond ASCII too), and never by a name that is only similar.
TEST(ColumnNames, MatchIgnoringLetterCaseOnly)
{
    test::Boxes().clear();
    test::TestDatabase db;
    db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (7, 'Ashen Reach', 1);"));
    db.connect();
    Recordset rs;
    rs.Open(QStringLiteral("SELECT ZoneID AS Kind, Name AS [Gr\u00F6\u00DFe], Expansion FROM tblZones;"), *gConnection);
    const struct {
        QString asked;
        QVariant value; // null: no such column
    } cases[] = {
        {QStringLiteral("Kind"), 7},
        {QStringLiteral("KIND"), 7},
        {QStringLiteral("\u212Aind"), 7}, // the Kelvin sign folds to k
        {QStringLiteral("Kin"), {}},
        {QStringLiteral("Kinds"), {}},
        {QStringLiteral("Gr\u00F6\u00DFe"), QStringLiteral("Ashen Reach")},
        {QStringLiteral("GR\u00D6\u00DFE"), QStringLiteral("Ashen Reach")},
        {QStringLiteral("Grosse"), {}},
        {QStringLiteral("expansion"), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        if (c.value.isNull()) {
            EXPECT_THROW(rs.Fields(c.asked), VbError);
        } else {
            const QVariant got = rs.Fields(c.asked);
            EXPECT_EQ(got.toString(), c.value.toString());
        }
    }
}

} // namespace

namespace {

// Another program writes to the file while this one sits between statements:
// nothing it read before may still hold the file, however the reads were
// nested and however far each was read before it was closed.
TEST(ReadLocks, NoneLeftOnceTheRecordSetsAreClosed)
{
    test::Boxes().clear();
    test::TestDatabase db;
    for (int id = 1; id <= 5; ++id)
        test::InsertZone(db, id, QStringLiteral("Zone %1").arg(id));
    db.connect();
    int written = 100;
    const auto anotherProgramWrites = [&] {
        ++written;
        EXPECT_NO_THROW(db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (%1, 'x', 0);")
                                    .arg(written)));
    };
    const QString all = QStringLiteral("SELECT * FROM tblZones ORDER BY ZoneID;");
    const QString one = QStringLiteral("SELECT * FROM tblZones WHERE [ZoneID]=2;");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        {
            Recordset first; // read one row of many
            first.Open(all, *gConnection);
        }
        anotherProgramWrites();
        {
            Recordset outer; // the outer set closed before its end, after an inner one
            outer.Open(all, *gConnection);
            Recordset inner;
            inner.Open(one, *gConnection);
            inner.Close();
            outer.MoveNext();
            Recordset again; // a new inner set on the handle the last one left
            again.Open(one, *gConnection);
            again.Close();
            outer.Close();
        }
        anotherProgramWrites();
        {
            Recordset outer; // the outer set read to its end around inner ones
            outer.Open(all, *gConnection);
            while (!outer.Eof()) {
                Recordset inner;
                inner.Open(one, *gConnection);
                outer.MoveNext();
            }
        }
        anotherProgramWrites();
    }
    // What the handles kept for reuse read afterwards is right.
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Name FROM tblZones WHERE [ZoneID]=3;"), *gConnection);
    EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toString(), QStringLiteral("Zone 3"));
    rs.Open(QStringLiteral("SELECT COUNT(*) AS N FROM tblZones;"), *gConnection);
    EXPECT_EQ(rs.Fields(QStringLiteral("N")).toLongLong(), 5 + written - 100);
}

} // namespace

namespace {

// Statements run after another program altered a table, one run before and
// one new: the columns read are the table's new ones, never the old picture
// of them.
TEST(StatementsAfterAnotherProgramsChange, ReadTheTableAsItIsNow)
{
    const struct {
        const char* change; // run directly on the file between the runs
        const char* column;
        QVariant value; // what the runs after it read in that column
    } cases[] = {
        {"ALTER TABLE tblZones ADD COLUMN Note TEXT DEFAULT 'new';", "Note", QStringLiteral("new")},
        {"ALTER TABLE tblZones DROP COLUMN Name;", "Expansion", 1},
        {"DROP TABLE tblZones; CREATE TABLE tblZones (Label TEXT, ZoneID INTEGER);"
         " INSERT INTO tblZones VALUES ('renewed', 4);",
         "Label", QStringLiteral("renewed")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        test::Boxes().clear();
        test::TestDatabase db;
        db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (4, 'Ashen Reach', 1);"));
        db.connect();
        const QString before = QStringLiteral("SELECT * FROM tblZones WHERE [ZoneID]=4;");
        Recordset rs;
        rs.Open(before, *gConnection);
        EXPECT_EQ(rs.Fields(QStringLiteral("Name")).toString(), QStringLiteral("Ashen Reach"));
        rs.MoveNext();
        rs.Close();
        db.exec(QString::fromLatin1(c.change));
        for (const QString& sql : {QStringLiteral("SELECT * FROM tblZones WHERE ZoneID=4;"), before}) {
            SCOPED_TRACE(sql.toStdString());
            rs.Open(sql, *gConnection);
            ASSERT_FALSE(rs.Eof());
            EXPECT_EQ(rs.Fields(QString::fromLatin1(c.column)).toString(), c.value.toString());
            EXPECT_EQ(rs.Fields(QStringLiteral("ZoneID")).toLongLong(), 4);
            rs.MoveNext();
            EXPECT_TRUE(rs.Eof());
            rs.Close();
        }
    }
}

// More statements than the connection keeps prepared, of two shapes, each run
// again after the rest and one inside a run of itself: every run reads what
// the file holds at that moment.
TEST(StatementsRunAgain, ReadWhatTheFileHoldsNow)
{
    test::Boxes().clear();
    test::TestDatabase db;
    constexpr int zones = 300;
    QString values;
    for (int id = 1; id <= zones; ++id)
        values += QStringLiteral("%1(%2, 'Zone %2', %3)").arg(id == 1 ? "" : ",").arg(id).arg(id % 2);
    db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES ") + values + QLatin1Char(';'));
    db.connect();
    const auto statement = [](int id) {
        return id % 2 ? QStringLiteral("SELECT Name, ZoneID FROM tblZones WHERE [ZoneID]=%1;").arg(id)
                      : QStringLiteral("SELECT ZoneID, Expansion, Name FROM tblZones WHERE [ZoneID]=%1;").arg(id);
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int id = 1; id <= zones; ++id) {
            Recordset rs;
            rs.Open(statement(id), *gConnection);
            ASSERT_FALSE(rs.Eof()) << id;
            ASSERT_EQ(rs.Fields(QStringLiteral("ZoneID")).toLongLong(), id);
            ASSERT_EQ(rs.Fields(QStringLiteral("Name")).toString(),
                      round == 0 ? QStringLiteral("Zone %1").arg(id) : QStringLiteral("Round %1").arg(round));
            if (id == 7) {
                Recordset inner; // the same statement while it is open
                inner.Open(statement(id), *gConnection);
                ASSERT_FALSE(inner.Eof());
                EXPECT_EQ(inner.Fields(QStringLiteral("ZoneID")).toLongLong(), id);
            }
        }
        db.exec(QStringLiteral("UPDATE tblZones SET Name='Round %1';").arg(round + 1));
    }
    Recordset count;
    count.Open(QStringLiteral("SELECT COUNT(*) AS N FROM tblZones;"), *gConnection);
    EXPECT_EQ(count.Fields(QStringLiteral("N")).toLongLong(), zones);
    count.Close();
    db.exec(QStringLiteral("DELETE FROM tblZones WHERE ZoneID > 100;"));
    count.Open(QStringLiteral("SELECT COUNT(*) AS N FROM tblZones;"), *gConnection);
    EXPECT_EQ(count.Fields(QStringLiteral("N")).toLongLong(), 100);
}

} // namespace

namespace {

// Another program takes the write lock for a moment while this one writes, on
// a connection that has read the file before: this one waits the lock out, and
// the other program's own write lands as well.
TEST(OutsideWriters, AShortWriteLockIsWaitedOutAndBothRowsLand)
{
    test::Boxes().clear();
    test::TestDatabase db;
    db.connect();
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) AS N FROM tblZones;"), *gConnection);
    ASSERT_EQ(rs.Fields(QStringLiteral("N")).toLongLong(), 0);
    rs.Close();
    test::OtherProgram other(db.path(), QStringLiteral(".timeout 5000\n"
                                                       "BEGIN IMMEDIATE;\n"
                                                       "INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (1, 'theirs', 0);\n"
                                                       "READY\n"
                                                       ".shell sleep 1.2\n"
                                                       "COMMIT;\n"));
    ASSERT_TRUE(other.waitReady());
    EXPECT_NO_THROW(rs.Open(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (2, 'ours', 0);"),
                            *gConnection, CursorType::Dynamic, LockType::Optimistic));
    EXPECT_TRUE(other.finish()) << other.errors().toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT group_concat(Name, ',') FROM (SELECT Name FROM tblZones ORDER BY ZoneID);"))
                  .toString(),
              QStringLiteral("theirs,ours"));
}

} // namespace

namespace {

// Whether every data source of an odbc.ini text is whole: each of the keys a
// data source is written with there once, and the text ended where a writer
// ends it. The data files of the data sources found go to `databases`.
bool WholeDataSources(const QString& text, QMap<QString, QString>* databases = nullptr)
{
    if (text.isEmpty())
        return true;
    if (!text.endsWith(QStringLiteral("\n\n")))
        return false;
    const QStringList keys = {QStringLiteral("Driver"),  QStringLiteral("UID"),    QStringLiteral("PWD"),
                              QStringLiteral("Database"), QStringLiteral("NoCreat"), QStringLiteral("BigInt"),
                              QStringLiteral("StepAPI"), QStringLiteral("Timeout")};
    for (const QString& block : text.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts)) {
        QStringList lines = block.split(QLatin1Char('\n'));
        const QString header = lines.takeFirst();
        if (!header.startsWith(QLatin1Char('[')) || !header.endsWith(QLatin1Char(']')) || lines.size() != keys.size())
            return false;
        for (int i = 0; i < keys.size(); ++i)
            if (!lines[i].startsWith(keys[i] + QLatin1Char('=')))
                return false;
        if (databases)
            databases->insert(header.mid(1, header.size() - 2), lines[3].section(QLatin1Char('='), 1));
    }
    return true;
}

// Programs in other processes add their data sources in one ODBC folder at
// once, each many times over, while this one reads the file: every read finds
// every data source whole, and at the end each holds its own last write.
TEST(DataSourceFile, WritersInOtherProcessesNeitherTearNorMixIt)
{
    test::ResetDataSources();
    const QString path = test::OdbcDir() + QStringLiteral("/odbc.ini");
    constexpr int kRounds = 150;
    const QStringList names = {QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")};
    std::vector<std::unique_ptr<QProcess>> writers;
    for (const QString& name : names) {
        auto writer = std::make_unique<QProcess>();
        writer->start(QStringLiteral(VORKUL2_DATA_SOURCE_WRITER),
                      {name, modDSN::DriverName(), QString::number(kRounds)});
        ASSERT_TRUE(writer->waitForStarted());
        writers.push_back(std::move(writer));
    }
    int reads = 0;
    int torn = 0;
    const auto running = [&] {
        return std::any_of(writers.begin(), writers.end(),
                           [](const auto& w) { return w->state() != QProcess::NotRunning; });
    };
    bool written = false; // an empty file is torn once anything was written
    while (running()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            ++reads;
            const QString text = QString::fromLocal8Bit(file.readAll());
            if (!WholeDataSources(text) || (written && text.isEmpty()))
                ++torn;
            written = written || !text.isEmpty();
        }
        for (auto& w : writers)
            w->waitForFinished(0);
    }
    for (auto& w : writers) {
        w->waitForFinished();
        EXPECT_EQ(w->exitCode(), 0) << w->readAllStandardError().toStdString();
    }
    EXPECT_GT(reads, 0);
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(file.readAll());
    QMap<QString, QString> databases;
    EXPECT_TRUE(WholeDataSources(text, &databases)) << text.toStdString();
    for (const QString& name : names)
        EXPECT_EQ(databases.value(name), QStringLiteral("/data/%1/%2.dat").arg(name).arg(kRounds - 1))
            << text.toStdString();
    test::ResetDataSources();
}

} // namespace
