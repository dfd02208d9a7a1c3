/*
 * Takes the program from launch to its first window. Main creates the global connection and
 * character, claims the data file, registers the ODBC data source, opens and checks the database
 * and shows the splash. Each step relies on the one before it, and a failure at one skips the
 * rest. The small functions above it supply the settings it needs.
 */
#include "shell/Startup.h"

#include "core/DataFileCheck.h"
#include "core/modDSN.h"
#include "core/modVorkul2XP.h"
#include "platform/FileLock.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"
#include "shell/frmSplash.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace modVorkul2XP {

namespace {

// A variable that is set but empty counts as not set, so the lookup goes on to the file and then
// to the fallback.
QString installationSetting(const char* environment, const QString& key, const QString& fallback)
{
    const QByteArray fromEnvironment = qgetenv(environment);
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    // In the INI file the part of the key before the slash is the section: "Update/Host" is the
    // entry Host under [Update].
    const QSettings file(QDir(AppPath()).filePath(QStringLiteral("vorkul2calc.ini")),
                         QSettings::IniFormat);
    return file.value(key, fallback).toString();
}

} // namespace

QString DatabasePassword()
{
    return installationSetting("VORKUL2_DB_PASSWORD", QStringLiteral("Database/Password"), QString());
}

QString PlaceholderCredential()
{
    return installationSetting("VORKUL2_DSN_PLACEHOLDER", QStringLiteral("Database/Placeholder"), QString());
}

QString UpdateHost()
{
    return installationSetting("VORKUL2_UPDATE_HOST", QStringLiteral("Update/Host"),
                               QStringLiteral("https://vorkul2calc.example.org"));
}

bool Main()
{
    // Set to true only by the last step, so an early return or an exception leaves it false.
    bool started = false;
    Trap(QStringLiteral("modVorkul2XP.Main"), [&] {
        gConnection = std::make_unique<Connection>();
        gCharacter = std::make_unique<clsCharacter>();
        gCharacter->AddNew();

        const QString dataFile = QDir::toNativeSeparators(
            QDir(AppPath()).filePath(QStringLiteral("vorkul2.dat")));
        // Two copies on one file would each save their own current character
        // over the other's work when they close.
        bool running = false;
        // Held in a global, because a local lock would be released when this function ends.
        gDataFileLock = FileLock::TryTake(dataFile, &running);
        if (running) {
            MsgBox(QStringLiteral("The Vorkul 2 Calculator is already running on %1.\r\n\r\n"
                                  "Use the calculator that is open, or close it before you start it again.")
                       .arg(dataFile),
                   MsgBoxStyle::Exclamation);
            // Leaves only the lambda; Main itself then returns false.
            return;
        }

        const QString dsn = QStringLiteral("Vorkul2XP");
        modDSN::PrepareOdbcFolder(dsn);
        const QString placeholder = PlaceholderCredential();
        // An existing data source is configured again, so it follows the data file when the
        // program folder has moved.
        const bool ok = modDSN::DoesDSNExist(dsn) ? modDSN::ConfigSystemDSN(dsn, placeholder, placeholder, dataFile)
                                                  : modDSN::AddSystemDSN(dsn, placeholder, placeholder, dataFile);
        if (!ok)
            throw VbError(VbErrorCode::CouldNotCreateDsn, QStringLiteral("Could not create system DSN."));

        gConnection->Open(DBConnectString(), QStringLiteral("Admin"), DatabasePassword(), -1);
        CheckDataFile(*gConnection, dataFile);

        auto* splash = new frmSplash;
        splash->Form_Load();
        splash->show();
        splash->activateWindow();
        splash->setFocus();
        started = true;
    });
    return started;
}

} // namespace modVorkul2XP
