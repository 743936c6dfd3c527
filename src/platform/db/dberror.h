#pragma once

#include "platform/dialogs/abort.h"

#include <QSqlError>

namespace ravero {

// A database error as the user sees it: the driver's text, with the native
// error code kept for the program's own decisions.
class DbError : public UserError {
public:
    explicit DbError(const QString &message, int nativeCode = 0, bool connectionLost = false);
    static DbError fromSql(const QSqlError &error, const QString &context = {});
    // A write by key that found no row: another workstation deleted the row
    // or changed its key after this screen read it.
    static DbError conflict(const QString &message = {});

    int nativeCode() const { return m_code; }
    bool connectionLost() const { return m_lost; }
    bool isConflict() const { return m_conflict; }

private:
    int m_code;
    bool m_lost;
    bool m_conflict = false;
};

// What the user reads when a write by key found its row gone or changed.
QString conflictMessage();

// Client and server codes that mean the session is gone: the server went
// away, the connection was lost or killed, or it timed out for inactivity.
bool isConnectionLostCode(int nativeCode);

} // namespace ravero
