#pragma once

#include "platform/db/connection.h"
#include "platform/report/sqlqueryrowsource.h"

namespace ravero {

// The shop's row (the first of configuracao) with what the reports print of
// it: names, address, telephones, e-mail and tax numbers.
extern const QString SqlConfiguracaoDaLoja;

// The rows of a statement, read once and kept for a report.
SqlQueryRowSource linhasDaConsulta(Connection *connection, const QString &sql, const Params &params = {});

// A document number the reports are given as text (a quote, a service
// order's control number, an opening), bound as the number the columns hold;
// text that is no whole number finds nothing.
QVariant numeroDaNota(const QString &mnota);

} // namespace ravero
