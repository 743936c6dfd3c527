#include "platform/widgets/moneyedit.h"

#include <QLocale>
#include <QRegularExpressionValidator>

namespace ravero {

MoneyEdit::MoneyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(-?[0-9.,]*)")), this));
    connect(this, &QLineEdit::textEdited, this, [this] { emit valueEdited(value()); });
}

double MoneyEdit::parse(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        if (ok)
            *ok = true;
        return 0.0;
    }
    const qsizetype lastDot = t.lastIndexOf(QLatin1Char('.'));
    const qsizetype lastComma = t.lastIndexOf(QLatin1Char(','));
    const qsizetype dec = std::max(lastDot, lastComma);
    // a lone separator is the decimal one; with both, the last one is
    if (lastDot >= 0 && lastComma >= 0) {
        QString digits;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (i == dec)
                digits += QLatin1Char('.');
            else if (t.at(i) != QLatin1Char('.') && t.at(i) != QLatin1Char(','))
                digits += t.at(i);
        }
        t = digits;
    } else {
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool good = false;
    const double v = t.toDouble(&good);
    if (ok)
        *ok = good;
    return good ? v : 0.0;
}

double MoneyEdit::value() const
{
    return parse(text());
}

void MoneyEdit::setValue(double value)
{
    setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 2).remove(QLatin1Char('.')));
}

} // namespace ravero
