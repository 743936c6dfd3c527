#pragma once

// The private print queue that scripts/test starts (scripts/printq): its
// name, the file its printer writes, and waiting until a job has reached it.
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

namespace ravero::test {

inline constexpr char needsQueue[] = "RAVERO_TEST_PRINTQ and RAVERO_TEST_PRINTQ_FILE are not set: run the tests through "
                              "scripts/test, which starts the private print queue (scripts/printq)";

inline QString queueName()
{
    return qEnvironmentVariable("RAVERO_TEST_PRINTQ");
}

inline QString printerFile()
{
    return qEnvironmentVariable("RAVERO_TEST_PRINTQ_FILE");
}

inline qint64 fileSize(const QString &path)
{
    QFile file(path);
    return file.exists() ? file.size() : -1;
}

inline QByteArray bytesFrom(const QString &path, qint64 offset)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return {};
    return file.readAll();
}

// Jobs of the queue not yet finished, as lpstat lists them; empty once the
// printer has taken them all (a finished job has closed its connection, so
// its bytes are in the printer's file).
inline QString pendingJobs(const QString &queue, QString *error)
{
    QProcess lpstat;
    lpstat.start(QStandardPaths::findExecutable(QStringLiteral("lpstat")), {QStringLiteral("-o"), queue});
    if (!lpstat.waitForFinished(10000) || lpstat.exitCode() != 0) {
        *error = QStringLiteral("lpstat: ") + QString::fromLocal8Bit(lpstat.readAllStandardError())
                 + lpstat.errorString();
        return {};
    }
    return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
}

// Waits until the queue has no unfinished job; false with the jobs still
// there after half a minute (a stuck queue, such as one whose printer is
// down: the backend keeps waiting for it, not a slow one).
inline bool waitUntilPrinted(const QString &queue, QString *error)
{
    const QDeadlineTimer deadline(30000);
    for (;;) {
        error->clear();
        const QString pending = pendingJobs(queue, error);
        if (!error->isEmpty())
            return false;
        if (pending.isEmpty())
            return true;
        if (deadline.hasExpired()) {
            *error = QStringLiteral("jobs still in the queue: ") + pending;
            return false;
        }
        QThread::msleep(50);
    }
}

} // namespace ravero::test
