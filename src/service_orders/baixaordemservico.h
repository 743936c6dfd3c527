#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

namespace ravero {

class Connection;

// What the closing form hands over when the user confirms a payment.
struct DadosBaixaOS {
    // os.id of the orders the form lists, in the list's order; the ones
    // whose Valorpg holds an amount (the marks, as the database holds them
    // now) are charged.
    QList<qint64> ordens;
    double desconto = 0;
    QDate dataPagamento;
    QString tipoPagamento;
    // the branch the cash book records
    double codigoFilial = 0;
    QString filial;
};

// One order as it was charged.
struct OrdemBaixada {
    qint64 id = 0;
    double codigonota = 0;
    QString placa;
    qint64 valor = 0; // the marked amount, in cents
    qint64 desconto = 0; // its share of the discount, in cents
    qint64 pago = 0; // valor - desconto, in cents
};

// Charges the marked service orders of the closing form. Every check runs
// before anything is written; then one transaction locks the orders, checks
// again that each still waits for payment (DataPago empty, Fechada "F") and
// writes, for each marked order with its own amount:
//   - os: DataPago, Valorpg = what it was paid with, Desconto = its share,
//     pago and Fechada "S", NomeFuncionario from funcionario;
//   - caixa: one entry for that amount (Tipo cut to its column, CodigoNota
//     the order's number + "-OS");
//   - itensos: datapago = today and Desconto = its share;
//   - produto: os = "N" for the products of its items;
// and, per plate of the paid orders, the plate's opening-control row when
// exactly one is open (with two or more none is closed), releasing the
// vehicle for its next order (veiculo.fechadoos "S").
// The discount is shared among the marked orders in proportion to their
// amounts, in whole cents, the last taking the remainder, so the cash
// entries add up to the money received.
class BaixaOrdemServico {
public:
    static const QString Titulo; // caption of the refusals
    static const QString DataMaior; // the payment date lies after today
    static const QString NadaMarcado;
    static const QString SemData;
    static const QString TotalNaoPositivo;
    static const QString DescontoNegativo;
    static const QStringList Especies; // payment types stored as `especie`

    // hoje and agora stand for the clock (tests pass their own).
    explicit BaixaOrdemServico(
        Connection &connection, const QDate &hoje = QDate::currentDate(), const QTime &agora = QTime::currentTime());

    // The refusal for these inputs as the database holds the orders now;
    // empty when the payment may go ahead.
    QString recusa(const DadosBaixaOS &dados);

    // Checks (a refusal is shown, nothing written; the future date with
    // its error box), then writes. Returns the orders charged, empty when
    // refused; a failed write throws its DbError with nothing written.
    QList<OrdemBaixada> baixa(const DadosBaixaOS &dados);

    // The write alone, in its own transaction: checks again under the
    // orders' locks and throws DbError::conflict with the refusal when an
    // order changed meanwhile.
    QList<OrdemBaixada> grava(const DadosBaixaOS &dados);

private:
    struct Marcada {
        qint64 id = 0;
        double codigonota = 0;
        QString numeroos;
        QString placa;
        QVariant codigoCliente;
        QString nome;
        QVariant codigoFuncionario;
        QVariant valorpg;
        bool aguardando = false; // DataPago empty and Fechada "F"
    };
    QList<Marcada> marcadas(const DadosBaixaOS &dados, bool bloqueia);
    QList<OrdemBaixada> gravaNaTransacao(const DadosBaixaOS &dados);
    QString recusaDasMarcadas(const DadosBaixaOS &dados, const QList<Marcada> &marcadas) const;
    void gravaOrdem(const DadosBaixaOS &dados, const Marcada &m, const OrdemBaixada &b);
    void fechaControle(const QString &placa);

    Connection &m_conn;
    QDate m_hoje;
    QTime m_agora;
};

} // namespace ravero
