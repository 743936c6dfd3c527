/*
 * Builds the per-plate product summary. The constructor runs SqlReceita for the plate, and
 * porProduto folds the item rows into one row per product code. EspelhoOrdemServico then lays
 * those rows out with totqt and totpro as its quantity and total fields. porProduto keeps the
 * products in a vector in first-seen order, with a hash from code to index. It sums the amounts in
 * whole cents, so no floating-point drift builds up across items.
 */
#include "service_orders/trptrelatorioprodutovendidosgeral.h"

#include "app/centavos.h"
#include "platform/report/consultasrelatorio.h"
#include "platform/report/listrowsource.h"

#include <QHash>

namespace ravero {

// The orders are matched by control number, so an item is counted once
// whatever the number of orders of the plate, and an item of a paid order
// stays out even while the plate has unpaid ones.
const QString TRptRelatorioProdutoVendidosGeral::SqlReceita
    = QStringLiteral("select itensos.codigonota,itensos.placa,itensos.codigoproduto,itensos.produto,itensos.qt,"
                     "itensos.preco\n"
                     "from itensos\n"
                     "where itensos.codigonota in (select os.codigonota from os\n"
                     "                             where (os.placa =:mplaca) and (os.datapago is null))\n"
                     "  and (itensos.codigoproduto <> 0)\n"
                     "order by itensos.produto,itensos.codigoproduto,itensos.codigonota,itensos.Contador");

TRptRelatorioProdutoVendidosGeral::TRptRelatorioProdutoVendidosGeral(Connection *connection, const QString &mplaca)
    : EspelhoOrdemServico(connection,
        {.titulo = QStringLiteral("Espelho Ordem de Serviço"),
            .documento = QStringLiteral("Espelho Ordem de Serviço %1").arg(mplaca.trimmed()),
            .campoGrupo = QStringLiteral("placa"),
            .campoQt = QStringLiteral("totqt"),
            .campoTotal = QStringLiteral("totpro")},
        porProduto(linhasDaConsulta(connection, SqlReceita, {{QStringLiteral("mplaca"), mplaca}})))
{ }

std::unique_ptr<ListRowSource> TRptRelatorioProdutoVendidosGeral::porProduto(const ReportRowSource &itens)
{
    struct Produto {
        QVariant placa, codigo, descricao, preco;
        double qt = 0;
        qint64 centavos = 0;
    };
    std::vector<Produto> produtos;
    // The hash is keyed by the code as a double, so the same code read as 12 in one row and 12.0
    // in another lands on one product.
    QHash<double, size_t> indice;
    for (int r = 0; r < itens.rowCount(); ++r) {
        auto campo = [&](const char *nome) { return itens.value(r, QString::fromLatin1(nome)); };
        const QVariant codigo = campo("codigoproduto");
        const double qt = campo("qt").toDouble();
        const double preco = campo("preco").toDouble();
        auto it = indice.constFind(codigo.toDouble());
        if (it == indice.constEnd()) {
            it = indice.insert(codigo.toDouble(), produtos.size());
            // The first item of a product fixes its plate, description and price; later items only
            // add to qt and centavos.
            produtos.push_back({campo("placa"), codigo, campo("produto"), campo("preco")});
        }
        Produto &p = produtos[it.value()];
        p.qt += qt;
        // Each line is taken to the cent by centavosDaLinha before it is added. For example, two
        // items of 1 x 0.333 give 33 + 33 = 66 cents, not the 67 of rounding 0.666.
        p.centavos += centavosDaLinha(qt, preco);
    }
    // the rows come by description, so each product sits where its first
    // item did
    auto out = std::make_unique<ListRowSource>(QStringList {QStringLiteral("placa"), QStringLiteral("Codigoproduto"),
        QStringLiteral("Produto"), QStringLiteral("Preco"), QStringLiteral("totqt"), QStringLiteral("totpro")});
    for (const Produto &p : produtos)
        out->addRow({p.placa, p.codigo, p.descricao, p.preco, p.qt, DeCentavos(p.centavos)});
    return out;
}

} // namespace ravero
