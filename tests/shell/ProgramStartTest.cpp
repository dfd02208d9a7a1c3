// The program started for real, as a user starts it: the executable in a
// program folder of its own, with its data file, its setup library and its
// own ODBC folder, on the offscreen display; its message boxes are logged to
// a file instead of shown.
#include "common/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <memory>
#include <vector>

namespace {

class ProgramFolder {
public:
    ProgramFolder()
        : m_path(test::TempDir() + QStringLiteral("/start-") + QUuid::createUuid().toString(QUuid::WithoutBraces)
                 + QStringLiteral("/bin"))
    {
        QDir().mkpath(m_path);
        QFile::copy(QStringLiteral(VORKUL2_PROGRAM), program());
        QFile::copy(QStringLiteral(VORKUL2_SETUP_LIB), filePath(QFileInfo(QStringLiteral(VORKUL2_SETUP_LIB)).fileName()));
        QFile::copy(db.path(), dataFile());
    }
    QString filePath(const QString& name) const { return QDir(m_path).filePath(name); }
    QString program() const { return filePath(QStringLiteral("vorkul2calc")); }
    QString dataFile() const { return filePath(QStringLiteral("vorkul2.dat")); }
    QString odbcFile(const QString& name) const { return filePath(QStringLiteral("odbc/") + name); }
    const QString& path() const { return m_path; }

private:
    test::TestDatabase db;
    QString m_path;
};

// One start of the program in a folder.
class Start {
public:
    explicit Start(const QString& program, const QString& boxLog)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VORKUL2_MSGBOX_LOG"), boxLog);
        environment.remove(QStringLiteral("ODBCSYSINI")); // the program folder's own
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(program, {});
        m_process.waitForStarted();
    }
    ~Start()
    {
        if (running()) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool running() { return m_process.state() != QProcess::NotRunning; }
    // Whether it ended by itself, and how.
    bool endedWith(int code, int milliseconds = 20000)
    {
        return m_process.waitForFinished(milliseconds) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == code;
    }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished();
    }
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// The process that holds the data file's lock, as the system lists it; 0 when none does.
qint64 Holder(const QString& dataFile)
{
    struct stat info {};
    if (stat(QFile::encodeName(dataFile).constData(), &info) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return 0;
    // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF": the inode ends the device field.
    const QString inode = QLatin1Char(':') + QString::number(info.st_ino);
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        if (fields.size() >= 6 && fields[1] == QStringLiteral("FLOCK") && fields[3] == QStringLiteral("WRITE")
            && fields[5].endsWith(inode))
            return fields[4].toLongLong();
    }
    return 0;
}

// How often a process has the file open.
int OpenCount(qint64 pid, const QString& file)
{
    const QString wanted = QFileInfo(file).canonicalFilePath();
    int count = 0;
    const QString fds = QStringLiteral("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        count += QFileInfo(fds + QLatin1Char('/') + fd).symLinkTarget() == wanted;
    return count;
}

// Waits until one of the starts holds the data file and has connected to it
// (the engine has the file open beside the lock's own handle): past the
// writing of its data source.
Start* WaitForTheRunningOne(const QString& dataFile, std::vector<std::unique_ptr<Start>>& starts)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 30000) {
        const qint64 holder = Holder(dataFile);
        for (auto& start : starts)
            if (holder != 0 && start->pid() == holder && start->running() && OpenCount(holder, dataFile) >= 2)
                return start.get();
        QThread::msleep(20);
    }
    return nullptr;
}

QStringList Boxes(const QString& log)
{
    QFile file(log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// What a start may have written: every file of the folder with its contents and time.
std::map<QString, std::pair<QByteArray, QDateTime>> Snapshot(const QString& folder)
{
    std::map<QString, std::pair<QByteArray, QDateTime>> files;
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        files[info.fileName()] = {file.readAll(), info.lastModified()};
    }
    for (const QFileInfo& info : QDir(folder + QStringLiteral("/odbc")).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile file(info.filePath());
        file.open(QIODevice::ReadOnly);
        files[QStringLiteral("odbc/") + info.fileName()] = {file.readAll(), info.lastModified()};
    }
    return files;
}

// Several starts at once, a start while a copy runs, and a start after a copy
// was killed: one copy runs on a data file, the others say so and end, and
// what the running one wrote stays whole.
TEST(ProgramStarts, OneCopyRunsOnADataFile)
{
    const ProgramFolder folder;
    const QString log = folder.filePath(QStringLiteral("../boxes.txt"));
    std::vector<std::unique_ptr<Start>> starts;
    for (int i = 0; i < 3; ++i)
        starts.push_back(std::make_unique<Start>(folder.program(), log));
    Start* running = WaitForTheRunningOne(folder.dataFile(), starts);
    ASSERT_NE(running, nullptr);
    for (auto& start : starts) {
        if (start.get() != running) {
            EXPECT_TRUE(start->endedWith(1));
        }
    }
    QThread::msleep(500); // past the splash window into the main window
    EXPECT_TRUE(running->running());
    QStringList boxes = Boxes(log);
    ASSERT_EQ(boxes.size(), 2) << boxes.join(QLatin1Char('\n')).toStdString();
    for (const QString& box : boxes) {
        EXPECT_TRUE(box.startsWith(QStringLiteral("Vorkul 2 Calculator\t"))) << box.toStdString();
        EXPECT_TRUE(box.contains(QStringLiteral("already running on ") + folder.dataFile())) << box.toStdString();
    }
    QFile odbcIni(folder.odbcFile(QStringLiteral("odbc.ini")));
    ASSERT_TRUE(odbcIni.open(QIODevice::ReadOnly));
    const QString dataSource = QString::fromLocal8Bit(odbcIni.readAll());
    EXPECT_EQ(dataSource.count(QStringLiteral("[Vorkul2XP]")), 1) << dataSource.toStdString();
    EXPECT_EQ(dataSource.count(QStringLiteral("\nDriver=")), 1) << dataSource.toStdString();
    EXPECT_EQ(dataSource.count(QStringLiteral("\nDatabase=") + folder.dataFile() + QLatin1Char('\n')), 1)
        << dataSource.toStdString();

    // One more start while it runs writes nothing and leaves the running copy be.
    const auto before = Snapshot(folder.path());
    QThread::msleep(1100); // a file written now would show a newer time
    {
        Start again(folder.program(), log);
        EXPECT_TRUE(again.endedWith(1));
    }
    EXPECT_EQ(Boxes(log).size(), 3);
    EXPECT_TRUE(Snapshot(folder.path()) == before);
    EXPECT_TRUE(running->running());
    EXPECT_EQ(Holder(folder.dataFile()), running->pid());

    // A copy that was killed leaves nothing that stops the next start.
    running->kill();
    std::vector<std::unique_ptr<Start>> next;
    next.push_back(std::make_unique<Start>(folder.program(), log));
    EXPECT_NE(WaitForTheRunningOne(folder.dataFile(), next), nullptr);
    EXPECT_EQ(Boxes(log).size(), 3);
}

// A program folder copied elsewhere, the folder it came from deleted: its
// start registers the setup library beside it and comes up.
TEST(ProgramStarts, ACopiedProgramFolderStarts)
{
    auto original = std::make_unique<ProgramFolder>();
    const QString log = test::TempDir() + QStringLiteral("/copied-boxes.txt");
    {
        std::vector<std::unique_ptr<Start>> first;
        first.push_back(std::make_unique<Start>(original->program(), log));
        ASSERT_NE(WaitForTheRunningOne(original->dataFile(), first), nullptr);
    }
    const QString copy = test::TempDir() + QStringLiteral("/copied-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ASSERT_TRUE(QDir().mkpath(copy + QStringLiteral("/odbc")));
    for (const QString& name : QDir(original->path()).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(original->filePath(name), copy + QLatin1Char('/') + name));
    for (const QString& name : QDir(original->path() + QStringLiteral("/odbc")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(original->odbcFile(name), copy + QStringLiteral("/odbc/") + name));
    const QString oldSetup = original->filePath(QFileInfo(QStringLiteral(VORKUL2_SETUP_LIB)).fileName());
    ASSERT_TRUE(QFile(copy + QStringLiteral("/odbc/odbcinst.ini")).open(QIODevice::ReadOnly));
    ASSERT_TRUE(QDir(original->path()).removeRecursively());
    original.reset();

    std::vector<std::unique_ptr<Start>> starts;
    starts.push_back(std::make_unique<Start>(copy + QStringLiteral("/vorkul2calc"), log));
    Start* running = WaitForTheRunningOne(copy + QStringLiteral("/vorkul2.dat"), starts);
    ASSERT_NE(running, nullptr);
    QThread::msleep(500);
    EXPECT_TRUE(running->running());
    EXPECT_TRUE(Boxes(log).isEmpty()) << Boxes(log).join(QLatin1Char('\n')).toStdString();
    QFile registration(copy + QStringLiteral("/odbc/odbcinst.ini"));
    ASSERT_TRUE(registration.open(QIODevice::ReadOnly));
    const QString text = QString::fromLocal8Bit(registration.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("\nSetup=") + copy + QLatin1Char('/')
                              + QFileInfo(QStringLiteral(VORKUL2_SETUP_LIB)).fileName() + QLatin1Char('\n')))
        << text.toStdString();
    EXPECT_FALSE(text.contains(oldSetup)) << text.toStdString();
}

} // namespace
