#include "platform/Database.h"

#include "platform/VbError.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

static_assert(std::is_same_v<SQLLEN, long>, "the column indicators are declared as long");

namespace {

const QString noCurrentRecord = QStringLiteral(
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation requires a current record.");

// A number's text, sign, digits and exponent, always fits.
constexpr SQLLEN kNumberSize = 64;
// The first piece of a text; a longer one grows its buffer.
constexpr std::size_t kTextPiece = 256;
// Statement handles kept with their statements prepared: enough for every
// statement of a Hunting Ground search over the sample data, so the next
// search prepares none of them again. In the benchmark that takes a repeated
// search from 15.1 to 7.7 ms (c/a 2.40 to 1.22) for about 6 MiB of peak memory.
constexpr std::size_t kKeptStatements = 256;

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

bool isAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char16_t asciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c; }

// Whether a column's name is the name asked for, exactly or with letter case
// ignored as Qt folds it. A plain ASCII column name, the common case, is
// compared without making a QString of it.
bool sameName(const std::string& column, bool ascii, const QString& name, bool exactCase)
{
    if (!ascii) {
        const QString text = QString::fromUtf8(column.data(), static_cast<qsizetype>(column.size()));
        return exactCase ? text == name : text.compare(name, Qt::CaseInsensitive) == 0;
    }
    // Folding keeps lengths, so names of different lengths never match.
    if (column.size() != static_cast<std::size_t>(name.size()))
        return false;
    const QChar* asked = name.constData();
    for (std::size_t i = 0; i < column.size(); ++i) {
        const char16_t have = static_cast<unsigned char>(column[i]);
        const char16_t want = asked[i].unicode();
        if (want == have)
            continue;
        if (exactCase)
            return false;
        // Beyond ASCII only a folding can meet an ASCII letter (the Kelvin sign is k).
        const char16_t folded = want < 0x80 ? asciiLower(want) : asked[i].toCaseFolded().unicode();
        if (folded != asciiLower(have))
            return false;
    }
    return true;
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
        if (!succeeded(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
            const VbError error =
                databaseError(SQL_HANDLE_ENV, env, QStringLiteral("The ODBC driver manager cannot be used."));
            SQLFreeHandle(SQL_HANDLE_ENV, env);
            throw error;
        }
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
    SQLUINTEGER getData = 0;
    m_rereadsBound = succeeded(SQLGetInfo(dbc, SQL_GETDATA_EXTENSIONS, &getData, sizeof getData, nullptr))
        && (getData & SQL_GD_BOUND) != 0;
}

odbcdetail::Statement Connection::takeStatement(const std::string& text, std::size_t hash)
{
    for (std::size_t i = m_idle.size(); i-- > 0;) {
        if (m_idle[i].hash == hash && m_idle[i].text == text)
            return takeIdle(i);
    }
    if (m_idle.size() >= kKeptStatements) {
        odbcdetail::Statement statement = takeIdle(leastRecentlyUsed());
        statement.text.clear();
        return statement;
    }
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &stmt)))
        throw databaseError(SQL_HANDLE_DBC, m_dbc, QStringLiteral("The statement cannot be created."));
    odbcdetail::Statement statement;
    statement.handle = stmt;
    return statement;
}

void Connection::keepStatement(odbcdetail::Statement statement)
{
    if (m_idle.size() >= kKeptStatements)
        SQLFreeHandle(SQL_HANDLE_STMT, takeIdle(leastRecentlyUsed()).handle);
    statement.used = ++m_uses;
    m_idle.push_back(std::move(statement));
}

// The kept statements are in no order: the last one takes the place of the one taken.
odbcdetail::Statement Connection::takeIdle(std::size_t index)
{
    odbcdetail::Statement statement = std::move(m_idle[index]);
    if (index + 1 != m_idle.size())
        m_idle[index] = std::move(m_idle.back());
    m_idle.pop_back();
    return statement;
}

std::size_t Connection::leastRecentlyUsed() const
{
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < m_idle.size(); ++i)
        if (m_idle[i].used < m_idle[oldest].used)
            oldest = i;
    return oldest;
}

long long Connection::beginSchemaHold()
{
    // Freeing the probe ends the hold.
    const auto fail = [this](SQLSMALLINT type, SQLHANDLE handle, SQLHSTMT alsoFree = SQL_NULL_HSTMT) {
        const VbError error = databaseError(type, handle, QStringLiteral("The statement cannot be run."));
        if (alsoFree)
            SQLFreeHandle(SQL_HANDLE_STMT, alsoFree);
        if (m_schemaProbe)
            SQLFreeHandle(SQL_HANDLE_STMT, m_schemaProbe);
        m_schemaProbe = nullptr;
        throw error;
    };
    if (!m_schemaProbe) {
        SQLHSTMT probe = SQL_NULL_HSTMT;
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &probe)))
            fail(SQL_HANDLE_DBC, m_dbc);
        m_schemaProbe = probe;
        static const char text[] = "PRAGMA schema_version;";
        if (!succeeded(SQLPrepare(probe, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)), sizeof text - 1))
            || !succeeded(SQLBindCol(probe, 1, SQL_C_CHAR, m_schemaText, sizeof m_schemaText, &m_schemaLength)))
            fail(SQL_HANDLE_STMT, probe);
    }
    if (!succeeded(SQLExecute(m_schemaProbe)) || !succeeded(SQLFetch(m_schemaProbe)))
        fail(SQL_HANDLE_STMT, m_schemaProbe);
    long long version = -1;
    if (m_schemaLength > 0 && static_cast<std::size_t>(m_schemaLength) < sizeof m_schemaText)
        std::from_chars(m_schemaText, m_schemaText + m_schemaLength, version);
    if (version != m_schemaLoaded || version < 0) {
        // The pragma reads the version without looking at the tables; a query
        // of them brings the connection's own picture of the tables up to that
        // version, and what is prepared while the hold lasts is prepared on it.
        SQLHSTMT refresh = SQL_NULL_HSTMT;
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &refresh)))
            fail(SQL_HANDLE_DBC, m_dbc);
        static const char text[] = "SELECT 1 FROM sqlite_master LIMIT 1;";
        SQLRETURN rc = SQLExecDirect(refresh, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text)), sizeof text - 1);
        while (succeeded(rc))
            rc = SQLFetch(refresh);
        if (rc != SQL_NO_DATA)
            fail(SQL_HANDLE_STMT, refresh, refresh);
        SQLFreeHandle(SQL_HANDLE_STMT, refresh);
        m_schemaLoaded = version;
    }
    return version;
}

void Connection::endSchemaHold() noexcept
{
    if (!m_schemaProbe)
        return;
    // Read to its end: the driver runs a statement again afresh only then.
    if (SQLFetch(m_schemaProbe) != SQL_NO_DATA || !succeeded(SQLFreeStmt(m_schemaProbe, SQL_CLOSE))) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_schemaProbe);
        m_schemaProbe = nullptr;
    }
}

void Connection::Close()
{
    while (!m_open.empty())
        m_open.back()->Close();
    for (const odbcdetail::Statement& kept : m_idle)
        SQLFreeHandle(SQL_HANDLE_STMT, kept.handle);
    m_idle.clear();
    if (m_schemaProbe) {
        SQLFreeHandle(SQL_HANDLE_STMT, m_schemaProbe);
        m_schemaProbe = nullptr;
    }
    m_schemaLoaded = -1;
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
    const QByteArray utf8 = sql.toUtf8();
    std::string text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const std::size_t hash = std::hash<std::string>{}(text);
    // A statement kept from before another program altered the file's tables
    // is prepared again: the driver's picture of its columns would be wrong.
    const long long schema = connection.beginSchemaHold();
    struct Release {
        Connection& connection;
        bool held = true;
        void end() noexcept
        {
            if (std::exchange(held, false))
                connection.endSchemaHold();
        }
        ~Release() { end(); }
    } release{connection};
    odbcdetail::Statement kept = connection.takeStatement(text, hash);
    SQLHSTMT stmt = kept.handle;
    m_stmt = stmt;
    m_connection = &connection;
    connection.m_open.push_back(this);
    // Still bound to the buffers it brings along.
    m_columns = std::move(kept.columns);
    m_row = std::move(kept.row);

    const bool prepared = !kept.text.empty() && schema >= 0 && kept.schema == schema;
    SQLSMALLINT count = 0;
    if (!prepared) {
        if (!succeeded(SQLPrepare(stmt, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size())))
            || !succeeded(SQLNumResultCols(stmt, &count)))
            failStatement();
        kept.text = std::move(text);
        // A statement without a result writes, and may wait for another
        // program's lock: this connection's read must not stand in that
        // program's way meanwhile, or neither gets on until the wait runs out.
        // It has no columns the hold could keep right.
        if (count <= 0)
            release.end();
    }
    m_text = std::move(kept.text);
    m_hash = hash;
    m_schema = schema;
    const SQLRETURN rc = SQLExecute(stmt);
    if ((!succeeded(rc) && rc != SQL_NO_DATA) || !succeeded(SQLNumResultCols(stmt, &count)))
        failStatement();
    if (count <= 0) {
        Close(); // statements without rows leave the set closed
        return;
    }
    bindColumns(count, prepared);
    fetch();
}

void Recordset::failStatement()
{
    const VbError error = databaseError(SQL_HANDLE_STMT, m_stmt, QStringLiteral("The statement cannot be run."));
    Close();
    throw error;
}

void Recordset::failColumns()
{
    const VbError error = databaseError(SQL_HANDLE_STMT, m_stmt, QStringLiteral("The columns cannot be read."));
    Close();
    throw error;
}

// One column of the result: its name (into a buffer of kNameRoom) and kind.
Recordset::Kind Recordset::describe(unsigned short number, char* name)
{
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT type = 0;
    SQLULEN columnSize = 0;
    SQLSMALLINT digits = 0;
    SQLSMALLINT nullable = 0;
    name[0] = '\0';
    if (!succeeded(SQLDescribeCol(m_stmt, number, reinterpret_cast<SQLCHAR*>(name), kNameRoom, &nameLength, &type,
                                  &columnSize, &digits, &nullable)))
        failColumns();
    return type == SQL_BIT ? Kind::YesNo : isWhole(type) ? Kind::Whole : isFraction(type) ? Kind::Fraction : Kind::Text;
}

// Every column goes to one buffer for the whole row, bound once: the driver
// writes each row's values into it as text, and Fields converts only what is
// read. Texts have no length limit: one longer than its buffer is read again
// whole as its row arrives, and where the driver cannot read a bound column
// again, texts are not bound but read whole every row.
void Recordset::bindColumns(short count, bool samePrepared)
{
    char name[kNameRoom];
    m_textsBound = m_connection->m_rereadsBound;
    // The handle's own bindings serve a result of the same columns: the
    // statement they were made for, run again on the same tables, or another
    // whose columns turn out the same.
    if (m_columns.size() == static_cast<std::size_t>(count)) {
        bool same = true;
        for (std::size_t c = 0; c < m_columns.size() && same; ++c) {
            Column& column = m_columns[c];
            same = samePrepared
                || (describe(static_cast<SQLUSMALLINT>(c + 1), name) == column.kind && column.name == name);
            column.indicator = 0;
        }
        if (same)
            return;
    }
    if (!m_columns.empty() && !succeeded(SQLFreeStmt(m_stmt, SQL_UNBIND)))
        failColumns();
    m_columns.clear();
    m_columns.reserve(static_cast<std::size_t>(count));
    std::size_t total = 0;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(count); ++c) {
        const Kind kind = describe(c, name);
        std::string columnName(name);
        const bool ascii = isAscii(columnName);
        m_columns.push_back({std::move(columnName), ascii, kind, total, 0, {}});
        if (kind != Kind::Text)
            total += kNumberSize;
        else if (m_textsBound)
            total += kTextPiece;
    }
    m_row.assign(total, '\0');
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        Column& column = m_columns[c];
        const bool text = column.kind == Kind::Text;
        if (text && !m_textsBound)
            continue;
        if (!succeeded(SQLBindCol(m_stmt, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, m_row.data() + column.offset,
                                  text ? static_cast<SQLLEN>(kTextPiece) : kNumberSize, &column.indicator)))
            failColumns();
    }
}

void Recordset::fetch()
{
    const SQLRETURN rc = SQLFetch(m_stmt);
    m_hint = 0;
    if (!succeeded(rc)) {
        m_eof = true;
        m_finished = rc == SQL_NO_DATA;
        if (rc != SQL_NO_DATA)
            throw databaseError(SQL_HANDLE_STMT, m_stmt, QStringLiteral("The next row cannot be read."));
        return;
    }
    m_eof = false;
    for (std::size_t c = 0; c < m_columns.size(); ++c) {
        Column& column = m_columns[c];
        if (column.kind != Kind::Text)
            continue;
        if (m_textsBound && column.indicator == SQL_NULL_DATA) {
            column.text.clear();
        } else if (m_textsBound && column.indicator >= 0 && static_cast<std::size_t>(column.indicator) < kTextPiece) {
            column.text.assign(m_row.data() + column.offset, static_cast<std::size_t>(column.indicator));
        } else {
            readText(static_cast<SQLUSMALLINT>(c + 1), column);
        }
    }
}

// The whole text of a column of the current row, in pieces when it is long:
// each call gives the next piece, the indicator what was left before it.
void Recordset::readText(unsigned short number, Column& column)
{
    std::string& text = column.text;
    if (text.capacity() < kTextPiece)
        text.reserve(kTextPiece);
    text.resize(text.capacity());
    std::size_t length = 0;
    for (;;) {
        SQLLEN indicator = 0;
        const std::size_t room = text.size() - length;
        const SQLRETURN rc =
            SQLGetData(m_stmt, number, SQL_C_CHAR, text.data() + length, static_cast<SQLLEN>(room), &indicator);
        if (rc == SQL_NO_DATA)
            break;
        if (!succeeded(rc))
            throw databaseError(SQL_HANDLE_STMT, m_stmt, QStringLiteral("The column cannot be read."));
        if (indicator == SQL_NULL_DATA) {
            column.indicator = SQL_NULL_DATA;
            text.clear();
            return;
        }
        if (indicator != SQL_NO_TOTAL && static_cast<std::size_t>(indicator) < room) {
            length += static_cast<std::size_t>(indicator);
            break;
        }
        // Cut off: room - 1 bytes came, the rest follows on the next call.
        length += room - 1;
        const std::size_t rest = indicator == SQL_NO_TOTAL ? text.size() : static_cast<std::size_t>(indicator) - (room - 1);
        text.resize(length + rest + 1);
    }
    text.resize(length);
    column.indicator = static_cast<SQLLEN>(length);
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
    // The hinted column named exactly as the statement names it, the common
    // case, needs no case folding.
    if (m_hint < count) {
        const Column& hinted = m_columns[static_cast<std::size_t>(m_hint)];
        if (sameName(hinted.name, hinted.ascii, name, true)) {
            const int c = m_hint;
            m_hint = c + 1 < count ? c + 1 : 0;
            return c;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int c = (m_hint + i) % count;
        const Column& column = m_columns[static_cast<std::size_t>(c)];
        if (sameName(column.name, column.ascii, name, false)) {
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
    if (column.kind == Kind::Text)
        return QVariant(QString::fromUtf8(column.text.data(), static_cast<qsizetype>(column.text.size())));
    // A number never fills its buffer: a longer value is text in a number column.
    if (column.indicator < 0 || column.indicator >= kNumberSize)
        return {};
    const char* data = m_row.data() + column.offset;
    const char* end = data + column.indicator;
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
        // Only a statement that ran to its end has let go of the file: closing
        // one that did not keeps the driver's read lock, which would block
        // another program's writes. A set read only as far as its first row
        // (a record loaded by its key) mostly ends on the next row, so that
        // one is tried; any other statement is dropped with its handle.
        Connection* connection = m_connection;
        if (!m_finished && !m_eof && m_columns.size() > 0 && SQLFetch(m_stmt) == SQL_NO_DATA)
            m_finished = true;
        // A kept handle stays bound, its buffers go with it.
        if (m_finished && connection && succeeded(SQLFreeStmt(m_stmt, SQL_CLOSE)))
            connection->keepStatement(
                {m_stmt, std::move(m_columns), std::move(m_row), std::move(m_text), m_hash, m_schema});
        else
            SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
        m_stmt = nullptr;
    }
    if (m_connection) {
        auto& open = m_connection->m_open;
        open.erase(std::remove(open.begin(), open.end(), this), open.end());
        m_connection = nullptr;
    }
    m_columns.clear();
    m_row.clear();
    m_text.clear();
    m_eof = true;
    m_finished = false;
    m_hint = 0;
}
