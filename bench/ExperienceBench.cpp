// Times the experience scan against the statement it runs.
//
//   statement/<data>  the scan's full statement (every difficulty, act and
//                     monster type) opened on the ODBC connection, every row read
//   scan/<data>       Compute in the Experience window in All Monsters mode:
//                     inputs checked, the yield, the same statement, every row
//                     adjusted, the grid filled, coloured and sorted
//
// <data> is the sample data ("sample") and a data set ten times its size
// ("x10"), made at start by copying the sample monsters under new keys and
// names. Each runs five times; the summary gives the median of both times,
// their ratio and the peak memory.
#include "analysis/frmExperience.h"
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
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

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

void connectTo(const QString& dataFile)
{
    if (gConnectedTo == dataFile && gConnection)
        return;
    if (gConnection) {
        gConnection->Close();
        gConnection.reset();
    }
    // One data source name serves both data files: it is added the first time and pointed at the
    // other file after that. The connection is closed beforehand and opened anew, since the switch
    // takes effect through a new connection.
    const QString dsn = QStringLiteral("Vorkul2XP");
    const bool ok = modDSN::DoesDSNExist(dsn) ? modDSN::ConfigSystemDSN(dsn, "none", "none", dataFile)
                                              : modDSN::AddSystemDSN(dsn, "none", "none", dataFile);
    if (!ok)
        throw std::runtime_error("cannot write the data source");
    gConnection = std::make_unique<Connection>();
    gConnection->Open(DBConnectString(), QStringLiteral("Admin"), QString::fromLocal8Bit(qgetenv("VORKUL2_DB_PASSWORD")));
    gConnectedTo = dataFile;
}

// A bare main window that child windows open in.
class BenchHost : public FormHost {
public:
    // The main window takes ownership of m_area through setCentralWidget. SetFormHost hands out a
    // pointer to this object, so the host must be built before a form is opened and must outlive
    // its use.
    BenchHost()
        : m_area(new QMdiArea)
    {
        m_main.setCentralWidget(m_area);
        m_main.resize(1200, 900);
        m_main.show();
        SetFormHost(this);
    }
    void ShowChild(Form* form) override
    {
        auto* frame = new ChildWindow(form);
        m_area->addSubWindow(frame);
        form->PlaceAt(150, 150);
        form->Form_Load();
        frame->show();
    }
    void ActivateChild(Form*) override {}
    QWidget* MainWindow() override { return &m_main; }

private:
    QMainWindow m_main;
    QMdiArea* m_area;
};

// Counts the message boxes reported by the handler set in main; BM_Scan compares it before and
// after its timed loop.
int gBoxes = 0;
frmExperience* gForm = nullptr;

template <typename T>
T* control(const char* name)
{
    // Controls are found by the object names frmExperience gives them, such as "Text1(0)". A
    // renamed control ends in an exception that tells its name instead of a null pointer.
    T* w = gForm->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no control ") + name);
    return w;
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

void BM_Scan(benchmark::State& state, const QString& dataFile)
{
    connectTo(dataFile);
    chooseEverything();
    const int boxesBefore = gBoxes;
    for (auto _ : state)
        runCompute();
    // This is the window's own count, which takes in only monsters with an adjusted experience
    // above 0; it can be lower than the row count of BM_Statement.
    state.counters["rows"] = control<QLabel>("Label1(14)")->text().toDouble();
    // A message box means the timing does not stand for a plain full scan. The error mark also
    // keeps the run out of the summary, because ReportRuns skips it.
    if (gBoxes != boxesBefore)
        state.SkipWithError("the scan showed a message box");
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
    // The folder holds the data files, the ODBC settings and the cache, and is deleted with this
    // object.
    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/vorkul2-bench-XXXXXX"));
    if (!temp.isValid())
        return 2;
    // Qt reads the platform when QApplication is built, so this comes first. The last argument 0
    // keeps a platform the caller has set, while the cache folder below is replaced in any case.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("XDG_CACHE_HOME", (temp.path() + QStringLiteral("/cache")).toLocal8Bit().constData(), 1);

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorkul2Calc"));
    benchmark::Initialize(&argc, argv);

    // Nobody can answer a dialog in an unattended run, so boxes are counted, printed and answered
    // with 1 at once.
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

        // The character must exist before the window opens, because Form_Load reads the level and
        // the saved choices from it.
        gCharacter = std::make_unique<clsCharacter>();
        gCharacter->AddNew();
        BenchHost host;
        gForm = OpenForm<frmExperience>();

        for (const auto& [name, file] : {std::pair{"sample", sample}, std::pair{"x10", x10}}) {
            // Real time is used so that waiting for the disk or the driver counts too, not just
            // processor time.
            benchmark::RegisterBenchmark((std::string("statement/") + name).c_str(), BM_Statement, file)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark((std::string("scan/") + name).c_str(), BM_Scan, file)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
        SummaryReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);

        std::printf("\n%-8s %14s %14s %8s\n", "data", "statement ms", "scan ms", "ratio");
        for (const char* name : {"sample", "x10"}) {
            const auto a = reporter.times.find(std::string("statement/") + name);
            const auto b = reporter.times.find(std::string("scan/") + name);
            // A benchmark left out by a command-line filter, or one that failed, has no time; its
            // data set then gets no summary line.
            if (a == reporter.times.end() || b == reporter.times.end())
                continue;
            // With a statement time of 10 ms, a scan of 14 ms gives 1.40 and no mark, and one of
            // 16 ms gives 1.60 and the mark. The exit code stays the same either way.
            std::printf("%-8s %14.2f %14.2f %8.2f%s\n", name, a->second, b->second, b->second / a->second,
                        b->second <= 1.5 * a->second ? "" : "  (above the 1.5 target)");
        }
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        // Linux reports ru_maxrss in KiB, hence the division by 1024. It is the peak of the whole
        // process, not of one benchmark.
        std::printf("peak memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);

        // Unloading comes first because Form_Unload writes the ticked boxes back to the character,
        // which is released below.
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
