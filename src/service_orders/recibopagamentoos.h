#pragma once

#include "platform/textprint/textdocument.h"
#include "platform/textprint/textprinter.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

namespace ravero {

class Connection;

// The payment receipt of a service order, "CONTROLE DE PAGAMENTO", for the
// dot-matrix printer: a page of 24 lines of 48 columns at 20 characters per
// inch, the shop's name, the title and the amounts printed expanded (10 cpi,
// two columns a character). One page per paid order.
class ReciboPagamentoOS {
public:
    // What one receipt prints.
    struct Dados {
        QString loja; // the shop's name
        QString controle; // the order's control number, a whole number
        QDate data; // the order's date
        QString hora; // the time of the payment, as HoraAtual gives it
        QString codigoCliente; // a whole number, empty when the order has none
        QString nomeCliente;
        double valor = 0; // the order's value without interest
        double desconto = 0; // the order's share of the discount
        double valorPago = 0; // what the order was paid with
        QString tipoPagamento;
    };

    static const QString Titulo;
    static constexpr int Linhas = 24;
    static constexpr int Colunas = 48;

    // A paid order (os.id) as its receipt prints it: its own value, discount
    // and amount received, the shop's name (the first configuracao row) and
    // the current time. An order that is not there is refused (UserError).
    static Dados daOrdemPaga(Connection *connection, qint64 idOs, const QString &tipoPagamento);

    static TextDocument documento(const Dados &recibo);
    // Several receipts in one printout, a page each.
    static TextDocument documento(const QList<Dados> &recibos);

    // Shows the receipts in the print preview, from which the user prints
    // them to the chosen queue (the dot-matrix printer of Vadir.ini at
    // first) or saves them to a file.
    static void imprime(const QList<Dados> &recibos, QWidget *parent);
    static void imprime(const QList<Dados> &recibos, const TextPrinter &impressora, QWidget *parent);

private:
    static void escrevePagina(TextDocument &doc, const Dados &recibo);
};

} // namespace ravero
