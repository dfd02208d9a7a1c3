/*
 * Opens a target through the installed handler if there is one, otherwise through the desktop.
 */
#include "platform/Shell.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
ShellHandler& handler()
{
    static ShellHandler h;
    return h;
}
} // namespace

bool ShellOpen(const QString& target)
{
    if (handler())
        return handler()(target);
    // Only "://" marks an address; "docs/help.htm" becomes a file URL.
    const QUrl url = target.contains(QStringLiteral("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
    return QDesktopServices::openUrl(url);
}

// An empty handler brings the desktop back.
void SetShellHandler(ShellHandler h) { handler() = std::move(h); }
