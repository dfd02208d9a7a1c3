#include "platform/MenuShortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// A control claims a key for itself by accepting its ShortcutOverride; this
// filter, seeing the event before any control, refuses that claim for the
// menus' keys.
class MenuShortcutFilter : public QObject {
public:
    explicit MenuShortcutFilter(QMainWindow* window)
        : QObject(window)
        , m_window(window)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        // A pop-up (an open list, a context menu) belongs to the window it opened from.
        bool popup = false;
        while (window && window->windowType() == Qt::Popup && window->parentWidget()) {
            popup = true;
            window = window->parentWidget()->window();
        }
        if (window != m_window || !isMenuKey(QKeySequence(static_cast<QKeyEvent*>(event)->keyCombination())))
            return false;
        // The menus' shortcuts belong to the main window, which a pop-up hides from them.
        if (popup)
            while (QWidget* open = QApplication::activePopupWidget()) {
                open->close();
                if (open == QApplication::activePopupWidget())
                    break;
            }
        event->ignore();
        return true;
    }

private:
    bool isMenuKey(const QKeySequence& key) const
    {
        for (const QAction* title : m_window->menuBar()->actions())
            if (const QMenu* menu = title->menu())
                for (const QAction* item : menu->actions())
                    if (item->isEnabled() && item->shortcuts().contains(key))
                        return true;
        return false;
    }

    QMainWindow* m_window;
};

} // namespace

void GiveMenuShortcutsPrecedence(QMainWindow* window) { new MenuShortcutFilter(window); }
