/*
 * Rules of the customer screen that need no database: which date values count as empty, how a
 * receivable is classed as paid, inactive or overdue and which colour that class gets, and how the
 * street text and the question confirming a postal-code address are built from the address found.
 */
#include "customers/clienteregras.h"

namespace ravero {

bool dataVazia(const QVariant &value)
{
    if (value.isNull())
        return true;
    const QDate d = value.toDate();
    // A value that converts to no valid date, such as text that is not a date, also counts as
    // empty.
    return !d.isValid() || d == QDate(1899, 12, 30);
}

SituacaoParcela situacaoParcela(const QVariant &dataQuitacao, const QVariant &dataVenc,
                                const QVariant &dInativotLan, const QDate &hoje)
{
    if (!dataVazia(dataQuitacao))
        return SituacaoParcela::Quitada;
    // Example: a row due 10/03, seen on 15/03 with an inactivation date, is inactive; the same row
    // due 20/03 falls through to overdue, and its inactivation date is ignored.
    if (!dataVazia(dataVenc) && dataVenc.toDate() < hoje && !dataVazia(dInativotLan))
        return SituacaoParcela::Inativa;
    return SituacaoParcela::EmAtraso;
}

QColor corParcela(SituacaoParcela situacao)
{
    switch (situacao) {
    case SituacaoParcela::Quitada:
        return QColor(228, 254, 218);
    case SituacaoParcela::Inativa:
        return QColor(56, 255, 255);
    case SituacaoParcela::EmAtraso:
        break;
    }
    return QColor(255, 166, 166);
}

QString enderecoDaRua(const QString &tipoLogradouro, const QString &logradouro)
{
    const QString tipo = tipoLogradouro.trimmed();
    return tipo.isEmpty() ? logradouro.trimmed() : tipo + QLatin1Char(' ') + logradouro.trimmed();
}

QString textoConsultaCep(const QString &cepDigitado, const CepAddress &e)
{
    const QString crlf = QStringLiteral("\r\n");
    // The 19 blanks match the length of "Endereço completo: ", so the neighbourhood line starts
    // under the street text.
    return QStringLiteral("O CEP ") + cepDigitado + QStringLiteral(" foi consultado e retornou os seguintes dados:")
           + crlf + crlf + QStringLiteral("Endereço completo: ") + e.tipoLogradouro + QLatin1Char(' ')
           + e.logradouro + QStringLiteral(" - ") + e.complemento + crlf + QString(19, QLatin1Char(' '))
           + e.bairro + QStringLiteral(" - ") + e.municipio + QLatin1Char('/') + e.uf + crlf + crlf
           + QStringLiteral("Atualizar endereço com estes dados");
}

} // namespace ravero
