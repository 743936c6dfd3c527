#pragma once

#include <QString>
#include <optional>

namespace ravero {

// A number typed into an input box: "." and "," both mark the decimals
// ("1.5" and "1,5" give 1.5); a text that does not convert after that, such
// as "1.234,5" or "abc", gives nothing. Leading and trailing blanks are
// ignored; the host's locale plays no part.
std::optional<double> numeroDigitado(const QString &texto);

} // namespace ravero
