/*
 * Wraps a form in an MDI frame frozen at the form's natural size.
 */
#include "platform/ChildWindow.h"

#include <QCloseEvent>
#include <QLayout>

ChildWindow::ChildWindow(QWidget* form)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWidget(form);
    setWindowTitle(form->windowTitle());
    setWindowIcon(QIcon());
    connect(form, &QWidget::windowTitleChanged, this, &QWidget::setWindowTitle);
    // Sizing comes after setWidget because adjustSize measures the form; setFixedSize then locks
    // that result.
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
