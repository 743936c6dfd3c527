#include "platform/text/typednumber.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace ravero {

std::optional<double> TypedNumber::parse(const QString &text, double limit)
{
    // sign, digits and one separator with a digit on at least one side
    static const QRegularExpression re(QStringLiteral(R"(^([+-]?)([0-9]*)(?:[.,]([0-9]*))?$)"));
    const auto m = re.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString whole = m.captured(2);
    const QString fraction = m.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // the digits alone never exceed a double's range, but a long run of
    // them is not an amount anybody types; leading zeros do not count, so
    // "0,5" reads as ",5" does
    qsizetype leadingZeros = 0;
    while (leadingZeros < whole.size() && whole.at(leadingZeros) == QLatin1Char('0'))
        ++leadingZeros;
    if (whole.size() - leadingZeros + fraction.size() > 30)
        return std::nullopt;
    bool ok = false;
    const QString plain = m.captured(1) + (whole.isEmpty() ? QStringLiteral("0") : whole) + QLatin1Char('.')
        + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    const double v = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) > limit)
        return std::nullopt;
    return v == 0.0 ? 0.0 : v; // no negative zero
}

} // namespace ravero
