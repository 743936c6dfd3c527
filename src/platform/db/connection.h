#pragma once

#include "platform/db/dberror.h"

#include <QHash>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace ravero {

struct ConnectionSettings {
    QString host;      // empty: the local server
    int port = 0;      // 0: the driver's default port
    QString database;  // empty: no database selected
    QString user;
    QString password;
    int connectTimeout = 120; // seconds
};

// What to do after the server connection was lost during an operation.
enum class RetryMode { ReconnectExecute, Raise };

// Named parameters for a statement; looked up without regard to case.
using Params = QVariantMap;

// One MySQL/MariaDB session over QMYSQL. Every statement goes through
// exec(), which binds named parameters and applies the lost-connection rule:
// when the session is gone, onConnectionLost decides whether to reconnect and
// repeat. Only what is safe to repeat is repeated: statements that never
// reached the server, reads, and whole transactions (the server rolled them
// back when the session died). A write whose fate is unknown is reported.
class Connection : public QObject {
    Q_OBJECT
public:
    explicit Connection(const QString &name, QObject *parent = nullptr);
    ~Connection() override;

    const QString &name() const { return m_name; }
    void setSettings(const ConnectionSettings &settings);
    const ConnectionSettings &settings() const { return m_settings; }

    void open();  // throws DbError
    void close();
    bool isOpen() const;
    QSqlDatabase database() const;

    // Runs one statement and returns the query positioned before its first
    // row. Throws DbError. A statement without parameters goes to the server
    // as plain text (one round trip); one with parameters is prepared once
    // per session and executed again with new values, so each later run
    // costs a reset and an execute. The query returned reads its rows until
    // the same statement runs again on this connection.
    QSqlQuery exec(const QString &sql, const Params &params = {});
    // First column of the first row, or an invalid QVariant without rows.
    QVariant scalar(const QString &sql, const Params &params = {});

    // Runs body in one transaction: all of it lands or none. When the
    // session is lost before the commit, the server has rolled everything
    // back and the body is run again under the lost-connection rule, so
    // body must take its inputs from its captures and the database only.
    // Nested calls join the outer transaction.
    void transaction(const std::function<void()> &body);
    bool inTransaction() const { return m_txDepth > 0; }

    // Width in characters of a text column (VARCHAR/CHAR), -1 for other
    // types or unknown columns. Read once per table from the server.
    int columnWidth(const QString &table, const QString &column);
    // Column names of a table as the server spells them, and its key.
    QStringList tableColumns(const QString &table);
    QString primaryKey(const QString &table);

    // Decides what happens after a lost session; without a handler the
    // loss is reported.
    std::function<RetryMode()> onConnectionLost;

    // The server's id of this session (for tests and diagnostics).
    qint64 sessionId();

    // Called with every statement sent and its bound values in order, for
    // the benchmark's statement log; empty by default.
    std::function<void(const QString &sql, const QVariantList &values)> onStatement;

private:
    struct Column {
        QString name;
        int width = -1;
    };
    struct TableInfo {
        QHash<QString, Column> columns; // by lower-case name
        QStringList order;
        QString key;
    };
    const TableInfo &tableInfo(const QString &table);
    std::shared_ptr<QSqlQuery> preparedQuery(const QString &sql, bool *prepared);
    void reconnect();
    bool askRetry(const QSqlError &error);

    QString m_name;
    ConnectionSettings m_settings;
    QHash<QString, TableInfo> m_tables;
    // prepared statements of this session, by their text
    QHash<QString, std::shared_ptr<QSqlQuery>> m_prepared;
    int m_txDepth = 0;
    bool m_txLost = false;
};

// Thrown inside a transaction body when the session was lost; the
// transaction() that owns the body decides about repeating it.
class TransactionLost : public DbError {
public:
    using DbError::DbError;
};

} // namespace ravero
