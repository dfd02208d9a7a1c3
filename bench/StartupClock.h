#pragma once
// The start-up probes print the time from the moment the benchmark spawned them
// (VORKUL2_SPAWNED_AT, CLOCK_MONOTONIC nanoseconds) to the end of the first
// paint of the named window, then end at once.
#include <QApplication>
#include <QEvent>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <unistd.h>

namespace startupclock {

inline long long NowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QString name)
        : QObject(qApp)
        , m_name(std::move(name))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the paint event before the window handles it; the
        // report waits until the window (its text included) is drawn and flushed.
        if (event->type() == QEvent::Paint && watched->isWidgetType() && watched->objectName() == m_name)
            QMetaObject::invokeMethod(this, &FirstPaint::report, Qt::QueuedConnection);
        return false;
    }

private:
    static void report()
    {
        const char* spawned = std::getenv("VORKUL2_SPAWNED_AT");
        const long long start = spawned ? std::atoll(spawned) : NowNs();
        std::printf("%.3f\n", (NowNs() - start) / 1e6);
        std::fflush(stdout);
        _exit(0);
    }

    QString m_name;
};

inline void ReportFirstPaintOf(const QString& name) { qApp->installEventFilter(new FirstPaint(name)); }

} // namespace startupclock
