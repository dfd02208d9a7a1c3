#pragma once
// The shared module: the program-wide connection, the error reporter and its
// trap, the text-box input rules, the null-safe conversions and small helpers.
#include "platform/Database.h"
#include "platform/VbError.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <utility>

class QLineEdit;
class QObject;
class clsCharacter;
class FileLock;

namespace modVorkul2XP {

// The one database connection; opened by start-up, closed when the main window closes.
extern std::unique_ptr<Connection> gConnection;
// The running copy's hold on its data file, so that a second start on the same
// file stops before it writes anything; let go only after gConnection is closed.
extern std::unique_ptr<FileLock> gDataFileLock;
// The current character; created by start-up and kept for the whole run (defined with clsCharacter).
extern std::unique_ptr<clsCharacter> gCharacter;
// gCharacter; Object variable or With block variable not set (91) when there is none (defined with it).
clsCharacter& TheCharacter();

inline constexpr int VersionMajor = 3;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 5;
// "v3.0.5"
QString VersionText();

QString DBConnectString();

// The program's folder: the data file, the ODBC folder and the installation file
// live there. Tests point it elsewhere.
QString AppPath();
void SetAppPath(const QString& folder);

// Shows the error box for an error trapped under the given source text; the
// source "modVorkul2XP.Main" selects the critical start-up message.
void HandleError(const QString& source, const VbError& error);
// The same for the error being handled in the enclosing catch block.
void HandleError(const QString& source);
// How many errors HandleError has reported so far: lets a caller tell whether a
// procedure that traps its own errors failed. Errors a scan shows only once
// count every time.
std::uint64_t ReportedErrorCount();

// Opened by a scan that reports errors row by row and goes on: while it lives,
// HandleError shows a given error (the same source text, the same number) once,
// so a fault met on every row is one box, not one per row. A scope opened
// while another lives belongs to the outer scan.
class ScanErrorScope {
public:
    ScanErrorScope();
    ~ScanErrorScope();
    ScanErrorScope(const ScanErrorScope&) = delete;
    ScanErrorScope& operator=(const ScanErrorScope&) = delete;
};
// The two addresses of the start-up message's advice lines.
QString MdacDownloadPage();
QString JetDownloadPage();

// Runs body under an error trap: an error is reported with the source text and
// false is returned; the body's RAII guards are the exit step.
template <typename Report, typename Body>
bool TrapReporting(Report&& report, Body&& body)
{
    try {
        std::forward<Body>(body)();
        return true;
    } catch (...) {
        report();
        return false;
    }
}

template <typename Body>
bool Trap(const QString& source, Body&& body)
{
    return TrapReporting([&source] { HandleError(source); }, std::forward<Body>(body));
}

// A Latin-1 source text becomes a text only when an error is reported: the
// formulas run under a trap once per scanned row.
template <typename Body>
bool Trap(const char* source, Body&& body)
{
    return TrapReporting([source] { HandleError(QString::fromLatin1(source)); }, std::forward<Body>(body));
}

bool IsFormLoaded(const QString& name);

// Closes an open record set or connection when asked, then releases it.
template <typename T>
void MakeNothing(std::unique_ptr<T>& object, bool close)
{
    if (!object)
        return;
    try {
        if (close && object->State() == adState::Open)
            object->Close();
    } catch (...) {
        HandleError(QStringLiteral("modVorkul2XP.MakeNothing"));
        return;
    }
    object.reset();
}

std::int32_t RoundUp(double value);

// The text-box handlers. The rule is the box's "InputRule" property.
void txtHilite(QLineEdit* box);
std::int16_t txtKeyPress(QLineEdit* box, std::int16_t& key);
void txtLostFocus(QLineEdit* box);
QString InputRule(const QLineEdit* box);

// Gives a text box its rule and forwards its focus and key events to the three
// handlers; with lostFocusRule false the window checks the box itself.
void InstallInputRule(QLineEdit* box, const QString& rule, bool lostFocusRule = true);

bool NullToBoolean(const QVariant& value);
std::int16_t NullToInteger(const QVariant& value);
std::int32_t NullToLong(const QVariant& value);
float NullToSingle(const QVariant& value);
QString NullToString(const QVariant& value);

// An SQL text literal: enclosed in single quotes, each apostrophe doubled.
QString SqlText(const QString& value);
// A Boolean as the SQL dialect writes it.
QString SqlBool(bool value);

} // namespace modVorkul2XP
