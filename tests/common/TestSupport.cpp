/*
 * Backs the test helpers with process-wide state: recorders that live as long as the program, and
 * the program's own global connection and form host. Box and shell handlers append what they
 * receive to the recorders, which tests read and clear between cases. A test database is built
 * straight through SQLite, and only connect() routes the program to it, by writing the data source
 * first and opening the global connection second. The scoped helpers put a handler or host in
 * place when built and take it out when destroyed.
 */
#include "common/TestSupport.h"

#include "common/SqliteFile.h"
#include "core/modDSN.h"
#include "core/modVorkul2XP.h"
#include "platform/FileLock.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>

namespace test {

MsgBoxRecorder& Boxes()
{
    static MsgBoxRecorder recorder;
    return recorder;
}

QStringList& ShellOpened()
{
    static QStringList opened;
    return opened;
}

QStringList Prompts()
{
    QStringList list;
    for (const auto& box : Boxes().shown)
        list.append(box.prompt);
    return list;
}

QStringList Titles()
{
    QStringList list;
    for (const auto& box : Boxes().shown)
        list.append(box.title);
    return list;
}

int RecordBox(const QString& prompt, int style, const QString& title)
{
    auto& boxes = Boxes();
    boxes.shown.push_back({prompt, style, title});
    // Queued answers are used up in order, one per box, whatever buttons the box has; an answer
    // left over goes to the next box shown.
    if (!boxes.answers.empty()) {
        const int answer = boxes.answers.front();
        boxes.answers.pop_front();
        return answer;
    }
    // The mask keeps only the low four bits of the style, so a Yes/No box that also carries higher
    // bits, such as an icon, still gets Yes.
    return (style & 0x0F) == MsgBoxStyle::YesNo ? MsgBoxResult::Yes : MsgBoxResult::OK;
}

namespace {
LogWatch* theLogWatch = nullptr;
// The handler that was there before the watch. Only one LogWatch may live at a time: a second
// would store watchLog itself here, and passing a message on would then never end.
QtMessageHandler theLogHandler = nullptr;

void watchLog(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (theLogWatch && message.contains(theLogWatch->fragment()))
        theLogWatch->keep(message);
    if (theLogHandler)
        theLogHandler(type, context, message);
}
} // namespace

LogWatch::LogWatch(QString fragment)
    : m_fragment(std::move(fragment))
{
    // Set before the handler goes in, so the first message to arrive already finds its watch.
    theLogWatch = this;
    theLogHandler = qInstallMessageHandler(watchLog);
}

LogWatch::~LogWatch()
{
    qInstallMessageHandler(theLogHandler);
    theLogWatch = nullptr;
    theLogHandler = nullptr;
}

bool RecordShellOpen(const QString& target)
{
    ShellOpened().append(target);
    return true;
}

MsgBoxProbe::MsgBoxProbe(Watch watch)
{
    // The handler owns the callback, which runs before the box is recorded and so sees Boxes()
    // without the current box.
    SetMsgBoxHandler([watch = std::move(watch)](const QString& prompt, int style, const QString& title) {
        watch(prompt, style, title);
        return RecordBox(prompt, style, title);
    });
}

// Goes back to RecordBox, not to the handler that was set before, so probes do not nest.
MsgBoxProbe::~MsgBoxProbe() { SetMsgBoxHandler(RecordBox); }

QString OdbcDir() { return QString::fromLocal8Bit(qgetenv("ODBCSYSINI")); }

QString TempDir() { return QString::fromLocal8Bit(qgetenv("HOME")); }

// Also rewrites the driver's registration in odbcinst.ini, so a test that registered another setup
// library there is undone by calling this.
void ResetDataSources()
{
    QDir().mkpath(OdbcDir());
    QFile inst(OdbcDir() + QStringLiteral("/odbcinst.ini"));
    if (inst.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        inst.write(QStringLiteral("[%1]\nDriver=%2\nSetup=%3\nUsageCount=1\n")
                       .arg(modDSN::DriverName(), QStringLiteral(VORKUL2_SQLITE_ODBC_DRIVER),
                            QStringLiteral(VORKUL2_SETUP_LIB))
                       .toLocal8Bit());
    }
    QFile ini(OdbcDir() + QStringLiteral("/odbc.ini"));
    if (ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ini.close();
}

TestDatabase::TestDatabase(bool withSampleData)
    : m_path(TempDir() + QStringLiteral("/db-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
             + QStringLiteral(".dat"))
{
    sqlitefile::Exec(m_path, sqlitefile::ReadText(QStringLiteral(VORKUL2_DATA_DIR "/schema.sql")));
    if (withSampleData)
        sqlitefile::Exec(m_path, sqlitefile::ReadText(QStringLiteral(VORKUL2_DATA_DIR "/sample.sql")));
}

TestDatabase::~TestDatabase()
{
    // Closes the global connection before the file is removed, whichever file that connection was
    // opened on.
    Disconnect();
    QFile::remove(m_path);
}

void TestDatabase::exec(const QString& sql) { sqlitefile::Exec(m_path, sql); }

// Unlike exec(), this does not throw: a file that will not open, SQL that fails, no row and an SQL
// NULL all give a null QVariant. Integers come back as 64-bit values, and text and blobs as
// strings.
QVariant TestDatabase::scalar(const QString& sql)
{
    sqlite3* db = nullptr;
    QVariant result;
    if (sqlite3_open(m_path.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
            && sqlite3_step(stmt) == SQLITE_ROW) {
            switch (sqlite3_column_type(stmt, 0)) {
            case SQLITE_INTEGER:
                result = QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt, 0)));
                break;
            case SQLITE_FLOAT:
                result = QVariant(sqlite3_column_double(stmt, 0));
                break;
            case SQLITE_NULL:
                break;
            default:
                result = QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
            }
        }
        // The statement must go before the connection, because sqlite3_close refuses to close
        // while one is outstanding. Finalizing a null statement after a failed prepare does
        // nothing.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return result;
}

void TestDatabase::connect() { ConnectTo(m_path); }

QString Quoted(const QString& text)
{
    // Works on a copy, as replace() changes the string in place: Mother's becomes 'Mother''s'.
    return QStringLiteral("'") + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QStringLiteral("'");
}

void InsertMonster(TestDatabase& db, const QString& table, int id, const QString& name,
                   const std::map<QString, qint64>& columns)
{
    static const char* const kColumns[] = {
        "MonsterID",    "Name",         "PopulateID",    "Run",      "Walk",     "Leech",    "Level",
        "MeleeRange",   "MinGroup",     "MaxGroup",      "DamageRes", "MagicRes", "FireRes",  "LightningRes",
        "ColdRes",      "PoisonRes",    "Regeneration",  "LesserUndead", "GreaterUndead", "Demon", "MinHP",
        "MaxHP",        "Defense",      "XP",            "Block",    "A1MinDmg", "A1MaxDmg", "A1AR",
        "A2MinDmg",     "A2MaxDmg",     "A2AR",          "A3MinDmg", "A3MaxDmg", "A3AR",     "Act",
        "Special"};
    QStringList names, cells;
    for (const char* column : kColumns) {
        const QString c = QString::fromLatin1(column);
        names.append(c);
        if (c == QLatin1String("MonsterID"))
            cells.append(QString::number(id));
        else if (c == QLatin1String("Name"))
            cells.append(Quoted(name));
        else
            cells.append(QString::number(columns.count(c) ? columns.at(c) : 0));
    }
    // One arg() call with three texts fills the places in a single pass, so a percent sign and
    // digit inside a monster's name stay as they are.
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                .arg(table, names.join(QLatin1Char(',')), cells.join(QLatin1Char(','))));
}

void InsertZone(TestDatabase& db, int id, const QString& name, int expansion)
{
    db.exec(QStringLiteral("INSERT INTO tblZones (ZoneID, Name, Expansion) VALUES (%1, %2, %3);")
                .arg(id)
                .arg(Quoted(name))
                .arg(expansion));
}

void LinkZone(TestDatabase& db, int zoneID, int monsterID)
{
    db.exec(QStringLiteral("INSERT INTO tblZoneDetail (ZoneID, MonsterID) VALUES (%1, %2);").arg(zoneID).arg(monsterID));
}

void ConnectTo(const QString& dataFile)
{
    Disconnect();
    const QString dsn = QStringLiteral("Vorkul2XP");
    // Configuring works only on a data source that exists, so the first call after
    // ResetDataSources() adds it and later ones redirect it.
    const bool ok = modDSN::DoesDSNExist(dsn) ? modDSN::ConfigSystemDSN(dsn, "none", "none", dataFile)
                                              : modDSN::AddSystemDSN(dsn, "none", "none", dataFile);
    if (!ok)
        throw std::runtime_error("cannot write the data source");
    // The connection is global before it is opened; if Open throws, the object stays there until
    // the next Disconnect().
    modVorkul2XP::gConnection = std::make_unique<Connection>();
    modVorkul2XP::gConnection->Open(modVorkul2XP::DBConnectString(), QStringLiteral("Admin"), QString());
}

void Disconnect()
{
    if (modVorkul2XP::gConnection) {
        modVorkul2XP::gConnection->Close();
        modVorkul2XP::gConnection.reset();
    }
    // Released last, once the connection is closed, and also when there was no connection.
    modVorkul2XP::gDataFileLock.reset();
}

} // namespace test

#include "core/Form.h"

#include <QMdiSubWindow>

namespace test {

TestHost::TestHost()
    : m_area(new QMdiArea)
    , m_previous(gFormHost())
{
    // The main window takes ownership of the area here, so the raw pointer is never deleted by
    // hand.
    m_main.setCentralWidget(m_area);
    m_main.resize(1200, 900);
    m_main.show();
    SetFormHost(this);
}

TestHost::~TestHost()
{
    // Children close while this is still the form host and the main window still exists, since
    // members are destroyed only after this body.
    for (QMdiSubWindow* w : m_area->subWindowList())
        w->close();
    // Restores the earlier host only if no other has been installed meanwhile.
    if (gFormHost() == this)
        SetFormHost(m_previous);
}

void TestHost::ShowChild(Form* form) { ShowChildIn(m_area, form); }

void TestHost::ActivateChild(Form* form) { ActivateChildIn(m_area, form); }

} // namespace test
