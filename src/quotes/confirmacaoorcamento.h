#pragma once

#include <QDate>
#include <QString>

namespace ravero {

class Connection;

// The closing panel's own inputs: an approval date, or a cancellation date
// with its reason.
struct DadosConfirmacao {
    QDate aprovacao;
    QDate cancelamento;
    QString motivo;
};

// "&Confirmar" on the hub's "Dados" page. A cancellation stores the date, the
// reason and `cancelamento` = "S", nothing else. An approval stores the date
// and bills the quote in the same transaction: the sale header (`saida`),
// one sale line per item with the product's stock lowered (`itenssaida`,
// `estoqueanterior` the stock read back after the decrement), one
// receivable per plan row (`receber`) and the cash entry of a paid down
// payment (`caixa`, dated with the approval date). Every check runs before
// anything is stored; the quote's row is locked and must still be open, so
// two workstations confirming one quote give one sale and one refusal.
class ConfirmacaoOrcamento {
public:
    static const QString Titulo;
    static const QString Concluido;

    ConfirmacaoOrcamento(Connection &connection, const QString &usuario);

    // The refusal for confirming quote `nota` with these inputs as the
    // database holds it now; empty when it may go ahead.
    QString recusa(double nota, const DadosConfirmacao &dados);

    // Checks (a refusal is shown, nothing stored), writes, then reports.
    // True when stored; a failed write throws its DbError with nothing
    // written.
    bool confirma(double nota, const DadosConfirmacao &dados);

    // The write alone, in its own transaction: re-checks under the quote's
    // lock and throws DbError::conflict with the refusal when the quote
    // changed meanwhile.
    void grava(double nota, const DadosConfirmacao &dados);

private:
    Connection &m_conn;
    QString m_usuario;
};

} // namespace ravero
