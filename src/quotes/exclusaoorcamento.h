#pragma once

#include <QString>

namespace ravero {

class Connection;

// Deleting a quote with its items and plan, in one transaction, after
// asking. An approved quote (DataPago set: it was billed into a sale and
// receivables) is refused; an open or cancelled one goes whole.
class ExclusaoOrcamento {
public:
    static const QString Aprovado;

    explicit ExclusaoOrcamento(Connection &connection);

    // True when quote `nota` was deleted; false when the question or a
    // check ended it.
    bool exclui(double nota);

private:
    Connection &m_conn;
};

} // namespace ravero
