// Driver setup entry point called by the ODBC installer (SQLConfigDataSource).
// It translates the program's attribute list to the SQLite ODBC driver's keys
// and writes the data source itself, whole: the installer's own writer
// rewrites odbc.ini in place, key by key, so that two starts at once could
// leave it torn.
#include "odbcsetup/OdbcIni.h"

#include <odbcinst.h>
#include <sql.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

Attributes parse(const char* list)
{
    Attributes result;
    if (!list)
        return result;
    for (const char* p = list; *p; p += std::strlen(p) + 1) {
        std::string item(p);
        auto eq = item.find('=');
        if (eq == std::string::npos)
            continue;
        result.emplace_back(item.substr(0, eq), item.substr(eq + 1));
    }
    return result;
}

bool iequals(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

// The driver's own key for one of the program's keys.
std::string driverKey(const std::string& key)
{
    if (iequals(key, "DBQ"))
        return "Database";
    if (iequals(key, "uid"))
        return "UID";
    if (iequals(key, "pwd"))
        return "PWD";
    return key;
}

// The odbc.ini the request is for, where the driver manager looks for it:
// the system one in $ODBCSYSINI (the program always sets it), or the user's.
// The installer hands a system request on as a plain one in the system mode.
std::string dataSourceFile(WORD request)
{
    UWORD mode = ODBC_BOTH_DSN;
    const bool system = request == ODBC_ADD_SYS_DSN || request == ODBC_CONFIG_SYS_DSN
        || request == ODBC_REMOVE_SYS_DSN || (SQLGetConfigMode(&mode) && mode == ODBC_SYSTEM_DSN);
    if (system) {
        const char* folder = std::getenv("ODBCSYSINI");
        return std::string(folder && *folder ? folder : "/etc") + "/odbc.ini";
    }
    if (const char* file = std::getenv("ODBCINI"); file && *file)
        return file;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.odbc.ini";
}

// The whole data source: the driver, the attributes given, and the driver's
// settings the program relies on.
void fill(odbcini::Entries& entries, const char* driver, const Attributes& attrs)
{
    odbcini::Set(entries, "Driver", driver);
    for (const auto& [key, value] : attrs)
        if (!iequals(key, "DSN"))
            odbcini::Set(entries, driverKey(key), value);
    // A missing data file must fail the connection, not be created empty; whole
    // numbers arrive as 64-bit values, so one beyond the 32-bit range is an
    // overflow for the reader instead of silently wrapping round; statements
    // run through the engine's step interface, the faster of the driver's two
    // ways (a first Hunting Ground search is slower without it); and a
    // statement that meets another program's lock on the file gives up after
    // two seconds (the driver's default is 100), a write after twice that,
    // with an error the caller reports.
    odbcini::Set(entries, "NoCreat", "1");
    odbcini::Set(entries, "BigInt", "1");
    odbcini::Set(entries, "StepAPI", "1");
    odbcini::Set(entries, "Timeout", "2000");
}

} // namespace

extern "C" __attribute__((visibility("default")))
BOOL ConfigDSN(HWND, WORD request, LPCSTR driver, LPCSTR attributes)
{
    const Attributes attrs = parse(attributes);
    std::string dsn;
    for (const auto& [key, value] : attrs)
        if (iequals(key, "DSN"))
            dsn = value;
    if (dsn.empty() || !driver)
        return BOOL(0);

    const std::string file = dataSourceFile(request);
    bool done = false;
    switch (request) {
    case ODBC_ADD_DSN:
    case ODBC_ADD_SYS_DSN:
    case ODBC_CONFIG_DSN:
    case ODBC_CONFIG_SYS_DSN:
        // A data source found torn (keys missing or twice) is written whole
        // again, as an added one is.
        done = odbcini::ChangeSection(file, dsn, [&](std::optional<odbcini::Entries>& entries) {
            // Configuring needs a data source to configure; one whose keys are
            // lost is written whole again.
            const bool add = request == ODBC_ADD_DSN || request == ODBC_ADD_SYS_DSN;
            if (!entries && !add)
                return false;
            if (!entries)
                entries.emplace();
            fill(*entries, driver, attrs);
            return true;
        });
        break;
    case ODBC_REMOVE_DSN:
    case ODBC_REMOVE_SYS_DSN:
        done = odbcini::ChangeSection(file, dsn, [](std::optional<odbcini::Entries>& entries) {
            const bool existed = entries.has_value();
            entries.reset();
            return existed;
        });
        break;
    default:
        break;
    }
    return done ? BOOL(1) : BOOL(0);
}
