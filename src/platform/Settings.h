#pragma once
// The per-user settings store: named text values under an application and a section.
#include <QString>

QString GetSetting(const QString& application, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& application, const QString& section, const QString& key, const QString& value);
// True when the store holds the value.
bool HasSetting(const QString& application, const QString& section, const QString& key);
