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
    if (!modVorkul2XP::Main())
        return 1;
    return QApplication::exec();
}
