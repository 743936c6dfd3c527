/*
 * Creates, fills and drops the MariaDB databases that the tests and screenshot tools run against.
 * serverSettings reads the port from the environment. createDatabase uses an admin connection with
 * no database selected to drop and recreate the named database, then opens a second connection on
 * it and feeds db/schema.sql through runScript, which splits the text with splitStatements and
 * runs each piece in order. clearTables and loadReferenceData reset rows between cases but keep uf
 * and municipios_ibge, which loadTsv fills from tab-separated files only while they are empty.
 * killSessionLater and SideConnection provide a second session that can kill the first.
 */
#include "support/testdb.h"

#include "data/tdm.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTextStream>
#include <chrono>
#include <stdexcept>
#include <thread>

namespace ravero::test {

QString sourcePath(const QString &relative)
{
    // The macro is fixed at compile time, so db/ and scripts/ are found in the source tree
    // whatever the working directory is.
    return QDir(QStringLiteral(RAVERO_SOURCE_DIR)).filePath(relative);
}

ConnectionSettings serverSettings()
{
    const QByteArray port = qgetenv("RAVERO_DB_PORT");
    // Without a port there is no server to reach, so this throws before any connection is tried.
    if (port.isEmpty())
        throw std::runtime_error("RAVERO_DB_PORT is not set: run the tests through scripts/test, "
                                 "or start scripts/devdb and export its port");
    ConnectionSettings s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port.toInt();
    s.user = QStringLiteral("root");
    s.password = QStringLiteral("kov7351");
    s.connectTimeout = 10;
    // database is left unset, so these settings reach the server with no database selected, which
    // the admin steps in createDatabase and dropDatabase need.
    return s;
}

// Splits in one pass on ';' that is outside quotes and comments. quote holds the open quote
// character, or null when none is open. Comments are dropped, statements that are empty after
// trimming are skipped, and each result is trimmed. Example: "a;'x;y';-- c;\nb" gives "a", "'x;y'"
// and "b", because the ';' inside the quotes and the one inside the comment do not split.
QStringList splitStatements(const QString &script)
{
    QStringList out;
    QString cur;
    QChar quote;
    const int n = int(script.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = script.at(i);
        if (!quote.isNull()) {
            cur += c;
            // Inside single or double quotes, a backslash copies the next character as well, so \'
            // does not close the quote. Backticks take no escapes. A doubled '' closes the quote
            // and reopens it at once, so the literal stays in one piece.
            if (c == QLatin1Char('\\') && quote != QLatin1Char('`') && i + 1 < n) {
                cur += script.at(++i);
            } else if (c == quote) {
                quote = QChar();
            }
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            quote = c;
            cur += c;
        } else if ((c == QLatin1Char('-') && i + 1 < n && script.at(i + 1) == QLatin1Char('-'))
                   || c == QLatin1Char('#')) {
            // The loop stops on the newline, and the for's ++i steps past it. The newline added in
            // place of the comment keeps the words on either side apart.
            while (i < n && script.at(i) != QLatin1Char('\n'))
                ++i;
            cur += QLatin1Char('\n');
        } else if (c == QLatin1Char('/') && i + 1 < n && script.at(i + 1) == QLatin1Char('*')) {
            const int end = int(script.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 1;
        } else if (c == QLatin1Char(';')) {
            // A ';' that follows only whitespace or comments gives no statement.
            if (!cur.trimmed().isEmpty())
                out << cur.trimmed();
            cur.clear();
        } else {
            cur += c;
        }
    }
    // The last statement needs no closing ';'.
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

void runScript(Connection &connection, const QString &script)
{
    // Each statement runs in its own query. The first failure throws DbError carrying the first
    // 200 characters of that statement, and the statements after it are not run.
    QSqlDatabase db = connection.database();
    for (const QString &st : splitStatements(script)) {
        QSqlQuery q(db);
        if (!q.exec(st))
            throw DbError::fromSql(q.lastError(), st.left(200));
    }
}

static QString readFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened throws instead of running an empty script. The contents are
    // read as UTF-8.
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return QString::fromUtf8(f.readAll());
}

ConnectionSettings createDatabase(const QString &name)
{
    return createDatabase(name, serverSettings());
}

ConnectionSettings createDatabase(const QString &name, const ConnectionSettings &server)
{
    ConnectionSettings s = server;
    {
        // The admin connection lives in this block, so it is destroyed before the schema
        // connection opens. Each connection name carries the database name, which keeps the
        // connections for different databases apart.
        Connection admin(QStringLiteral("testdb-admin-") + name);
        admin.setSettings(s);
        admin.open();
        // Dropping first means a database left behind by a run that ended before dropDatabase does
        // not make CREATE fail.
        admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
        admin.exec(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci").arg(name));
    }
    // Only after the admin step is the database selected, and the returned settings include it.
    s.database = name;
    Connection c(QStringLiteral("testdb-schema-") + name);
    c.setSettings(s);
    c.open();
    runScript(c, readFile(sourcePath(QStringLiteral("db/schema.sql"))));
    return s;
}

void dropDatabase(const QString &name)
{
    Connection admin(QStringLiteral("testdb-drop-") + name);
    admin.setSettings(serverSettings());
    admin.open();
    // IF EXISTS makes dropping a missing database a no-op.
    admin.exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name));
}

std::unique_ptr<TDM> dataModuleOn(const ConnectionSettings &settings)
{
    auto dm = std::make_unique<TDM>();
    // The settings are applied before open, so the module's main connection opens on the given
    // database.
    dm->MyConnection1->setSettings(settings);
    dm->MyConnection1->open();
    return dm;
}

void clearTables(Connection &connection)
{
    // Views and the two reference tables are left out. All names are read into tables before the
    // first DELETE runs on the same connection.
    QSqlQuery q = connection.exec(QStringLiteral(
        "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_TYPE = 'BASE TABLE' AND TABLE_NAME NOT IN ('uf', 'municipios_ibge')"));
    QStringList tables;
    while (q.next())
        tables << q.value(0).toString();
    for (const QString &t : tables)
        connection.exec(QStringLiteral("DELETE FROM `%1`").arg(t));
}

static void loadTsv(Connection &connection, const QString &table, const QString &file, const QStringList &columns)
{
    // Any existing row skips the whole load, so repeated calls never insert duplicates.
    if (connection.scalar(QStringLiteral("SELECT COUNT(*) FROM `%1`").arg(table)).toInt() > 0)
        return;
    QFile f(sourcePath(QStringLiteral("db/reference/") + file));
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read reference data " + file.toStdString());
    QTextStream in(&f);
    in.readLine(); // header
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral(":c%1").arg(i);
    const QString sql = QStringLiteral("INSERT INTO `%1` (%2) VALUES (%3)")
                            .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // All rows go in through connection.transaction around the loop.
    connection.transaction([&] {
        while (!in.atEnd()) {
            const QStringList cells = in.readLine().split(QLatin1Char('\t'));
            // Lines with fewer cells than columns are skipped, such as a blank last line. Cells
            // beyond the listed columns are ignored.
            if (cells.size() < columns.size())
                continue;
            Params p;
            for (int i = 0; i < columns.size(); ++i)
                p.insert(QStringLiteral("c%1").arg(i), cells.at(i));
            connection.exec(sql, p);
        }
    });
}

void loadReferenceData(Connection &connection)
{
    loadTsv(connection, QStringLiteral("uf"), QStringLiteral("uf.tsv"), {QStringLiteral("Sigla"), QStringLiteral("NomEst")});
    loadTsv(connection, QStringLiteral("municipios_ibge"), QStringLiteral("municipios_ibge.tsv"),
            {QStringLiteral("uf"), QStringLiteral("codigo"), QStringLiteral("nome")});
}

void killSessionLater(const ConnectionSettings &s, qint64 session, int delayMs)
{
    // The lambda copies the settings, session and delay, so the caller's arguments may go away.
    // The thread is detached so the caller can return at once and then block in a statement of the
    // session being killed.
    std::thread([s, session, delayMs] {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        const QString name = QStringLiteral("killer-%1").arg(session);
        {
            // The thread opens its own QSqlDatabase because Qt database connections may only be
            // used in the thread that created them. The name "killer-<session>" keeps it apart
            // from other connections.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            db.setHostName(s.host);
            db.setPort(s.port);
            db.setUserName(s.user);
            db.setPassword(s.password);
            // If opening fails, the kill is skipped without any report.
            if (db.open())
                QSqlQuery(db).exec(QStringLiteral("KILL %1").arg(session));
        }
        // db was destroyed when its block closed. Removing the connection while a handle still
        // existed would make Qt warn that the connection is still in use.
        QSqlDatabase::removeDatabase(name);
    }).detach();
}

// A counter that gives each SideConnection a distinct connection name: side-1, side-2 and so on.
static int g_side = 0;

SideConnection::SideConnection(const ConnectionSettings &settings)
    : m_conn(new Connection(QStringLiteral("side-%1").arg(++g_side)))
{
    m_conn->setSettings(settings);
    // The connection opens in the constructor, so a SideConnection is ready as soon as it exists.
    m_conn->open();
}

SideConnection::~SideConnection()
{
    delete m_conn;
}

void SideConnection::kill(qint64 sessionId)
{
    // KILL runs from this separate session and ends the given session on the server.
    m_conn->exec(QStringLiteral("KILL %1").arg(sessionId));
}

} // namespace ravero::test
