/*
 * Builds the mirror of a single order. The order's control number goes through numeroDaNota and is
 * bound to :Mnota, SqlReceita runs on the connection, and the rows reach EspelhoOrdemServico as a
 * SqlQueryRowSource. Codigonota is both the first column and the group.
 */
#include "service_orders/trptrelatorioprodutovendidos.h"

#include "platform/report/consultasrelatorio.h"

namespace ravero {

// Items come grouped by order, then by product description, and Contador keeps entry order among
// items of the same product.
const QString TRptRelatorioProdutoVendidos::SqlReceita
    = QStringLiteral("select Codigonota,numeroos,placa,Codigoproduto,Produto,Qt,Preco,datapago\n"
                     "from itensos\n"
                     "where codigonota=:Mnota\n"
                     "order by codigonota,Produto,Contador");

TRptRelatorioProdutoVendidos::TRptRelatorioProdutoVendidos(Connection *connection, const QString &mnota)
    : EspelhoOrdemServico(connection,
        {.titulo = QStringLiteral("Espelho Ordem de Serviço"),
            .documento = QStringLiteral("Espelho Ordem de Serviço %1").arg(mnota.trimmed()),
            .primeiraColuna = QStringLiteral("Nº.Nota"),
            .campoPrimeiraColuna = QStringLiteral("Codigonota"),
            .campoGrupo = QStringLiteral("Codigonota"),
            .campoQt = QStringLiteral("Qt")},
        std::make_unique<SqlQueryRowSource>(
            linhasDaConsulta(connection, SqlReceita, {{QStringLiteral("Mnota"), numeroDaNota(mnota)}})))
{ }

} // namespace ravero
