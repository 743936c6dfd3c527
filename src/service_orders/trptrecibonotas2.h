#pragma once

#include "platform/report/report.h"
#include "platform/report/sqlqueryrowsource.h"

#include <QString>

class QWidget;

namespace ravero {

class Connection;

// The service-order receipt on the 74 mm roll: the shop, the order's
// heading with its plate, a block per item with Qt x Preco, the order's
// totals, its control number as an EAN-13 bar code and its short note. Its
// queries run when it is created.
class TRptReciboNotas2 {
public:
    // mnota: the order's control number as a whole number ("5002").
    TRptReciboNotas2(Connection *connection, const QString &mnota);

    const Report &report() const { return m_report; }
    // The print preview (print, save as PDF, web page, spreadsheet).
    bool preview(QWidget *parent);

    // The statements: the order with its customer, and its items.
    static const QString SqlVendas;
    static const QString SqlItensVenda;

private:
    QVariant header(const QString &field) const;
    QVariant loja(const QString &field) const;
    // The control number the bar code carries: the order's, or the number
    // asked for when there is no such order.
    QVariant numeroDoCodigo() const;

    QString m_nota;
    SqlQueryRowSource m_config;
    SqlQueryRowSource m_vendas;
    SqlQueryRowSource m_itens;
    Report m_report;
};

} // namespace ravero
