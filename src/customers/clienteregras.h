#pragma once

#include "platform/postalcode/cepaddress.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>

namespace ravero {

// A date column counts as empty when it is NULL, not a valid date or the
// zero date 30/12/1899 that older programs of the suite write.
bool dataVazia(const QVariant &value);

// Situation of a receivable as the history grid colours it.
enum class SituacaoParcela { Quitada, Inativa, EmAtraso };

// Paid when it has a settlement date; inactive when it is overdue and has an
// inactivation date; every other row (also one not yet due) counts as
// overdue.
SituacaoParcela situacaoParcela(const QVariant &dataQuitacao, const QVariant &dataVenc,
                                const QVariant &dInativotLan, const QDate &hoje);
QColor corParcela(SituacaoParcela situacao);

// Street text from street type and street: "type street", or only the
// street when there is no type (never a leading blank).
QString enderecoDaRua(const QString &tipoLogradouro, const QString &logradouro);

// The question that confirms a single address found for a postal code.
QString textoConsultaCep(const QString &cepDigitado, const CepAddress &endereco);

} // namespace ravero
