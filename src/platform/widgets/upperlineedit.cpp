#include "platform/widgets/upperlineedit.h"

#include <QKeyEvent>

namespace ravero {

UpperLineEdit::UpperLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // pasted or programmatic text too; keep the cursor where it was
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString up = t.toUpper();
        if (up != t) {
            const int pos = cursorPosition();
            const QSignalBlocker block(this);
            setText(up);
            setCursorPosition(pos);
            emit textChanged(up);
        }
    });
}

void UpperLineEdit::keyPressEvent(QKeyEvent *event)
{
    const QString t = event->text();
    if (!t.isEmpty() && t != t.toUpper()) {
        QKeyEvent upper(event->type(), event->key(), event->modifiers(), t.toUpper(), event->isAutoRepeat(),
                        ushort(event->count()));
        QLineEdit::keyPressEvent(&upper);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void UpperLineEdit::inputMethodEvent(QInputMethodEvent *event)
{
    if (!event->commitString().isEmpty()) {
        QInputMethodEvent up(event->preeditString(), event->attributes());
        up.setCommitString(event->commitString().toUpper(), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&up);
        return;
    }
    QLineEdit::inputMethodEvent(event);
}

} // namespace ravero
