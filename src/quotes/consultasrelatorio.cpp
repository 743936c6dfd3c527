#include "quotes/consultasrelatorio.h"

namespace ravero {

SqlQueryRowSource linhasDaConsulta(Connection *connection, const QString &sql, const Params &params)
{
    QSqlQuery q = connection->exec(sql, params);
    return SqlQueryRowSource(q);
}

QVariant numeroDaNota(const QString &mnota)
{
    bool ok = false;
    const qlonglong n = mnota.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(mnota);
}

} // namespace ravero
