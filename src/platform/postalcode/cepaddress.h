#pragma once

#include <QString>

namespace ravero {

// One address returned for a postal code. The service gives no street type,
// so tipoLogradouro is usually empty. ibge is 0 when unknown.
struct CepAddress {
    QString cep;
    QString tipoLogradouro;
    QString logradouro;
    QString complemento;
    QString bairro;
    QString municipio;
    QString uf;
    qint64 ibge = 0;
};

} // namespace ravero
