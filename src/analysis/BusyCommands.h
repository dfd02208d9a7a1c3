#pragma once
// The busy state of a window's command buttons while one of them runs: all
// are disabled until the guard goes. Disabling the focused button pushes the
// focus on; it comes back afterwards unless the command put it somewhere
// itself. A window closed meanwhile takes its buttons with it.
#include <QPointer>
#include <QPushButton>

#include <span>
#include <vector>

class BusyCommands {
public:
    explicit BusyCommands(std::span<QPushButton* const> buttons);
    ~BusyCommands();
    BusyCommands(const BusyCommands&) = delete;
    BusyCommands& operator=(const BusyCommands&) = delete;

private:
    std::vector<QPointer<QPushButton>> m_buttons;
    QPointer<QWidget> m_focusBefore;
    QPointer<QWidget> m_focusPushed;
};
