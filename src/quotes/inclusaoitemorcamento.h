#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace ravero {

class Connection;

// What the opener of the product search hands over: the quote's customer,
// employee and dates, and the moment the search was opened.
struct ContextoItem {
    double cliente = 0;
    QString nomeCliente;
    double funcionario = 0;
    QString nomeFuncionario;
    QDate data;
    QDate dataVenc;
    QTime hora;
};

// Adding a product to a quote as a new item, for the two hosts of the product
// search: the quote hub re-spreads the whole plan over the new total and
// re-dates the instalments; the quote entry form re-spreads the amounts and
// keeps the due dates. Every question (quantity, a price when the product
// has none, the discount, the down payment) is asked first; the item, the
// quote's new totals and the plan are then written in one transaction.
class InclusaoItemOrcamento {
public:
    enum class Host { Hub, Entrada };

    InclusaoItemOrcamento(Connection &connection, Host host);

    // Adds product `codigoProduto` to quote `nota`. True when it was
    // written; false when a question or a check ended it (the message was
    // shown). A failed write throws its DbError with nothing written.
    bool inclui(double nota, double codigoProduto, const ContextoItem &contexto);

private:
    Connection &m_conn;
    Host m_host;
};

} // namespace ravero
