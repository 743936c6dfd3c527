/*
 * Builds the quote receipt for the roll printer on top of RollReceipt. The constructor passes the
 * header and item statements with the quote number bound to MNota, then fills the receipt's
 * sections with the shop, the quote heading, an item block whose line value comes from
 * valorDoItem, and the closing totals, bar code and remark.
 */
#include "quotes/trptrecibonotas003.h"

#include "app/arredonda.h"
#include "platform/report/reportcontext.h"
#include "quotes/consultasrelatorio.h"
#include "quotes/valoritem.h"

namespace ravero {

// One header row. The left join repeats the quote for each customer row with its code, and the
// order by Contador with limit 1 keeps the first registration. A quote without a customer still
// gives one row.
const QString TRptReciboNotas003::SqlVendas = QStringLiteral(
    "select orc.obsorc,orc.NomeCliente,orc.CodigoFuncionario,orc.Descparcela,orc.codigonota,orc.parcela,orc.total,"
    "orc.Valor,orc.desconto,orc.codigocliente,orc.data,orc.especie,\n"
    "cliente.codigocliente as cliente_codigocliente,cliente.endereco,cliente.cidade,cliente.bairro,cliente.nome\n"
    "from orc\n"
    "left join cliente on orc.codigocliente =cliente.codigocliente\n"
    "where orc.codigonota =:MNota\n"
    "order by orc.codigonota,cliente.Contador\n"
    "limit 1");

const QString TRptReciboNotas003::SqlItensVenda
    = QStringLiteral("select Codigonota,codigoproduto,produto,qt,preco,Data,Codigocliente from itensorc\n"
                     "where Codigonota=:MNota\n"
                     "order by Codigonota,Contador");

TRptReciboNotas003::TRptReciboNotas003(Connection *connection, const QString &mnota)
    : RollReceipt(connection, SqlVendas, SqlItensVenda, {{QStringLiteral("MNota"), numeroDaNota(mnota)}})
    , m_nota(mnota.trimmed())
{
    pagina(QStringLiteral("Cupom não Fiscal %1").arg(m_nota));
    cabecalhoDaLoja(QStringLiteral("NomeFantasia"), 9, 6, true);
    cabecalhoDaNota(ReportElement::text(QStringLiteral("Orc.: ") + m_nota, {X, 1, 34, 4}), HoraAtual(),
        QStringLiteral("NomeCliente"), QString(), true);
    blocoDeItens([](const ReportContext &c) { return QVariant(valorDoItem(c)); }, true);
    // the quote's number as a bar code and its remark close the receipt
    fechamento(
        {QStringLiteral("Totla Produtos R$"), QStringLiteral("Desconto : "), QStringLiteral("T.Orçamento R$ ")}, false,
        QStringLiteral("Orçamento"), [this](const ReportContext &) { return QVariant(m_nota); },
        QStringLiteral("obsorc"));
}

} // namespace ravero
