#pragma once

#include "quotes/tfrml_produto.h"

namespace ravero {

// The product search of the quote entry form: green title; the plan's
// amounts are re-spread over the new total and its due dates stay.
//
//   TFrmL_Produto01 busca(host, contexto, parent);
//   busca.exec();
class TFrmL_Produto01 : public TFrmL_Produto {
    Q_OBJECT
public:
    TFrmL_Produto01(HostProduto &host, const ContextoItem &contexto, QWidget *parent = nullptr);
};

} // namespace ravero
