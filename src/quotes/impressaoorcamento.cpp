/*
 * Prints a quote. The three-argument imprime looks up the company name and passes it to the
 * four-argument one. That overload decides from the name whether to ask about the receipt, and
 * always previews the quote report last. Each report object lives only for its preview call.
 */
#include "quotes/impressaoorcamento.h"

#include "app/tfrmprincipal.h"
#include "data/tdm.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/dialogs.h"
#include "quotes/trptrecibonotas003.h"
#include "quotes/trptrelatorioorcamento.h"

namespace ravero {

const QString ImpressaoOrcamento::PerguntaCupom = QStringLiteral("Deseja imprimir o Cupom não Fiscal ?");
const QString ImpressaoOrcamento::TituloPergunta = QStringLiteral("Atenção");

void ImpressaoOrcamento::imprime(Connection *connection, double nota, QWidget *parent)
{
    imprime(connection, nota, nomeDaEmpresa(), parent);
}

void ImpressaoOrcamento::imprime(Connection *connection, double nota, const QString &nomeEmpresa, QWidget *parent)
{
    // the reduced shop prints quotes without the receipt and without the
    // question, and sees the quote report once
    if (!TFrmPrincipal::ehClienteEspecial(nomeEmpresa)
        && Dialogs::instance().confirm(PerguntaCupom, TituloPergunta, Dialogs::Icon::Question))
        imprimeCupom(connection, nota, parent);
    // The quote report is shown whether the receipt was declined, confirmed or never offered.
    imprimeRelatorio(connection, nota, parent);
}

void ImpressaoOrcamento::imprimeRelatorio(Connection *connection, double nota, QWidget *parent)
{
    TRptRelatorioOrcamento relatorio(connection, wholeNumber(nota));
    relatorio.preview(parent);
}

void ImpressaoOrcamento::imprimeCupom(Connection *connection, double nota, QWidget *parent)
{
    TRptReciboNotas003 cupom(connection, wholeNumber(nota));
    cupom.preview(parent);
}

QString ImpressaoOrcamento::nomeDaEmpresa()
{
    // Without a data module the name is empty, and the special-customer test then runs on an empty
    // name.
    if (!DM)
        return {};
    Dataset *cfg = DM->tbConfiguracao;
    // The configuration dataset is opened here when it is closed, and it is left open afterwards.
    if (!cfg->isOpen())
        cfg->open();
    return cfg->text(QStringLiteral("Nome"));
}

} // namespace ravero
