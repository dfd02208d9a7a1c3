/*
 * Answers registry calls from two JSON files, one for the machine's hives and one for the user's.
 * A call turns its handle into a Place with resolve, checks the rights held there and loads the
 * whole store; a change is written back as a whole through save. No store content is kept between
 * calls, so two handles of one key see each other's writes. The shared State holds the open
 * handles, the store folders, the list of stores moved aside and the provided keys, which are
 * merged in when the machine's hives are read but don't reach save.
 */
#include "platform/Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <map>
#include <utility>

namespace Registry {

namespace {

// One named value; the bytes are kept raw in memory and as base64 in the store file.
struct Value {
    QString name;
    std::uint32_t type = REG_NONE;
    QByteArray data;
};

// A hive is a flat list of these, not a tree: path is the full path below the hive, such as
// "SOFTWARE\Classes".
struct Key {
    QString path;
    QList<Value> values;
};

using Hive = QList<Key>;
using Hives = QMap<QString, Hive>;

// What a handle stands for. It holds a path rather than a pointer into loaded data, so it outlives
// each reload of the store.
struct Place {
    bool user = false; // which store file
    QString hive;      // section of that file
    QString path;      // key path inside the hive
    std::uint32_t access = 0;
};

// Handles count up from 0x1000, far below the predefined hives at 0x80000000, and 0 stays free to
// mean no handle.
struct State {
    QString machineFolder;
    QString userFolder;
    QList<SetAsideStore> setAside;
    Hives provided;
    std::map<HKEY, Place> open;
    HKEY nextHandle = 0x1000;
};

// Built on first use, so a call made while other static objects are still being initialised finds
// it ready.
State& state()
{
    static State s;
    return s;
}

// Rights that need a writable store. KEY_READ (0x20019) shares no bit with them, so a read-only
// store can still be opened for reading.
constexpr std::uint32_t kWriteRights = KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK | 0x10000 /*DELETE*/
    | 0x40000 /*WRITE_DAC*/ | 0x80000 /*WRITE_OWNER*/;

// Drops leading, trailing and doubled backslashes: "\A\\B\" becomes "A\B". Paths are compared as
// text, so both sides must have this form.
QString normalized(const QString& path)
{
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

QString joined(const QString& a, const QString& b)
{
    return normalized(a + QLatin1Char('\\') + b);
}

bool samePath(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Predefined hives need no opening and carry full access. HKEY_CLASSES_ROOT maps into the
// machine's hive, so "X" under it and "SOFTWARE\Classes\X" under HKEY_LOCAL_MACHINE are the same
// key.
bool predefined(HKEY key, Place* place)
{
    switch (key) {
    case HKEY_CLASSES_ROOT:
        *place = {false, QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("SOFTWARE\\Classes"), KEY_ALL_ACCESS};
        return true;
    case HKEY_CURRENT_USER:
        *place = {true, QStringLiteral("HKEY_CURRENT_USER"), QString(), KEY_ALL_ACCESS};
        return true;
    case HKEY_LOCAL_MACHINE:
        *place = {false, QStringLiteral("HKEY_LOCAL_MACHINE"), QString(), KEY_ALL_ACCESS};
        return true;
    case HKEY_USERS:
        *place = {false, QStringLiteral("HKEY_USERS"), QString(), KEY_ALL_ACCESS};
        return true;
    case HKEY_CURRENT_CONFIG:
        *place = {false, QStringLiteral("HKEY_CURRENT_CONFIG"), QString(), KEY_ALL_ACCESS};
        return true;
    case HKEY_DYN_DATA:
        *place = {false, QStringLiteral("HKEY_DYN_DATA"), QString(), KEY_ALL_ACCESS};
        return true;
    default:
        return false;
    }
}

// Predefined hives are tried first, then the handles given out by openHandle; a closed or unknown
// handle gives false and leaves place unset.
bool resolve(HKEY key, Place* place)
{
    if (predefined(key, place))
        return true;
    const auto it = state().open.find(key);
    if (it == state().open.end())
        return false;
    *place = it->second;
    return true;
}

QString storeFile(bool user) { return user ? UserStoreFile() : MachineStoreFile(); }

// A store that exists but does not read as one: its content is not ours to
// replace, so writes set it aside first (see save).
bool parse(const QByteArray& content, Hives* hives)
{
    if (content.isEmpty())
        return true; // holds nothing
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject root = document.object();
    for (auto h = root.begin(); h != root.end(); ++h) {
        if (!h.value().isArray())
            return false;
        Hive hive;
        for (const QJsonValue& k : h.value().toArray()) {
            if (!k.isObject())
                return false;
            const QJsonObject ko = k.toObject();
            Key key{ko.value(QStringLiteral("key")).toString(), {}};
            for (const QJsonValue& v : ko.value(QStringLiteral("values")).toArray()) {
                const QJsonObject vo = v.toObject();
                key.values.append({vo.value(QStringLiteral("name")).toString(),
                                   static_cast<std::uint32_t>(vo.value(QStringLiteral("type")).toInteger()),
                                   QByteArray::fromBase64(vo.value(QStringLiteral("data")).toString().toLatin1())});
            }
            hive.append(key);
        }
        hives->insert(h.key(), hive);
    }
    return true;
}

// The store's hives; an unreadable store reads as empty. False for a store
// file that is there but cannot be read as a store.
bool read(bool user, Hives* hives)
{
    QFile file(storeFile(user));
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (parse(file.readAll(), hives))
        return true;
    // parse may have filled in some hives before it met the bad entry; half a store must not pass
    // for a whole one.
    hives->clear();
    return false;
}

// Drops the flag that tells an unreadable store from an empty one. Readers need no more, and save
// calls read itself to find out.
Hives load(bool user)
{
    Hives hives;
    read(user, &hives);
    return hives;
}

// Moves an unreadable store out of the way under a name that says what it is,
// never over another file.
bool setAside(const QString& path)
{
    const QFileInfo info(path);
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".unreadable");
    QString keptAs = stem + QStringLiteral(".json");
    for (int n = 2; QFileInfo::exists(keptAs); ++n)
        keptAs = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".json");
    // QFile::rename does not replace an existing file, so a name taken since the loop's check
    // makes this fail instead of losing that file.
    if (!QFile::rename(path, keptAs))
        return false;
    state().setAside.append({path, keptAs});
    return true;
}

// Writes every hive of the store, so the caller must pass all it loaded and not just the hive it
// changed.
bool save(bool user, const Hives& hives)
{
    QJsonObject root;
    for (auto h = hives.begin(); h != hives.end(); ++h) {
        QJsonArray keys;
        for (const Key& key : h.value()) {
            QJsonArray values;
            for (const Value& v : key.values)
                values.append(QJsonObject{{QStringLiteral("name"), v.name},
                                          {QStringLiteral("type"), static_cast<qint64>(v.type)},
                                          {QStringLiteral("data"), QString::fromLatin1(v.data.toBase64())}});
            keys.append(QJsonObject{{QStringLiteral("key"), key.path}, {QStringLiteral("values"), values}});
        }
        root.insert(h.key(), keys);
    }
    const QString path = storeFile(user);
    Hives onDisk;
    // Only the outcome of the read matters here, not the hives. A store that reads well is
    // replaced; one that doesn't must first be moved aside, or nothing is written.
    if (!read(user, &onDisk) && !setAside(path))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Written beside and renamed over the store: a write that breaks off leaves the old store whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(root).toJson());
    // QSaveFile remembers a failed write, so the result of commit covers the write above too.
    return file.commit();
}

bool writable(bool user)
{
    const QFileInfo file(storeFile(user));
    // isWritable alone can be true for an administrator on a read-only file; the owner's write bit
    // is what makes the mark count.
    if (file.exists())
        return file.isWritable() && file.permission(QFile::WriteOwner);
    const QFileInfo folder(file.absolutePath());
    if (!folder.exists())
        return true; // made on the first write
    return folder.isWritable() && folder.permission(QFile::WriteOwner);
}

// A key also exists when only a key below it is listed: "SOFTWARE" is found through
// "SOFTWARE\Classes". The added backslash keeps "SOFT" from matching it. The empty path is the
// hive itself, which always exists.
bool keyIn(const Hive& hive, const QString& path)
{
    if (path.isEmpty())
        return true;
    for (const Key& key : hive)
        if (samePath(key.path, path) || key.path.startsWith(path + QLatin1Char('\\'), Qt::CaseInsensitive))
            return true;
    return false;
}

// Finds listed keys only, so it returns null for a parent that keyIn reports as existing. The
// pointer goes into the hive's list and must not be used after that list grows.
Key* findKey(Hive& hive, const QString& path)
{
    for (Key& key : hive)
        if (samePath(key.path, path))
            return &key;
    return nullptr;
}

// The key's values as they are seen: the store's first, then the provided ones
// of other names.
QList<Value> valuesOf(const Place& place)
{
    QList<Value> values;
    Hives hives = load(place.user);
    if (Key* key = findKey(hives[place.hive], place.path))
        values = key->values;
    if (!place.user) {
        Hive provided = state().provided.value(place.hive);
        if (Key* key = findKey(provided, place.path))
            for (const Value& v : key->values) {
                bool shadowed = false;
                // Values already appended are compared too, so of two provided values with the
                // same name the first is seen.
                for (const Value& own : values)
                    shadowed = shadowed || samePath(own.name, v.name);
                if (!shadowed)
                    values.append(v);
            }
    }
    return values;
}

HKEY openHandle(const Place& place)
{
    const HKEY handle = state().nextHandle++;
    state().open[handle] = place;
    return handle;
}

// The shared body of opening and creating. The result is zeroed first, so a caller never keeps a
// stale handle after a failure.
long openOrCreate(HKEY key, const QString& subKey, std::uint32_t access, HKEY* result, bool create)
{
    if (result)
        *result = 0;
    Place place;
    if (!resolve(key, &place))
        return ERROR_INVALID_HANDLE;
    place.path = joined(place.path, subKey);
    // The new handle gets the rights asked for here, not those of the handle it was opened from.
    place.access = access;
    // Comes before the search, so asking for write access to a missing key in a read-only store
    // gives ERROR_ACCESS_DENIED, not ERROR_FILE_NOT_FOUND.
    if ((access & kWriteRights) && !writable(place.user))
        return ERROR_ACCESS_DENIED;
    Hives hives = load(place.user);
    const bool exists = keyIn(hives.value(place.hive), place.path)
        || (!place.user && keyIn(state().provided.value(place.hive), place.path));
    if (!exists) {
        if (!create)
            return ERROR_FILE_NOT_FOUND;
        // Still needed when the caller asked for KEY_READ only: creating the key writes to the
        // store whatever access is wanted.
        if (!writable(place.user))
            return ERROR_ACCESS_DENIED;
        hives[place.hive].append(Key{place.path, {}});
        if (!save(place.user, hives))
            return ERROR_WRITE_FAULT;
    }
    if (result)
        *result = openHandle(place);
    return ERROR_SUCCESS;
}

} // namespace

long RegOpenKeyEx(HKEY key, const QString& subKey, std::uint32_t access, HKEY* result)
{
    return openOrCreate(key, subKey, access, result, false);
}

long RegCreateKeyEx(HKEY key, const QString& subKey, std::uint32_t access, HKEY* result)
{
    return openOrCreate(key, subKey, access, result, true);
}

// Closing a predefined hive succeeds and does nothing. Closing an opened handle a second time
// gives ERROR_INVALID_HANDLE, as its entry is gone.
long RegCloseKey(HKEY key)
{
    Place place;
    if (predefined(key, &place))
        return ERROR_SUCCESS;
    return state().open.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

// The index counts the store's values first, then the provided ones. The list is rebuilt on each
// call, so deleting a value between calls moves the later ones down by one.
long RegEnumValue(HKEY key, std::uint32_t index, QString* name, int maxNameChars, std::uint32_t* type)
{
    Place place;
    if (!resolve(key, &place))
        return ERROR_INVALID_HANDLE;
    if (!(place.access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    const QList<Value> values = valuesOf(place);
    if (index >= static_cast<std::uint32_t>(values.size()))
        return ERROR_NO_MORE_ITEMS;
    const Value& value = values.at(static_cast<qsizetype>(index));
    // With maxNameChars 6 a five-character name fits and a six-character one does not. The outputs
    // are untouched on this error.
    if (value.name.size() >= maxNameChars)
        return ERROR_MORE_DATA;
    if (name)
        *name = value.name;
    if (type)
        *type = value.type;
    return ERROR_SUCCESS;
}

// type and data may both be null, which makes the call a test for the value's existence.
long RegQueryValueEx(HKEY key, const QString& name, std::uint32_t* type, QByteArray* data)
{
    Place place;
    if (!resolve(key, &place))
        return ERROR_INVALID_HANDLE;
    if (!(place.access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    for (const Value& value : valuesOf(place))
        if (samePath(value.name, name)) {
            if (type)
                *type = value.type;
            if (data)
                *data = value.data;
            return ERROR_SUCCESS;
        }
    return ERROR_FILE_NOT_FOUND;
}

long RegSetValueEx(HKEY key, const QString& name, std::uint32_t type, const QByteArray& data)
{
    Place place;
    if (!resolve(key, &place))
        return ERROR_INVALID_HANDLE;
    // The store is checked again because a predefined hive was never opened, and the file may have
    // become read-only since a handle was.
    if (!(place.access & KEY_SET_VALUE) || !writable(place.user))
        return ERROR_ACCESS_DENIED;
    Hives hives = load(place.user);
    Hive& hive = hives[place.hive];
    Key* target = findKey(hive, place.path);
    // Happens for a key that exists only as a parent or as a provided key: it gets its own entry
    // in the store. The pointer is taken after the append, which may move the list.
    if (!target) {
        hive.append(Key{place.path, {}});
        target = &hive.last();
    }
    bool replaced = false;
    for (Value& value : target->values)
        if (samePath(value.name, name)) {
            // An existing value keeps the spelling of its name; only its type and data change.
            value = {value.name, type, data};
            replaced = true;
        }
    if (!replaced)
        target->values.append({name, type, data});
    return save(place.user, hives) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

// Works on the store's own values only: a provided value can't be deleted, and it shows again once
// the stored one hiding it is gone. The key stays, even without values.
long RegDeleteValue(HKEY key, const QString& name)
{
    Place place;
    if (!resolve(key, &place))
        return ERROR_INVALID_HANDLE;
    if (!(place.access & KEY_SET_VALUE) || !writable(place.user))
        return ERROR_ACCESS_DENIED;
    Hives hives = load(place.user);
    Key* target = findKey(hives[place.hive], place.path);
    if (!target)
        return ERROR_FILE_NOT_FOUND;
    const auto removed = target->values.removeIf([&](const Value& v) { return samePath(v.name, name); });
    if (removed == 0)
        return ERROR_FILE_NOT_FOUND;
    return save(place.user, hives) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

// Makes a single pass over the text, so a variable's value that itself holds %NAME% is not
// expanded again. With X set to "abc", "%X%d" gives "abcd", and a maxChars of 2 cuts that to "ab".
QString ExpandEnvironmentStrings(const QString& text, int maxChars)
{
    static const QRegularExpression variable(QStringLiteral("%([^%]+)%"));
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString result;
    qsizetype last = 0;
    for (auto it = variable.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        result += text.mid(last, match.capturedStart() - last);
        const QString name = match.captured(1);
        // contains tells a variable that is set but empty, which is replaced by nothing, from an
        // unknown one.
        result += environment.contains(name) ? environment.value(name) : match.captured(0);
        last = match.capturedEnd();
    }
    result += text.mid(last);
    return result.left(maxChars);
}

// Takes effect with the next call, for open handles too, since they hold no file name.
void SetStoreFolders(const QString& machineFolder, const QString& userFolder)
{
    state().machineFolder = machineFolder;
    state().userFolder = userFolder;
}

QString MachineStoreFile()
{
    const QString folder = state().machineFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                           : state().machineFolder;
    return folder + QStringLiteral("/registry.json");
}

QString UserStoreFile()
{
    const QString folder = state().userFolder.isEmpty()
        ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Vorkul2Calc")
        : state().userFolder;
    return folder + QStringLiteral("/registry.json");
}

// Accepts only predefined hives of the machine's store; the user's hive and opened handles are
// ignored silently. Providing a key twice keeps one entry.
void ProvideKey(HKEY hive, const QString& key)
{
    Place place;
    if (!predefined(hive, &place) || place.user)
        return;
    Hive& provided = state().provided[place.hive];
    const QString path = joined(place.path, key);
    if (!findKey(provided, path))
        provided.append(Key{path, {}});
}

void ProvideValue(HKEY hive, const QString& key, const QString& valueName, std::uint32_t type,
                  const QByteArray& data)
{
    // Creates the key's entry for the search below. If the hive was refused, that search finds
    // nothing and the value is dropped.
    ProvideKey(hive, key);
    Place place;
    predefined(hive, &place);
    Key* target = findKey(state().provided[place.hive], joined(place.path, key));
    if (target)
        target->values.append({valueName, type, data});
}

// Empties the list as it is returned, so each store is reported once.
QList<SetAsideStore> TakeSetAsideStores() { return std::exchange(state().setAside, {}); }

QByteArray TextData(const QString& text)
{
    QByteArray data = text.toLocal8Bit();
    // The null that QByteArray keeps behind its data is not part of its size, so one is added:
    // "abc" gives 4 bytes.
    data.append('\0');
    return data;
}

} // namespace Registry
