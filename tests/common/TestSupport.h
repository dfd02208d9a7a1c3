#pragma once
// Shared test helpers: a recorder for message boxes and shell opens, the
// temporary folders every test run gets, and fixture databases reached through
// the real ODBC stack.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
#include <functional>
#include <map>
#include <ostream>
#include <vector>

// Test failures show texts as texts, not as lists of characters.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace test {

struct BoxShown {
    QString prompt; // line breaks as CR LF
    int style;
    QString title;
};

// Every message box shown since the last clear; answers come from the queue
// (OK, or Yes for a Yes/No box, when it is empty).
struct MsgBoxRecorder {
    std::vector<BoxShown> shown;
    std::deque<int> answers;
    void clear()
    {
        shown.clear();
        answers.clear();
    }
};
MsgBoxRecorder& Boxes();
// What the shell was asked to open.
QStringList& ShellOpened();
// The prompts and the titles of the boxes shown, in order.
QStringList Prompts();
QStringList Titles();

// The test run's own handlers: a box is recorded and answered from the queue,
// a shell open is recorded and succeeds.
int RecordBox(const QString& prompt, int style, const QString& title);
bool RecordShellOpen(const QString& target);

// While it lives, every message box is first shown to `watch` (which sees the
// program as it is while the box is up), then recorded and answered as always.
class MsgBoxProbe {
public:
    using Watch = std::function<void(const QString& prompt, int style, const QString& title)>;
    explicit MsgBoxProbe(Watch watch);
    ~MsgBoxProbe();
    MsgBoxProbe(const MsgBoxProbe&) = delete;
    MsgBoxProbe& operator=(const MsgBoxProbe&) = delete;
};

// While it lives, every message the program logs that contains `fragment` is
// kept (and still passed on to the handler that was there before).
class LogWatch {
public:
    explicit LogWatch(QString fragment);
    ~LogWatch();
    LogWatch(const LogWatch&) = delete;
    LogWatch& operator=(const LogWatch&) = delete;
    const QStringList& seen() const { return m_seen; }
    const QString& fragment() const { return m_fragment; }
    void keep(const QString& message) { m_seen.append(message); }

private:
    QString m_fragment;
    QStringList m_seen;
};

// The run's private folder (HOME, config, cache and the ODBC folder live in it).
QString TempDir();
// The ODBC folder the tests use ($ODBCSYSINI).
QString OdbcDir();
// Empties the ODBC folder's odbc.ini (no data source at all).
void ResetDataSources();

// A SQLite data file made from the schema (and the sample data when asked),
// plus whatever a test adds. connect() points the data source "Vorkul2XP" at it
// and opens gConnection; the destructor closes gConnection again.
class TestDatabase {
public:
    explicit TestDatabase(bool withSampleData = false);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    // Runs SQL directly on the file (not through ODBC), for arranging a case.
    void exec(const QString& sql);
    // First column of the first row of a query run directly on the file; null when none.
    QVariant scalar(const QString& sql);
    const QString& path() const { return m_path; }
    void connect();

private:
    QString m_path;
};

// A whole monster row of a difficulty's table: every column 0 but the name and
// the ones given (the records refuse a null number).
void InsertMonster(TestDatabase& db, const QString& table, int id, const QString& name,
                   const std::map<QString, qint64>& columns = {});
void InsertZone(TestDatabase& db, int id, const QString& name, int expansion = 0);
// Puts a monster of the Normal table into a zone.
void LinkZone(TestDatabase& db, int zoneID, int monsterID);
// A text as an SQL literal, apostrophes doubled.
QString Quoted(const QString& text);

// Points the data source at a file and opens gConnection (closing an open one).
void ConnectTo(const QString& dataFile);
void Disconnect();

} // namespace test

#include "core/FormHost.h"

#include <QMdiArea>
#include <QMainWindow>

namespace test {

// A main window with a workspace that child windows open in, for window tests
// that do not need the real main window. It installs itself as the form host.
class TestHost : public FormHost {
public:
    TestHost();
    ~TestHost() override;
    void ShowChild(Form* form) override;
    void ActivateChild(Form* form) override;
    QWidget* MainWindow() override { return &m_main; }
    QMdiArea* area() { return m_area; }

private:
    QMainWindow m_main;
    QMdiArea* m_area;
    FormHost* m_previous;
};

} // namespace test

#include <QApplication>
#include <QCursor>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace test {

// A control of a window found by its name; the test fails when there is none.
template <typename T = QWidget>
T* Find(const QObject* window, const QString& name)
{
    T* control = window->findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control;
}

// Whether the program shows its wait cursor now.
inline bool WaitCursorShown()
{
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}

// A fresh, active test host in `host` (the previous one is destroyed first).
inline void NewActiveHost(std::unique_ptr<TestHost>& host)
{
    host.reset();
    host = std::make_unique<TestHost>();
    host->MainWindow()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(host->MainWindow()));
}

// Opens a window as the main window's menus do, inside a fresh, active test host
// (the previous host in `host` is destroyed first).
template <typename T>
T* OpenInHost(std::unique_ptr<TestHost>& host)
{
    NewActiveHost(host);
    return OpenForm<T>();
}

} // namespace test
