#pragma once
// Shared test helpers: a recorder for message boxes and shell opens, the
// temporary folders every test run gets, and fixture databases reached through
// the real ODBC stack.
#include <QString>
#include <QStringList>
#include <QVariant>

#include <deque>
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

// Opens a window as the main window's menus do, inside a fresh, active test host
// (the previous host in `host` is destroyed first).
template <typename T>
T* OpenInHost(std::unique_ptr<TestHost>& host)
{
    host.reset();
    host = std::make_unique<TestHost>();
    host->MainWindow()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(host->MainWindow()));
    return OpenForm<T>();
}

} // namespace test
