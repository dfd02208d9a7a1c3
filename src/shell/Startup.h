#pragma once
#include <QString>

namespace modVorkul2XP {

// The installation's settings: the password given when the connection opens and
// the placeholder word the data source holds as user and password. They come
// from the environment (VORKUL2_DB_PASSWORD, VORKUL2_DSN_PLACEHOLDER) or else
// from the installation file "vorkul2calc.ini" beside the program.
QString DatabasePassword();
QString PlaceholderCredential();
// The update server (VORKUL2_UPDATE_HOST, else the installation file, else our default).
QString UpdateHost();

// The start routine: data source, connection, then the splash window.
// Returns false when start-up failed and was reported; the program must end.
bool Main();

} // namespace modVorkul2XP
