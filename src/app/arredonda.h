#pragma once

#include "platform/dialogs/abort.h"

#include <QString>

namespace ravero {

// Rounds to a number of decimals the way the suite's money screens always
// have: half away from zero at the last kept digit, judged on the value
// written with 18 significant digits. 0.125 -> 0.13, -0.125 -> -0.13,
// 2.5 -> 3; 1.005 is stored as 1.00499999999999989... and gives 1.00.
double ArredondaValor(int decimals, double value);

// ArredondaValor with no decimals, as a 32-bit integer; a result outside
// that range is refused with a conversion error.
int ArredondaInteiro(double value);

// The other rounding of amounts: value / 0.01 to the nearest whole number,
// ties to even, times 0.01 (2.675 -> 2.67 and 0.125 -> 0.12).
double ArredondaCentavos(double value);

// The current local time as "HH:mm:ss", 24-hour whatever the host's locale,
// for the 8-character time columns.
QString HoraAtual();

// A number that does not fit where it must go (text to integer).
class ConversionError : public UserError {
public:
    using UserError::UserError;
};

} // namespace ravero
