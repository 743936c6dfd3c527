#pragma once

#include "service_orders/espelhoordemservico.h"

namespace ravero {

// The order mirror ("Espelho Ordem de Serviço"): the items of one service
// order, by product, each with Qt x Preco, the order's sub-total and the
// number of items. Its query runs when it is created.
class TRptRelatorioProdutoVendidos : public EspelhoOrdemServico {
public:
    // mnota: the order's control number as a whole number ("5002").
    TRptRelatorioProdutoVendidos(Connection *connection, const QString &mnota);

    static const QString SqlReceita;
};

} // namespace ravero
