#pragma once

#include "platform/db/connection.h"
#include "platform/report/report.h"
#include "platform/report/sqlqueryrowsource.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace ravero {

// A receipt on the 74 mm roll: the shop's row, the document's own row (its
// number, date, customer and totals) and its items, one block each. A
// receipt class runs its statements through the constructor and lays out its
// bands with the builders below, giving only what its document prints
// differently; everything else (positions, fonts, masks) is the same on
// every roll receipt.
class RollReceipt {
public:
    // The report's elements read this object's rows.
    RollReceipt(const RollReceipt &) = delete;
    RollReceipt &operator=(const RollReceipt &) = delete;

    const Report &report() const { return m_report; }
    // The print preview (print, save as PDF, web page, spreadsheet).
    bool preview(QWidget *parent);

protected:
    static constexpr double Largura = 74.0; // the roll
    static constexpr double X = 2.0; // a little air at the roll's edges
    static constexpr double Util = Largura - 2 * X; // printable width

    // Reads the shop's row, the document's row (sqlNota) and its items
    // (sqlItens, the detail band's rows), both with the same parameters.
    RollReceipt(Connection *connection, const QString &sqlNota, const QString &sqlItens, const Params &params);
    ~RollReceipt() = default;

    // A field of the document's row / of the shop's row; nothing when the
    // document does not exist.
    QVariant nota(const QString &field) const;
    QVariant loja(const QString &field) const;
    // The document's field as the report asks for it, as it is / as a code
    // (a whole number's digits).
    ReportValueFn campo(const QString &field) const;
    ReportValueFn codigo(const QString &field) const;

    // The report's title and the roll growing with the content from
    // alturaMinima millimetres, in Arial 8.
    void pagina(const QString &titulo, double alturaMinima = 0);

    // The shop's name (campoNome) centred in bold; with yEndereco, its
    // address, district, city and state, telephone and e-mail below from
    // that height. A rule closes the block when sublinhado.
    void cabecalhoDaLoja(const QString &campoNome, double pontos, std::optional<double> yEndereco, bool sublinhado);

    // The document's heading: its number (the element given, at {X, 1, 34,
    // 4}), date, time, the customer's name (campoNome) and the seller's and
    // customer's codes. With campoPlaca the plate stands beside the time,
    // which moves to the left; with titulosDasColunas the item columns are
    // named under the rule.
    void cabecalhoDaNota(const ReportElement &numero, const QString &hora, const QString &campoNome,
        const QString &campoPlaca, bool titulosDasColunas);

    // One block per item: its code and description, then Qt x Pr.Unit. and
    // the item's value (valorDoItem). A wrapping description pushes the
    // amounts down.
    void blocoDeItens(const ReportValueFn &valorDoItem, bool descricaoQuebra);

    // What closes the receipt (the summary, so a document without items
    // prints it too): the total, discount and value under their labels
    // (rotulos, three), an empty amount read as 0 when vazioEZero; the kind
    // of payment; the document's name; its number as an EAN-13 bar code;
    // with campoObservacao, its remark.
    void fechamento(const QStringList &rotulos, bool vazioEZero, const QString &nome,
        const ReportValueFn &codigoDeBarras, const QString &campoObservacao);

private:
    SqlQueryRowSource m_loja;
    SqlQueryRowSource m_nota;
    SqlQueryRowSource m_itens;

protected:
    Report m_report; // over m_itens
};

} // namespace ravero
