/*
 * Shows each service-order print through a report object built on the stack, so the report is
 * freed when the function returns after its preview. imprimeIndividual picks between the receipt
 * and the order mirror by the receipt question, while imprimeAberto and imprimeBaixada print only
 * on Yes. imprimeGeral and imprimeFichaEntrada ask nothing.
 */
#include "service_orders/impressaoordemservico.h"

#include "platform/dialogs/dialogs.h"
#include "service_orders/trptentradaordemservico.h"
#include "service_orders/trptrecibonotas2.h"
#include "service_orders/trptrelatorioprodutovendidos.h"
#include "service_orders/trptrelatorioprodutovendidosgeral.h"
#include "service_orders/trptrelatoriosaidaprodutoos.h"
#include "service_orders/trptrelatoriosaidaprodutoosquitado.h"

namespace ravero {

const QString ImpressaoOrdemServico::PerguntaCupom = QStringLiteral("Deseja imprimir o Cupom não Fiscal ?");
const QString ImpressaoOrdemServico::TituloPergunta = QStringLiteral("Atenção");

bool ImpressaoOrdemServico::querCupom()
{
    // True only when the user answers Yes; any other answer counts as No.
    return Dialogs::instance().confirm(PerguntaCupom, TituloPergunta, Dialogs::Icon::Question);
}

void ImpressaoOrdemServico::imprimeIndividual(Connection *connection, const QString &mnota, QWidget *parent)
{
    if (querCupom()) {
        TRptReciboNotas2 cupom(connection, mnota);
        // The receipt and the mirror both take the same control number text, so one order gives
        // either print.
        cupom.preview(parent);
    } else {
        TRptRelatorioProdutoVendidos espelho(connection, mnota);
        espelho.preview(parent);
    }
}

void ImpressaoOrdemServico::imprimeGeral(Connection *connection, const QString &mplaca, QWidget *parent)
{
    Dialogs::instance().info(QStringLiteral("Valor de Mplaca: [") + mplaca + u']');
    TRptRelatorioProdutoVendidosGeral geral(connection, mplaca);
    geral.preview(parent);
}

void ImpressaoOrdemServico::imprimeAberto(Connection *connection, const QString &mplaca, QWidget *parent)
{
    if (!querCupom())
        return;
    TRptRelatorioSaidaProdutoOs aberto(connection, mplaca);
    aberto.preview(parent);
}

void ImpressaoOrdemServico::imprimeBaixada(Connection *connection, const QString &mplaca, QWidget *parent)
{
    if (!querCupom())
        return;
    TRptRelatorioSaidaProdutoOsQuitado quitado(connection, mplaca);
    quitado.preview(parent);
}

void ImpressaoOrdemServico::imprimeFichaEntrada(Connection *connection, const QString &mnota, QWidget *parent)
{
    TRptEntradaOrdemServico ficha(connection, mnota);
    // The title is set before the preview, so it appears on every page shown.
    ficha.setTitulo(TRptEntradaOrdemServico::TituloFicha);
    ficha.preview(parent);
}

} // namespace ravero
