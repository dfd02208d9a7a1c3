#pragma once
// Arranging a SQLite data file directly, not through ODBC: for the test fixtures
// and the benchmark's generated data sets. Failures throw std::runtime_error.
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace sqlitefile {

inline QString ReadText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(f.readAll());
}

inline void Exec(const QString& path, const QString& sql)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path.toStdString());
    }
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    const std::string error = message ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("SQL failed: " + error);
}

} // namespace sqlitefile
