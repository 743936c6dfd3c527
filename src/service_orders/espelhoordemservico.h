#pragma once

#include "platform/report/report.h"
#include "platform/report/sqlqueryrowsource.h"

#include <QString>

#include <memory>

class QWidget;

namespace ravero {

class Connection;
class ReportContext;
class ReportRowSource;

// The layout the service-order item mirrors and the per-plate summary share,
// on A4 portrait: the date, page, title and shop at the top; the column
// titles; the items grouped with the vehicle's plate above and a sub-total
// below each group; at the end the number of lines printed and the sum of
// every line.
class EspelhoOrdemServico {
public:
    virtual ~EspelhoOrdemServico();
    EspelhoOrdemServico(const EspelhoOrdemServico &) = delete;
    EspelhoOrdemServico &operator=(const EspelhoOrdemServico &) = delete;

    const Report &report() const { return m_report; }
    // The print preview (print, save as PDF, web page, spreadsheet).
    bool preview(QWidget *parent);

    // What a service-order line is worth, Qt x Preco rounded to the cent,
    // in whole cents so that the sums add up to the cents printed.
    static qint64 centavosDaLinha(double qt, double preco);
    // The line of the row being printed (fields Qt and Preco), in reais.
    static double valorDaLinha(const ReportContext &row);

    // The titles and fields that tell the mirrors apart.
    struct Modelo {
        QString titulo {}; // printed under the date
        QString documento {}; // the document's name (preview caption, PDF title)
        QString primeiraColuna {}; // title of the first column; empty for none
        QString campoPrimeiraColuna {};
        QString campoGrupo {}; // the rows are grouped by this field
        QString campoQt {}; // quantity
        // the line total; empty for Qt x Preco
        QString campoTotal {};
    };

protected:
    // The layout of the plate's item mirrors: the order number ("Nº.OS",
    // numeroos) first, grouped by plate, Qt x Preco.
    static Modelo itensDaPlaca(const QString &titulo, const QString &mplaca);

    EspelhoOrdemServico(Connection *connection, const Modelo &modelo, std::unique_ptr<ReportRowSource> linhas);

private:
    void build(const Modelo &modelo);

    SqlQueryRowSource m_config;
    std::unique_ptr<ReportRowSource> m_linhas;
    Report m_report;
};

} // namespace ravero
