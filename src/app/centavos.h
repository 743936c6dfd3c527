#pragma once

#include <QList>
#include <QtGlobal>
#include <vector>

namespace ravero {

// Amounts that must add up (instalments, discount shares, cash entries) are
// computed in whole cents and only then written back as the DOUBLE the
// columns hold.

// An amount as whole cents, rounded as the money screens round
// (ArredondaValor to 2 decimals). A value that is not a number or whose
// cents a double cannot hold exactly is refused with ConversionError.
qint64 EmCentavos(double valor);
// Cents back to the amount a DOUBLE column stores.
double DeCentavos(qint64 centavos);

// Splits total into n instalments that add up to it exactly: each is the
// total divided by n, cut to the cent, and the last takes the remainder
// (1000 in 3: 333.33, 333.33, 333.34). A negative total splits the same
// way with every part negative; n below 1 gives no instalment.
std::vector<qint64> DivideCentavos(qint64 total, int parcelas);
QList<double> DivideEmParcelas(double total, int parcelas);

// Splits total into n instalments of a value already rounded by the caller
// (the plan's instalment value): every instalment is that value and the last
// takes the remainder, so they add up to the total (1000 in 3 at 333.33:
// 333.33, 333.33, 333.34; 200 in 3 at 66.67: 66.67, 66.67, 66.66). When the
// rounded value would leave the last instalment below zero, the total is
// split as DivideCentavos does.
std::vector<qint64> ParcelasComResto(qint64 total, int parcelas, qint64 valor);

// Shares a discount among amounts in proportion to each, so that the shares
// add up to the discount exactly: each share is cut to the cent and the last
// takes the remainder (30 over 100 and 200: 10 and 20; 10 over three equal
// amounts: 3.33, 3.33, 3.34). Amounts that add up to zero share it in equal
// parts.
std::vector<qint64> RateiaCentavos(qint64 desconto, const std::vector<qint64> &valores);
QList<double> RateiaDesconto(double desconto, const QList<double> &valores);

} // namespace ravero
