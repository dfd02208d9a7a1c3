#pragma once
// The ODBC folder's files (odbc.ini, odbcinst.ini), written safely against
// writers in other processes: several program folders may share one ODBC
// folder, and several starts may meet there. No Qt: the setup library the ODBC
// installer loads uses this too.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace odbcini {

// A section's keys and values, each key once, in the file's order.
using Entries = std::vector<std::pair<std::string, std::string>>;

// The value of a key (letter case ignored), or nothing.
const std::string* Find(const Entries& entries, const std::string& key);
// Sets a key's value, adding the key at the end when it is new.
void Set(Entries& entries, const std::string& key, const std::string& value);

// Rewrites one section of the file as `change` leaves it: `change` gets the
// section's entries (nothing when there is no such section; a key written
// twice counts once, with its last value), may change them or empty the
// optional to remove the section, and returns false to write nothing. The
// section is written whole, once, in place of every copy of it and named as
// the first copy spells it; lines that stand outside any section are dropped,
// since no reader can tell whose they are; the rest of the file is kept as it
// is. A file that would come out the same is not written. Writers take one
// lock per folder, so two of them never mix their changes, and the new file
// replaces the old one in one step, so a reader sees the old file or the new
// one, never a mix. False when the file cannot be written.
bool ChangeSection(const std::string& path, const std::string& section,
                   const std::function<bool(std::optional<Entries>&)>& change);

} // namespace odbcini
