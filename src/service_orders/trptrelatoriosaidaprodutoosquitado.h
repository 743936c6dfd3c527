#pragma once

#include "service_orders/espelhoordemservico.h"

namespace ravero {

// "Espelho Ordem de Serviço Quitado": the plate's paid items (datapago set),
// by order and product, each with Qt x Preco, the plate's sub-total and the
// number of items. Its query runs when it is created.
class TRptRelatorioSaidaProdutoOsQuitado : public EspelhoOrdemServico {
public:
    // mplaca: the vehicle's plate.
    TRptRelatorioSaidaProdutoOsQuitado(Connection *connection, const QString &mplaca);

    static const QString SqlReceita;
};

} // namespace ravero
