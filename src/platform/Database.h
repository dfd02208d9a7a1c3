#pragma once
// Database access objects: one connection opened by connection string, and
// record sets opened on SQL text, straight over the ODBC driver manager. Every
// failure throws VbError with the driver's number and description.
//
// Texts travel as UTF-8 through the narrow entry points: the driver takes and
// returns UTF-8 there, while the driver manager's wide-to-narrow translation
// cuts a text short at a character beyond 16 bits.
#include <QString>
#include <QVariant>

#include <cstdint>
#include <string>
#include <vector>

namespace adState {
inline constexpr int Closed = 0;
inline constexpr int Open = 1;
} // namespace adState

enum class CursorType { ForwardOnly = 0, Keyset = 1, Dynamic = 2, Static = 3 };
enum class LockType { ReadOnly = 1, Pessimistic = 2, Optimistic = 3, BatchOptimistic = 4 };
inline constexpr int adCmdText = 1;

class Recordset;

namespace odbcdetail {
enum class Kind { Whole, YesNo, Fraction, Text };
struct Column {
    std::string name;   // as the driver gives it (UTF-8)
    bool ascii;         // the name is plain ASCII
    Kind kind;
    std::size_t offset; // of the column's bound buffer in the row
    long indicator;     // SQLLEN: the value's length in bytes, or null
    std::string text;   // a text's value in the current row
};
// A statement handle with the columns it is bound to and the buffer they are
// bound in: bindings outlast a statement, so the next one of the same columns
// (a record loaded again by another key) needs no binding of its own. The
// handle also keeps the statement last prepared on it, so running the same
// text again skips the driver's parsing and its column look-ups.
struct Statement {
    void* handle = nullptr; // SQLHSTMT
    std::vector<Column> columns;
    std::vector<char> row;
    std::string text;      // prepared on the handle; empty: none
    std::size_t hash = 0;  // of text
    long long schema = -1; // the file's schema version it was prepared under
    std::uint64_t used = 0; // when it was last kept, for letting the oldest go
};
} // namespace odbcdetail

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // connectionString is "DSN=<name>" optionally followed by ";KEY=value" pairs.
    void Open(const QString& connectionString, const QString& user, const QString& password, int options = -1);
    int State() const { return m_dbc ? adState::Open : adState::Closed; }
    // Closes the record sets still open on it, then the connection.
    void Close();

private:
    friend class Recordset;
    // A statement handle for the text: the kept one it was prepared on, else
    // the one kept longest unused or a new one.
    odbcdetail::Statement takeStatement(const std::string& text, std::size_t hash);
    void keepStatement(odbcdetail::Statement statement);
    odbcdetail::Statement takeIdle(std::size_t index);
    std::size_t leastRecentlyUsed() const;
    // The file's schema version, read by a statement left on its one row: until
    // endSchemaHold this connection's read of the file stays open, so no other
    // program can alter a table under a statement prepared or run meanwhile.
    // When the version has moved, the connection's picture of the tables is
    // brought up to it first. A statement that writes is run after the hold:
    // it may wait for another program's lock, which the hold would keep.
    long long beginSchemaHold();
    void endSchemaHold() noexcept;
    void* m_env = nullptr; // SQLHENV
    void* m_dbc = nullptr; // SQLHDBC, set while connected
    std::vector<Recordset*> m_open; // a handful at most
    // Closed statement handles whose statements ran to their end (so they hold
    // no read lock on the file), kept because making a handle and preparing
    // its statement cost more than many a statement the records run.
    std::vector<odbcdetail::Statement> m_idle;
    std::uint64_t m_uses = 0;
    // "PRAGMA schema_version;" prepared, and the buffer its one column is bound to.
    void* m_schemaProbe = nullptr; // SQLHSTMT
    char m_schemaText[32] = {};
    long m_schemaLength = 0; // SQLLEN
    long long m_schemaLoaded = -1; // the version the connection's picture of the tables is of
    // The driver reads a bound column again from its start (SQL_GD_BOUND), so
    // texts can be bound and only the longer ones read again whole.
    bool m_rereadsBound = false;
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
    // Value of a column by name or alias (letter case ignored); a null QVariant
    // for an empty column. Whole numbers come as qlonglong (Yes/No columns as
    // uint), other numbers as double, everything else as text: the stored value,
    // a fraction in a whole-number column included. Text stored in a number
    // column reads as null.
    QVariant Fields(const QString& name) const;
    void MoveNext();
    int State() const { return m_stmt ? adState::Open : adState::Closed; }
    void Close();

private:
    using Kind = odbcdetail::Kind;
    using Column = odbcdetail::Column;
    static constexpr short kNameRoom = 256;
    Kind describe(unsigned short number, char* name);
    // Close the set and throw the driver's error.
    [[noreturn]] void failStatement();
    [[noreturn]] void failColumns();
    // Describes the result's columns and binds them, unless they are those the
    // handle is still bound to.
    void bindColumns(short count, bool samePrepared);
    int columnIndex(const QString& name) const;
    QVariant value(int index) const;
    void fetch();
    void readText(unsigned short number, Column& column);

    void* m_stmt = nullptr; // SQLHSTMT
    Connection* m_connection = nullptr;
    std::string m_text;      // the statement prepared on m_stmt
    std::size_t m_hash = 0;
    long long m_schema = -1;
    bool m_textsBound = false; // texts arrive in m_row, the longer ones read again
    std::vector<Column> m_columns; // bound by address: they go only where the handle goes
    std::vector<char> m_row; // the bound buffers of the current row
    bool m_eof = true;
    bool m_finished = false; // the statement ran to its end
    // Callers read the columns mostly in their order: the next look-up starts here.
    mutable int m_hint = 0;
};
