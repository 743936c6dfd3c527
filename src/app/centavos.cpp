/*
 * Converts money between doubles and whole cents, and splits totals into parts that add back
 * exactly. The double versions turn their input into cents with EmCentavos, run the integer split
 * and turn each part back with DeCentavos. Products and sums that could pass 64 bits are done in a
 * 128-bit type.
 */
#include "app/centavos.h"

#include "app/arredonda.h"

#include <cmath>

namespace ravero {

namespace {

// cents a double holds exactly: 2^53
constexpr double kMaxCentavos = 9007199254740992.0;

__extension__ typedef __int128 Largo;

} // namespace

qint64 EmCentavos(double valor)
{
    // The value is rounded to 2 decimals before it is scaled to cents. A NaN or an infinite value
    // passes through unchanged, so the next check refuses it.
    const double centavos = std::isfinite(valor) ? std::round(ArredondaValor(2, valor) * 100.0) : valor;
    // At 2^53 cents or more, a double would no longer hold every cent exactly.
    if (!std::isfinite(centavos) || std::fabs(centavos) >= kMaxCentavos)
        throw ConversionError(QStringLiteral("'%1' não é um valor válido").arg(QString::number(valor, 'g', 17)));
    return qint64(centavos);
}

double DeCentavos(qint64 centavos)
{
    return double(centavos) / 100.0;
}

std::vector<qint64> DivideCentavos(qint64 total, int parcelas)
{
    std::vector<qint64> partes;
    if (parcelas < 1)
        return partes;
    // integer division cuts towards zero, so every part has the total's sign
    const qint64 parte = total / parcelas;
    partes.assign(size_t(parcelas), parte);
    // Example: -100 in 3 parts gives parte -33, and the last part is -100 - (-66) = -34.
    partes.back() = total - parte * (parcelas - 1);
    return partes;
}

std::vector<qint64> ParcelasComResto(qint64 total, int parcelas, qint64 valor)
{
    if (parcelas < 1)
        return {};
    const Largo outras = Largo(valor) * (parcelas - 1);
    const Largo ultima = Largo(total) - outras;
    // A last instalment with the opposite sign of the total means the rounded value is too large.
    // Example: total 100 in 3 parts at 60 leaves a last part of -20, so the total is split 33, 33,
    // 34 instead.
    if ((total >= 0 && ultima < 0) || (total < 0 && ultima > 0))
        return DivideCentavos(total, parcelas);
    std::vector<qint64> partes(size_t(parcelas), valor);
    partes.back() = qint64(ultima);
    return partes;
}

QList<double> DivideEmParcelas(double total, int parcelas)
{
    QList<double> out;
    for (qint64 c : DivideCentavos(EmCentavos(total), parcelas))
        out << DeCentavos(c);
    return out;
}

std::vector<qint64> RateiaCentavos(qint64 desconto, const std::vector<qint64> &valores)
{
    if (valores.empty())
        return {};
    Largo soma = 0;
    for (qint64 v : valores)
        soma += v;
    // Equal parts here also avoid dividing by a zero sum in the proportional formula.
    if (soma == 0)
        return DivideCentavos(desconto, int(valores.size()));
    std::vector<qint64> partes;
    partes.reserve(valores.size());
    qint64 dado = 0;
    for (size_t i = 0; i + 1 < valores.size(); ++i) {
        // 128 bits: the product of two amounts in cents does not fit in 64
        const qint64 parte = qint64(Largo(desconto) * valores[i] / soma);
        partes.push_back(parte);
        dado += parte;
    }
    partes.push_back(desconto - dado);
    return partes;
}

QList<double> RateiaDesconto(double desconto, const QList<double> &valores)
{
    std::vector<qint64> centavos;
    centavos.reserve(size_t(valores.size()));
    for (double v : valores)
        centavos.push_back(EmCentavos(v));
    QList<double> out;
    for (qint64 c : RateiaCentavos(EmCentavos(desconto), centavos))
        out << DeCentavos(c);
    return out;
}

} // namespace ravero
