#pragma once
// The system registry as far as the help wrapper needs it: keys holding named
// values under the predefined hives. The machine's hives are kept in a file in
// the installation's folder, the current user's in the user's config folder.
// Key paths and value names are compared without regard to letter case.
// HKEY_CLASSES_ROOT is the machine's "SOFTWARE\Classes".
//
// A store counts as writable when its file (or, before it exists, its folder)
// may be written and is not marked read-only: a read-only store refuses every
// write access, also to an administrator, as a protected hive would.
#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace Registry {

using HKEY = std::uint32_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;
inline constexpr HKEY HKEY_CURRENT_CONFIG = 0x80000005u;
inline constexpr HKEY HKEY_DYN_DATA = 0x80000006u;

// Access rights.
inline constexpr std::uint32_t KEY_QUERY_VALUE = 0x0001;
inline constexpr std::uint32_t KEY_SET_VALUE = 0x0002;
inline constexpr std::uint32_t KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr std::uint32_t KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr std::uint32_t KEY_NOTIFY = 0x0010;
inline constexpr std::uint32_t KEY_CREATE_LINK = 0x0020;
inline constexpr std::uint32_t KEY_READ = 0x20019;
inline constexpr std::uint32_t KEY_WRITE = 0x20006;
inline constexpr std::uint32_t KEY_ALL_ACCESS = 0xF003F;

// Value types.
inline constexpr std::uint32_t REG_NONE = 0;
inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_EXPAND_SZ = 2;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

// Results.
inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_WRITE_FAULT = 29;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_NO_MORE_ITEMS = 259;

long RegOpenKeyEx(HKEY key, const QString& subKey, std::uint32_t access, HKEY* result);
// Opens the key, creating it (and the keys above it) when it does not exist.
long RegCreateKeyEx(HKEY key, const QString& subKey, std::uint32_t access, HKEY* result);
long RegCloseKey(HKEY key);
// The value at an index of the key's values: its name, which must fit in
// maxNameChars characters including a terminating null (else ERROR_MORE_DATA),
// and its type. Past the last value: ERROR_NO_MORE_ITEMS.
long RegEnumValue(HKEY key, std::uint32_t index, QString* name, int maxNameChars, std::uint32_t* type);
// A value's type and data as written (a text keeps its terminating null).
long RegQueryValueEx(HKEY key, const QString& name, std::uint32_t* type, QByteArray* data);
long RegSetValueEx(HKEY key, const QString& name, std::uint32_t type, const QByteArray& data);
long RegDeleteValue(HKEY key, const QString& name);

// Replaces each %NAME% by the environment variable's value (unknown names stay
// as written); the result is cut to maxChars characters.
QString ExpandEnvironmentStrings(const QString& text, int maxChars);

// Where the stores live; an empty folder keeps the default. Tests point them elsewhere.
void SetStoreFolders(const QString& machineFolder, const QString& userFolder);
QString MachineStoreFile();
QString UserStoreFile();

// Keys and values that installed components provide. They are seen beside the
// store's own, which win for a value of the same name, and are never written.
void ProvideKey(HKEY hive, const QString& key);
void ProvideValue(HKEY hive, const QString& key, const QString& valueName, std::uint32_t type,
                  const QByteArray& data);

// A store file that is there but does not read as a store reads as empty, and
// is never written over: the first write moves it aside, beside the store as
// "registry.unreadable.json" (or "registry.unreadable-2.json" and so on), then
// starts a new store. A store that cannot be moved aside is not written.
struct SetAsideStore {
    QString store;  // the store file's path
    QString keptAs; // where its content is kept
};
// The stores moved aside since the last call, for the caller to tell the user.
QList<SetAsideStore> TakeSetAsideStores();

// A text as a REG_SZ value's data: the local 8-bit text and its terminating null.
QByteArray TextData(const QString& text);

} // namespace Registry
