#include "service_orders/trptrelatorioprodutovendidos.h"

#include "platform/report/consultasrelatorio.h"

namespace ravero {

const QString TRptRelatorioProdutoVendidos::SqlReceita
    = QStringLiteral("select Codigonota,numeroos,placa,Codigoproduto,Produto,Qt,Preco,datapago\n"
                     "from itensos\n"
                     "where codigonota=:Mnota\n"
                     "order by codigonota,Produto,Contador");

namespace {

EspelhoOrdemServico::Modelo modelo(const QString &mnota)
{
    EspelhoOrdemServico::Modelo m;
    m.titulo = QStringLiteral("Espelho Ordem de Serviço");
    m.documento = QStringLiteral("Espelho Ordem de Serviço %1").arg(mnota.trimmed());
    m.primeiraColuna = QStringLiteral("Nº.Nota");
    m.campoPrimeiraColuna = QStringLiteral("Codigonota");
    m.campoGrupo = QStringLiteral("Codigonota");
    m.campoQt = QStringLiteral("Qt");
    return m;
}

} // namespace

TRptRelatorioProdutoVendidos::TRptRelatorioProdutoVendidos(Connection *connection, const QString &mnota)
    : EspelhoOrdemServico(connection, modelo(mnota),
        std::make_unique<SqlQueryRowSource>(
            linhasDaConsulta(connection, SqlReceita, {{QStringLiteral("Mnota"), numeroDaNota(mnota)}})))
{ }

} // namespace ravero
