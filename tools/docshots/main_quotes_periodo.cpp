// The quote period report of the demo shop's November and December as PDF,
// for the documentation.
#include "data/tdm.h"
#include "platform/report/reportexport.h"
#include "quotes/toprelatorioorcamentoperiodo.h"
#include "quotes/trptorcamentonoperiodo.h"

#include <QApplication>
#include <QDate>
#include <QDir>

using namespace ravero;

// Exit code 2 marks a usage error, kept apart from 1, which marks a failed export; the reference
// dates are optional.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ravero"));
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    if (argc < 3) {
        qWarning("uso: docshots_quotes_periodo <Vadir.ini> <pasta de saída> [data inicial] [data final] "
                 "(dd/mm/aaaa; 01/11/2026 e 31/12/2026 se omitidas)");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // With the dd/MM/yyyy format, a third argument of 01/11/2026 gives 1 November 2026; when the
    // argument is omitted, the range defaults to 1 November to 31 December 2026.
    const QDate datai = argc > 3 ? QDate::fromString(QString::fromLocal8Bit(argv[3]), formato) : QDate(2026, 11, 1);
    const QDate dataf = argc > 4 ? QDate::fromString(QString::fromLocal8Bit(argv[4]), formato) : QDate(2026, 12, 31);
    TDM dm;
    // The ini from the first argument is loaded before any query runs on DM->MyConnection1.
    dm.DataModuleCreate(QString::fromLocal8Bit(argv[1]));

    const auto tipo = TOpRelatorioOrcamentoPeriodo::Todas;
    // The report receives linhas by address, so linhas is declared first and lives in the same
    // scope as relatorio.
    const SqlQueryRowSource linhas = TOpRelatorioOrcamentoPeriodo::AxSaida(DM->MyConnection1, tipo, datai, dataf);
    TRptOrcamentonoPeriodo relatorio(
        DM->MyConnection1, &linhas, TOpRelatorioOrcamentoPeriodo::titulo(tipo, datai, dataf));
    QString error;
    // The PDF goes into the output folder as orcamentos-periodo.pdf; the error text is only filled
    // when save fails.
    if (!ReportExport::save(relatorio.report().layout(), out.filePath(QStringLiteral("orcamentos-periodo.pdf")),
            ReportExport::Format::Pdf, &error)) {
        qWarning("%s", qPrintable(error));
        return 1;
    }
    return 0;
}
