#pragma once
// A window's default button: Enter anywhere in the window presses it, unless
// another button has the focus, which Enter then presses instead. Qt's own
// default buttons work only in dialogs.
class QPushButton;
class QWidget;

void SetDefaultButton(QWidget* window, QPushButton* button);
