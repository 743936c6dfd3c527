/*
 * A right-aligned line edit for amounts. The validator limits typing to digits, dots, commas and a
 * leading minus, and parse turns the text into a number through TypedNumber. focusOutEvent hands a
 * text that does not convert to refuseOnLeave.
 */
#include "platform/widgets/moneyedit.h"

#include "platform/text/typednumber.h"
#include "platform/widgets/leavecheck.h"

#include <QLocale>
#include <QRegularExpressionValidator>

namespace ravero {

MoneyEdit::MoneyEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral(R"(-?[0-9.,]*)")), this));
    // textEdited fires only for user edits, so setValue never emits valueEdited; a text that does
    // not convert emits 0.
    connect(this, &QLineEdit::textEdited, this, [this] { emit valueEdited(value()); });
}

double MoneyEdit::parse(const QString &text, bool *ok)
{
    // Blank or whitespace-only text is a valid 0, not a failure.
    std::optional<double> v = text.trimmed().isEmpty() ? std::optional<double>(0.0) : TypedNumber::parse(text);
    if (ok)
        *ok = v.has_value();
    return v.value_or(0.0);
}

QString MoneyEdit::invalidMessage(const QString &text)
{
    return tr("Valor inválido: \"%1\".\nDigite o valor sem separador de milhar, com vírgula ou ponto "
              "só antes dos centavos (ex.: 1234,50).")
        .arg(text.trimmed());
}

std::optional<double> MoneyEdit::checkedValue() const
{
    bool ok = false;
    const double v = parse(text(), &ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

double MoneyEdit::value() const
{
    return parse(text());
}

void MoneyEdit::setValue(double value)
{
    // The pt-BR format gives "1.234,50" for 1234.5; dropping the grouping dots leaves "1234,50", a
    // text parse reads back.
    setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(value, 'f', 2).remove(QLatin1Char('.')));
}

void MoneyEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // refuseOnLeave asks again once the event loop is back, so only a text still invalid then is
    // refused.
    if (m_refuseOnLeave && !checkedValue())
        refuseOnLeave(
            this, event, [this] { return !checkedValue(); }, [this] { return invalidMessage(text()); });
}

} // namespace ravero
