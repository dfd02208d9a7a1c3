#pragma once
// The frame of a child window inside the main window: fixed size, single
// border, a close button, a minimize button unless the window has none, never
// a maximize button. The window it holds is marked unloaded once a close has
// been accepted.
#include <QMdiSubWindow>

class ChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* form, bool minimizeButton = true);

protected:
    void closeEvent(QCloseEvent* event) override;
};
