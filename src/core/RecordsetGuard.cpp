/*
 * Opens record sets on the shared gConnection, which must be filled beforehand: TheConnection
 * throws before rs.Open runs when it is empty.
 */
#include "core/RecordsetGuard.h"

namespace modVorkul2XP {

Connection& TheConnection()
{
    if (!gConnection)
        throw VbError::ObjectClosed();
    return *gConnection;
}

void OpenRead(Recordset& rs, const QString& sql)
{
    rs.Open(sql, TheConnection(), CursorType::ForwardOnly, LockType::ReadOnly, adCmdText);
}

void OpenAction(Recordset& rs, const QString& sql)
{
    rs.Open(sql, TheConnection(), CursorType::Dynamic, LockType::Optimistic, adCmdText);
}

} // namespace modVorkul2XP
