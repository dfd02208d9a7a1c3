#include "platform/ChildWindow.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMenu>

ChildWindow::ChildWindow(QWidget* form, bool minimizeButton)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    setWindowFlags(flags);
    // The frame's Close also answers Ctrl+W, the main window's File > Close:
    // with two owners of one key neither fires. Ctrl+F4 stays the frame's.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_W)) > 0)
                action->setShortcuts(keys);
        }
    setWidget(form);
    setWindowTitle(form->windowTitle());
    setWindowIcon(QIcon());
    connect(form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    setFixedSize(size());
    setOption(QMdiSubWindow::RubberBandResize, false);
}

void ChildWindow::closeEvent(QCloseEvent* event)
{
    QMdiSubWindow::closeEvent(event);
    // The base handler decides whether the close is accepted, so a refused close leaves formLoaded
    // untouched.
    if (event->isAccepted() && widget())
        widget()->setProperty("formLoaded", false);
}
