// The yardstick of the start-up time: a bare Qt window, nothing else.
#include "StartupClock.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    startupclock::ReportFirstPaintOf(QStringLiteral("bare"));
    QWidget window;
    window.setObjectName(QStringLiteral("bare"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
