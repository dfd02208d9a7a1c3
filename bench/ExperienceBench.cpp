// Times the experience scan and the hunting-ground search against the bare
// database, and the program's start against a bare Qt window.
//
//   floor/<data>      (a) the scan's full statement (every difficulty, act and
//                     monster type) through the SQLite C API on the same file
//   statement/<data>  (b) the same statement opened as a record set on the ODBC
//                     connection, every row read as the scan reads it
//   scan/<data>       (c) Compute in the Experience window in All Monsters mode:
//                     inputs checked, the yield, the statement, every row
//                     adjusted, the grid filled, coloured and sorted
//   scanfirst/<data>  the same as the first Compute on a new connection, its
//                     statement not prepared yet
//   huntfloor         (a) the statements of one hunting-ground search (the zone
//                     list, each zone, its monster list, each monster) through
//                     the C API, nested as the search runs them
//   huntodbc          the same statements with only the ODBC calls any client
//                     makes, no program code: what the driver itself costs
//   hunt              (c) Compute in the Hunting Ground window over every zone
//   huntfirst         the same as the first search on a new connection, with
//                     none of its statements prepared yet
//
// <data> is the sample data ("sample") and a data set ten times its size
// ("x10"), made at start by copying the sample monsters under new keys and
// names. Each runs nine times, interleaved with the others in random order;
// the summary gives the medians, the ratios to the floor, the start-up times
// (medians of nine starts each, the two taking turns) and the peak memory.
#include "analysis/frmExperience.h"
#include "analysis/frmHuntingGround.h"
#include "common/SqliteFile.h"
#include "core/FormHost.h"
#include "core/modDSN.h"
#include "core/modVorkul2XP.h"
#include "platform/ChildWindow.h"
#include "platform/Database.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "records/clsCharacter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sqlite3.h>
#include <sql.h>
#include <sqlext.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

using namespace modVorkul2XP;

namespace {

// The schema and the sample data, the monsters copied (copies - 1) more times.
QString makeDataFile(const QString& folder, const QString& name, int copies)
{
    // Removing a file left under this name lets the schema script start from an empty database.
    // The two scripts run one after the other because the sample rows need the tables the schema
    // creates.
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".dat");
    QFile::remove(path);
    sqlitefile::Exec(path, sqlitefile::ReadText(QStringLiteral(VORKUL2_DATA_DIR "/schema.sql")));
    sqlitefile::Exec(path, sqlitefile::ReadText(QStringLiteral(VORKUL2_DATA_DIR "/sample.sql")));
    // One transaction holds all the copying, so SQLite does not commit each statement on its own.
    // With copies = 1 the inner loop adds nothing and the script is just BEGIN and COMMIT.
    QString sql = QStringLiteral("BEGIN;");
    for (const char* table : {"tblNormal", "tblNightmare", "tblHell"}) {
        for (int k = 1; k < copies; ++k) {
            // The filter on MonsterID picks the original rows only, so copy 2 does not copy copy 1
            // again; the sample keys must therefore stay below 1000000. For k = 2, key 17 becomes
            // 2000017 and " 2" is added to the name. The new names matter as well: the scan joins
            // its SELECTs with UNION, which would merge rows that are alike in all selected
            // columns.
            sql += QStringLiteral("CREATE TEMP TABLE copy AS SELECT * FROM %1 WHERE MonsterID < 1000000;"
                                  "UPDATE copy SET MonsterID = MonsterID + %2, Name = Name || ' %3';"
                                  "INSERT INTO %1 SELECT * FROM copy; DROP TABLE copy;")
                       .arg(QLatin1String(table))
                       .arg(k * 1000000)
                       .arg(k);
        }
    }
    sqlitefile::Exec(path, sql + QStringLiteral("COMMIT;"));
    return path;
}

// The ODBC folder of this run: our driver registration and no data source yet.
void prepareOdbc(const QString& folder)
{
    const QString odbc = folder + QStringLiteral("/odbc");
    QDir().mkpath(odbc);
    // These variables point the ODBC driver manager at the run's own folder, so the machine's
    // registrations are neither read nor changed. They have to be set before the first connection
    // is opened.
    qputenv("ODBCSYSINI", odbc.toLocal8Bit());
    qputenv("ODBCINI", (odbc + QStringLiteral("/user-odbc.ini")).toLocal8Bit());
    QFile inst(odbc + QStringLiteral("/odbcinst.ini"));
    if (!inst.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write odbcinst.ini");
    // The three-argument form of arg fills all places in one pass, so a percent sign inside a path
    // is not taken for another place.
    inst.write(QStringLiteral("[%1]\nDriver=%2\nSetup=%3\nUsageCount=1\n")
                   .arg(modDSN::DriverName(), QStringLiteral(VORKUL2_SQLITE_ODBC_DRIVER), QStringLiteral(VORKUL2_SETUP_LIB))
                   .toLocal8Bit());
    inst.close();
    QFile ini(odbc + QStringLiteral("/odbc.ini"));
    // Opening with Truncate is enough to leave an empty odbc.ini; connectTo adds the data source
    // to it later.
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write odbc.ini");
}

// The data file gConnection reads, so that a benchmark on the same data keeps the open connection.
QString gConnectedTo;

void openConnection()
{
    gConnection->Open(DBConnectString(), QStringLiteral("Admin"), QString::fromLocal8Bit(qgetenv("VORKUL2_DB_PASSWORD")));
}

void connectTo(const QString& dataFile)
{
    if (gConnectedTo == dataFile && gConnection)
        return;
    if (gConnection) {
        gConnection->Close();
        gConnection.reset();
    }
    const QString dsn = QStringLiteral("Vorkul2XP");
    const bool ok = modDSN::DoesDSNExist(dsn) ? modDSN::ConfigSystemDSN(dsn, "none", "none", dataFile)
                                              : modDSN::AddSystemDSN(dsn, "none", "none", dataFile);
    if (!ok)
        throw std::runtime_error("cannot write the data source");
    gConnection = std::make_unique<Connection>();
    openConnection();
    gConnectedTo = dataFile;
}

// A bare main window that child windows open in.
class BenchHost : public FormHost {
public:
    BenchHost()
        : m_area(new QMdiArea)
    {
        m_main.setCentralWidget(m_area);
        m_main.resize(1600, 900);
        m_main.show();
        SetFormHost(this);
    }
    void ShowChild(Form* form) override
    {
        auto* frame = new ChildWindow(form);
        m_area->addSubWindow(frame);
        form->Form_Load();
        // Side by side: a window over another would repaint with it.
        frame->move(m_nextLeft, 10);
        frame->show();
        m_nextLeft += frame->width() + 10;
    }
    void ActivateChild(Form*) override {}
    QWidget* MainWindow() override { return &m_main; }

private:
    QMainWindow m_main;
    QMdiArea* m_area;
    int m_nextLeft = 10;
};

int gBoxes = 0;
frmExperience* gForm = nullptr;
frmHuntingGround* gHunt = nullptr;

template <typename T>
T* control(QWidget* form, const char* name)
{
    T* w = form->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no control ") + name);
    return w;
}

template <typename T>
T* control(const char* name)
{
    return control<T>(gForm, name);
}

// Every difficulty, act and monster type, the expansion, All Monsters, level 40.
void chooseEverything()
{
    // The expansion has to be selected for a full scan: ComputeXPs leaves out Act 5 under the
    // classic game, even when its box is ticked.
    control<QRadioButton>("Option1(1)")->setChecked(true);
    control<QRadioButton>("Option1(4)")->setChecked(true);
    for (const char* box : {"chkAct1", "chkAct2", "chkAct3", "chkAct4", "chkAct5", "chkNormal", "chkNightmare",
                            "chkHell", "chkStandard", "chkChampion", "chkUnique", "chkBoss", "chkMisc"})
        control<QCheckBox>(box)->setChecked(true);
    control<QLineEdit>("Text1(0)")->setText(QStringLiteral("40"));
}

// click() runs the window's handler directly, so the scan is finished when this returns.
void runCompute() { control<QPushButton>("Command1(0)")->click(); }

QString fullStatement()
{
    // One untimed scan makes the window build the statement, so BM_Statement times the very SQL
    // that the scan uses and cannot drift from it.
    chooseEverything();
    runCompute();
    return gForm->LastStatement();
}

// The bare database: the data file opened read-only through the C API.
class SqliteFloor {
public:
    explicit SqliteFloor(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~SqliteFloor() { sqlite3_close(m_db); }
    SqliteFloor(const SqliteFloor&) = delete;
    SqliteFloor& operator=(const SqliteFloor&) = delete;

    sqlite3_stmt* prepare(const std::string& sql) const
    {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.c_str(), static_cast<int>(sql.size()), &st, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot prepare " + sql);
        return st;
    }

private:
    sqlite3* m_db = nullptr;
};

// Every column of the current row, each in its stored form.
std::int64_t readRow(sqlite3_stmt* st)
{
    std::int64_t sum = 0;
    const int n = sqlite3_column_count(st);
    for (int c = 0; c < n; ++c) {
        switch (sqlite3_column_type(st, c)) {
        case SQLITE_INTEGER:
            sum += sqlite3_column_int64(st, c);
            break;
        case SQLITE_FLOAT:
            sum += static_cast<std::int64_t>(sqlite3_column_double(st, c));
            break;
        case SQLITE_TEXT:
            sum += sqlite3_column_bytes(st, c);
            benchmark::DoNotOptimize(sqlite3_column_text(st, c));
            break;
        default:
            break;
        }
    }
    return sum;
}

void BM_Floor(benchmark::State& state, const QString& dataFile)
{
    connectTo(dataFile);
    const std::string sql = fullStatement().toStdString();
    const SqliteFloor db(dataFile);
    std::int64_t rows = 0;
    for (auto _ : state) {
        sqlite3_stmt* st = db.prepare(sql);
        rows = 0;
        std::int64_t sum = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += readRow(st);
            ++rows;
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_Statement(benchmark::State& state, const QString& dataFile)
{
    connectTo(dataFile);
    const QString sql = fullStatement();
    std::int64_t rows = 0;
    for (auto _ : state) {
        Recordset rs;
        rs.Open(sql, *gConnection, CursorType::ForwardOnly, LockType::ReadOnly, adCmdText);
        // Opening the recordset lies inside the timed loop, as it does in the scan.
        rows = 0;
        std::int64_t sum = 0;
        while (!rs.Eof()) {
            // The same six fields go through the same conversions as in ComputeXPs, so the ratio
            // shows what formulas and grid add. DoNotOptimize keeps the compiler from dropping
            // values nobody uses.
            benchmark::DoNotOptimize(NullToString(rs.Fields(QStringLiteral("Name"))));
            sum += NullToInteger(rs.Fields(QStringLiteral("Level")));
            sum += NullToLong(rs.Fields(QStringLiteral("XP")));
            sum += NullToInteger(rs.Fields(QStringLiteral("Act")));
            sum += NullToInteger(rs.Fields(QStringLiteral("Special")));
            benchmark::DoNotOptimize(NullToString(rs.Fields(QStringLiteral("Difficulty"))));
            rs.MoveNext();
            ++rows;
        }
        rs.Close();
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The windows paint the last run's result outside the timing, as they do
// before a user can press Compute again; what a run changes itself is painted
// in its own yield. One pass is not enough: a view lays out its new rows on a
// zero timer and only then asks to be painted, so events are processed until
// none is left.
void showResult(benchmark::State& state)
{
    state.PauseTiming();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1000);
    state.ResumeTiming();
}

// The connection opened afresh, outside the timing: it keeps no statement
// prepared from the runs before, as after the program's start.
void reconnect(benchmark::State& state)
{
    state.PauseTiming();
    gConnection->Close();
    openConnection();
    state.ResumeTiming();
}

// Presses a window's command once per iteration; a run that showed a message
// box timed an error, not the command. With first, each press is the first
// on its connection.
void timeCommand(benchmark::State& state, QPushButton* command, const char* boxError, bool first = false)
{
    const int boxesBefore = gBoxes;
    for (auto _ : state) {
        showResult(state);
        if (first)
            reconnect(state);
        command->click();
    }
    if (gBoxes != boxesBefore)
        state.SkipWithError(boxError);
}

void BM_Scan(benchmark::State& state, const QString& dataFile)
{
    connectTo(dataFile);
    chooseEverything();
    timeCommand(state, control<QPushButton>("Command1(0)"), "the scan showed a message box");
    state.counters["rows"] = control<QLabel>("Label1(14)")->text().toDouble();
}

void BM_ScanFirst(benchmark::State& state, const QString& dataFile)
{
    connectTo(dataFile);
    chooseEverything();
    timeCommand(state, control<QPushButton>("Command1(0)"), "the scan showed a message box", true);
}

// The hunting-ground search over every zone of the expansion, bosses included,
// for a character of level 40 with some damage of every kind.
void chooseHuntingGround()
{
    control<QComboBox>(gHunt, "Combo1(1)")->setCurrentIndex(1);
    control<QComboBox>(gHunt, "Combo1(0)")->setCurrentIndex(0);
    control<QCheckBox>(gHunt, "Check1")->setChecked(true);
    control<QLineEdit>(gHunt, "Text1(0)")->setText(QStringLiteral("40"));
    for (int box = 1; box <= 12; ++box)
        control<QLineEdit>(gHunt, qPrintable(QStringLiteral("Text1(%1)").arg(box)))
            ->setText(QString::number(box % 2 ? 10 : 20));
}

// The statements of one search, nested as the search runs them: the zone
// list, each zone, its monster list and each monster by key. run(sql, eachRow)
// runs one and calls eachRow with the first column of every row as a number.
template <class Run>
void huntStatements(Run&& run)
{
    run("SELECT * FROM tblZones;", [&](long long zoneKey) {
        const std::string zone = std::to_string(zoneKey);
        run("SELECT * FROM tblZones WHERE [ZoneID]=" + zone + ";", [](long long) {});
        run("SELECT tblNormal.MonsterID FROM (tblNormal INNER JOIN tblZoneDetail ON tblNormal.MonsterID = "
            "tblZoneDetail.MonsterID) INNER JOIN tblZones ON tblZoneDetail.ZoneID = tblZones.ZoneID WHERE "
            "((tblZones.ZoneID=" + zone + "));",
            [&](long long monster) {
                run("SELECT * FROM tblNormal WHERE [MonsterID]=" + std::to_string(monster) + ";", [](long long) {});
            });
    });
}

void BM_HuntFloor(benchmark::State& state, const QString& dataFile)
{
    const SqliteFloor db(dataFile);
    std::int64_t statements = 0;
    for (auto _ : state) {
        statements = 0;
        std::int64_t sum = 0;
        huntStatements([&](const std::string& sql, auto&& eachRow) {
            sqlite3_stmt* st = db.prepare(sql);
            ++statements;
            while (sqlite3_step(st) == SQLITE_ROW) {
                sum += readRow(st);
                eachRow(sqlite3_column_int64(st, 0));
            }
            sqlite3_finalize(st);
        });
        benchmark::DoNotOptimize(sum);
    }
    state.counters["statements"] = static_cast<double>(statements);
}

// The same statements with nothing but the ODBC calls any client makes: run,
// describe and bind every column as text, fetch every row, close. What the
// driver and its manager cost before any program code.
void BM_HuntOdbc(benchmark::State& state, const QString& dataFile)
{
    connectTo(dataFile); // writes the data source
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    QByteArray target = (DBConnectString() + QStringLiteral(";UID=Admin;PWD=")
                         + QString::fromLocal8Bit(qgetenv("VORKUL2_DB_PASSWORD")))
                            .toUtf8();
    const SQLRETURN connected =
        SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(target.data()),
                         static_cast<SQLSMALLINT>(target.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (SQL_SUCCEEDED(connected) && SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
        // Nested statements need a handle each; closed ones are used again.
        std::vector<SQLHSTMT> idle{stmt};
        std::int64_t statements = 0;
        bool failed = false;
        for (auto _ : state) {
            statements = 0;
            std::int64_t sum = 0;
            huntStatements([&](const std::string& sql, auto&& eachRow) {
                SQLHSTMT h = SQL_NULL_HSTMT;
                if (idle.empty()) {
                    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h);
                } else {
                    h = idle.back();
                    idle.pop_back();
                }
                ++statements;
                // A statement that failed would time nothing.
                if (!SQL_SUCCEEDED(SQLExecDirect(h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(sql.c_str())),
                                                 static_cast<SQLINTEGER>(sql.size()))))
                    failed = true;
                SQLSMALLINT count = 0;
                SQLNumResultCols(h, &count);
                std::vector<char> row(static_cast<std::size_t>(count) * 64);
                std::vector<SQLLEN> lengths(static_cast<std::size_t>(count));
                for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
                    SQLCHAR name[256];
                    SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
                    SQLULEN size = 0;
                    SQLDescribeCol(h, c, name, sizeof name, &nameLength, &type, &size, &digits, &nullable);
                    SQLBindCol(h, c, SQL_C_CHAR, row.data() + (c - 1) * 64, 64, &lengths[c - 1]);
                }
                while (SQL_SUCCEEDED(SQLFetch(h))) {
                    sum += lengths[0];
                    eachRow(std::atoll(row.data()));
                }
                SQLFreeStmt(h, SQL_CLOSE);
                SQLFreeStmt(h, SQL_UNBIND);
                idle.push_back(h);
            });
            benchmark::DoNotOptimize(sum);
        }
        for (SQLHSTMT h : idle)
            SQLFreeHandle(SQL_HANDLE_STMT, h);
        state.counters["statements"] = static_cast<double>(statements);
        if (failed)
            state.SkipWithError("a statement failed straight through ODBC");
    } else {
        state.SkipWithError("cannot connect straight through ODBC");
    }
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

void BM_Hunt(benchmark::State& state, const QString& dataFile)
{
    connectTo(dataFile);
    chooseHuntingGround();
    timeCommand(state, control<QPushButton>(gHunt, "Command1(0)"), "the search showed a message box");
}

void BM_HuntFirst(benchmark::State& state, const QString& dataFile)
{
    connectTo(dataFile);
    chooseHuntingGround();
    timeCommand(state, control<QPushButton>(gHunt, "Command1(0)"), "the search showed a message box", true);
}

// One start of a probe: milliseconds from its spawn to its window's first paint.
double startOnce(const char* program)
{
    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    setenv("VORKUL2_SPAWNED_AT", std::to_string(t.tv_sec * 1000000000LL + t.tv_nsec).c_str(), 1);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || text.empty())
        throw std::runtime_error(std::string(program) + " did not show its window");
    return std::stod(text);
}

double median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Median start-up times of the bare window and of the program. The two take
// turns, so that a slow spell of this shared machine falls on both alike
// instead of on whichever was being started then.
std::pair<double, double> startupMs(int runs)
{
    std::vector<double> bare;
    std::vector<double> program;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(startOnce(VORKUL2_STARTUP_BARE));
        program.push_back(startOnce(VORKUL2_STARTUP_PROBE));
    }
    return {median(std::move(bare)), median(std::move(program))};
}

// Keeps the console output and notes each benchmark's time per iteration.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular)
    {
    }
    void ReportRuns(const std::vector<Run>& reports) override
    {
        for (const Run& run : reports) {
            if (run.error_occurred)
                continue;
            // The median over the repetitions when there are several, so that
            // one slow run on a busy machine does not decide the ratio.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration)
                times.emplace(run.run_name.function_name, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(reports);
    }
    std::map<std::string, double> times; // in milliseconds
};

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/vorkul2-bench-XXXXXX"));
    if (!temp.isValid())
        return 2;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CACHE_HOME", (temp.path() + QStringLiteral("/cache")).toLocal8Bit().constData(), 1);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorkul2Calc"));
    // The repetitions of all benchmarks run interleaved in random order, so
    // that a slow spell of this shared machine falls on floor and program
    // alike instead of on whichever ran then. Flags given on the command line
    // come later and win.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int argCount = static_cast<int>(args.size());
    benchmark::Initialize(&argCount, args.data());

    SetMsgBoxHandler([](const QString& prompt, int, const QString& title) {
        ++gBoxes;
        std::fprintf(stderr, "message box \"%s\": %s\n", qPrintable(title), qPrintable(prompt));
        return 1;
    });
    SetShellHandler([](const QString&) { return true; });

    try {
        prepareOdbc(temp.path());
        const QString sample = makeDataFile(temp.path(), QStringLiteral("sample"), 1);
        const QString x10 = makeDataFile(temp.path(), QStringLiteral("x10"), 10);

        gCharacter = std::make_unique<clsCharacter>();
        gCharacter->AddNew();
        BenchHost host;
        gForm = OpenForm<frmExperience>();
        gHunt = OpenForm<frmHuntingGround>();

        auto add = [](const std::string& name, auto function, const QString& file) {
            benchmark::RegisterBenchmark(name.c_str(), function, file)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(9)
                ->ReportAggregatesOnly(true);
        };
        for (const auto& [name, file] : {std::pair{"sample", sample}, std::pair{"x10", x10}}) {
            add(std::string("floor/") + name, BM_Floor, file);
            add(std::string("statement/") + name, BM_Statement, file);
            add(std::string("scan/") + name, BM_Scan, file);
            add(std::string("scanfirst/") + name, BM_ScanFirst, file);
        }
        add("huntfloor", BM_HuntFloor, sample);
        add("huntodbc", BM_HuntOdbc, sample);
        add("hunt", BM_Hunt, sample);
        add("huntfirst", BM_HuntFirst, sample);
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        auto time = [&reporter](const std::string& name) {
            const auto found = reporter.times.find(name);
            return found == reporter.times.end() ? 0.0 : found->second;
        };
        auto mark = [](double ratio, double target) { return ratio <= target ? "" : " (above target)"; };
        std::printf("\n%-10s %10s %14s %10s %10s %10s\n", "data", "(a) C API", "(b) Recordset", "(c) whole", "b/a",
                    "c/a");
        for (const char* name : {"sample", "x10"}) {
            const double a = time(std::string("floor/") + name);
            const double b = time(std::string("statement/") + name);
            const double c = time(std::string("scan/") + name);
            if (a <= 0)
                continue;
            std::printf("%-10s %10.2f %14.2f %10.2f %6.2f%-4s %6.2f%s\n", name, a, b, c, b / a, mark(b / a, 2.0),
                        c / a, mark(c / a, 2.5));
            if (const double first = time(std::string("scanfirst/") + name); first > 0)
                std::printf("%-10s %10s %14s %10.2f %10s %6.2f  the first Compute on a new connection\n", "", "", "",
                            first, "", first / a);
        }
        if (const double a = time("huntfloor"); a > 0) {
            const double c = time("hunt");
            std::printf("%-10s %10.2f %14s %10.2f %10s %6.2f%s\n", "hunting", a, "", c, "", c / a, mark(c / a, 2.5));
            if (const double first = time("huntfirst"); first > 0)
                std::printf("%-10s %10s %14s %10.2f %10s %6.2f  the first search on a new connection\n", "", "", "",
                            first, "", first / a);
            if (const double odbc = time("huntodbc"); odbc > 0)
                std::printf("%-10s %10s %14s %10.2f %10s %6.2f  the same statements, bare ODBC calls\n", "", "", "",
                            odbc, "", odbc / a);
        }
        const auto [bare, program] = startupMs(9);
        std::printf("start-up: splash window %.1f ms, bare Qt window %.1f ms, ratio %.2f%s\n", program, bare,
                    program / bare, mark(program / bare, 1.5));
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);

        if (gHunt)
            gHunt->Unload();
        gForm->Unload();
        if (gConnection) {
            gConnection->Close();
            gConnection.reset();
        }
        gCharacter.reset();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    benchmark::Shutdown();
    return 0;
}
