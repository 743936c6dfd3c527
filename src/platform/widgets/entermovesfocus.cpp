/*
 * Installs one event filter on each child that a form has at install time. On Enter or Return, it
 * moves the focus along the focus chain to the next visible, enabled control that takes Tab focus.
 */
#include "platform/widgets/entermovesfocus.h"

#include <QKeyEvent>
#include <QWidget>

namespace ravero {

EnterMovesFocus::EnterMovesFocus(QWidget *form)
    : QObject(form)
    , m_form(form)
{ }

EnterMovesFocus *EnterMovesFocus::install(QWidget *form)
{
    auto *filter = new EnterMovesFocus(form);
    for (QWidget *w : form->findChildren<QWidget *>())
        w->installEventFilter(filter);
    return filter;
}

bool EnterMovesFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        auto *w = qobject_cast<QWidget *>(watched);
        // Only widgets whose top-level window is the form react, and the key is eaten even when no
        // other control is found.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && w && w->window() == m_form) {
            // the form's own focus chain, as Tab would move
            QWidget *next = w->nextInFocusChain();
            // The walk stops once it loops back to w, and then w itself keeps the focus.
            while (
                next && next != w && !(next->isVisible() && next->isEnabled() && (next->focusPolicy() & Qt::TabFocus)))
                next = next->nextInFocusChain();
            if (next)
                next->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ravero
