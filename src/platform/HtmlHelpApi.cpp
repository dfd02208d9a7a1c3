/*
 * Gives the program one entry point for help commands and decides who answers them. A handler,
 * when set, takes each call first with its raw arguments; otherwise the built-in viewer gets it,
 * and a build without the CHM library returns 0. A build with that library also enters the
 * viewer's modules in the in-memory registry layer at start-up, so that registry lookups find a
 * viewer installed.
 */
#include "platform/HtmlHelpApi.h"

#include "platform/HelpViewer.h"
#include "platform/Registry.h"

#include <QString>
#include <QTextBrowser>

#ifdef VORKUL2_HAVE_CHMLIB
#include <chm_lib.h>
#include <dlfcn.h>
#endif

namespace {

HtmlHelpHandler& handler()
{
    static HtmlHelpHandler h;
    return h;
}

#ifdef VORKUL2_HAVE_CHMLIB
// The file a symbol was loaded from.
QString moduleOf(const void* symbol)
{
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || !info.dli_fname)
        return QString();
    return QString::fromLocal8Bit(info.dli_fname);
}

// What an installed viewer registers: its type library, and the modules of the
// viewer control and of the browser control it shows topics with.
const bool registered = [] {
    using namespace Registry;
    // This runs during static initialization. The entries live in memory, so each start supplies
    // them afresh with the paths the modules were loaded from.
    ProvideKey(HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}"));
    ProvideValue(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{4662DAB0-D393-11D0-9A56-00C04FB68B66}\\InprocServer32"),
                 QString(), REG_SZ, TextData(moduleOf(reinterpret_cast<const void*>(&chm_open))));
    ProvideValue(HKEY_CLASSES_ROOT, QStringLiteral("CLSID\\{0A89A860-D7B1-11CE-8350-444553540000}\\InProcServer32"),
                 QString(), REG_SZ, TextData(moduleOf(&QTextBrowser::staticMetaObject)));
    return true;
}();
#endif

} // namespace

bool HelpViewerAvailable()
{
#ifdef VORKUL2_HAVE_CHMLIB
    return registered;
#else
    return false;
#endif
}

std::int32_t HtmlHelpA(std::int32_t hwndCaller, const char* pszFile, std::uint32_t uCommand, std::uintptr_t dwData)
{
    if (handler())
        return handler()(hwndCaller, pszFile, uCommand, dwData);
    if (!HelpViewerAvailable())
        return 0;
    return HelpViewer::Execute(hwndCaller, pszFile ? QString::fromLocal8Bit(pszFile) : QString(), uCommand, dwData);
}

void SetHtmlHelpHandler(HtmlHelpHandler h) { handler() = std::move(h); }
