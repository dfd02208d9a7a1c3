#pragma once
// Database access objects: one connection opened by connection string, and
// record sets opened on SQL text, over Qt Sql's ODBC driver. Every failure
// throws VbError with the database layer's number and description.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>

namespace adState {
inline constexpr int Closed = 0;
inline constexpr int Open = 1;
} // namespace adState

enum class CursorType { ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };
enum class LockType { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };
inline constexpr int adCmdText = 1;

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // connectionString is "DSN=<name>" optionally followed by ";KEY=value" pairs.
    void Open(const QString& connectionString, const QString& user, const QString& password, int options = -1);
    int State() const;
    void Close();

    QSqlDatabase database() const;

private:
    QString m_name;
};

class Recordset {
public:
    Recordset() = default;
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    // A SELECT leaves the set open on its first row; any other statement leaves it closed.
    void Open(const QString& sql, Connection& connection, CursorType cursor = CursorType::ForwardOnly,
              LockType lock = LockType::ReadOnly, int options = adCmdText);
    bool Eof() const;
    // Value of a column by name or alias; a null QVariant for an empty column.
    QVariant Fields(const QString& name) const;
    void MoveNext();
    int State() const { return m_query ? adState::Open : adState::Closed; }
    void Close();

private:
    std::unique_ptr<QSqlQuery> m_query;
    bool m_eof = true;
};
