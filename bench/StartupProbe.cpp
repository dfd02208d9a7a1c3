// The program's own start, as its entry point runs it, up to the splash window.
#include "StartupClock.h"
#include "core/modVorkul2XP.h"
#include "records/clsCharacter.h"
#include "shell/Startup.h"
#include "shell/TitlePicture.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorkul2Calc"));
    QApplication::setOrganizationName(QStringLiteral("Vorkul2"));
    QApplication::setWindowIcon(QIcon(TitlePicture::Icon()));
    startupclock::ReportFirstPaintOf(QStringLiteral("frmSplash"));
    if (!modVorkul2XP::Main())
        return 1;
    return QApplication::exec();
}
