#pragma once
// Window services the help wrapper passes its requests to: 32-bit window
// handles for widgets, the default handling of a window's system commands, a
// window's system menu, the mouse pointer's position, the operating system's
// version and the program's string table.
#include <QMap>
#include <QPoint>
#include <QString>

#include <cstdint>

class QMenu;
class QWidget;

using HWND = std::int32_t;

// The handle of a window (assigned on first use, never 0); 0 for null.
HWND WindowHandle(QWidget* window);
// The window of a handle, or null when it is closed or was never assigned.
QWidget* WindowFromHandle(HWND handle);

inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uintptr_t SC_CONTEXTHELP = 0xF180;

// The default handling of a window message: SC_CONTEXTHELP as a system command
// puts the program into What's-This mode. Other messages are ignored.
std::intptr_t DefWindowProc(HWND window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

// A window's system menu: the menu it registered with SetSystemMenu (null when none).
QMenu* GetSystemMenu(HWND window, bool revert);
void SetSystemMenu(QWidget* window, QMenu* menu);
inline constexpr std::uint32_t MF_BYCOMMAND = 0x0000;
inline constexpr std::uint32_t MF_BYPOSITION = 0x0400;
// Removes an item, named by its command id (the action's data) or by its position.
bool DeleteMenu(QMenu* menu, std::uint32_t item, std::uint32_t flags);

// The mouse pointer's position on the screen.
QPoint GetCursorPos();

// The operating system's version as the version query reports it. This
// platform belongs to neither Windows family, so its platform id is 0.
struct OsVersionInfo {
    std::uint32_t majorVersion = 0;
    std::uint32_t minorVersion = 0;
    std::uint32_t platformId = 0; // 1: the Windows 95 family, 2: the NT family
};
inline constexpr std::uint32_t VER_PLATFORM_WIN32_WINDOWS = 1;
inline constexpr std::uint32_t VER_PLATFORM_WIN32_NT = 2;
OsVersionInfo GetVersionEx();

// The program's string table: a numbered text, empty when there is none.
QString LoadString(std::uint32_t id);
void SetStringTable(const QMap<std::uint32_t, QString>& strings);
