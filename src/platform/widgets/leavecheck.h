#pragma once

#include <QString>
#include <functional>

class QFocusEvent;
class QWidget;

namespace ravero {

// Refusing to leave an edit that holds a value it cannot give (a day that
// does not exist, an amount that does not convert). Called from the edit's
// focusOutEvent: when the user moved the focus inside the same window, and
// once the event loop is back, stillInvalid() is asked again; if it holds
// the message is shown through Dialogs and the focus returns to the edit
// with its text selected. Focus lost to another window (a message box, a
// drop-down) or to a window being closed is left alone.
void refuseOnLeave(QWidget *edit, QFocusEvent *event, const std::function<bool()> &stillInvalid,
    const std::function<QString()> &message);

} // namespace ravero
