#pragma once

#include "service_orders/espelhoordemservico.h"

namespace ravero {

class ListRowSource;

// The per-plate summary ("Espelho Ordem de Serviço"): what the unpaid
// service orders of a plate hold, one line per product (description order)
// with its total quantity and its total amount, lines without a product
// (code 0) left out. Each item counts once, with its own order: an item
// belongs to the order with its control number. Its query runs when it is
// created.
class TRptRelatorioProdutoVendidosGeral : public EspelhoOrdemServico {
public:
    // mplaca: the plate as the user typed it.
    TRptRelatorioProdutoVendidosGeral(Connection *connection, const QString &mplaca);

    // The items of the plate's unpaid orders, one row per item.
    static const QString SqlReceita;

    // The items summed per product: placa, Codigoproduto, Produto and Preco
    // of the product's first item, totqt the sum of the quantities and
    // totpro the sum of the lines (Qt x Preco, each to the cent).
    static std::unique_ptr<ListRowSource> porProduto(const ReportRowSource &itens);
};

} // namespace ravero
