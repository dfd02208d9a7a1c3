/*
 * Runs SQL over named Qt connections and presents the rows as a forward-only set. A Connection
 * owns only a unique name and looks up the QSqlDatabase by it on each call. A Recordset owns the
 * query and remembers whether the current row is past the end. Open fetches the first row, so
 * callers test Eof, read Fields and then call MoveNext. Qt errors become VbError on the way out.
 */
#include "platform/Database.h"

#include "platform/VbError.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QUuid>

namespace {

// A non-zero numeric native code becomes the error number: "17" gives 17, while "", "0" or a
// non-numeric code gives the unspecified error. Driver and database texts are joined with a space.
VbError databaseError(const QSqlError& error)
{
    bool numeric = false;
    const int native = error.nativeErrorCode().toInt(&numeric);
    QString text = error.driverText();
    const QString dbText = error.databaseText();
    if (!dbText.isEmpty())
        text = text.isEmpty() ? dbText : text + QStringLiteral(" ") + dbText;
    if (text.isEmpty())
        text = QStringLiteral("Unspecified database error.");
    return {numeric && native != 0 ? native : VbErrorCode::UnspecifiedDatabaseError, text};
}

} // namespace

Connection::Connection()
    : m_name(QStringLiteral("vorkul2-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

// Qt wants no live handle or query on a connection when it is removed, so record sets on it should
// be closed first. Close's own handle is gone by the time removeDatabase runs.
Connection::~Connection()
{
    Close();
    if (QSqlDatabase::contains(m_name))
        QSqlDatabase::removeDatabase(m_name);
}

void Connection::Open(const QString& connectionString, const QString& user, const QString& password, int)
{
    if (State() == adState::Open)
        throw VbError(VbErrorCode::UnspecifiedDatabaseError,
                      QStringLiteral("Operation is not allowed when the object is open."));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        throw VbError(VbErrorCode::UnspecifiedDatabaseError,
                      QStringLiteral("The ODBC database driver of the toolkit is not installed."));
    // The name stays registered after Close, so reopening reuses it. Passing false stops the
    // lookup from opening the connection itself.
    QSqlDatabase db = QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false)
                                                     : QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    // Qt's ODBC driver writes "DSN=" itself for a bare data-source name.
    QString target = connectionString.trimmed();
    // "DSN=Game" becomes "Game", because the prefix would otherwise appear twice.
    if (target.startsWith(QStringLiteral("DSN="), Qt::CaseInsensitive) && !target.contains(QLatin1Char(';')))
        target = target.mid(4);
    db.setDatabaseName(target);
    db.setUserName(user);
    db.setPassword(password);
    if (!db.open()) {
        // The error is copied before close so that closing cannot disturb it.
        const VbError error = databaseError(db.lastError());
        db.close();
        throw error;
    }
}

int Connection::State() const
{
    return QSqlDatabase::contains(m_name) && QSqlDatabase::database(m_name, false).isOpen() ? adState::Open
                                                                                              : adState::Closed;
}

void Connection::Close()
{
    if (QSqlDatabase::contains(m_name)) {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false) : QSqlDatabase();
}

Recordset::~Recordset() { Close(); }

// Any earlier result is closed first, and the new query is stored only after it has run and proved
// to be a SELECT. A failed statement therefore leaves the set closed.
void Recordset::Open(const QString& sql, Connection& connection, CursorType, LockType, int)
{
    Close();
    if (connection.State() != adState::Open)
        throw VbError::ObjectClosed();
    auto query = std::make_unique<QSqlQuery>(connection.database());
    // Reads walk their rows once; the dynamic cursor of the character writes returns no rows.
    query->setForwardOnly(true);
    if (!query->exec(sql))
        throw databaseError(query->lastError());
    if (!query->isSelect())
        return; // statements without rows leave the set closed
    m_query = std::move(query);
    // next returns false both at the end and on a failure, so lastError tells them apart; an empty
    // result is simply at Eof at once.
    m_eof = !m_query->next();
    if (m_eof && m_query->lastError().isValid())
        throw databaseError(m_query->lastError());
}

bool Recordset::Eof() const
{
    if (!m_query)
        throw VbError::ObjectClosed();
    return m_eof;
}

QVariant Recordset::Fields(const QString& name) const
{
    if (!m_query)
        throw VbError::ObjectClosed();
    // The column is checked before the row, so an unknown name raises ItemNotFound even at the
    // end.
    const int index = m_query->record().indexOf(name);
    if (index < 0)
        throw VbError::ItemNotFound();
    if (m_eof)
        throw VbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                           "Requested operation requires a current record."));
    const QVariant value = m_query->value(index);
    // A driver's null may still carry a column type; callers get a plain invalid QVariant instead.
    return value.isNull() ? QVariant() : value;
}

void Recordset::MoveNext()
{
    if (!m_query)
        throw VbError::ObjectClosed();
    if (m_eof)
        throw VbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                           "Requested operation requires a current record."));
    m_eof = !m_query->next();
    if (m_eof && m_query->lastError().isValid())
        throw databaseError(m_query->lastError());
}

// May be called repeatedly; Open and the destructor rely on that.
void Recordset::Close()
{
    if (m_query) {
        m_query->finish();
        m_query.reset();
    }
    m_eof = true;
}
