// The six service-order documents of demo-shop orders as PDF, for the
// documentation.
#include "data/tdm.h"
#include "platform/report/reportexport.h"
#include "service_orders/trptentradaordemservico.h"
#include "service_orders/trptrecibonotas2.h"
#include "service_orders/trptrelatorioprodutovendidos.h"
#include "service_orders/trptrelatorioprodutovendidosgeral.h"
#include "service_orders/trptrelatoriosaidaprodutoos.h"
#include "service_orders/trptrelatoriosaidaprodutoosquitado.h"

#include <QApplication>
#include <QDir>

using namespace ravero;

namespace {

// Returns false and warns with the file name when the export fails, so the caller can stop the
// chain.
bool salva(const Report &report, const QDir &out, const char *arquivo)
{
    QString error;
    if (!ReportExport::save(
            report.layout(), out.filePath(QString::fromLatin1(arquivo)), ReportExport::Format::Pdf, &error)) {
        qWarning("%s: %s", arquivo, qPrintable(error));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravero"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // Exit code 2 marks missing arguments; 1 marks a failed export.
    if (argc < 3) {
        qWarning("uso: docshots_service_orders <Vadir.ini> <pasta de saída>");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    TDM dm;
    dm.DataModuleCreate(QString::fromLocal8Bit(argv[1]));
    // The same connection feeds all six reports.
    Connection *c = DM->MyConnection1;

    // opening 3 and order 5002 of the plate BRA2E19 are open; ABC1D23's
    // order 5001 is paid
    TRptEntradaOrdemServico ficha(c, QStringLiteral("3"));
    // The title is set before the report is exported.
    ficha.setTitulo(TRptEntradaOrdemServico::TituloFicha);
    // The && chain stops at the first failed export, so later files are not written. The
    // temporaries whose report() is passed live until the end of the full expression, so each
    // reference stays valid during its salva call.
    const bool ok = salva(ficha.report(), out, "ficha-entrada-veiculo.pdf")
        && salva(TRptReciboNotas2(c, QStringLiteral("5002")).report(), out, "recibo-ordem-servico.pdf")
        && salva(TRptRelatorioProdutoVendidos(c, QStringLiteral("5002")).report(), out, "espelho-ordem-servico.pdf")
        && salva(TRptRelatorioProdutoVendidosGeral(c, QStringLiteral("BRA2E19")).report(), out,
            "espelho-ordem-servico-placa.pdf")
        && salva(
            TRptRelatorioSaidaProdutoOs(c, QStringLiteral("BRA2E19")).report(), out, "espelho-ordem-servico-aberto.pdf")
        && salva(TRptRelatorioSaidaProdutoOsQuitado(c, QStringLiteral("ABC1D23")).report(), out,
            "espelho-ordem-servico-quitado.pdf");
    // 0 only when all six PDFs were saved.
    return ok ? 0 : 1;
}
