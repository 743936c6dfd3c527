#pragma once

#include "platform/report/listrowsource.h"
#include "platform/report/report.h"

#include <QString>

class QWidget;

namespace ravero {

class Connection;

// The receipt of one pre-sale on the 74 mm roll: the shop's name, the
// pre-sale's heading, one band per line, the totals and the pre-sale
// number as an EAN-13 bar code. Its queries run when it is created.
class TRptReciboNotas002 {
public:
    TRptReciboNotas002(Connection *connection, const QString &mnota);

    const Report &report() const { return m_report; }
    // The print preview (print, save as PDF, web page, spreadsheet).
    bool preview(QWidget *parent);

    // The statements, with every column named by its table.
    static const QString SqlVendas;
    static const QString SqlItensVenda;

private:
    QVariant header(const QString &field) const;

    QString m_nota;
    ListRowSource m_config;
    ListRowSource m_vendas;
    ListRowSource m_itens;
    Report m_report;
};

} // namespace ravero
