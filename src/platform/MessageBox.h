#pragma once
// Every message box of the program goes through MsgBox, so tests can script
// the answers instead of blocking on a modal dialog.
#include <QString>

#include <functional>
#include <memory>

class QMessageBox;

namespace MsgBoxStyle {
inline constexpr int OKOnly = 0;
inline constexpr int YesNo = 4;
inline constexpr int Critical = 16;
inline constexpr int Question = 32;
inline constexpr int Exclamation = 48;
inline constexpr int Information = 64;
} // namespace MsgBoxStyle

namespace MsgBoxResult {
inline constexpr int OK = 1;
inline constexpr int Yes = 6;
inline constexpr int No = 7;
} // namespace MsgBoxResult

// The title of a box that names none.
QString AppTitle();

// Shows a box; prompt line breaks are CR LF. An empty title shows AppTitle().
int MsgBox(const QString& prompt, int style = MsgBoxStyle::OKOnly, const QString& title = QString());

// The box the production handler shows, not yet shown: wide enough for its
// whole title, up to the width of the screen.
std::unique_ptr<QMessageBox> MakeMsgBox(const QString& prompt, int style, const QString& title);

// The handler receives the title already resolved (never empty).
using MsgBoxHandler = std::function<int(const QString& prompt, int style, const QString& title)>;
// Replaces the production handler; an empty function restores it.
void SetMsgBoxHandler(MsgBoxHandler handler);
