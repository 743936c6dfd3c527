#pragma once

#include "platform/widgets/upperlineedit.h"

#include <optional>

class QCompleter;
class QStandardItemModel;

namespace ravero {

class Connection;

// The customer of a quote, found as the name is typed: each change of the
// text reads the first customers whose name starts with it (by the name's
// index, never the whole registry) and offers them in a drop-down; choosing
// one makes it the customer. Typing again drops the choice until another
// customer is chosen.
class CaixaCliente : public UpperLineEdit {
    Q_OBJECT
public:
    // How many customers the drop-down offers at most.
    static constexpr int Limite = 50;

    explicit CaixaCliente(Connection &connection, QWidget *parent = nullptr);

    // The chosen customer's code; none while nobody is chosen.
    std::optional<double> codigo() const { return m_codigo; }
    QString nome() const { return m_codigo ? text() : QString(); }
    // Makes a customer the chosen one.
    void escolhe(double codigo, const QString &nome);

    // Reads the customers offered for a text (the typing does it).
    void procura(const QString &texto);
    // The customers offered now.
    int oferecidos() const;
    QString nomeOferecido(int row) const;
    // Chooses the customer offered in row `row`.
    void escolheOferecido(int row);

    QCompleter *lista() const { return m_completer; }

signals:
    void clienteEscolhido();

private:
    Connection &m_conn;
    QCompleter *m_completer;
    QStandardItemModel *m_ofertas;
    std::optional<double> m_codigo;
};

} // namespace ravero
