#pragma once

#include "platform/widgets/caixabusca.h"

#include <optional>

namespace ravero {

// The customer of a quote, found as the name is typed (CaixaBusca over the
// customers' names); choosing one makes it the customer.
class CaixaCliente : public CaixaBusca {
    Q_OBJECT
public:
    explicit CaixaCliente(Connection &connection, QWidget *parent = nullptr);

    // The chosen customer's code; none while nobody is chosen.
    std::optional<double> codigo() const;
    QString nome() const { return chave() ? text() : QString(); }
    // Makes a customer the chosen one.
    void escolhe(double codigo, const QString &nome) { CaixaBusca::escolhe(codigo, nome); }
    QString nomeOferecido(int row) const { return textoOferecido(row); }

signals:
    void clienteEscolhido();
};

} // namespace ravero
