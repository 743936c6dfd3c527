#include "platform/widgets/upperlineedit.h"

#include "platform/text/windows1252.h"

#include <QKeyEvent>

namespace ravero {

UpperLineEdit::UpperLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // pasted or programmatic text too; keep the cursor where it was
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString up = windows1252Upper(t);
        if (up != t) {
            const int pos = cursorPosition();
            const QSignalBlocker block(this);
            setText(up);
            setCursorPosition(qMin(pos, int(up.size())));
            emit textChanged(up);
        }
    });
}

void UpperLineEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    const QString up = windows1252Upper(t);
    if (up != t) {
        if (up.isEmpty()) { // only NUL characters: nothing to insert
            event->accept();
            return;
        }
        QKeyEvent upper(
            event->type(), event->key(), event->modifiers(), up, event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void UpperLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString up = windows1252Upper(event->commitString());
    if (up != event->commitString()) {
        QInputMethodEvent changed(event->preeditString(), event->attributes());
        changed.setCommitString(up, event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&changed);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace ravero
