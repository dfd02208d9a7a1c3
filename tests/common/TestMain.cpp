// Test entry point: an offscreen QApplication with every per-user and ODBC path
// inside a fresh temporary folder, and message boxes and shell opens recorded.
#include "common/TestSupport.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

// The order matters: the environment is set before ResetDataSources(), which finds its folder
// through ODBCSYSINI, and before QApplication, which picks its platform when constructed.
int main(int argc, char** argv)
{
    ::testing::InitGoogleMock(&argc, argv);

    // Static, so the folder is removed only at program exit, after app is destroyed.
    static QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/vorkul2-test-XXXXXX"));
    if (!temp.isValid())
        return 2;
    const QByteArray root = temp.path().toLocal8Bit();
    setenv("HOME", root.constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("ODBCSYSINI", (root + "/odbc").constData(), 1);
    setenv("ODBCINI", (root + "/odbc/user-odbc.ini").constData(), 1);
    // The final 0 keeps a platform already set by the caller, so the tests can also run on a real
    // display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    unsetenv("VORKUL2_DB_PASSWORD");
    unsetenv("VORKUL2_DSN_PLACEHOLDER");
    test::ResetDataSources();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorkul2Calc"));
    QApplication::setOrganizationName(QStringLiteral("Vorkul2"));

    // Installed before any test runs, since a real modal box would wait for a user.
    SetMsgBoxHandler(test::RecordBox);
    SetShellHandler(test::RecordShellOpen);
    return RUN_ALL_TESTS();
}
