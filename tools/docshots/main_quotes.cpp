// The quote report and the quote receipt of a demo-shop quote, and the
// period report of the demo shop's November and December, as PDF, for the
// documentation.
#include "data/tdm.h"
#include "platform/report/reportexport.h"
#include "quotes/toprelatorioorcamentoperiodo.h"
#include "quotes/trptorcamentonoperiodo.h"
#include "quotes/trptrecibonotas003.h"
#include "quotes/trptrelatorioorcamento.h"

#include <QApplication>
#include <QDate>
#include <QDir>

using namespace ravero;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravero"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    // The ini file and the output folder are required. Without them the program exits with code 2.
    if (argc < 3) {
        qWarning("uso: docshots_quotes <Vadir.ini> <pasta de saída> [nº do orçamento, 1 se omitido]");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The third argument picks the quote number. Without it, quote "1" is used.
    const QString nota = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral("1");
    TDM dm;
    dm.DataModuleCreate(QString::fromLocal8Bit(argv[1]));

    // One error string serves all three exports. The first export that fails prints it and exits
    // with code 1, and the later exports are not written.
    QString error;
    TRptRelatorioOrcamento relatorio(DM->MyConnection1, nota);
    if (!ReportExport::save(relatorio.report().layout(), out.filePath(QStringLiteral("orcamento.pdf")),
            ReportExport::Format::Pdf, &error)) {
        qWarning("%s", qPrintable(error));
        return 1;
    }
    TRptReciboNotas003 cupom(DM->MyConnection1, nota);
    if (!ReportExport::save(cupom.report().layout(), out.filePath(QStringLiteral("cupom-orcamento.pdf")),
            ReportExport::Format::Pdf, &error)) {
        qWarning("%s", qPrintable(error));
        return 1;
    }
    // A fixed period from November to December, so the period report looks the same on every run.
    const auto todas = TOpRelatorioOrcamentoPeriodo::Todas;
    const QDate datai(2026, 11, 1), dataf(2026, 12, 31);
    // The rows and the title come from the same option and dates, so the report's title matches
    // its contents.
    const SqlQueryRowSource linhas = TOpRelatorioOrcamentoPeriodo::AxSaida(DM->MyConnection1, todas, datai, dataf);
    const QString titulo = TOpRelatorioOrcamentoPeriodo::titulo(todas, datai, dataf);
    // periodo receives a pointer to linhas. linhas is declared first, so it is destroyed after the
    // report.
    TRptOrcamentonoPeriodo periodo(DM->MyConnection1, &linhas, titulo);
    if (!ReportExport::save(periodo.report().layout(), out.filePath(QStringLiteral("orcamentos-periodo.pdf")),
            ReportExport::Format::Pdf, &error)) {
        qWarning("%s", qPrintable(error));
        return 1;
    }
    return 0;
}
