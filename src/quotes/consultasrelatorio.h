#pragma once

#include "platform/db/connection.h"
#include "platform/report/sqlqueryrowsource.h"

namespace ravero {

// The shop's row (the first of configuracao) with what the quote reports
// print of it.
extern const QString SqlConfiguracaoDaLoja;

// The rows of a statement, read once and kept for a report.
SqlQueryRowSource linhasDaConsulta(Connection *connection, const QString &sql, const Params &params = {});

// The quote number the reports are given as text, bound as the number the
// DOUBLE columns hold; text that is no whole number is bound as it came
// (and finds nothing).
QVariant numeroDaNota(const QString &mnota);

} // namespace ravero
