#pragma once

#include <QString>
#include <optional>

namespace ravero {

// A number typed into an input box, by the typed-number rule
// (TypedNumber::parse): "." and "," both mark the decimals ("1.5" and "1,5"
// give 1.5); a text that does not convert, such as "1.234,5" or "abc", an
// exponent ("1e308"), NaN or a value beyond the money range gives nothing.
// Leading and trailing blanks are ignored; the host's locale plays no part.
std::optional<double> numeroDigitado(const QString &texto);

} // namespace ravero
