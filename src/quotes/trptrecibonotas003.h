#pragma once

#include "platform/report/rollreceipt.h"

#include <QString>

namespace ravero {

// The quote receipt ("Cupom não Fiscal") on the 74 mm roll: the shop, the
// quote's heading, a block per item, the totals, the quote number as an
// EAN-13 bar code and the quote's remark. Its queries run when it is
// created.
class TRptReciboNotas003 : public RollReceipt {
public:
    // mnota: the quote number as a whole number ("123").
    TRptReciboNotas003(Connection *connection, const QString &mnota);

    // The statements: the quote's header with its customer, and its items.
    static const QString SqlVendas;
    static const QString SqlItensVenda;

private:
    QString m_nota;
};

} // namespace ravero
