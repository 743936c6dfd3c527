/*
 * Builds a banded report for one service-order opening when constructed: both queries run in the
 * member initialisers, and the opening's rows become the report's source. The page header shows
 * the date, the trade name from the shop's row, a title read from m_titulo when drawn, and the
 * page number. Rows are grouped by id under the vehicle's plate, each detail has the columns, a
 * rule and a notes frame, and the page footer has two signature lines. preview shows the report
 * built here.
 */
#include "service_orders/trptentradaordemservico.h"

#include "platform/db/sqlutil.h"
#include "platform/report/consultasrelatorio.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpreview.h"
#include "platform/text/brformat.h"

#include <QDate>

namespace ravero {

const QString TRptEntradaOrdemServico::TituloFicha = QStringLiteral("Ficha de Entrada do Veiculo");

const QString TRptEntradaOrdemServico::SqlValeAberto
    = QStringLiteral("select id,placa,dataabertura,horaabertura,modeloveiculo,cor,codigocliente,nomecliente,obs\n"
                     "from conteos\n"
                     "where (id=:Mnota)\n"
                     "order by id,placa");

TRptEntradaOrdemServico::TRptEntradaOrdemServico(Connection *connection, const QString &mnota)
    : m_titulo(TituloFicha)
    , m_config(linhasDaConsulta(connection, SqlConfiguracaoDaLoja))
    , m_valeAberto(linhasDaConsulta(connection, SqlValeAberto, {{QStringLiteral("Mnota"), numeroDaNota(mnota)}}))
{
    // The title uses the number as typed, trimmed, while the query parameter goes through
    // numeroDaNota.
    m_report.setTitle(QStringLiteral("%1 %2").arg(TituloFicha, mnota.trimmed()));
    m_report.setPageSetup(ReportPageSetup::a4Landscape()); // margins of 10 mm
    m_report.setDefaultFont(ReportFont(QStringLiteral("Arial"), 9));
    m_report.setSource(&m_valeAberto);

    const double w = m_report.pageSetup().contentWidth(); // 277 mm
    const double h = 5;
    const Qt::Alignment centro = Qt::AlignCenter;

    // the date, the shop's trade name, the title and the page
    ReportBand &topo = m_report.pageHeader();
    topo.add(ReportElement::text(QStringLiteral("Data : ") + BrFormat::value(QDate::currentDate()), {0, 1, 60, h}));
    // The lambda keeps a pointer to the member, which lives as long as the report that draws it.
    const SqlQueryRowSource *config = &m_config;
    topo.add(ReportElement::computed(
        [config](const ReportContext &) { return config->value(0, QStringLiteral("NomeFantasia")); },
        {60, 1, w - 120, 6})
                 .bold()
                 .fontSize(12)
                 .align(centro));
    topo.add(ReportElement::pageNumber(QStringLiteral("Página : %1"), {w - 60, 1, 60, h})
                 .align(Qt::AlignRight | Qt::AlignVCenter));
    // m_titulo is read when the element is drawn, so setTitulo called after construction still
    // changes the printed heading.
    topo.add(ReportElement::computed([this](const ReportContext &) { return QVariant(m_titulo); }, {60, 8, w - 120, 7})
                 .bold()
                 .fontSize(14)
                 .align(centro));
    topo.add(ReportElement::hLine(0, 16.5, w, 0.4));
    topo.setHeight(17);

    // the titles over the opening's columns
    struct Coluna {
        const char *titulo;
        const char *campo;
        double x, largura;
    };
    // Each column starts 2 mm after the previous one ends: 0+25 gives 27, 27+95 gives 124, 124+65
    // gives 191, 191+30 gives 223, 223+26 gives 251; the last column takes the rest, 277-251 = 26.
    const Coluna colunas[] = {
        {"Nº Controle", "id", 0, 25},
        {"Nome do Cliente", "nomecliente", 27, 95},
        {"Modelo ", "modeloveiculo", 124, 65},
        {"Cor", "cor", 191, 30},
        {"Dt.Abertura", "dataabertura", 223, 26},
        {"Hora Abertura", "horaabertura", 251, w - 251},
    };
    ReportBand &cab = m_report.columnHeader();
    for (const Coluna &c : colunas)
        cab.add(ReportElement::text(QString::fromUtf8(c.titulo), {c.x, 1, c.largura, h}).bold());
    cab.setHeight(6.5);

    // each opening under the plate of its vehicle
    ReportGroup &grupo = m_report.addGroup(QStringLiteral("id"));
    grupo.header().add(ReportElement::field(QStringLiteral("placa"), {0, 1, 120, 6})
                           .prefix(QStringLiteral("Placa =>"))
                           .bold()
                           .fontSize(11));
    grupo.header().setHeight(7.5);

    // the opening, a rule, and its notes in a box filling the rest of the band
    ReportBand &det = m_report.detail();
    for (const Coluna &c : colunas)
        det.add(ReportElement::field(QString::fromLatin1(c.campo), {c.x, 1, c.largura, h}));
    det.add(ReportElement::hLine(0, 7.5, w));
    const double caixa = 10;
    // The frame runs from 10 to 88 in the 89-high band (89-10-1 = 78) and is marked to stretch;
    // the notes start 1.5 below its top.
    det.add(ReportElement::frame({0, caixa, w, 89 - caixa - 1}).stretch());
    det.add(ReportElement::field(QStringLiteral("obs"), {2, caixa + 1.5, w - 4, h})
                .wordWrap()
                .align(Qt::AlignLeft | Qt::AlignTop));
    det.setHeight(89);

    // where the receiver and the customer sign
    ReportBand &pe = m_report.pageFooter();
    // Each signature line is 100 long and 10 in from its side: the left one starts at 10, the
    // right one at 277-10-100 = 167.
    const double linha = 100;
    pe.add(ReportElement::hLine(10, 14, linha));
    pe.add(
        ReportElement::text(QStringLiteral("Assinatura de quem Recebeu o Veiculo"), {10, 15, linha, h}).align(centro));
    pe.add(ReportElement::hLine(w - 10 - linha, 14, linha));
    pe.add(ReportElement::text(QStringLiteral("Assinatura do Cliente"), {w - 10 - linha, 15, linha, h}).align(centro));
    pe.setHeight(21);
}

bool TRptEntradaOrdemServico::preview(QWidget *parent)
{
    return ReportPreview::preview(m_report, parent, ReportPreview::ZoomMode::PageWidth);
}

} // namespace ravero
