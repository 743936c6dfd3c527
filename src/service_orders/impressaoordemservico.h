#pragma once

#include <QString>

class QWidget;

namespace ravero {

class Connection;

// The service-order prints the screens offer, with their questions. Each
// report is shown in the print preview and freed when the preview closes.
// Database errors end the action (they propagate to the caller's guard).
class ImpressaoOrdemServico {
public:
    static const QString PerguntaCupom; // "Deseja imprimir o Cupom não Fiscal ?"
    static const QString TituloPergunta; // "Atenção"

    // One order (its control number as text): asks for the receipt; Yes
    // prints the receipt, No the order mirror.
    static void imprimeIndividual(Connection *connection, const QString &mnota, QWidget *parent);

    // The per-plate summary of the plate as typed, after showing the value
    // it is given ("Valor de Mplaca: [...]").
    static void imprimeGeral(Connection *connection, const QString &mplaca, QWidget *parent);

    // The plate's unpaid ("Aberto") or paid ("Baixada") items, each after
    // the receipt question; No prints nothing.
    static void imprimeAberto(Connection *connection, const QString &mplaca, QWidget *parent);
    static void imprimeBaixada(Connection *connection, const QString &mplaca, QWidget *parent);

    // The vehicle entry sheet of an opening (its id as text), titled "Ficha
    // de Entrada do Veiculo".
    static void imprimeFichaEntrada(Connection *connection, const QString &mnota, QWidget *parent);

private:
    static bool querCupom();
};

} // namespace ravero
