/*
 * Wraps one named QSqlDatabase connection with lazy opening, a per-session cache of prepared
 * statements and the retry rules for lost sessions. exec is the single path for statements. It
 * parses named parameters through a process-wide cache, binds them by position and runs plain or
 * prepared queries. On a lost session it either throws, marks the enclosing transaction as lost,
 * or asks onConnectionLost and loops after reconnecting. transaction runs the body and repeats it
 * whole when exec reports TransactionLost. Table metadata is read once per table and dropped
 * whenever the settings change.
 */
#include "platform/db/connection.h"

#include "platform/db/namedsql.h"
#include "platform/db/preparedresult.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>

namespace ravero {

namespace {

// Statements that change nothing on the server may always be repeated.
bool isRead(const QString &sql)
{
    // The statement must start with one of these verbs, optionally after an opening parenthesis.
    // For example, '(select 1)' counts as a read, while 'insert ... select' does not because it
    // starts with insert.
    static const QRegularExpression re(QStringLiteral(R"(^\s*(\(\s*)?(select|show|describe|desc|explain)\b)"),
                                       QRegularExpression::CaseInsensitiveOption);
    // A locking read, or one that assigns into a user variable, changes session state. It is
    // therefore not treated as a read even though it starts with select.
    static const QRegularExpression forUpdate(QStringLiteral(R"(\bfor\s+update\b|\binto\s+@)"),
                                              QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch() && !forUpdate.match(sql).hasMatch();
}

QVariant lookupParam(const Params &params, const QString &name, bool *found)
{
    // An exact match is tried first, and the loop then accepts, for example, the key 'Placa' for
    // the name 'placa'. When several keys differ only in case, the first in the map's key order
    // wins.
    auto it = params.constFind(name);
    if (it != params.constEnd()) {
        *found = true;
        return it.value();
    }
    for (auto i = params.constBegin(); i != params.constEnd(); ++i) {
        if (i.key().compare(name, Qt::CaseInsensitive) == 0) {
            *found = true;
            return i.value();
        }
    }
    *found = false;
    return {};
}

const NamedSql &parsed(const QString &sql)
{
    // The cache is shared by all connections and keyed by the exact SQL text. Past 2000 entries it
    // is emptied all at once rather than trimmed.
    static QHash<QString, NamedSql> cache;
    auto it = cache.constFind(sql);
    if (it == cache.constEnd()) {
        if (cache.size() > 2000)
            cache.clear();
        it = cache.insert(sql, NamedSql::parse(sql));
    }
    return it.value();
}

} // namespace

Connection::Connection(const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
{
    setObjectName(name);
    // The driver connection is registered under this object's name, and database() looks it up by
    // that name without opening it.
    QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
}

Connection::~Connection()
{
    {
        // The handle is scoped so that it is released before removeDatabase, which expects no
        // remaining copies.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    m_prepared.clear();
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::setSettings(const ConnectionSettings &settings)
{
    m_settings = settings;
    m_tables.clear();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

void Connection::open()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    // a prepared statement belongs to its session; closed first, the
    // session lets them go without asking a server that may be gone
    m_prepared.clear();
    // An empty host means localhost, and a port of 0 or less becomes -1, the driver's default.
    db.setHostName(m_settings.host.isEmpty() ? QStringLiteral("localhost") : m_settings.host);
    db.setPort(m_settings.port > 0 ? m_settings.port : -1);
    db.setDatabaseName(m_settings.database);
    db.setUserName(m_settings.user);
    db.setPassword(m_settings.password);
    // CLIENT_FOUND_ROWS: an UPDATE reports the rows it found, also those it
    // left as they were, so zero affected rows means the row is not there
    db.setConnectOptions(
        QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;CLIENT_FOUND_ROWS=1").arg(m_settings.connectTimeout));
    // the driver's own text follows the user's message: it tells a
    // technician why (refused, unknown host, bad password)
    if (!db.open())
        throw DbError::fromSql(db.lastError(),
            tr("Não foi possível conectar ao servidor de banco de dados %1:%2.")
                .arg(db.hostName())
                .arg(db.port() > 0 ? db.port() : 3306));
    // the suite's texts are plain; keep the session in utf8mb4 and the
    // server's strict mode as it is
    QSqlQuery q(db);
    // Every new session, including each reconnect, sets its character set here. A failure throws
    // even though the session was opened.
    if (!q.exec(QStringLiteral("SET NAMES utf8mb4")))
        throw DbError::fromSql(q.lastError());
}

void Connection::close()
{
    QSqlDatabase db = database();
    if (db.isOpen())
        db.close();
    m_prepared.clear(); // they belonged to the session
    // Closing ends any server-side transaction along with the session, so the depth goes back to
    // zero.
    m_txDepth = 0;
}

void Connection::reconnect()
{
    close();
    open();
}

bool Connection::askRetry(const QSqlError &)
{
    // Without a handler, every lost session is reported, as if the handler had answered Raise.
    if (!onConnectionLost)
        return false;
    return onConnectionLost() == RetryMode::ReconnectExecute;
}

QSqlQuery Connection::exec(const QString &sql, const Params &params)
{
    // The parse splits the text into the SQL that is sent and the parameter names in the order
    // they are bound. It is done once per distinct text.
    const NamedSql &ns = parsed(sql);
    for (;;) {
        // Once a transaction's session is lost, every later exec in its body fails at once. This
        // stops the body from running statements on a new session outside the transaction.
        if (m_txLost)
            throw TransactionLost(tr("A conexão com o servidor foi perdida durante a transação."), 2013, true);
        if (!isOpen()) {
            // A closed session inside a transaction means the transaction is gone. The flag is
            // set, and the next turn of the loop throws TransactionLost instead of opening a
            // session that would run outside the transaction.
            if (m_txDepth > 0) {
                m_txLost = true;
                continue;
            }
            open();
        }
        bool reachedServer = false;
        QVariantList values;
        values.reserve(ns.names.size());
        // Values are collected in the order the names occur, so a name used twice is bound twice.
        // A missing name fails before anything is sent.
        for (const QString &name : ns.names) {
            bool found = false;
            values << lookupParam(params, name, &found);
            if (!found)
                throw DbError(tr("Parâmetro '%1' não informado.").arg(name));
        }
        if (onStatement)
            onStatement(ns.sql, values);
        QSqlError err;
        // reachedServer is set just before execution, so a failure before that point is known to
        // have sent nothing.
        if (ns.names.isEmpty()) {
            QSqlQuery q(database());
            q.setForwardOnly(true);
            reachedServer = true;
            if (q.exec(ns.sql))
                return q;
            err = q.lastError();
        } else {
            bool ok = false;
            // If prepare fails, ok stays false and the failure goes through the same error
            // handling as a failed execution.
            std::shared_ptr<QSqlQuery> st = preparedQuery(ns.sql, &ok);
            if (ok) {
                for (int i = 0; i < values.size(); ++i)
                    st->bindValue(i, values.at(i));
                reachedServer = true;
                ok = st->exec();
            }
            if (ok)
                return QSqlQuery(new PreparedResult(database().driver(), st));
            err = st->lastError();
            // Dropping the cached statement makes the next turn prepare it again on the
            // reconnected session.
            m_prepared.remove(ns.sql); // prepared again next time
        }
        const int code = err.nativeErrorCode().toInt();
        // Errors that are not lost-session codes, such as syntax or duplicate-key errors, are
        // thrown without any retry.
        if (!isConnectionLostCode(code))
            throw DbError::fromSql(err);

        if (m_txDepth > 0) {
            // the server rolls back an open transaction with the session;
            // the owning transaction() decides about running it again
            m_txLost = true;
            QSqlDatabase db = database();
            db.close();
            m_prepared.clear();
            throw TransactionLost(DbError::fromSql(err).message(), code, true);
        }
        // Example: an UPDATE whose prepare failed never reached the server and is repeated. An
        // UPDATE that failed during execution is not repeated. A SELECT is repeated in either
        // case.
        const bool safe = !reachedServer || isRead(sql);
        if (!safe) {
            // the statement may or may not have been applied: never repeat it
            close();
            throw DbError(tr("A conexão com o servidor foi perdida durante uma gravação; "
                             "a operação não foi repetida para não gravar duas vezes. "
                             "Confira os dados antes de tentar de novo.")
                              + QStringLiteral("\n") + DbError::fromSql(err).message(),
                          code, true);
        }
        if (!askRetry(err)) {
            close(); // the next operation opens a new session
            throw DbError::fromSql(err);
        }
        // After reconnecting, the loop runs the statement again from the top, including parsing
        // the values and binding them afresh.
        reconnect();
    }
}

std::shared_ptr<QSqlQuery> Connection::preparedQuery(const QString &sql, bool *prepared)
{
    // The set belongs to this connection and is cleared whenever the session is opened or closed.
    auto it = m_prepared.find(sql);
    if (it != m_prepared.end()) {
        *prepared = true;
        return it.value();
    }
    auto q = std::make_shared<QSqlQuery>(database());
    q->setForwardOnly(true);
    *prepared = q->prepare(sql);
    if (*prepared) {
        // a screen uses a few dozen statements; a long session of ad-hoc
        // ones starts the set afresh rather than growing without end
        if (m_prepared.size() >= 200)
            m_prepared.clear();
        m_prepared.insert(sql, q);
    }
    return q;
}

QVariant Connection::scalar(const QString &sql, const Params &params)
{
    QSqlQuery q = exec(sql, params);
    if (q.next())
        return q.value(0);
    return {};
}

void Connection::transaction(const std::function<void()> &body)
{
    // A nested call just runs its body inside the outer transaction. Its failure propagates to the
    // outermost call, which rolls back or repeats everything.
    if (m_txDepth > 0) {
        body();
        return;
    }
    for (;;) {
        if (!isOpen())
            open();
        QSqlDatabase db = database();
        // The flag is reset on each attempt, so a lost session from an earlier attempt does not
        // fail the new one.
        m_txLost = false;
        if (!db.transaction()) {
            const QSqlError err = db.lastError();
            if (isConnectionLostCode(err.nativeErrorCode().toInt())) {
                if (!askRetry(err)) {
                    close();
                    throw DbError::fromSql(err);
                }
                reconnect();
                continue;
            }
            throw DbError::fromSql(err);
        }
        m_txDepth = 1;
        try {
            body();
        } catch (const TransactionLost &e) {
            // The server has already rolled back, so the session is closed and the handler is
            // asked once per lost attempt. On ReconnectExecute the whole body runs again on a new
            // session.
            m_txDepth = 0;
            m_txLost = false;
            close();
            if (!onConnectionLost || onConnectionLost() != RetryMode::ReconnectExecute)
                throw DbError(e.message(), e.nativeCode(), true);
            open();
            continue;
        } catch (...) {
            // Any other error from the body rolls back, if the session still exists, and
            // propagates unchanged.
            m_txDepth = 0;
            m_txLost = false;
            if (database().isOpen())
                database().rollback();
            throw;
        }
        // The depth is cleared before the commit, so a failed commit leaves no transaction marked
        // as open.
        m_txDepth = 0;
        if (!db.commit()) {
            const QSqlError err = db.lastError();
            db.rollback();
            // A session lost during commit may or may not have committed, so the commit is never
            // repeated, and the message tells the user to check the data.
            if (isConnectionLostCode(err.nativeErrorCode().toInt())) {
                close();
                throw DbError(tr("A conexão com o servidor foi perdida ao confirmar a gravação; "
                                 "não é possível saber se ela foi concluída. Confira os dados.")
                                  + QStringLiteral("\n") + DbError::fromSql(err).message(),
                              err.nativeErrorCode().toInt(), true);
            }
            throw DbError::fromSql(err);
        }
        return;
    }
}

const Connection::TableInfo &Connection::tableInfo(const QString &table)
{
    // Entries are cached by lower-case name, and the schema query uses that same lower-case name.
    const QString key = table.toLower();
    auto it = m_tables.constFind(key);
    if (it != m_tables.constEnd())
        return it.value();
    TableInfo info;
    QSqlQuery q = exec(QStringLiteral("SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_MAXIMUM_LENGTH, COLUMN_KEY "
                                      "FROM information_schema.COLUMNS "
                                      "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = :t ORDER BY ORDINAL_POSITION"),
        {{QStringLiteral("t"), key}}); // db/schema.sql creates every table in lower case
    while (q.next()) {
        Column c;
        c.name = q.value(0).toString();
        const QString type = q.value(1).toString().toLower();
        // Only CHAR and VARCHAR columns get a width; every other type keeps -1.
        if (type == QLatin1String("varchar") || type == QLatin1String("char"))
            c.width = q.value(2).toInt();
        // The first PRI column becomes the key; with a composite key, only its first column in
        // ordinal order is kept.
        if (q.value(3).toString() == QLatin1String("PRI") && info.key.isEmpty())
            info.key = c.name;
        info.columns.insert(c.name.toLower(), c);
        info.order << c.name;
    }
    // A table the server does not know is cached too, with no columns and an empty key.
    // columnWidth then gives -1 for every column of that table.
    return m_tables.insert(key, info).value();
}

int Connection::columnWidth(const QString &table, const QString &column)
{
    const TableInfo &info = tableInfo(table);
    auto it = info.columns.constFind(column.toLower());
    return it == info.columns.constEnd() ? -1 : it->width;
}

QStringList Connection::tableColumns(const QString &table)
{
    return tableInfo(table).order;
}

QString Connection::primaryKey(const QString &table)
{
    return tableInfo(table).key;
}

qint64 Connection::sessionId()
{
    // The query runs through exec, so a closed session is opened first and the id returned is that
    // of the new session.
    return scalar(QStringLiteral("SELECT CONNECTION_ID()")).toLongLong();
}

} // namespace ravero
