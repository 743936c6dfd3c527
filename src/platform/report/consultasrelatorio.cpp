#include "platform/report/consultasrelatorio.h"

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
    // the server would read "3 OR 1=1" as 3: anything else is bound as NULL,
    // which equals nothing
    return ok ? QVariant(n) : QVariant(QMetaType::fromType<qlonglong>());
}

} // namespace ravero
