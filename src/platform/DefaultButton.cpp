/*
 * Routes both Enter keys in a window through one handler that picks the button to click when the
 * key is pressed.
 */
#include "platform/DefaultButton.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

void SetDefaultButton(QWidget* window, QPushButton* button)
{
    button->setDefault(true);
    // Weak pointers let the handler notice a button or window that has since been destroyed.
    QPointer<QPushButton> target(button);
    QPointer<QWidget> owner(window);
    auto press = [target, owner] {
        if (!owner)
            return;
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (focused && owner->isAncestorOf(focused)) {
            // A disabled focused button still uses up the key, so the default button is not
            // pressed instead.
            if (focused->isEnabled())
                focused->click();
            return;
        }
        if (target && target->isEnabled() && target->isVisible())
            target->click();
    };
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        auto* shortcut = new QShortcut(QKeySequence(key), window);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, window, press);
    }
}
