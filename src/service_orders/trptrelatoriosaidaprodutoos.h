#pragma once

#include "service_orders/espelhoordemservico.h"

namespace ravero {

// "Espelho Ordem de Serviço em Aberto": the plate's unpaid items (datapago
// empty), by order and product, each with Qt x Preco, the plate's sub-total
// and the number of items. Its query runs when it is created.
class TRptRelatorioSaidaProdutoOs : public EspelhoOrdemServico {
public:
    // mplaca: the vehicle's plate.
    TRptRelatorioSaidaProdutoOs(Connection *connection, const QString &mplaca);

    static const QString SqlReceita;
};

} // namespace ravero
