#pragma once

#include <QString>

class QWidget;

namespace ravero {

class Connection;

// Printing a quote, the same from the quote hub and from the quote entry
// form: the shop for which the menu is reduced gets the quote report alone;
// every other shop is asked whether it wants the receipt ("Cupom não
// Fiscal") first, then gets the quote report. Each report is shown in the
// print preview and freed when the preview closes. Database errors end the
// action (they propagate to the caller's guard).
class ImpressaoOrcamento {
public:
    static const QString PerguntaCupom;
    static const QString TituloPergunta;

    // Prints quote `nota` with the shop's name from the data module.
    static void imprime(Connection *connection, double nota, QWidget *parent);
    static void imprime(Connection *connection, double nota, const QString &nomeEmpresa, QWidget *parent);

    // The two reports on their own, for quote `nota`.
    static void imprimeRelatorio(Connection *connection, double nota, QWidget *parent);
    static void imprimeCupom(Connection *connection, double nota, QWidget *parent);

    // The company name of the shared configuration row (opened when a
    // screen has left it closed); empty without a data module.
    static QString nomeDaEmpresa();
};

} // namespace ravero
