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

// The value stored under the key, or false when there is none (or it is too
// long to compare). One buffer size for every read: the installer keeps what it
// once returned and hands a later read the same, even when cut short.
bool storedValue(const std::string& dsn, const char* key, std::string& value)
{
    constexpr char missing[] = "\x01";
    char stored[4096] = {};
    const int length = SQLGetPrivateProfileString(dsn.c_str(), key, missing, stored, sizeof stored, "odbc.ini");
    if (length < 0 || length >= int(sizeof stored) - 1 || std::strcmp(stored, missing) == 0)
        return false;
    value.assign(stored, static_cast<std::size_t>(length));
    return true;
}

// Every write makes the installer read and rewrite the whole odbc.ini, and a
// start reconfigures a data source that is nearly always already as wanted:
// a value already stored is left alone.
bool store(const std::string& dsn, const char* key, const std::string& value)
{
    std::string stored;
    if (storedValue(dsn, key, stored) && stored == value)
        return true;
    return SQLWritePrivateProfileString(dsn.c_str(), key, value.c_str(), "odbc.ini");
}

bool writeAttributes(const std::string& dsn, const Attributes& attrs)
{
    for (const auto& [key, value] : attrs) {
        if (iequals(key, "DSN"))
            continue;
        if (!store(dsn, driverKey(key).c_str(), value))
            return false;
    }
    // A missing data file must fail the connection, not be created empty; whole
    // numbers arrive as 64-bit values, so one beyond the 32-bit range is an
    // overflow for the reader instead of silently wrapping round; statements
    // run through the engine's step interface, the faster of the driver's two
    // ways (a first Hunting Ground search is slower without it); and a
    // statement that meets another program's lock on the file gives up after
    // two seconds (the driver's default is 100) with an error the caller reports.
    return store(dsn, "NoCreat", "1") && store(dsn, "BigInt", "1") && store(dsn, "StepAPI", "1")
        && store(dsn, "Timeout", "2000");
}

bool dsnExists(const std::string& dsn)
{
    // The Driver key is always written when a data source is added.
    std::string driver;
    return storedValue(dsn, "Driver", driver) && !driver.empty();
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
        if (!store(dsn, "Driver", driver))
            return BOOL(0);
        return writeAttributes(dsn, attrs) ? BOOL(1) : BOOL(0);
    case ODBC_REMOVE_DSN:
    case ODBC_REMOVE_SYS_DSN:
        return SQLRemoveDSNFromIni(dsn.c_str()) ? BOOL(1) : BOOL(0);
    default:
        return BOOL(0);
    }
}
