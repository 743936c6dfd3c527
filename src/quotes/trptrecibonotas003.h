#pragma once

#include "platform/report/report.h"
#include "platform/report/sqlqueryrowsource.h"

#include <QString>

class QWidget;

namespace ravero {

class Connection;

// The quote receipt ("Cupom não Fiscal") on the 74 mm roll: the shop, the
// quote's heading, a block per item, the totals, the quote number as an
// EAN-13 bar code and the quote's remark. Its queries run when it is
// created.
class TRptReciboNotas003 {
public:
    // mnota: the quote number as a whole number ("123").
    TRptReciboNotas003(Connection *connection, const QString &mnota);

    const Report &report() const { return m_report; }
    // The print preview (print, save as PDF, web page, spreadsheet).
    bool preview(QWidget *parent);

    // The statements: the quote's header with its customer, and its items.
    static const QString SqlVendas;
    static const QString SqlItensVenda;

private:
    QVariant header(const QString &field) const;
    QVariant loja(const QString &field) const;

    QString m_nota;
    SqlQueryRowSource m_config;
    SqlQueryRowSource m_vendas;
    SqlQueryRowSource m_itens;
    Report m_report;
};

} // namespace ravero
