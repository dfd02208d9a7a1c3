#pragma once
// Record sets on the program's one connection, and the exit step of a procedure
// that uses one: the set is closed when still open and released on every way
// out, errors included.
#include "core/modVorkul2XP.h"

#include <memory>

struct RecordsetGuard {
    std::unique_ptr<Recordset> rs = std::make_unique<Recordset>();
    RecordsetGuard() = default;
    RecordsetGuard(const RecordsetGuard&) = delete;
    RecordsetGuard& operator=(const RecordsetGuard&) = delete;
    ~RecordsetGuard() { modVorkul2XP::MakeNothing(rs, true); }
    Recordset* operator->() const { return rs.get(); }
    Recordset& operator*() const { return *rs; }
};

namespace modVorkul2XP {

// gConnection; Operation is not allowed when the object is closed (3704) when
// there is none.
Connection& TheConnection();
// A read: forward-only and read-only, as every SELECT of the program.
void OpenRead(Recordset& rs, const QString& sql);
// An action statement: dynamic cursor with optimistic locking; it returns no rows.
void OpenAction(Recordset& rs, const QString& sql);

} // namespace modVorkul2XP
