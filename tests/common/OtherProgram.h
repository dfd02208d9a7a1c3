#pragma once
// Another program on a data file: the sqlite3 shell in a process of its own,
// fed a script. The script's line "READY" marks the moment it holds what the
// test needs; waitReady() returns once the shell has got that far.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QThread>
#include <QUuid>

namespace test {

class OtherProgram {
public:
    OtherProgram(const QString& dataFile, QString script)
    {
        script.replace(QStringLiteral("\nREADY\n"), QStringLiteral("\n.shell touch '%1'\n").arg(m_mark));
        m_process.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), dataFile});
        m_process.waitForStarted();
        m_process.write(script.toUtf8());
        m_process.closeWriteChannel();
        m_process.waitForBytesWritten();
    }
    ~OtherProgram()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
        QFile::remove(m_mark);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool waitReady(int milliseconds = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(m_mark)) {
            if (m_process.state() == QProcess::NotRunning || clock.elapsed() > milliseconds)
                return false;
            QThread::msleep(5);
        }
        return true;
    }
    // Whether it ended by itself with every statement of its script done.
    bool finish(int milliseconds = 15000)
    {
        return m_process.waitForFinished(milliseconds) && m_process.exitStatus() == QProcess::NormalExit
            && m_process.exitCode() == 0;
    }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

private:
    const QString m_mark =
        QDir::tempPath() + QStringLiteral("/vorkul2-other-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QProcess m_process;
};

} // namespace test
