#include "core/modVorkul2XP.h"
#include "platform/FileLock.h"
#include "platform/MessageBox.h"
#include "records/clsCharacter.h"
#include "shell/Startup.h"
#include "shell/TitlePicture.h"

#include <QApplication>
#include <QFile>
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

// A run without anyone at the screen (a test starting the real program, say)
// sets VORKUL2_MSGBOX_LOG to a file: each box is appended there (its title, a
// tab, its text with line breaks as "\n") instead of being shown, and answered
// with OK, or No where it asks.
void LogBoxesTo(const QString& path)
{
    SetMsgBoxHandler([path](const QString& prompt, int style, const QString& title) {
        QFile log(path);
        if (log.open(QIODevice::Append)) {
            QString text = prompt;
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
            log.write((title + QLatin1Char('\t') + text + QLatin1Char('\n')).toUtf8());
        }
        return (style & 0x0F) == MsgBoxStyle::YesNo ? MsgBoxResult::No : MsgBoxResult::OK;
    });
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorkul2Calc"));
    QApplication::setOrganizationName(QStringLiteral("Vorkul2"));
    QApplication::setWindowIcon(QIcon(TitlePicture::Icon()));
    if (const QString log = qEnvironmentVariable("VORKUL2_MSGBOX_LOG"); !log.isEmpty())
        LogBoxesTo(log);
    const ReleaseGlobals release;
    if (!modVorkul2XP::Main())
        return 1;
    return QApplication::exec();
}
