#include "platform/widgets/leavecheck.h"

#include "platform/dialogs/dialogs.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ravero {

void refuseOnLeave(QWidget *edit, QFocusEvent *event, const std::function<bool()> &stillInvalid,
    const std::function<QString()> &message)
{
    switch (event->reason()) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
        break; // not OtherFocusReason: giving the focus back below must not
               // start the same check in the edit that had it

    default:
        return;
    }
    QPointer<QWidget> w(edit);
    QTimer::singleShot(0, edit, [w, stillInvalid, message] {
        if (!w || !w->isVisible() || !w->window()->isVisible() || w->hasFocus() || !stillInvalid())
            return;
        Dialogs::instance().warning(message());
        if (!w)
            return;
        w->setFocus(Qt::OtherFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(w.data()))
            line->selectAll();
    });
}

} // namespace ravero
