#include "platform/Database.h"

#include "platform/VbError.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

static_assert(std::is_same_v<SQLLEN, long>, "the column indicators are declared as long");

namespace {

const QString noCurrentRecord = QStringLiteral(
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");

bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

// The driver's diagnostics of a failed call: the first record's native number
// (the database layer's own when the driver gives none) and every record's text.
VbError databaseError(SQLSMALLINT handleType, SQLHANDLE handle, const QString& fallback)
{
    std::int32_t number = 0;
    QString text;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLCHAR state[SQL_SQLSTATE_SIZE + 1] = {};
        SQLINTEGER native = 0;
        SQLCHAR message[SQL_MAX_MESSAGE_LENGTH] = {};
        SQLSMALLINT length = 0;
        if (!succeeded(SQLGetDiagRec(handleType, handle, record, state, &native, message, sizeof message, &length)))
            break;
        if (record == 1)
            number = native;
        const QString line = QString::fromUtf8(reinterpret_cast<const char*>(message)).trimmed();
        if (!line.isEmpty())
            text = text.isEmpty() ? line : text + QLatin1Char(' ') + line;
    }
    if (text.isEmpty())
        text = fallback;
    return {number != 0 ? number : VbErrorCode::UnspecifiedDatabaseError, text};
}

QString braced(const QString& value)
{
    // A value holding the separator or a brace goes in braces, a closing brace doubled.
    if (!value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}'))
        && value.trimmed() == value)
        return value;
    QString doubled = value;
    doubled.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + doubled + QLatin1Char('}');
}

bool isWhole(SQLSMALLINT type)
{
    return type == SQL_INTEGER || type == SQL_SMALLINT || type == SQL_TINYINT || type == SQL_BIGINT;
}

bool isFraction(SQLSMALLINT type)
{
    return type == SQL_REAL || type == SQL_FLOAT || type == SQL_DOUBLE || type == SQL_NUMERIC || type == SQL_DECIMAL;
}

} // namespace

Connection::~Connection() { Close(); }

void Connection::Open(const QString& connectionString, const QString& user, const QString& password, int)
{
    if (State() == adState::Open)
        throw VbError(VbErrorCode::UnspecifiedDatabaseError,
                      QStringLiteral("Operation is not allowed when the object is open."));
    if (!m_env) {
        SQLHENV env = SQL_NULL_HENV;
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
            throw VbError(VbErrorCode::UnspecifiedDatabaseError,
                          QStringLiteral("The ODBC driver manager cannot be used."));
        SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        m_env = env;
    }
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &dbc)))
        throw databaseError(SQL_HANDLE_ENV, m_env, QStringLiteral("The connection cannot be created."));

    QString target = connectionString.trimmed();
    if (!target.contains(QLatin1Char('=')))
        target = QStringLiteral("DSN=") + target;
    if (!user.isEmpty())
        target += QStringLiteral(";UID=") + braced(user);
    if (!password.isEmpty())
        target += QStringLiteral(";PWD=") + braced(password);
    QByteArray text = target.toUtf8();
    SQLCHAR out[1024] = {};
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                          static_cast<SQLSMALLINT>(text.size()), out, sizeof out, &outLength,
                                          SQL_DRIVER_NOPROMPT);
    text.fill('\0'); // the password
    if (!succeeded(rc)) {
        const VbError error = databaseError(SQL_HANDLE_DBC, dbc, QStringLiteral("The connection cannot be opened."));
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        throw error;
    }
    m_dbc = dbc;
}

void Connection::Close()
{
    while (!m_open.empty())
        (*m_open.begin())->Close();
    if (m_dbc) {
        SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        m_dbc = nullptr;
    }
    if (m_env) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
        m_env = nullptr;
    }
}

Recordset::~Recordset() { Close(); }

void Recordset::Open(const QString& sql, Connection& connection, CursorType, LockType, int)
{
    Close();
    if (connection.State() != adState::Open)
        throw VbError::ObjectClosed();
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, connection.m_dbc, &stmt)))
        throw databaseError(SQL_HANDLE_DBC, connection.m_dbc, QStringLiteral("The statement cannot be created."));
    m_stmt = stmt;
    m_connection = &connection;
    connection.m_open.insert(this);

    const QByteArray text = sql.toUtf8();
    const SQLRETURN rc = SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                       static_cast<SQLINTEGER>(text.size()));
    SQLSMALLINT count = 0;
    if ((!succeeded(rc) && rc != SQL_NO_DATA) || !succeeded(SQLNumResultCols(stmt, &count))) {
        const VbError error = databaseError(SQL_HANDLE_STMT, stmt, QStringLiteral("The statement cannot be run."));
        Close();
        throw error;
    }
    if (count <= 0) {
        Close(); // statements without rows leave the set closed
        return;
    }

    // One buffer for the whole row, bound once: the driver writes each row's
    // values as text into it, and Fields converts only what is read.
    m_columns.reserve(static_cast<std::size_t>(count));
    std::size_t total = 0;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
        SQLCHAR name[256] = {};
        SQLSMALLINT nameLength = 0;
        SQLSMALLINT type = 0;
        SQLULEN columnSize = 0;
        SQLSMALLINT digits = 0;
        SQLSMALLINT nullable = 0;
        if (!succeeded(SQLDescribeCol(stmt, c, name, sizeof name, &nameLength, &type, &columnSize, &digits,
                                      &nullable))) {
            const VbError error = databaseError(SQL_HANDLE_STMT, stmt, QStringLiteral("The columns cannot be read."));
            Close();
            throw error;
        }
        const Kind kind = type == SQL_BIT ? Kind::YesNo
            : isWhole(type)               ? Kind::Whole
            : isFraction(type)            ? Kind::Fraction
                                          : Kind::Text;
        // Numbers fit in 64 bytes; a longer text than its buffer is read whole
        // when it comes (see value()).
        const std::size_t size =
            kind == Kind::Text ? std::max<std::size_t>(256, std::min<SQLULEN>(columnSize, 4096) + 1) : 64;
        m_columns.push_back({QString::fromUtf8(reinterpret_cast<const char*>(name)), kind, total, size, 0});
        total += size;
    }
    m_row.assign(total, '\0');
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        Column& column = m_columns[c];
        if (!succeeded(SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, m_row.data() + column.offset,
                                  static_cast<SQLLEN>(column.size), &column.indicator))) {
            const VbError error = databaseError(SQL_HANDLE_STMT, stmt, QStringLiteral("The columns cannot be read."));
            Close();
            throw error;
        }
    }
    fetch();
}

void Recordset::fetch()
{
    const SQLRETURN rc = SQLFetch(m_stmt);
    m_hint = 0;
    if (succeeded(rc)) {
        m_eof = false;
        return;
    }
    m_eof = true;
    if (rc != SQL_NO_DATA)
        throw databaseError(SQL_HANDLE_STMT, m_stmt, QStringLiteral("The next row cannot be read."));
}

bool Recordset::Eof() const
{
    if (!m_stmt)
        throw VbError::ObjectClosed();
    return m_eof;
}

int Recordset::columnIndex(const QString& name) const
{
    const int count = static_cast<int>(m_columns.size());
    for (int i = 0; i < count; ++i) {
        const int c = (m_hint + i) % count;
        if (m_columns[static_cast<std::size_t>(c)].name.compare(name, Qt::CaseInsensitive) == 0) {
            m_hint = c + 1 < count ? c + 1 : 0;
            return c;
        }
    }
    return -1;
}

QVariant Recordset::value(int index) const
{
    const Column& column = m_columns[static_cast<std::size_t>(index)];
    if (column.indicator == SQL_NULL_DATA)
        return {};
    const char* data = m_row.data() + column.offset;
    std::size_t length = column.indicator >= 0 ? static_cast<std::size_t>(column.indicator) : column.size;
    std::string full;
    if (column.indicator == SQL_NO_TOTAL || length >= column.size) {
        // Cut off by the buffer: read the whole text.
        full.resize(std::max<std::size_t>(length, column.size) + 1);
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN rc = SQLGetData(m_stmt, static_cast<SQLUSMALLINT>(index + 1), SQL_C_CHAR, full.data(),
                                            static_cast<SQLLEN>(full.size()), &indicator);
            if (!succeeded(rc))
                throw databaseError(SQL_HANDLE_STMT, m_stmt, QStringLiteral("The column cannot be read."));
            if (indicator == SQL_NULL_DATA)
                return {};
            if (indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) < full.size()) {
                full.resize(static_cast<std::size_t>(indicator));
                break;
            }
            // Still cut off: the driver gives the text again from its start to a larger buffer.
            full.resize(full.size() * 2);
        }
        data = full.data();
        length = full.size();
    }
    const char* end = data + length;
    if (column.kind != Kind::Text) {
        if (column.kind != Kind::Fraction) {
            long long whole = 0;
            const auto [p, ec] = std::from_chars(data, end, whole);
            if (ec == std::errc() && p == end) {
                if (column.kind == Kind::YesNo && whole >= 0 && whole <= 0xFFFFFFFFLL)
                    return QVariant(static_cast<uint>(whole));
                return QVariant(static_cast<qlonglong>(whole));
            }
        }
        double number = 0;
        const auto [p, ec] = std::from_chars(data, end, number);
        if (ec == std::errc() && p == end && std::isfinite(number))
            return QVariant(number);
        // Text in a number column reads as empty, as the driver's own number conversion gives it.
        return {};
    }
    return QVariant(QString::fromUtf8(data, static_cast<qsizetype>(length)));
}

QVariant Recordset::Fields(const QString& name) const
{
    if (!m_stmt)
        throw VbError::ObjectClosed();
    const int index = columnIndex(name);
    if (index < 0)
        throw VbError::ItemNotFound();
    if (m_eof)
        throw VbError(3021, noCurrentRecord);
    return value(index);
}

void Recordset::MoveNext()
{
    if (!m_stmt)
        throw VbError::ObjectClosed();
    if (m_eof)
        throw VbError(3021, noCurrentRecord);
    fetch();
}

void Recordset::Close()
{
    if (m_stmt) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        m_stmt = nullptr;
    }
    if (m_connection) {
        m_connection->m_open.erase(this);
        m_connection = nullptr;
    }
    m_columns.clear();
    m_row.clear();
    m_eof = true;
    m_hint = 0;
}
