#include "core/modVorkul2XP.h"
#include "platform/FileLock.h"
#include "platform/ProgramStyle.h"
#include "records/clsCharacter.h"
#include "shell/Startup.h"
#include "shell/TitlePicture.h"

#include <QApplication>
#include <QIcon>

namespace {

// The program-wide objects go while the toolkit is still there: a connection
// left open by a failed start-up must be closed before Qt Sql's own state goes.
struct ReleaseGlobals {
    ~ReleaseGlobals()
    {
        modVorkul2XP::MakeNothing(modVorkul2XP::gConnection, true);
        modVorkul2XP::gDataFileLock.reset();
        modVorkul2XP::gCharacter.reset();
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ProgramStyle::Install();
    QApplication::setApplicationName(QStringLiteral("Vorkul2Calc"));
    QApplication::setOrganizationName(QStringLiteral("Vorkul2"));
    QApplication::setWindowIcon(QIcon(TitlePicture::Icon()));
    const ReleaseGlobals release;
    if (!modVorkul2XP::Main())
        return 1;
    return QApplication::exec();
}
