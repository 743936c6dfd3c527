#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

namespace ravero {

// Ends the current user action without a further message. Thrown after the
// action has told the user what went wrong; caught by guarded() at the slot
// boundary so it never crosses the Qt event loop.
class Abort : public std::exception {
public:
    const char *what() const noexcept override { return "abort"; }
};

[[noreturn]] void abortSilently();

// An error meant for the user, shown by guarded() in the application's
// standard error box (database errors, conversion errors).
class UserError : public std::runtime_error {
public:
    explicit UserError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// Runs a user action: a silent abort ends it quietly, any other error is
// shown in the standard error box. Returns false when the action did not
// run to its end.
bool guarded(const std::function<void()> &action);

} // namespace ravero
