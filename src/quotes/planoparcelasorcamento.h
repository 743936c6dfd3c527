#pragma once

#include <QDate>
#include <QString>

namespace ravero {

class Connection;

// What the hub's "Dados" page has typed for a new plan.
struct DadosPlano {
    QString tipoPagamento; // "BOLETO", "CREDIARIO", or a type that is not spread ("DINHEIRO")
    double parcelas = 0; // the instalment count as typed
    QString entrada; // "SIM" or "NAO"
    double valorEntrada = 0;
    QString obs;
};

// The editable columns of one plan row, as typed in the hub's plan grid.
struct LinhaPlano {
    QString condicao;
    QDate vencimento;
    double parcela = 0;
    double valorPago = 0;
    QString usuario;
};

// The hub's actions on a quote's payment plan: generating it ("&Grerar"),
// deleting it ("Excluir Parcelas") and storing an edited plan row. Only an
// open quote's plan changes; each action is one transaction that locks the
// quote's row.
class PlanoParcelasOrcamento {
public:
    static const QString Titulo;

    PlanoParcelasOrcamento(Connection &connection, const QString &usuario);

    // Generates the plan of quote `nota` over the quote's total: the down
    // payment ("ENTRADA", settled today) and, for "BOLETO" and "CREDIARIO",
    // the instalments due today + 30 x k days, the last taking the
    // remainder. Another payment type writes only the down payment, which
    // must then be the whole total. A quote that already has a plan is
    // refused. True when written.
    bool gera(double nota, const DadosPlano &dados);

    // Deletes quote `nota`'s plan after asking "Deseja excluir ?".
    bool exclui(double nota);

    // Stores plan row `id` as edited; a negative amount or an impossible
    // date is refused.
    bool altera(int id, const LinhaPlano &linha);

private:
    QString recusaDoPlano(double nota, const DadosPlano &d, bool bloqueia);

    Connection &m_conn;
    QString m_usuario;
};

} // namespace ravero
