#include "quotes/consultasrelatorio.h"

namespace ravero {

const QString SqlConfiguracaoDaLoja
    = QStringLiteral("select Nome,NomeFantasia,Endereco,Numero,Bairro,Cidade,Estado,Cep,Cnpj,Insc,Email,Tel1,Tel2\n"
                     "from configuracao\n"
                     "order by Controle limit 1");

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
