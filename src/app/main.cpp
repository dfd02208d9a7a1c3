#include "shell/Startup.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vorkul2Calc"));
    QApplication::setOrganizationName(QStringLiteral("Vorkul2"));
    if (!modVorkul2XP::Main())
        return 1;
    return QApplication::exec();
}
