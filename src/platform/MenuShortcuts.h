#pragma once
// The shortcuts of a main window's menus come before the keys of whatever
// control has the focus inside it: a text box's Ctrl+X is File > Exit, not
// Cut, and an open list's pop-up gives way to the command as well.
class QMainWindow;

void GiveMenuShortcutsPrecedence(QMainWindow* window);
