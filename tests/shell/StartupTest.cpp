/*
 * Runs Main() in a program folder made for each test and checks what it leaves behind: the ODBC
 * data source, the connection, the current character, the windows and any message box. SetUp
 * copies the test database in as the data file and sets the application path and two environment
 * variables. A test then changes one condition, such as the driver entry or the data file, before
 * it calls Main(). Windows are counted as the difference between the visible top-level widgets
 * before and after the call, so earlier ones do not matter.
 */
#include "common/TestSupport.h"
#include "core/modDSN.h"
#include "core/modVorkul2XP.h"
#include "records/clsCharacter.h"
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace modVorkul2XP;

namespace {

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
    void SetUp() override
    {
        test::Boxes().clear();
        test::ResetDataSources();
        // The counter is static and outlives each fixture object, so the folders run program-1,
        // program-2 and so on. QFile::copy does not overwrite, so the data file needs a folder
        // that has none yet.
        folder = test::TempDir() + QStringLiteral("/program-") + QString::number(++counter);
        QDir().mkpath(folder);
        dataFile = folder + QStringLiteral("/vorkul2.dat");
        QFile::copy(db.path(), dataFile);
        SetAppPath(folder);
        setenv("VORKUL2_DSN_PLACEHOLDER", "abcd", 1);
        setenv("VORKUL2_DB_PASSWORD", "s3cret-pass", 1);
        // Taken last in SetUp, so that only windows opened by the test itself show up in the
        // difference.
        before = visibleTopLevels();
    }

    void TearDown() override
    {
        // The set difference is a separate copy, so deleting widgets does not disturb the loop.
        for (QWidget* w : visibleTopLevels() - before)
            delete w; // what start-up opened; its own unload steps are tested elsewhere
        test::Disconnect();
        gCharacter.reset();
        SetAppPath(QString());
        unsetenv("VORKUL2_DSN_PLACEHOLDER");
        unsetenv("VORKUL2_DB_PASSWORD");
        test::ResetDataSources();
    }

    QString odbcIni() const
    {
        QFile f(test::OdbcDir() + QStringLiteral("/odbc.ini"));
        f.open(QIODevice::ReadOnly);
        return QString::fromLocal8Bit(f.readAll());
    }

    QString dataSourceValue(const QString& key) const
    {
        QSettings ini(test::OdbcDir() + QStringLiteral("/odbc.ini"), QSettings::IniFormat);
        return ini.value(QStringLiteral("Vorkul2XP/") + key).toString();
    }

    static inline int counter = 0;
    test::TestDatabase db;
    QString folder;
    QString dataFile;
    QSet<QWidget*> before;
};

TEST_F(StartUp, FirstStartAddsTheDataSourceWithPlaceholdersAndConnects)
{
    ASSERT_TRUE(modDSN::SystemDSNs() == QStringList{QString()});
    ASSERT_TRUE(Main());
    EXPECT_TRUE(test::Boxes().shown.empty());
    ASSERT_TRUE(gConnection);
    EXPECT_EQ(gConnection->State(), adState::Open);
    ASSERT_TRUE(gCharacter);
    EXPECT_EQ(modDSN::SystemDSNs(), QStringList{QStringLiteral("Vorkul2XP")});
    // Both entries hold the placeholder from the environment. The file is then searched as a
    // whole, so the real password may not appear under another key or section either.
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
    // Registers the same name in lower case with an old path. Main() has to match it without
    // regard to case and replace its values: one data source remains, and neither the old path nor
    // the password is left in the file.
    ASSERT_TRUE(modDSN::AddSystemDSN(QStringLiteral("vorkul2xp"), QStringLiteral("Admin"),
                                     QStringLiteral("s3cret-pass"), test::TempDir() + QStringLiteral("/old.dat")));
    ASSERT_TRUE(Main());
    EXPECT_EQ(modDSN::SystemDSNs().size(), 1);
    EXPECT_FALSE(odbcIni().contains(QStringLiteral("old.dat")));
    EXPECT_FALSE(odbcIni().contains(QStringLiteral("s3cret-pass")));
    EXPECT_TRUE(odbcIni().contains(QDir::toNativeSeparators(dataFile)));
}

TEST_F(StartUp, RefusingInstallerGivesErrorFiveThirteenAndNoWindow)
{
    // A driver whose setup library cannot be loaded makes the installer refuse.
    QFile inst(test::OdbcDir() + QStringLiteral("/odbcinst.ini"));
    // Truncating drops the driver entries already there, so the name from DriverName() leads only
    // to the missing libraries.
    ASSERT_TRUE(inst.open(QIODevice::WriteOnly | QIODevice::Truncate));
    inst.write(QStringLiteral("[%1]\nDriver=/nonexistent/driver.so\nSetup=/nonexistent/setup.so\n")
                   .arg(modDSN::DriverName())
                   .toLocal8Bit());
    inst.close();
    EXPECT_FALSE(Main());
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
    // Rules out the failure of the test above: here the data source can be created, and the error
    // comes from a later step.
    EXPECT_FALSE(box.prompt.startsWith(QStringLiteral("513:")));
    EXPECT_FALSE(QFile::exists(dataFile));
    EXPECT_TRUE((visibleTopLevels() - before).isEmpty());
}

} // namespace
