#pragma once
// The frame of a child window inside the main window: fixed size, single
// border, no maximize button. The window it holds is marked unloaded once a
// close has been accepted.
#include <QMdiSubWindow>

class ChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit ChildWindow(QWidget* form);

protected:
    void closeEvent(QCloseEvent* event) override;
};
