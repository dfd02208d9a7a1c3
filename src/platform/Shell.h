#pragma once
// The shell's "open with the default handler" operation for files and web
// addresses; tests replace it to record what would have been opened.
#include <QString>

#include <functional>

// Opens a local file path or a web address; true when the desktop accepted it.
bool ShellOpen(const QString& target);

using ShellHandler = std::function<bool(const QString& target)>;
void SetShellHandler(ShellHandler handler);
