#pragma once

#include "platform/report/report.h"
#include "platform/report/sqlqueryrowsource.h"

#include <QImage>
#include <QString>

class QWidget;

namespace ravero {

class Connection;
class ReportContext;

// The quote as the customer takes it away, on a 210 x 210 mm page: the
// shop's letterhead with its logo, the customer, one line per quoted item,
// the payment plan, and at the foot of every page the page's item count and
// product total, the seller, the issue date and the validity. Its queries
// run when it is created.
class TRptRelatorioOrcamento {
public:
    // mnota: the quote number as a whole number ("123").
    TRptRelatorioOrcamento(Connection *connection, const QString &mnota);
    // The same with a chosen logo (tests, samples).
    TRptRelatorioOrcamento(Connection *connection, const QString &mnota, const QImage &logo);

    const Report &report() const { return m_report; }
    // The print preview (print, save as PDF, web page, spreadsheet).
    bool preview(QWidget *parent);

    // The picture at the left of the letterhead: the shop's own logo.png in
    // the program's folder when it puts a readable one there, the program's
    // picture otherwise.
    static QImage logotipo();
    static QImage logotipo(const QString &folder);

    // The statements: items, payment plan and the items' customers.
    static const QString SqlReceita;
    static const QString SqlParcelas;
    static const QString SqlCliente;

private:
    // A column of the customer row whose code is the item's CodigoCliente;
    // empty when the customer is not registered.
    QVariant cliente(const ReportContext &item, const QString &field) const;
    QString letterheadLine(int line) const;
    void build(const QImage &logo);

    QString m_nota;
    SqlQueryRowSource m_config;
    SqlQueryRowSource m_receita;
    SqlQueryRowSource m_parcelas;
    SqlQueryRowSource m_clientes;
    Report m_report;
};

} // namespace ravero
