#pragma once
// The ODBC data-source procedures: add or rewrite a system data source through
// the ODBC installer and list the system data sources of the driver manager.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace modDSN {

// The driver every data source of the program is made with. It stands for the
// database engine's driver and is registered by the installation.
QString DriverName();

// The attribute list the installer gets: each "key=value" item followed by a
// NUL. The list is closed by the array's own terminating NUL, so it ends in two.
QByteArray AttributeText(const QString& dsn, const QString& user, const QString& password, const QString& dataFile);

bool AddSystemDSN(const QString& dsn, const QString& user, const QString& password, const QString& dataFile);
bool ConfigSystemDSN(const QString& dsn, const QString& user, const QString& password, const QString& dataFile);
// Always at least one element; element 0 is "" when there is no data source.
QStringList SystemDSNs();
bool DoesDSNExist(const QString& dsn);

// The installation's ODBC folder: $ODBCSYSINI when set, else "odbc" beside the
// program; exported as ODBCSYSINI before any ODBC call, its driver
// registration made to name the setup library beside the program, and the
// data source dsn, when it is there, to name the program's driver.
QString PrepareOdbcFolder(const QString& dsn);
// Registers the program's driver in the folder's odbcinst.ini with the setup
// library beside the program, when that library is there.
void RegisterDriver(const QString& folder);

} // namespace modDSN
