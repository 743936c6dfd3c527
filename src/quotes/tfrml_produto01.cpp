/*
 * The quote entry form's product search, which is the shared search dialog run with the Entrada
 * host variant.
 */
#include "quotes/tfrml_produto01.h"

namespace ravero {

TFrmL_Produto01::TFrmL_Produto01(HostProduto &host, const ContextoItem &contexto, QWidget *parent)
    : TFrmL_Produto(host, contexto, InclusaoItemOrcamento::Host::Entrada, parent)
{
    setObjectName(QStringLiteral("FrmL_Produto01"));
}

} // namespace ravero
