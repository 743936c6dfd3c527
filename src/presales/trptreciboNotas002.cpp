/*
 * Builds the printed receipt of one pre-sale. The constructor passes both statements and the MNota
 * parameter to RollReceipt, then lays out the page, the shop heading, the note heading, one band
 * per item line grouped on idPrevenda, and the closing totals. The pre-sale number given to the
 * constructor drives both queries and appears again in the closing.
 */
#include "presales/trptreciboNotas002.h"

#include "app/arredonda.h"
#include "platform/report/reportcontext.h"

namespace ravero {

const QString TRptReciboNotas002::SqlVendas = QStringLiteral(
    "select prevenda.Cliente,prevenda.CodigoFuncionario,prevenda.Descparcela,prevenda.id,prevenda.total,"
    "prevenda.valor,prevenda.desconto,prevenda.codigocliente,prevenda.data,prevenda.especie,\n"
    "cliente.codigocliente as cliente_codigocliente,cliente.endereco,cliente.cidade,cliente.bairro,cliente.nome\n"
    "from prevenda\n"
    "left join cliente on prevenda.codigocliente =cliente.codigocliente\n"
    "Where prevenda.id =:MNota\n"
    "Order by prevenda.id");

const QString TRptReciboNotas002::SqlItensVenda = QStringLiteral(
    "Select itensprevenda.idPrevenda,itensprevenda.codigoproduto,itensprevenda.produto,itensprevenda.qt,"
    "itensprevenda.preco,itensprevenda.Data,itensprevenda.Codigocliente From itensprevenda\n"
    "Where itensprevenda.idPrevenda=:MNota\n"
    "Order By itensprevenda.idPrevenda, itensprevenda.id");

// The same MNota value binds both statements, so the header row and the item rows come from one
// pre-sale. m_nota keeps the number for the closing's lambda, which captures this.
TRptReciboNotas002::TRptReciboNotas002(Connection *connection, const QString &mnota)
    : RollReceipt(connection, SqlVendas, SqlItensVenda, {{QStringLiteral("MNota"), mnota}})
    , m_nota(mnota)
{
    pagina(QStringLiteral("Pré Venda %1").arg(mnota), 120);
    cabecalhoDaLoja(QStringLiteral("Nome"), 9, std::nullopt, true);
    cabecalhoDaNota(
        ReportElement::computed(campo(QStringLiteral("id")), {X, 1, 34, 4}).prefix(QStringLiteral("Nota : ")),
        HoraAtual(), QStringLiteral("Cliente"), QString(), false);
    // one band per line, grouped by pre-sale
    m_report.addGroup(QStringLiteral("idPrevenda"));
    blocoDeItens(
        [](const ReportContext &c) {
            // Each line's amount is quantity times price, for example qt 3 and preco 2.50 give
            // 7.50. It is not rounded here.
            return QVariant(c.number(QStringLiteral("qt")) * c.number(QStringLiteral("preco")));
        },
        false);
    fechamento(
        {QStringLiteral("Total Produtos R$ "), QStringLiteral("Desconto R$"), QStringLiteral("Total PreVenda R$ ")},
        false, QStringLiteral("Pré Venda"), [this](const ReportContext &) { return QVariant(m_nota); }, QString());
}

} // namespace ravero
