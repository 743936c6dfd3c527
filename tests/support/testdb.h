#pragma once

#include "platform/db/connection.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace ravero {
class TDM;
}

namespace ravero::test {

// The private server that scripts/test starts (RAVERO_DB_PORT, 127.0.0.1,
// the stored root password), without a database selected.
ConnectionSettings serverSettings();

// Drops and creates the database `name` from db/schema.sql and returns the
// settings that reach it. Each test program uses its own database, so
// programs may run side by side.
ConnectionSettings createDatabase(const QString &name);
// The same on another server (settings without a database).
ConnectionSettings createDatabase(const QString &name, const ConnectionSettings &server);
void dropDatabase(const QString &name);

// A data module whose main connection is open on the given database.
std::unique_ptr<TDM> dataModuleOn(const ConnectionSettings &settings);

// Deletes every row of every table but the reference tables (uf,
// municipios_ibge), for a clean start of a test case.
void clearTables(Connection &connection);

// Fills uf and municipios_ibge from db/reference when they are empty.
void loadReferenceData(Connection &connection);

// Runs a script of statements separated by ';'.
void runScript(Connection &connection, const QString &script);
QStringList splitStatements(const QString &script);

QString sourcePath(const QString &relative);

// Kills a session from another thread after a delay, while the calling
// thread waits inside a statement of that session.
void killSessionLater(const ConnectionSettings &settings, qint64 sessionId, int delayMs);

// A second session on the same database, for killing sessions and checking
// what reached the server.
class SideConnection {
public:
    explicit SideConnection(const ConnectionSettings &settings);
    ~SideConnection();
    Connection &operator*() { return *m_conn; }
    Connection *operator->() { return m_conn; }
    void kill(qint64 sessionId);

private:
    Connection *m_conn;
};

} // namespace ravero::test
