#pragma once

namespace ravero {

class Connection;

// Removing an item from a quote: the item goes, the quote's totals follow
// and its plan is re-spread over the new total in one transaction. The down
// payment keeps its amount, capped at the new total; the instalments share
// the rest, the last taking the remainder. From the hub the instalments are
// re-dated (today + 30 x j days) and each item's discount amount rewritten;
// from the quote entry form the due dates stay. The last item of a quote is
// never removed, and only an open quote changes.
class ExclusaoItemOrcamento {
public:
    enum class Host { Hub, Entrada };

    ExclusaoItemOrcamento(Connection &connection, Host host);

    // Removes item `contador` of quote `nota` after asking. True when it was
    // written; false when the question or a check ended it.
    bool exclui(double nota, int contador);

private:
    Connection &m_conn;
    Host m_host;
};

} // namespace ravero
