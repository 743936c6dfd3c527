#include "platform/system/singleinstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace ravero {

SingleInstance::SingleInstance(const QString &title, QObject *parent)
    : QObject(parent)
    , m_key(keyFor(title))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::keyFor(const QString &title)
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    const QByteArray hash = QCryptographicHash::hash((title + QLatin1Char('\n') + user).toUtf8(),
                                                     QCryptographicHash::Sha1);
    // the socket name must be a plain file name on every system
    QString plain;
    for (const QChar c : title)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            plain += c.toLower();
    return plain + QLatin1Char('-') + QString::fromLatin1(hash.toHex().left(16));
}

bool SingleInstance::acquire()
{
    if (m_primary)
        return true;
    m_lock = std::make_unique<QLockFile>(QDir(QDir::tempPath()).filePath(m_key + QStringLiteral(".lock")));
    m_lock->setStaleLockTime(0); // a lock is stale only when its process is gone
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        knock();
        return false;
    }
    m_primary = true;
    QLocalServer::removeServer(m_key); // left over by a copy that crashed
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            s->disconnectFromServer();
            emit activationRequested();
        }
    });
    m_server->listen(m_key);
    return true;
}

bool SingleInstance::knock()
{
    // the first copy may still be starting: try for a couple of seconds
    for (int attempt = 0; attempt < 20; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(m_key);
        if (socket.waitForConnected(100)) {
            socket.write("mostrar\n");
            socket.waitForBytesWritten(500);
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace ravero
