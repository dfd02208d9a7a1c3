// Driver setup entry point called by the ODBC installer (SQLConfigDataSource).
// It translates the program's attribute list to the SQLite ODBC driver's keys.
#include <odbcinst.h>
#include <sql.h>

#include <cstring>
#include <string>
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

bool iequals(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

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

bool writeAttributes(const std::string& dsn, const Attributes& attrs)
{
    for (const auto& [key, value] : attrs) {
        if (iequals(key, "DSN"))
            continue;
        if (!SQLWritePrivateProfileString(dsn.c_str(), driverKey(key).c_str(), value.c_str(), "odbc.ini"))
            return false;
    }
    // A missing data file must fail the connection, not be created empty; whole
    // numbers arrive as 64-bit values, so one beyond the 32-bit range is an
    // overflow for the reader instead of silently wrapping round; rows are
    // stepped as they are read, not copied whole when the statement runs; and a
    // statement that meets another program's lock on the file gives up after two
    // seconds (the driver's default is 100) with an error the caller reports.
    return SQLWritePrivateProfileString(dsn.c_str(), "NoCreat", "1", "odbc.ini")
        && SQLWritePrivateProfileString(dsn.c_str(), "BigInt", "1", "odbc.ini")
        && SQLWritePrivateProfileString(dsn.c_str(), "StepAPI", "1", "odbc.ini")
        && SQLWritePrivateProfileString(dsn.c_str(), "Timeout", "2000", "odbc.ini");
}

bool dsnExists(const std::string& dsn)
{
    char value[16] = {};
    // The Driver key is always written when a data source is added.
    return SQLGetPrivateProfileString(dsn.c_str(), "Driver", "\x01", value, sizeof value, "odbc.ini") > 0
        && std::strcmp(value, "\x01") != 0;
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

    switch (request) {
    case ODBC_ADD_DSN:
    case ODBC_ADD_SYS_DSN:
        if (!SQLWriteDSNToIni(dsn.c_str(), driver))
            return BOOL(0);
        return writeAttributes(dsn, attrs) ? BOOL(1) : BOOL(0);
    case ODBC_CONFIG_DSN:
    case ODBC_CONFIG_SYS_DSN:
        if (!dsnExists(dsn))
            return BOOL(0);
        if (!SQLWritePrivateProfileString(dsn.c_str(), "Driver", driver, "odbc.ini"))
            return BOOL(0);
        return writeAttributes(dsn, attrs) ? BOOL(1) : BOOL(0);
    case ODBC_REMOVE_DSN:
    case ODBC_REMOVE_SYS_DSN:
        return SQLRemoveDSNFromIni(dsn.c_str()) ? BOOL(1) : BOOL(0);
    default:
        return BOOL(0);
    }
}
