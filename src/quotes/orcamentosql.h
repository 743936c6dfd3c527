#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <optional>

namespace ravero {

// Statements the quote actions share. Everything here runs on the caller's
// connection, inside its transaction where the action writes.

// Columns and values of one row to insert.
using Colunas = QList<QPair<QString, QVariant>>;

// Inserts one row with bound values; text longer than its column is cut to
// the column's width. Returns the new auto-increment key.
QVariant insereLinha(Connection &connection, const QString &tabela, const Colunas &colunas);

// A text cut to the width of a column of a table.
QString cortaTexto(Connection &connection, const QString &tabela, const QString &coluna, const QString &texto);

// The state of a quote by its two dates.
enum class EstadoOrcamento { Inexistente, Aberto, Aprovado, Cancelado, Invalido };
EstadoOrcamento estadoDoOrcamento(const QSqlRecord &orc);

// The quote's header row; an empty record when it does not exist. With
// bloqueia the row is locked until the transaction ends (SELECT ... FOR
// UPDATE).
QSqlRecord leOrcamento(Connection &connection, double nota, bool bloqueia = false);

// The refusal for changing the items or the plan of a quote that is not
// open, or of a quote that no longer exists; empty for an open quote.
QString recusaSeNaoAberto(const QSqlRecord &orc);

// The employee whose name is the login name; code 0 and empty name when
// nobody has it.
struct Funcionario {
    double codigo = 0;
    QString nome;
};
Funcionario funcionarioDoUsuario(Connection &connection, const QString &usuario);

// The shop's branch: the first configuration row's Controle and Nome.
struct Filial {
    double codigo = 0;
    QString nome;
};
Filial filialConfigurada(Connection &connection);

// Items total and discount total of a quote in whole cents: each line is
// Preco x Qt rounded to the cent (its stored total), each discount
// Qt x (precocheio - Preco) rounded to the cent.
struct TotaisItens {
    int itens = 0;
    qint64 total = 0;
    qint64 desconto = 0;
};
TotaisItens totaisDosItens(Connection &connection, double nota);

// Whether a plan row is the down payment ("ENTRADA", blanks and case aside).
bool ehEntrada(const QVariant &condicao);

// Re-spreads a quote's plan over a new total S (cents): the down-payment row
// keeps `entrada` (capped at S; a zero leaves its amounts empty) and the
// instalments share S - entrada, each the rounded value (ties to even) and the
// last the remainder. With `redata` the instalments fall due today + 30 x j
// days and the down payment today, and each row's `valor` is written too;
// otherwise due dates stay. Instalments get entrada 0 (redata) or empty.
// With `desconto` every row's discount total is written.
struct Rateio {
    qint64 entrada = 0;
    int parcelas = 0; // instalment rows, the down payment aside
    qint64 valor = 0; // the instalment value (the last may differ)
};
struct OpcoesRateio {
    qint64 total = 0;
    std::optional<qint64> entrada; // none: the down-payment row's own amount
    std::optional<qint64> desconto;
    bool redata = false;
    QDate hoje;
};
Rateio refazParcelas(Connection &connection, double nota, const OpcoesRateio &opcoes);

// The down payment the plan holds now (the first "ENTRADA" row's entrada),
// in cents, and the number of instalment rows.
struct PlanoAtual {
    int linhas = 0;
    int parcelas = 0;
    qint64 entrada = 0;
};
PlanoAtual planoAtual(Connection &connection, double nota);

} // namespace ravero
