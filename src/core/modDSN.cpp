/*
 * Writes, repairs and lists the ODBC system data sources of the program. Writing goes through the
 * ODBC installer, which gets the driver name and an attribute list built here; listing walks the
 * driver manager's own enumeration. PrepareOdbcFolder has to come before the other ODBC work,
 * because it settles ODBCSYSINI and puts the two ini files in order before the driver manager
 * reads them. The driver name ties these parts together: it is the section name in odbcinst.ini
 * and the Driver entry of the data source in odbc.ini.
 */
#include "core/modDSN.h"

#include "core/modVorkul2XP.h"
#include "odbcsetup/OdbcIni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <odbcinst.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdlib>

namespace modDSN {

namespace {

constexpr WORD kAddSystemDsn = 4;    // ODBC_ADD_SYS_DSN
constexpr WORD kConfigSystemDsn = 5; // ODBC_CONFIG_SYS_DSN
constexpr int kBufferLength = 1024;

// Both byte arrays are named locals because the installer gets bare pointers into them, which must
// stay valid until the call returns. The installer answers zero for failure.
bool configDataSource(WORD request, const QString& dsn, const QString& user, const QString& password,
                      const QString& dataFile)
{
    const QByteArray driver = DriverName().toLocal8Bit();
    const QByteArray attributes = AttributeText(dsn, user, password, dataFile);
    return SQLConfigDataSource(nullptr, request, driver.constData(), attributes.constData()) != 0;
}

} // namespace

QString DriverName() { return QStringLiteral("Vorkul2 SQLite3 Driver"); }

QByteArray AttributeText(const QString& dsn, const QString& user, const QString& password, const QString& dataFile)
{
    // An empty value keeps its key: dsn "A", user "u", no password and file "/d" give DSN=A,
    // uid=u, pwd= and DBQ=/d, each closed by a NUL.
    QByteArray text;
    for (const QString& item : {QStringLiteral("DSN=") + dsn, QStringLiteral("uid=") + user,
                                QStringLiteral("pwd=") + password, QStringLiteral("DBQ=") + dataFile}) {
        text += item.toLocal8Bit();
        text += '\0';
    }
    return text; // QByteArray keeps its own terminating NUL: the list ends in two
}

bool AddSystemDSN(const QString& dsn, const QString& user, const QString& password, const QString& dataFile)
{
    return configDataSource(kAddSystemDsn, dsn, user, password, dataFile);
}

bool ConfigSystemDSN(const QString& dsn, const QString& user, const QString& password, const QString& dataFile)
{
    return configDataSource(kConfigSystemDsn, dsn, user, password, dataFile);
}

QStringList SystemDSNs()
{
    // The placeholder is there before anything can fail, so an early return or a trapped error
    // still leaves element 0 in the list.
    QStringList names{QString()};
    SQLHENV env = SQL_NULL_HENV;
    modVorkul2XP::Trap(QStringLiteral("modDSN.SystemDSNs"), [&] {
        if (SQLAllocEnv(&env) != SQL_SUCCESS)
            throw VbError(VbErrorCode::UnspecifiedDatabaseError,
                          QStringLiteral("The ODBC driver manager could not allocate an environment."));
        SQLCHAR name[kBufferLength + 1];
        SQLCHAR description[kBufferLength + 1];
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT descriptionLength = 0;
        // The last byte is kept as a NUL outside the 1024 characters offered to the driver
        // manager, so a scan for the end stops inside the array even when a call writes nothing.
        auto blank = [&] {
            std::fill(std::begin(name), std::end(name) - 1, ' ');
            std::fill(std::begin(description), std::end(description) - 1, ' ');
            name[kBufferLength] = description[kBufferLength] = '\0';
        };
        // The driver manager can report the full length of a name that it had to cut, so the
        // length is clamped to the buffer before it is used.
        auto text = [&] {
            const int length = std::clamp<int>(nameLength, 0, kBufferLength);
            return QString::fromLocal8Bit(reinterpret_cast<const char*>(name), length);
        };
        blank();
        SQLRETURN rc = SQLDataSources(env, SQL_FETCH_FIRST_SYSTEM, name, kBufferLength, &nameLength, description,
                                      kBufferLength, &descriptionLength);
        if (rc != SQL_SUCCESS)
            return;
        // The first name replaces the placeholder instead of following it.
        names[0] = text();
        while (rc == SQL_SUCCESS) {
            blank();
            nameLength = 0;
            // The fetch that finds no more names also runs through the rest of the loop body; the
            // test of rc before the append keeps it out of the list.
            rc = SQLDataSources(env, SQL_FETCH_NEXT, name, kBufferLength, &nameLength, description, kBufferLength,
                                &descriptionLength);
            const QString raw = QString::fromLocal8Bit(reinterpret_cast<const char*>(name),
                                                       static_cast<int>(qstrnlen(reinterpret_cast<const char*>(name),
                                                                                 kBufferLength)));
            if (!raw.trimmed().isEmpty() && rc == SQL_SUCCESS)
                names.append(text());
        }
    });
    // Freed outside the trap, so the early return and a trapped error pass here too.
    if (env != SQL_NULL_HENV)
        SQLFreeEnv(env);
    return names;
}

// Case does not matter: "VORKUL2XP" finds "Vorkul2XP". SystemDSNs traps its own errors, so false
// can also mean that the listing broke off.
bool DoesDSNExist(const QString& dsn)
{
    bool exists = false;
    modVorkul2XP::Trap(QStringLiteral("modDSN.DoesDSNExist"), [&] {
        const QString wanted = dsn.toUpper();
        for (const QString& name : SystemDSNs()) {
            if (name.toUpper() == wanted) {
                exists = true;
                return;
            }
        }
    });
    return exists;
}

QString PrepareOdbcFolder(const QString& dsn)
{
    QString folder = QString::fromLocal8Bit(qgetenv("ODBCSYSINI"));
    // A folder set from outside wins; otherwise the choice is exported for this process.
    if (folder.isEmpty()) {
        folder = QDir(modVorkul2XP::AppPath()).filePath(QStringLiteral("odbc"));
        qputenv("ODBCSYSINI", QDir::toNativeSeparators(folder).toLocal8Bit());
    }
    RegisterDriver(folder);
    // The driver manager keeps, for the whole run, the driver it read of each
    // data source when it listed them: a data source that a writer stopped
    // half-way left without its driver must have it back before the listing,
    // or the connection would not find it even once the data source is whole.
    const std::string file = QFile::encodeName(QDir(folder).filePath(QStringLiteral("odbc.ini"))).toStdString();
    // An absent section stays absent: this step mends an existing data source and does not create
    // one.
    odbcini::ChangeSection(file, dsn.toStdString(), [](std::optional<odbcini::Entries>& entries) {
        if (!entries)
            return false;
        odbcini::Set(*entries, "Driver", DriverName().toStdString());
        return true;
    });
    return folder;
}

void RegisterDriver(const QString& folder)
{
    // The setup library beside the program: a program folder that was copied
    // or moved must not rely on the one of the folder it came from.
    const QString setup =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(VORKUL2_SETUP_LIB_NAME));
    if (!QFileInfo::exists(setup))
        return;
    QDir().mkpath(folder);
    const std::string file = QFile::encodeName(QDir(folder).filePath(QStringLiteral("odbcinst.ini"))).toStdString();
    const std::string setupPath = QFile::encodeName(setup).toStdString();
    // A failure here shows as the installer's own when the data source is written.
    odbcini::ChangeSection(file, DriverName().toStdString(), [&](std::optional<odbcini::Entries>& entries) {
        // A new section gets all four entries, an existing one without a driver gets the driver,
        // and an existing driver is left as it is. Setup is rewritten in all three cases, so it
        // follows the program folder.
        if (!entries)
            entries = odbcini::Entries{{"Description", "SQLite3 ODBC driver with the Vorkul 2 Calculator setup"},
                                       {"Driver", VORKUL2_SQLITE_ODBC_DRIVER},
                                       {"Setup", setupPath},
                                       {"UsageCount", "1"}};
        else if (!odbcini::Find(*entries, "Driver"))
            odbcini::Set(*entries, "Driver", VORKUL2_SQLITE_ODBC_DRIVER);
        odbcini::Set(*entries, "Setup", setupPath);
        return true;
    });
}

} // namespace modDSN
