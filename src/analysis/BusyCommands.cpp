/*
 * Records the focus before and just after disabling the buttons; the destructor compares both with
 * the current focus, through QPointers that turn null with a deleted widget, before it gives the
 * focus back.
 */
#include "analysis/BusyCommands.h"

#include <QApplication>

BusyCommands::BusyCommands(std::span<QPushButton* const> buttons)
    : m_buttons(buttons.begin(), buttons.end())
    , m_focusBefore(QApplication::focusWidget())
{
    for (QPushButton* button : buttons)
        button->setEnabled(false);
    m_focusPushed = QApplication::focusWidget();
}

BusyCommands::~BusyCommands()
{
    bool windowThere = false;
    for (const QPointer<QPushButton>& button : m_buttons)
        if (button) {
            button->setEnabled(true);
            windowThere = true;
        }
    if (windowThere && m_focusBefore && m_focusPushed != m_focusBefore && QApplication::focusWidget() == m_focusPushed)
        m_focusBefore->setFocus();
}
