#pragma once

#include "platform/db/connection.h"

#include <QTemporaryDir>

namespace ravero::test {

// A MariaDB server of its own (scripts/devdb in a temporary folder), for a
// test that brings the server itself down, which the shared test server
// must never see. Stopped and removed when destroyed.
class ThrowawayServer {
public:
    ThrowawayServer(); // starts it; throws std::runtime_error when it cannot
    ~ThrowawayServer();
    ThrowawayServer(const ThrowawayServer &) = delete;
    ThrowawayServer &operator=(const ThrowawayServer &) = delete;

    // The server's settings, without a database selected.
    ConnectionSettings settings() const;
    // kill -9 of the server process, as a crash or a power cut would end it.
    // Safe to call from another thread.
    void killHard();
    // Starts it again on the same folder and port (after killHard).
    void start();
    // After killHard: waits until the port can be bound again (the killed
    // server's other threads may hold it a moment after its main one is
    // gone), then starts it, trying a few times.
    void restart();

private:
    QString run(const QString &verb);

    QTemporaryDir m_dir;
    int m_port = 0;
};

} // namespace ravero::test
