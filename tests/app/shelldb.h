#pragma once

#include "platform/db/connection.h"

#include <QString>


namespace ravero::test {

// A setup_i row with the password and the CLI permissions scrambled as the
// suite stores them (the other permission columns granted).
void criaUsuario(Connection &conn, const QString &usuario, const QString &senha, const QString &cli = QStringLiteral("SSSSSSSS"));

// The configuration row.
void criaEmpresa(Connection &conn, const QString &nome, const QString &fantasia);

} // namespace ravero::test
