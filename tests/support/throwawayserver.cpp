/*
 * Runs a private MariaDB instance through scripts/devdb, with its data in a temporary folder that
 * the object owns. Every action goes through run, which passes the folder and, once it is known,
 * the port to the script as environment variables. start reads the port from the last line the
 * script prints. Later runs pass that port back, so after killHard the server comes up again where
 * existing settings expect it. The destructor stops the server and falls back to killing its
 * process through the pid file.
 */
#include "support/throwawayserver.h"

#include "support/testdb.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <csignal>
#include <stdexcept>

namespace ravero::test {

ThrowawayServer::ThrowawayServer()
{
    // The folder is checked before the script is ever run with DEVDB_DIR pointing at it.
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a folder for the throwaway server");
    start();
}

ThrowawayServer::~ThrowawayServer()
{
    // Everything is caught here because an exception escaping a destructor would terminate the
    // program.
    try {
        run(QStringLiteral("stop"));
    } catch (const std::exception &) {
        killHard(); // never leave it running
    }
}

QString ThrowawayServer::run(const QString &verb)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DEVDB_DIR"), m_dir.path());
    // Before the first start m_port is 0, so the script picks a port. After that the same port is
    // passed back.
    if (m_port > 0)
        env.insert(QStringLiteral("DEVDB_PORT"), QString::number(m_port));
    p.setProcessEnvironment(env);
    p.start(sourcePath(QStringLiteral("scripts/devdb")), {verb});
    // Waits up to 120 seconds. A timeout, a crash or a nonzero exit code all throw with the
    // script's stderr.
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(
            "scripts/devdb " + verb.toStdString() + " failed: " + p.readAllStandardError().toStdString());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void ThrowawayServer::start()
{
    const QString out = run(QStringLiteral("start"));
    bool ok = false;
    // Only the last line of stdout is taken as the port, so earlier lines the script prints do no
    // harm.
    const int port = out.section(QLatin1Char('\n'), -1).toInt(&ok);
    if (!ok || port <= 0)
        throw std::runtime_error("scripts/devdb start gave no port: " + out.toStdString());
    m_port = port;
}

void ThrowawayServer::restart()
{
    // Probes up to 200 times, 50 ms apart, so about 10 seconds. A successful listen shows the port
    // is free, and the probe socket closes when sonda is destroyed. If the port is still busy
    // after all tries, start is attempted anyway.
    for (int i = 0; i < 200; ++i) {
        QTcpServer sonda;
        if (sonda.listen(QHostAddress(QStringLiteral("127.0.0.1")), quint16(m_port)))
            break;
        QThread::msleep(50);
    }
    // Up to 5 starts, 500 ms apart. The fifth failure is rethrown to the caller.
    for (int tentativa = 1;; ++tentativa) {
        try {
            start();
            return;
        } catch (const std::runtime_error &) {
            if (tentativa == 5)
                throw;
            QThread::msleep(500);
        }
    }
}

ConnectionSettings ThrowawayServer::settings() const
{
    // Host, user and password come from the shared test settings, and only the port is replaced.
    // This means RAVERO_DB_PORT must be set here too, or serverSettings throws.
    ConnectionSettings s = serverSettings();
    s.port = m_port;
    return s;
}

void ThrowawayServer::killHard()
{
    QFile f(m_dir.filePath(QStringLiteral("mysqld.pid")));
    // A missing or unreadable pid file, or one that does not hold a positive number, leaves
    // nothing to kill.
    if (!f.open(QIODevice::ReadOnly))
        return;
    bool ok = false;
    const qint64 pid = QString::fromLatin1(f.readAll()).trimmed().toLongLong(&ok);
    if (ok && pid > 0)
        ::kill(pid_t(pid), SIGKILL);
}

} // namespace ravero::test
