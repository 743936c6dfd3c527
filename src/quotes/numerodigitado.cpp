/*
 * Parses typed text as a finite double in the C locale, after turning every comma into a dot.
 */
#include "quotes/numerodigitado.h"

#include <QLocale>
#include <cmath>

namespace ravero {

std::optional<double> numeroDigitado(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace ravero
