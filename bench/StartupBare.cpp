// The yardstick of the start-up time: a bare Qt window showing one line of
// text (any window with text loads the font database, which an empty one
// never does), nothing else.
#include "StartupClock.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    startupclock::ReportFirstPaintOf(QStringLiteral("bare"));
    QLabel window(QStringLiteral("Vorkul 2 Calculator"));
    window.setObjectName(QStringLiteral("bare"));
    window.resize(400, 300);
    window.show();
    return QApplication::exec();
}
