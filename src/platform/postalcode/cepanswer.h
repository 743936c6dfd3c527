#pragma once

#include "platform/postalcode/cepaddress.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace ravero {

// What a postal-code look-up gives: the addresses, or the reason it failed.
struct CepAnswer {
    bool ok = false; // false: error holds the reason for the user
    QString error;
    QList<CepAddress> addresses; // empty when the code is unknown

    // Reads a ViaCEP-style answer body: one object, or an array of objects.
    // An object marked "erro" counts as an unknown code; anything that is not
    // such JSON is an invalid answer.
    static CepAnswer parse(const QByteArray &body);
};

} // namespace ravero
