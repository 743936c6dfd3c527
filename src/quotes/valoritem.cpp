/*
 * Gives a quote line's worth, price times quantity rounded to two places with ArredondaValor, as
 * whole cents and as reais built back from those cents.
 */
#include "quotes/valoritem.h"

#include "app/arredonda.h"
#include "platform/report/reportcontext.h"

#include <cmath>

namespace ravero {

qint64 centavosDoItem(double preco, double qt)
{
    return std::llround(ArredondaValor(2, preco * qt) * 100.0);
}

double valorDoItem(double preco, double qt)
{
    return double(centavosDoItem(preco, qt)) / 100.0;
}

double valorDoItem(const ReportContext &row)
{
    return valorDoItem(row.number(QStringLiteral("Preco")), row.number(QStringLiteral("Qt")));
}

} // namespace ravero
