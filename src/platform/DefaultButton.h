#pragma once
// A window's default button: an Enter that no control of the window used
// itself presses it, unless another button has the focus, which Enter then
// presses instead. An open list's pop-up, an in-place editor and a button that
// answers Enter keep their Enter. Qt's own default buttons work only in dialogs.
class QPushButton;
class QWidget;

void SetDefaultButton(QWidget* window, QPushButton* button);
