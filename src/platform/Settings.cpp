/*
 * Reads, writes and tests text values through a QSettings store that each call opens for itself,
 * so the functions share nothing but the stored data.
 */
#include "platform/Settings.h"

#include <QSettings>

namespace {
// QSettings takes the slash as its group separator: section "Main" and key "Left" give
// "Main/Left".
QString path(const QString& section, const QString& key) { return section + QLatin1Char('/') + key; }
} // namespace

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue)
{
    QSettings store(QStringLiteral("Vorkul2"), application);
    return store.value(path(section, key), defaultValue).toString();
}

void SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value)
{
    QSettings store(QStringLiteral("Vorkul2"), application);
    store.setValue(path(section, key), value);
    store.sync();
}

bool HasSetting(const QString& application, const QString& section, const QString& key)
{
    QSettings store(QStringLiteral("Vorkul2"), application);
    return store.contains(path(section, key));
}
