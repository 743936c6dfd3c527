#pragma once

#include <QtGlobal>

namespace ravero {

class ReportContext;

// What a quote line is worth: unit price times quantity, rounded to cents
// with ArredondaValor, as the line's stored total is. Given in whole cents so
// that sums of lines add exactly.
qint64 centavosDoItem(double preco, double qt);

// The same amount in reais, for printing: the whole cents over 100, so a
// column of them adds up to the cents of its sum.
double valorDoItem(double preco, double qt);

// The line amount of the row a report is printing (fields Preco and Qt).
double valorDoItem(const ReportContext &row);

} // namespace ravero
