/*
 * A right-aligned whole-number edit kept within a range. The validator passes only text that can
 * still become a value in range. parse decides what a text means, and value and setValue go
 * through it and clamp to the range.
 */
#include "platform/widgets/countedit.h"

#include <QValidator>
#include <charconv>

namespace ravero {

namespace {

// Accepts what can still become a count inside the range: a lone minus
// sign while negative counts are allowed, digits that do not pass the
// range's magnitude.
class CountValidator : public QValidator {
public:
    explicit CountValidator(CountEdit *edit)
        : QValidator(edit)
        , m_edit(edit)
    { }

    State validate(QString &input, int &) const override
    {
        if (input.isEmpty())
            return Intermediate;
        if (input == QLatin1String("-"))
            return m_edit->minimum() < 0 ? Intermediate : Invalid;
        const std::optional<int> v
            = CountEdit::parse(input, std::min(m_edit->minimum(), 0), std::max(m_edit->maximum(), 0));
        if (!v)
            return Invalid;
        return *v >= m_edit->minimum() && *v <= m_edit->maximum() ? Acceptable : Intermediate;
    }

private:
    CountEdit *m_edit;
};

} // namespace

CountEdit::CountEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new CountValidator(this));
    connect(this, &QLineEdit::textEdited, this, [this] { emit valueEdited(value()); });
}

std::optional<int> CountEdit::parse(const QString &text, int minimum, int maximum)
{
    const QByteArray t = text.trimmed().toLatin1();
    if (t.isEmpty() || t.startsWith('+'))
        return std::nullopt;
    int v = 0;
    const auto [end, ec] = std::from_chars(t.constData(), t.constData() + t.size(), v);
    // The whole text must be read. Overflow, stray characters or a value outside the range all
    // give nothing.
    if (ec != std::errc() || end != t.constData() + t.size() || v < minimum || v > maximum)
        return std::nullopt;
    return v;
}

void CountEdit::setRange(int minimum, int maximum)
{
    m_min = std::min(minimum, maximum);
    m_max = std::max(minimum, maximum);
    if (!text().isEmpty())
        setValue(value());
}

int CountEdit::value() const
{
    return parse(text(), m_min, m_max).value_or(0);
}

void CountEdit::setValue(int value)
{
    setText(QString::number(std::clamp(value, m_min, m_max)));
}

} // namespace ravero
