/*
 * An event filter installed on a window turns a plain Enter that reaches the window itself into a
 * click, on the focused push button inside that window or else on the given button.
 */
#include "platform/DefaultButton.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

// Sees the window's key presses after its controls: a key that a control
// accepted, or that a pop-up window took, never comes up to the window.
class DefaultButtonFilter : public QObject {
public:
    DefaultButtonFilter(QWidget* window, QPushButton* button)
        : QObject(window)
        , m_window(window)
        , m_button(button)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_window || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter carries KeypadModifier, so that bit is masked out first: keypad Enter
        // counts as plain, while Ctrl+Enter is left alone.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (focused && m_window->isAncestorOf(focused)) {
            if (focused->isEnabled())
                focused->click();
        } else if (m_button && m_button->isEnabled() && m_button->isVisible()) {
            m_button->click();
        }
        // The key is used up even when the button was disabled and nothing was clicked.
        return true;
    }

private:
    QWidget* m_window;
    // Turns null if the button is deleted before the window.
    QPointer<QPushButton> m_button;
};

} // namespace

void SetDefaultButton(QWidget* window, QPushButton* button)
{
    button->setDefault(true);
    // The window owns the filter as its parent and deletes it.
    new DefaultButtonFilter(window, button);
}
