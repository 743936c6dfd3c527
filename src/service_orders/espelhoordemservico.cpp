/*
 * Lays out a banded A4 report of service-order lines from a row source the object owns. The
 * constructor reads the shop configuration rows, takes the row source and builds the report with a
 * page header, a column header, one group per campoGrupo value with its sub-total, one detail line
 * per row and a closing count and sum. The detail column, the group sub-total and the grand total
 * all use one ReportValueFn, so what they print comes from the same line values. Derived classes
 * pass their own Modelo (itensDaPlaca builds the plate one), and preview shows the finished
 * report.
 */
#include "service_orders/espelhoordemservico.h"

#include "app/centavos.h"
#include "platform/db/sqlutil.h"
#include "platform/report/consultasrelatorio.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpreview.h"
#include "platform/text/brformat.h"

#include <QDate>

namespace ravero {

namespace {

const QString kMoeda = QStringLiteral("#,##0.00");

} // namespace

// m_config is declared first, so it is read before build runs, and it lives as long as m_report,
// whose shop-name element points at it.
EspelhoOrdemServico::EspelhoOrdemServico(
    Connection *connection, const Modelo &modelo, std::unique_ptr<ReportRowSource> linhas)
    : m_config(linhasDaConsulta(connection, SqlConfiguracaoDaLoja))
    , m_linhas(std::move(linhas))
{
    build(modelo);
}

EspelhoOrdemServico::~EspelhoOrdemServico() = default;

qint64 EspelhoOrdemServico::centavosDaLinha(double qt, double preco)
{
    // Each line is rounded to whole cents before any summing; for example, Qt 3 and Preco 1.99
    // give 597 cents.
    return EmCentavos(qt * preco);
}

double EspelhoOrdemServico::valorDaLinha(const ReportContext &row)
{
    // The line is converted back to reais, so the report masks and sums work on doubles that are
    // already whole cents.
    return DeCentavos(centavosDaLinha(row.number(QStringLiteral("Qt")), row.number(QStringLiteral("Preco"))));
}

EspelhoOrdemServico::Modelo EspelhoOrdemServico::itensDaPlaca(const QString &titulo, const QString &mplaca)
{
    // The document name adds the trimmed plate, so titulo "Itens" and plate " ABC1234 " give
    // "Itens ABC1234". campoTotal stays empty, so the lines use Qt x Preco.
    return {.titulo = titulo,
        .documento = titulo + u' ' + mplaca.trimmed(),
        .primeiraColuna = QStringLiteral("Nº.OS"),
        .campoPrimeiraColuna = QStringLiteral("numeroos"),
        .campoGrupo = QStringLiteral("placa"),
        .campoQt = QStringLiteral("Qt")};
}

void EspelhoOrdemServico::build(const Modelo &modelo)
{
    m_report.setTitle(modelo.documento);
    m_report.setPageSetup(ReportPageSetup::a4Portrait());
    m_report.setDefaultFont(ReportFont(QStringLiteral("Arial"), 8));
    m_report.setSource(m_linhas.get());

    const double w = m_report.pageSetup().contentWidth(); // 190 mm
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    const double h = 4.5;

    // columns: the first (when there is one), code, product, quantity,
    // price and line total
    const double xCodigo = 22, xProduto = 44, xQt = 128, xPreco = 150, xTotal = 172;
    // With the 190 mm content width, wTotal is 18 mm, so the total column runs to the right
    // margin; the first column, when present, sits in the 22 mm left of xCodigo.
    const double wCodigo = 20, wProduto = 82, wQt = 20, wPreco = 20, wTotal = w - xTotal;

    // the date, the page, the title and the shop
    ReportBand &topo = m_report.pageHeader();
    // The date is the day the report is built and is the same on every page.
    topo.add(ReportElement::text(QStringLiteral("Data : ") + BrFormat::value(QDate::currentDate()), {110, 1, 40, h})
                 .align(direita));
    topo.add(ReportElement::pageNumber(QStringLiteral("Página : %1"), {152, 1, w - 152, h}).align(direita));
    topo.add(ReportElement::text(modelo.titulo, {0, 6, w, 7}).bold().fontSize(13).align(Qt::AlignCenter));
    // The element captures a pointer, not a copy, so it reads the first configuration row's Nome
    // each time a page header prints.
    const SqlQueryRowSource *config = &m_config;
    topo.add(ReportElement::computed(
        [config](const ReportContext &) { return config->value(0, QStringLiteral("Nome")); }, {0, 13, w, 5.5})
                 .fontSize(10)
                 .align(Qt::AlignCenter));
    topo.add(ReportElement::hLine(0, 19.5, w));
    topo.setHeight(20);

    // the column titles
    ReportBand &cab = m_report.columnHeader();
    cab.add(ReportElement::frame({0, 0.5, w, 5}, 0, QColor(215, 215, 215)));
    auto titulo = [&cab](const QString &text, double x, double largura, Qt::Alignment a) {
        cab.add(ReportElement::text(text, {x, 0.5, largura, 5}).bold().align(a));
    };
    const Qt::Alignment esquerda = Qt::AlignLeft | Qt::AlignVCenter;
    // Without primeiraColuna, the first 22 mm stay empty in both the title row and every detail
    // line.
    if (!modelo.primeiraColuna.isEmpty())
        titulo(modelo.primeiraColuna, 1, 20, direita);
    titulo(QStringLiteral("Codigo"), xCodigo, wCodigo, direita);
    titulo(QStringLiteral("Descrição do Produto"), xProduto, wProduto, esquerda);
    titulo(QStringLiteral("Qtd."), xQt, wQt, direita);
    titulo(QStringLiteral("Preço R$"), xPreco, wPreco, direita);
    titulo(QStringLiteral("Total R$"), xTotal, wTotal - 1, direita);
    cab.setHeight(6);

    // the line total: the row's own field, or Qt x Preco to the cent
    const QString campoTotal = modelo.campoTotal;
    // campoTotal is copied into the lambda, so the function does not depend on modelo, a reference
    // that may be gone once the constructor returns.
    const ReportValueFn linha = campoTotal.isEmpty()
        ? ReportValueFn([](const ReportContext &c) { return QVariant(valorDaLinha(c)); })
        : ReportValueFn([campoTotal](const ReportContext &c) { return QVariant(c.number(campoTotal)); });

    // the plate above each group, its sub-total below
    ReportGroup &grupo = m_report.addGroup(modelo.campoGrupo);
    grupo.header().add(ReportElement::field(QStringLiteral("placa"), {1, 1, 120, h})
                           .prefix(QStringLiteral("Nº Placa do Veiculo =>"))
                           .bold());
    grupo.header().setHeight(6);
    grupo.footer().add(ReportElement::hLine(xQt, 0.5, w - xQt));
    // The same linha function is summed over only the current group's rows, so each sub-total
    // matches the totals printed above it.
    grupo.footer().add(ReportElement::sum(linha, ReportScope::Group, {xQt, 1, w - xQt - 1, h})
                           .mask(kMoeda)
                           .prefix(QStringLiteral("Sub-Total => "))
                           .bold()
                           .align(direita));
    grupo.footer().setHeight(7);

    // one line per row
    ReportBand &det = m_report.detail();
    if (!modelo.primeiraColuna.isEmpty()) {
        // The field name is copied into the lambda for the same reason as campoTotal.
        const QString campo = modelo.campoPrimeiraColuna;
        det.add(
            ReportElement::computed([campo](const ReportContext &c) { return codeText(c.value(campo)); }, {1, 0, 20, h})
                .align(direita));
    }
    det.add(ReportElement::computed(
        [](const ReportContext &c) { return codeText(c.value(QStringLiteral("Codigoproduto"))); },
        {xCodigo, 0, wCodigo, h})
                .align(direita));
    det.add(ReportElement::field(QStringLiteral("Produto"), {xProduto + 2, 0, wProduto - 2, h}));
    det.add(ReportElement::field(modelo.campoQt, {xQt, 0, wQt, h}).mask(kMoeda).align(direita));
    det.add(ReportElement::field(QStringLiteral("Preco"), {xPreco, 0, wPreco, h}).mask(kMoeda).align(direita));
    det.add(ReportElement::computed(linha, {xTotal, 0, wTotal - 1, h}).mask(kMoeda).align(direita));
    det.setHeight(h);

    // how many lines, and what they add up to
    ReportBand &fim = m_report.summary();
    fim.add(ReportElement::hLine(0, 0.5, w));
    // Counts every detail row of the whole report, i.e. the number of lines printed.
    fim.add(ReportElement::count(ReportScope::Report, {1, 1.5, 90, h})
                .prefix(QStringLiteral("Quantidade de itens => "))
                .bold());
    fim.add(
        ReportElement::sum(linha, ReportScope::Report, {xQt, 1.5, w - xQt - 1, h}).mask(kMoeda).bold().align(direita));
    fim.setHeight(7);
}

bool EspelhoOrdemServico::preview(QWidget *parent)
{
    return ReportPreview::preview(m_report, parent);
}

} // namespace ravero
