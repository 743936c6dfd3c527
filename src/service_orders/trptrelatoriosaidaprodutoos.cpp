/*
 * Builds the open-items mirror of a plate. SqlReceita keeps the plate's items whose datapago is
 * null, itensDaPlaca supplies the layout under the open-order title, and the rows reach
 * EspelhoOrdemServico as a SqlQueryRowSource.
 */
#include "service_orders/trptrelatoriosaidaprodutoos.h"

#include "platform/report/consultasrelatorio.h"

namespace ravero {

const QString TRptRelatorioSaidaProdutoOs::SqlReceita
    = QStringLiteral("select Codigonota,numeroos,placa,Codigoproduto,Produto,Qt,Preco,datapago\n"
                     "from itensos\n"
                     "where ((placa=:Mplaca) and (datapago is null))\n"
                     "order by codigonota,Produto,Contador");

TRptRelatorioSaidaProdutoOs::TRptRelatorioSaidaProdutoOs(Connection *connection, const QString &mplaca)
    : EspelhoOrdemServico(connection, itensDaPlaca(QStringLiteral("Espelho Ordem de Serviço em Aberto"), mplaca),
        std::make_unique<SqlQueryRowSource>(
            linhasDaConsulta(connection, SqlReceita, {{QStringLiteral("Mplaca"), mplaca}})))
{ }

} // namespace ravero
