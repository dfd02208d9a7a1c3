#pragma once
// The start-up check of the data file. The SQLite driver opens any file that
// exists, so an empty file, a text file, a damaged database or someone else's
// database would otherwise pass start-up and fail later, window by window.
#include "platform/Database.h"

#include <QString>

#include <cstdint>

namespace modVorkul2XP {

// The number a data file that is not the calculator's database is reported
// with: the engine's "unrecognized database format".
inline constexpr std::int32_t DamagedDataFileError = 3343;

// Reads, on the open connection, the file's page structure and every table
// and column the program reads; nothing is written. Throws
// VbError(DamagedDataFileError) saying so in the player's words, naming the
// file. A file that another program holds locked is not called damaged: that
// error is passed on as the database layer reported it.
void CheckDataFile(Connection& connection, const QString& dataFile);

} // namespace modVorkul2XP
