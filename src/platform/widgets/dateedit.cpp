#include "platform/widgets/dateedit.h"

namespace ravero {

namespace {
const QString kFormat = QStringLiteral("dd/MM/yyyy");
}

DateEdit::DateEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99/99/9999;_"));
    connect(this, &QLineEdit::textEdited, this, [this] { emit dateEdited(date()); });
}

QDate DateEdit::date() const
{
    return QDate::fromString(text(), kFormat);
}

void DateEdit::setDate(const QDate &date)
{
    if (date.isValid())
        setText(date.toString(kFormat));
    else
        clear();
}

bool DateEdit::isEmpty() const
{
    // the mask keeps the slashes in text()
    QString digits = text();
    digits.remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return digits.isEmpty();
}

} // namespace ravero
