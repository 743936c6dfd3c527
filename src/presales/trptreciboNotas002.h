#pragma once

#include "platform/report/rollreceipt.h"

#include <QString>

namespace ravero {

// The receipt of one pre-sale on the 74 mm roll: the shop's name, the
// pre-sale's heading, one band per line, the totals and the pre-sale
// number as an EAN-13 bar code. Its queries run when it is created.
class TRptReciboNotas002 : public RollReceipt {
public:
    TRptReciboNotas002(Connection *connection, const QString &mnota);

    // The statements, with every column named by its table.
    static const QString SqlVendas;
    static const QString SqlItensVenda;

private:
    QString m_nota;
};

} // namespace ravero
