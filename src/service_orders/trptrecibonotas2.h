#pragma once

#include "platform/report/rollreceipt.h"

#include <QString>

namespace ravero {

// The service-order receipt on the 74 mm roll: the shop, the order's
// heading with its plate, a block per item with Qt x Preco, the order's
// totals, its control number as an EAN-13 bar code and its short note. Its
// queries run when it is created.
class TRptReciboNotas2 : public RollReceipt {
public:
    // mnota: the order's control number as a whole number ("5002").
    TRptReciboNotas2(Connection *connection, const QString &mnota);

    // The statements: the order with its customer, and its items.
    static const QString SqlVendas;
    static const QString SqlItensVenda;

private:
    // The control number the bar code carries: the order's, or the number
    // asked for when there is no such order.
    QVariant numeroDoCodigo() const;

    QString m_nota;
};

} // namespace ravero
