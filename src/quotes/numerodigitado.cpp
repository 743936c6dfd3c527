#include "quotes/numerodigitado.h"

#include "platform/text/typednumber.h"

namespace ravero {

std::optional<double> numeroDigitado(const QString &texto)
{
    return TypedNumber::parse(texto);
}

} // namespace ravero
