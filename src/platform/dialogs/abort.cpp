/*
 * guarded() runs a user action and maps what it throws. Abort stops the action quietly. UserError
 * and any other std::exception text go to Dialogs' standard error box.
 */
#include "platform/dialogs/abort.h"

#include "platform/dialogs/dialogs.h"

#include <QCoreApplication>

namespace ravero {

void abortSilently()
{
    throw Abort();
}

UserError::UserError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

bool guarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const Abort &) {
        return false;
    } catch (const UserError &e) {
        Dialogs::instance().showError(e.message());
    } catch (const std::exception &e) {
        Dialogs::instance().showError(QString::fromLocal8Bit(e.what()));
    }
    // Both error-box paths fall through to here and report failure.
    return false;
}

} // namespace ravero
