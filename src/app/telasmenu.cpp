#include "app/telasmenu.h"

#include "app/tfrmprincipal.h"

namespace ravero {

void registraTelasDoMenu()
{
    // Each subsystem adds its line here as its screen is built, e.g.
    //   TFrmPrincipal::registraTela(QStringLiteral("ButonCliente"),
    //                               [] { return new TfrmCliente01; });
}

} // namespace ravero
