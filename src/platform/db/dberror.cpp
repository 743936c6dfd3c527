/*
 * Builds the DbError values the database layer throws. An error from a Qt SQL error keeps its
 * native code and whether that code means a lost session; a conflict error carries a flag so
 * callers can re-read before showing it.
 */
#include "platform/db/dberror.h"

namespace ravero {

DbError::DbError(const QString &message, int nativeCode, bool connectionLost)
    : UserError(message)
    , m_code(nativeCode)
    , m_lost(connectionLost)
{
}

DbError DbError::fromSql(const QSqlError &error, const QString &context)
{
    // A native code that is empty or not a number becomes 0, which isConnectionLostCode does not
    // count as lost.
    const int code = error.nativeErrorCode().toInt();
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    // The server's own text is preferred over Qt's combined text; a context goes on its own line
    // above it.
    if (!context.isEmpty())
        text = context + QStringLiteral("\n") + text;
    return DbError(text, code, isConnectionLostCode(code));
}

DbError DbError::conflict(const QString &message)
{
    // An empty message takes the standard conflict text; the code stays 0 and connectionLost stays
    // false.
    DbError e(message.isEmpty() ? conflictMessage() : message);
    e.m_conflict = true;
    return e;
}

QString conflictMessage()
{
    return QStringLiteral("O registro foi alterado ou excluído por outro usuário. "
                          "Os dados serão lidos novamente; confira-os antes de gravar de novo.");
}

bool isConnectionLostCode(int code)
{
    switch (code) {
    case 2006: // server has gone away
    case 2013: // lost connection during query
    case 2055: // lost connection at handshake/reading
    case 1927: // connection was killed
    case 4031: // disconnected by the server for inactivity
        return true;
    default:
        return false;
    }
}

} // namespace ravero
