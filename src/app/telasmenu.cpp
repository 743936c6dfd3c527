/*
 * Maps main-menu entry names to factories for each subsystem's screen, after first running the
 * quote subsystem's own hookup. Each lambda builds a new screen only when it is called.
 */
#include "app/telasmenu.h"

#include "app/tfrmprincipal.h"
#include "customers/tfrmcliente01.h"
#include "presales/tfrml_notasreimpressao.h"
#include "quotes/telasorcamento.h"
#include "quotes/tfrml_notasreimpressaoorcamento.h"
#include "service_orders/tfrml_notasreimpressaoos.h"
#include "service_orders/tfrmveiculo.h"

namespace ravero {

void registraTelasDoMenu()
{
    // Each subsystem adds its line here as its screen is built.
    ligaTelasOrcamento();
    // The first argument is the menu entry's object name and must match it exactly as written,
    // spelling included.
    TFrmPrincipal::registraTela(QStringLiteral("ButonCliente"), [] { return new TfrmCliente01; });
    TFrmPrincipal::registraTela(QStringLiteral("BitonOrcamento"), [] { return new TFrmL_NotasReImpressaoOrcamento; });
    TFrmPrincipal::registraTela(QStringLiteral("BotonPreVenda"), [] { return new TFrmL_NotasReImpressao; });
    TFrmPrincipal::registraTela(QStringLiteral("ButonVeiculo"), [] { return new TfrmVeiculo; });
    TFrmPrincipal::registraTela(QStringLiteral("Panel4"), [] { return new TFrmL_NotasReImpressaoOS; });
}

} // namespace ravero
