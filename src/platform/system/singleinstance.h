#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;
class QLockFile;

namespace ravero {

// One running copy per application title and desktop user. The first copy
// holds a lock file and listens on a local socket; a later copy finds the
// lock, knocks on the socket (so the first copy comes forward) and is told
// to end.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString &title, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this is the first copy (it then listens); false when another
    // copy runs, which has been asked to come forward.
    bool acquire();
    bool isPrimary() const { return m_primary; }

    // Name of the lock and socket, from the title and the user's login.
    static QString keyFor(const QString &title);

signals:
    // Another copy was started: bring the main window forward.
    void activationRequested();

private:
    bool knock();

    QString m_key;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    bool m_primary = false;
};

} // namespace ravero
