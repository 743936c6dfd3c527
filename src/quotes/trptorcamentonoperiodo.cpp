/*
 * Lays out the period report over rows ordered by quote, printed on an A4 Extra landscape page.
 * The page header carries the shop name from the configuration query, the title, the print date
 * and the page number. Next come a grey column header and one detail line per plan row. Each quote
 * forms a group keyed on codigonota, with a number header and a sub-total footer. The summary
 * holds the quote count and the grand totals. primeiraLinhaDaNota decides which row counts a quote
 * once, both for its total amount and for the count, so the rows must arrive ordered by quote.
 */
#include "quotes/trptorcamentonoperiodo.h"

#include "app/arredonda.h"
#include "platform/db/sqlutil.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpreview.h"
#include "platform/report/reportrowsource.h"
#include "platform/text/brformat.h"
#include "quotes/consultasrelatorio.h"

#include <QDate>

namespace ravero {

namespace {

const QString kMoeda = QStringLiteral("#,##0.00");
const QString kData = QStringLiteral("dd/MM/yyyy");
const QString kNota = QStringLiteral("codigonota");
constexpr Qt::Alignment kDireita = Qt::AlignRight | Qt::AlignVCenter;

// One printed column: header text, source field, left edge and width on the page, and how the
// value is shown.
struct Coluna {
    const char *titulo;
    const char *campo;
    double x, largura;
    enum Tipo { Codigo, Texto, Data, Valor } tipo;
};

// 302 mm between the margins of the A4 Extra page on its side.
const Coluna kColunas[] = {
    {"Codigo", "codigocliente", 0, 16, Coluna::Codigo},
    {"Nome do Cliente", "NomeCliente", 17, 65, Coluna::Texto},
    {"Emissão", "DataEmissaoParcela", 83, 18, Coluna::Data},
    {"Vencim.", "datavencimento", 101, 18, Coluna::Data},
    {"Fechado", "datapago", 119, 18, Coluna::Data},
    {"Cancelado", "datacencelado", 137, 18, Coluna::Data},
    {"T.Pagamento", "tipopagamento", 156, 28, Coluna::Texto},
    {"Condição", "condicao", 185, 29, Coluna::Texto},
    {"Vl.Original", "valororiginal", 214, 22, Coluna::Valor},
    {"Entrada", "entrada", 236, 22, Coluna::Valor},
    {"Parcela", "parcelas", 258, 22, Coluna::Valor},
    {"V.Pago", "valorpg", 280, 22, Coluna::Valor},
};

// Looks up a column by its source field. A field not in the table falls back to the first column
// instead of failing.
const Coluna &coluna(const char *campo)
{
    for (const Coluna &c : kColunas)
        if (QByteArray(c.campo) == campo)
            return c;
    return kColunas[0];
}

// An amount of the row as printed (to the cent), so that the totals are the
// sums of the printed amounts; a quote's total only on its first row.
ReportValueFn parcela(const char *campo)
{
    // The returned functions capture the field name by value, so they stay valid after campo's
    // buffer goes.
    const QString f = QString::fromLatin1(campo);
    if (f == QLatin1String("valororiginal"))
        return [f](const ReportContext &c) {
            // valororiginal repeats the quote's total on each plan row. For rows 100, 100 and 100
            // of one quote the sums get 100, 0 and 0, which totals 100 instead of 300.
            return QVariant(TRptOrcamentonoPeriodo::primeiraLinhaDaNota(c) ? ArredondaValor(2, c.number(f)) : 0.0);
        };
    return [f](const ReportContext &c) { return QVariant(ArredondaValor(2, c.number(f))); };
}

} // namespace

TRptOrcamentonoPeriodo::TRptOrcamentonoPeriodo(
    Connection *connection, const ReportRowSource *rows, const QString &titulo)
    : m_titulo(titulo)
    , m_rows(rows)
    , m_config(linhasDaConsulta(connection, SqlConfiguracaoDaLoja))
{
    // Built once in the constructor; every member used by build() is set in the initializer list
    // above.
    build();
}

bool TRptOrcamentonoPeriodo::primeiraLinhaDaNota(const ReportContext &context)
{
    const ReportRowSource *rows = context.source();
    const int row = context.row();
    // Without a source or a current row, no row counts as a quote's first.
    if (!rows || row < 0)
        return false;
    // Compares with the previous row. For codigonota 5, 5 and 7 this gives true, false and true,
    // which only marks each quote once when its rows are adjacent.
    return row == 0 || rows->value(row - 1, kNota) != rows->value(row, kNota);
}

void TRptOrcamentonoPeriodo::build()
{
    m_report.setTitle(m_titulo);
    m_report.setPageSetup(ReportPageSetup::a4ExtraLandscape());
    m_report.setDefaultFont(ReportFont(QStringLiteral("Arial"), 8));
    m_report.setSource(m_rows);
    // w is the page's content width; the column table fills it exactly, since V.Pago ends at 280 +
    // 22 = 302.
    const double w = m_report.pageSetup().contentWidth();
    const double h = 4.5;
    auto rotulo = [](const QString &text, const QRectF &r) { return ReportElement::text(text, r).bold(); };

    // the shop, the title, the date of printing and the page, on every page
    ReportBand &topo = m_report.pageHeader();
    // Shop name and title leave the right 60 units free for the date and page number placed at w -
    // 60.
    topo.add(
        ReportElement::text(asText(m_config.value(0, QStringLiteral("Nome"))), {0, 0, w - 60, 8}).bold().fontSize(14));
    topo.add(ReportElement::text(m_titulo, {0, 9, w - 60, 6}).bold().fontSize(10));
    topo.add(ReportElement::text(
        QStringLiteral("Data : ") + BrFormat::value(QDate::currentDate(), kData), {w - 60, 1, 60, 5})
                 .align(kDireita));
    topo.add(ReportElement::pageNumber(QStringLiteral("Pagina : %1"), {w - 60, 7, 60, 5}).align(kDireita));
    topo.setHeight(17);

    ReportBand &cab = m_report.columnHeader();
    cab.add(ReportElement::frame({0, 0, w, 5.5}, 0, QColor(215, 215, 215)));
    ReportBand &det = m_report.detail();
    for (const Coluna &c : kColunas) {
        // Amounts align right and every other kind aligns left; header and cell share the
        // alignment so titles sit over their values.
        const Qt::Alignment a = c.tipo == Coluna::Valor ? kDireita : Qt::AlignLeft | Qt::AlignVCenter;
        cab.add(rotulo(QString::fromUtf8(c.titulo), {c.x, 0.25, c.largura, 5}).align(a));
        const QString campo = QString::fromLatin1(c.campo);
        // Codes go through codeText on the row's value; every other column prints the field
        // directly under its mask.
        ReportElement e = c.tipo == Coluna::Codigo ? ReportElement::computed(
                              [campo](const ReportContext &ctx) { return QVariant(codeText(ctx.value(campo))); },
                              {c.x, 0, c.largura, h})
                                                   : ReportElement::field(campo, {c.x, 0, c.largura, h});
        if (c.tipo == Coluna::Data)
            e.mask(kData);
        else if (c.tipo == Coluna::Valor)
            e.mask(kMoeda);
        det.add(e.align(a));
    }
    cab.setHeight(6);
    det.setHeight(h);

    // one group per quote: its number, its plan rows, its sub-total
    ReportGroup &nota = m_report.addGroup(kNota);
    nota.header().add(ReportElement::hLine(0, 1, w));
    nota.header().add(rotulo(QStringLiteral("Nº Controle"), {0, 1.75, 20, 5}));
    nota.header().add(ReportElement::computed(
        [](const ReportContext &c) { return QVariant(codeText(c.value(kNota))); }, {20, 1.75, 40, 5})
                          .bold());
    nota.header().setHeight(7);

    // The four summed amounts; the Sub-Total label is placed to the left of the first of them.
    const char *const somados[] = {"valororiginal", "entrada", "parcelas", "valorpg"};
    const Coluna &primeiraSomada = coluna(somados[0]);
    nota.footer().add(ReportElement::hLine(primeiraSomada.x, 0.25, w - primeiraSomada.x));
    // The label takes the 40 units ending at valororiginal's left edge, 174 to 214.
    nota.footer().add(rotulo(QStringLiteral("Sub-Total => "), {primeiraSomada.x - 40, 0.5, 40, h}).align(kDireita));
    ReportBand &fim = m_report.summary();
    fim.add(ReportElement::hLine(0, 1, w, 0.4));
    for (const char *campo : somados) {
        const Coluna &c = coluna(campo);
        // The same per-row value feeds the group sub-total and the report total, so the grand
        // total is the sum of the sub-totals.
        nota.footer().add(ReportElement::sum(parcela(campo), ReportScope::Group, {c.x, 0.5, c.largura, h})
                              .mask(kMoeda)
                              .bold()
                              .align(kDireita));
        fim.add(ReportElement::sum(parcela(campo), ReportScope::Report, {c.x, 2, c.largura, h})
                    .mask(kMoeda)
                    .bold()
                    .align(kDireita));
    }
    nota.footer().setHeight(6);

    // the number of quotes listed, not of their plan rows
    fim.add(ReportElement::sum([](const ReportContext &c) { return QVariant(primeiraLinhaDaNota(c) ? 1 : 0); },
        ReportScope::Report, {0, 2, 80, h})
                .mask(QStringLiteral("#,##0"))
                .prefix(QStringLiteral("Quantidade de Notas => "))
                .bold());
    fim.setHeight(8);
}

bool TRptOrcamentonoPeriodo::preview(QWidget *parent)
{
    // Shows the report already built; the preview can be opened again on the same object.
    return ReportPreview::preview(m_report, parent);
}

} // namespace ravero
