/*
 * Provides window services on top of Qt widgets. Handles come from a shared counter and lead to
 * weakly held widgets, while a widget's own handle and system menu are kept on it as dynamic
 * properties. GetSystemMenu goes from handle to widget to menu, so it finds one only after
 * WindowHandle and SetSystemMenu were both called for that window.
 */
#include "platform/WindowApi.h"

#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QWhatsThis>
#include <QWidget>

#include <map>

namespace {

struct Handles {
    // A destroyed widget turns its QPointer null but leaves the entry, so an old handle resolves
    // to null.
    std::map<HWND, QPointer<QWidget>> windows;
    HWND next = 0x10000;
};

Handles& handles()
{
    static Handles h;
    return h;
}

QMap<std::uint32_t, QString>& strings()
{
    static QMap<std::uint32_t, QString> table;
    return table;
}

const char* const kHandleProperty = "windowHandle";
const char* const kSystemMenuProperty = "systemMenu";

} // namespace

HWND WindowHandle(QWidget* window)
{
    if (!window)
        return 0;
    const QVariant known = window->property(kHandleProperty);
    // A repeated call returns the first handle, so a widget gets one entry.
    if (known.isValid())
        return known.toInt();
    const HWND handle = handles().next++;
    handles().windows[handle] = window;
    window->setProperty(kHandleProperty, handle);
    return handle;
}

QWidget* WindowFromHandle(HWND handle)
{
    const auto it = handles().windows.find(handle);
    return it == handles().windows.end() ? nullptr : it->second.data();
}

std::intptr_t DefWindowProc(HWND, std::uint32_t message, std::uintptr_t wParam, std::intptr_t)
{
    // The low four bits are masked off because the system uses them itself: 0xF182 still counts as
    // 0xF180.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CONTEXTHELP)
        QWhatsThis::enterWhatsThisMode();
    return 0;
}

QMenu* GetSystemMenu(HWND window, bool)
{
    QWidget* widget = WindowFromHandle(window);
    return widget ? widget->property(kSystemMenuProperty).value<QMenu*>() : nullptr;
}

void SetSystemMenu(QWidget* window, QMenu* menu)
{
    window->setProperty(kSystemMenuProperty, QVariant::fromValue(menu));
}

bool DeleteMenu(QMenu* menu, std::uint32_t item, std::uint32_t flags)
{
    if (!menu)
        return false;
    const QList<QAction*> actions = menu->actions();
    for (qsizetype i = 0; i < actions.size(); ++i) {
        QAction* action = actions.at(i);
        // Without the isValid test an action with no data would read as 0 and match command 0.
        const bool hit = (flags & MF_BYPOSITION) ? i == static_cast<qsizetype>(item)
                                                 : action->data().isValid() && action->data().toUInt() == item;
        if (hit) {
            menu->removeAction(action);
            // An action with another parent is only taken out of the menu, since its owner still
            // holds it.
            if (action->parent() == menu)
                delete action;
            return true;
        }
    }
    return false;
}

QPoint GetCursorPos() { return QCursor::pos(); }

OsVersionInfo GetVersionEx() { return OsVersionInfo{}; }

QString LoadString(std::uint32_t id) { return strings().value(id); }

void SetStringTable(const QMap<std::uint32_t, QString>& table) { strings() = table; }
