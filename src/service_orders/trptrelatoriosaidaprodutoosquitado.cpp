/*
 * Builds the paid-items mirror of a plate. It uses the same columns and order as the open mirror,
 * but SqlReceita keeps only items whose datapago is set. itensDaPlaca supplies the layout under
 * the paid-order title, and the rows reach EspelhoOrdemServico as a SqlQueryRowSource.
 */
#include "service_orders/trptrelatoriosaidaprodutoosquitado.h"

#include "platform/report/consultasrelatorio.h"

namespace ravero {

const QString TRptRelatorioSaidaProdutoOsQuitado::SqlReceita
    = QStringLiteral("select Codigonota,numeroos,placa,Codigoproduto,Produto,Qt,Preco,datapago\n"
                     "from itensos\n"
                     "where ((placa=:Mplaca) and (datapago is not null))\n"
                     "order by codigonota,Produto,Contador");

TRptRelatorioSaidaProdutoOsQuitado::TRptRelatorioSaidaProdutoOsQuitado(Connection *connection, const QString &mplaca)
    : EspelhoOrdemServico(connection, itensDaPlaca(QStringLiteral("Espelho Ordem de Serviço Quitado"), mplaca),
        std::make_unique<SqlQueryRowSource>(
            linhasDaConsulta(connection, SqlReceita, {{QStringLiteral("Mplaca"), mplaca}})))
{ }

} // namespace ravero
