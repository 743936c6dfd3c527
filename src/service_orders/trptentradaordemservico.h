#pragma once

#include "platform/report/report.h"
#include "platform/report/sqlqueryrowsource.h"

#include <QString>

class QWidget;

namespace ravero {

class Connection;

// The vehicle entry sheet of a service-order opening, on A4 landscape: the
// date, the shop's trade name, the title and the page at the top; the
// opening's number, owner, model, colour, date and time under their titles
// with the notes in a box below; at the foot of every page the lines where
// the receiver and the customer sign. Printed even when the opening does not
// exist. Its queries run when it is created; it reads the shop's row with a
// query of its own and leaves the data module's datasets as they are.
class TRptEntradaOrdemServico {
public:
    static const QString TituloFicha; // "Ficha de Entrada do Veiculo"

    // mnota: the opening's number (conteos.id) as text.
    TRptEntradaOrdemServico(Connection *connection, const QString &mnota);

    // The title printed at the top; the callers set TituloFicha.
    void setTitulo(const QString &titulo) { m_titulo = titulo; }
    QString titulo() const { return m_titulo; }

    const Report &report() const { return m_report; }
    // The print preview, maximised and zoomed to the page's width.
    bool preview(QWidget *parent);

    static const QString SqlValeAberto;

private:
    QString m_titulo;
    SqlQueryRowSource m_config;
    SqlQueryRowSource m_valeAberto;
    Report m_report;
};

} // namespace ravero
