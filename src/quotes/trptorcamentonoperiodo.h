#pragma once

#include "platform/report/report.h"
#include "platform/report/sqlqueryrowsource.h"

#include <QString>

class QWidget;

namespace ravero {

class Connection;
class ReportContext;
class ReportRowSource;

// The plan rows of the quotes of a period, on an A4 Extra page turned on
// its side: one group per quote with its rows and a sub-total, and at the
// end the number of quotes and the grand totals. A quote's total
// (valororiginal, repeated on each of its plan rows) counts once in its
// sub-total and once in the grand total.
class TRptOrcamentonoPeriodo {
public:
    // rows: the period's plan rows ordered by quote, each with the columns
    // of TOpRelatorioOrcamentoPeriodo's statement; not owned, and must
    // outlive the report. titulo: the line under the shop's name.
    TRptOrcamentonoPeriodo(Connection *connection, const ReportRowSource *rows, const QString &titulo);

    const Report &report() const { return m_report; }
    QString titulo() const { return m_titulo; }
    // The print preview (print, save as PDF, web page, spreadsheet).
    bool preview(QWidget *parent);

    // True on the first printed row of a quote: the row where the quote
    // number changes.
    static bool primeiraLinhaDaNota(const ReportContext &context);

private:
    void build();

    QString m_titulo;
    const ReportRowSource *m_rows;
    SqlQueryRowSource m_config;
    Report m_report;
};

} // namespace ravero
