#pragma once

#include <QString>
#include <optional>

namespace ravero {

class Connection;

// What the quote entry form has typed when "&Gerar Parcelas" is pressed.
struct DadosOrcamentoNovo {
    std::optional<double> cliente; // the chosen customer's code; none when nobody was chosen
    QString nomeCliente;
    double total = 0;
    double parcelas = 0; // the instalment count as typed
    QString entrada; // "SIM" or "NAO"
    double valorEntrada = 0;
    QString obs; // the remark copied into every plan row
};

// "&Gerar Parcelas" of the quote entry form: writes the quote header and its
// payment plan together (a down-payment row, settled today, and the
// instalments due today + 30 x k days, the last taking the remainder), or
// refuses with a message before anything is written.
class GeracaoOrcamento {
public:
    static const QString Titulo;

    GeracaoOrcamento(Connection &connection, const QString &usuario);

    // The refusal for these inputs, empty when they may be written.
    static QString recusa(const DadosOrcamentoNovo &dados);

    // Checks, writes in one transaction and reports "Gerado com Sucesso !!!".
    // Returns the new quote number, or 0 when a check refused (the message
    // was shown). A failed write throws its DbError with nothing written.
    double gera(const DadosOrcamentoNovo &dados);

private:
    Connection &m_conn;
    QString m_usuario;
};

} // namespace ravero
