/*
 * Conversions between column values, numbers and text for SQL and display, plus quoting of names
 * and escaping of LIKE patterns. Each function stands alone and keeps no state.
 */
#include "platform/db/sqlutil.h"

#include <QDate>
#include <cmath>

namespace ravero {

QString wholeNumber(double value)
{
    // NaN and infinities give 0.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Example: 2.5 gives 3 and -2.5 gives -3.
    double r = std::round(value); // half away from zero, as codes are typed
    if (r == 0.0)
        r = 0.0; // no "-0"
    // Doubles below this hold whole numbers exactly, so the integer path prints every digit.
    // Larger ones use fixed notation with no decimals: 1e16 becomes 10000000000000000.
    if (std::fabs(r) < 9.0e15)
        return QString::number(static_cast<qint64>(r));
    return QString::number(r, 'f', 0);
}

QString codeText(const QVariant &value)
{
    return value.isNull() || !value.isValid() ? QString() : wholeNumber(asNumber(value));
}

double asNumber(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0.0;
    bool ok = false;
    const double d = value.toDouble(&ok);
    if (ok)
        return d;
    // Text a plain conversion refuses is tried again with a decimal comma: 12,5 reads as 12.5.
    // Empty text still gives 0.
    QString s = value.toString().trimmed();
    s.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d2 = s.toDouble(&ok);
    return ok ? d2 : 0.0;
}

QString asText(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    // 15 significant digits, so a sum held as 0.30000000000000004 shows as 0.3.
    if (value.typeId() == QMetaType::Double)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString quoteIdentifier(const QString &name)
{
    QString inner = name;
    // A backtick inside the name is doubled: a`b becomes `a``b`.
    inner.replace(QLatin1Char('`'), QStringLiteral("``"));
    return QLatin1Char('`') + inner + QLatin1Char('`');
}

QString cutToWidth(const QString &text, int width)
{
    if (width < 0)
        return text;
    int units = 0;
    int chars = 0;
    while (units < text.size() && chars < width) {
        // A surrogate pair counts as one character: width 2 over a, an emoji, b keeps a and the
        // emoji, which is three code units.
        units += (text.at(units).isHighSurrogate() && units + 1 < text.size()) ? 2 : 1;
        ++chars;
    }
    return text.left(units);
}

QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // Example: 50%_off becomes 50\%\_off.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace ravero
