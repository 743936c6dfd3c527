/*
 * Builds the quote printout on a 210 mm square page. Four statements run in the constructor: shop
 * configuration, the quote's items, its payment plan and the customers of its items. The item rows
 * drive the report. Header fields such as customer name, payment method, seller and dates come
 * from the current item row, and the remaining customer data is looked up in the customer rows by
 * code. The payment plan prints as a sub-detail after the items, and each page footer sums that
 * page's items.
 */
#include "quotes/trptrelatorioorcamento.h"

#include "app/arredonda.h"
#include "app/artes.h"
#include "platform/db/connection.h"
#include "platform/db/sqlutil.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpreview.h"
#include "quotes/consultasrelatorio.h"
#include "quotes/valoritem.h"

#include <QCoreApplication>
#include <QDir>
#include <QImageReader>

namespace ravero {

// The item rows also carry the quote's customer, payment, seller and dates, which the page header
// and footer read from the current row. Items print in product name order.
const QString TRptRelatorioOrcamento::SqlReceita
    = QStringLiteral("select Codigonota,Codigoproduto,Produto,Qt,Preco,Data,Fechada,placa,nomecliente,CodigoCliente,un,"
                     "formapag,funcionario,datavenc\n"
                     "from itensorc\n"
                     "where codigonota=:MNota\n"
                     "order by codigonota,produto,Contador");

// Plan rows in their id order, the order the plan was made.
const QString TRptRelatorioOrcamento::SqlParcelas
    = QStringLiteral("select controle,condicao,dataemissao,datavencimento,dataquitacao,valororiginal,parcelas,entrada\n"
                     "from orcamentoparcelas\n"
                     "where codigonota=:MNota\n"
                     "order by codigonota,id");

// Only the customers of the quote's items, not the whole registry; the
// first registration of a code wins, as a lookup on the ordered list would.
const QString TRptRelatorioOrcamento::SqlCliente
    = QStringLiteral("select codigocliente,nome,endereco,bairro,cidade,estado,cep,cpf,cgc,ie,numero,tel1,tel2,rg,email,"
                     "complemento,apelido\n"
                     "from cliente\n"
                     "where codigocliente in (select CodigoCliente from itensorc where codigonota=:MNota)\n"
                     "order by codigocliente,Contador");

namespace {

const QString kMoeda = QStringLiteral("#,##0.00");
const QString kData = QStringLiteral("dd/MM/yyyy");

// Texts joined by a blank, empty ones left out.
QString junta(const QStringList &parts)
{
    // Each part is trimmed, and blank parts are dropped. For "Rua A", "" and " 12 " the result is
    // "Rua A 12".
    QStringList present;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty())
            present << p.trimmed();
    return present.join(u' ');
}

} // namespace

// Uses the logo found next to the executable.
TRptRelatorioOrcamento::TRptRelatorioOrcamento(Connection *connection, const QString &mnota)
    : TRptRelatorioOrcamento(connection, mnota, logotipo())
{ }

// All four queries run here before build(); m_nota is trimmed for display, while the parameter is
// numeroDaNota of the raw text.
TRptRelatorioOrcamento::TRptRelatorioOrcamento(Connection *connection, const QString &mnota, const QImage &logo)
    : m_nota(mnota.trimmed())
    , m_config(linhasDaConsulta(connection, SqlConfiguracaoDaLoja))
    , m_receita(linhasDaConsulta(connection, SqlReceita, {{QStringLiteral("MNota"), numeroDaNota(mnota)}}))
    , m_parcelas(linhasDaConsulta(connection, SqlParcelas, {{QStringLiteral("MNota"), numeroDaNota(mnota)}}))
    , m_clientes(linhasDaConsulta(connection, SqlCliente, {{QStringLiteral("MNota"), numeroDaNota(mnota)}}))
{
    // build() gives the report the addresses of m_receita and m_parcelas, so the report must not
    // outlive this object.
    build(logo);
}

QImage TRptRelatorioOrcamento::logotipo()
{
    return logotipo(QCoreApplication::applicationDirPath());
}

QImage TRptRelatorioOrcamento::logotipo(const QString &folder)
{
    // A missing or unreadable file yields a null image of size 0 by 0, which skips the scaling
    // below.
    QImageReader reader(QDir(folder).filePath(QStringLiteral("logo.png")));
    const QImage logo = reader.read();
    // a photograph straight from a camera would only weigh the PDF down
    constexpr int maior = 1200;
    // Scaled to fit 1200 by 1200 with its proportions: 4000 by 3000 becomes 1200 by 900.
    if (logo.width() > maior || logo.height() > maior)
        return logo.scaled(maior, maior, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (!logo.isNull())
        return logo;
    // Without a usable logo.png, a 600 by 420 drawing is used, so the letterhead always has an
    // image.
    return ArteOficina(QSize(600, 420));
}

QVariant TRptRelatorioOrcamento::cliente(const ReportContext &item, const QString &field) const
{
    // The row has no customer when its code is null or missing, and every customer field then
    // prints empty.
    const QVariant codigo = item.value(QStringLiteral("CodigoCliente"));
    if (codigo.isNull() || !codigo.isValid())
        return {};
    // Codes are compared as numbers, so 12 and 12.0 match; the scan runs through the quote's
    // customers on each call.
    const double c = codigo.toDouble();
    for (int r = 0; r < m_clientes.rowCount(); ++r) {
        const QVariant v = m_clientes.value(r, QStringLiteral("codigocliente"));
        if (!v.isNull() && v.toDouble() == c)
            return m_clientes.value(r, field);
    }
    return {};
}

QString TRptRelatorioOrcamento::letterheadLine(int line) const
{
    // Reads from the first configuration row; a missing field prints as empty text.
    auto c = [this](const char *field) { return asText(m_config.value(0, QString::fromLatin1(field))); };
    switch (line) {
    case 0:
        return junta({c("Endereco"), c("Numero"), c("Bairro")});
    case 1:
        return junta({c("Cidade"), c("Estado"), c("Cep")});
    case 2:
        return junta({c("Cnpj"), c("Insc")});
    case 3:
        return c("Email");
    default:
        return junta({c("Tel1"), c("Tel2")});
    }
}

void TRptRelatorioOrcamento::build(const QImage &logo)
{
    m_report.setTitle(QStringLiteral("Orçamento %1").arg(m_nota));
    ReportPageSetup page = ReportPageSetup::square210();
    // Only the left and right edges are ruled.
    page.setBorders(Qt::LeftEdge | Qt::RightEdge);
    m_report.setPageSetup(page);
    m_report.setDefaultFont(ReportFont(QStringLiteral("Arial"), 8));
    m_report.setSource(&m_receita);

    const double w = page.contentWidth(); // 190 mm between the borders
    auto field = [](const char *name) { return QString::fromLatin1(name); };
    // Each call builds a value function tied to one customer field, evaluated for the current item
    // row.
    auto doCliente = [this](const char *name) {
        const QString f = QString::fromLatin1(name);
        return [this, f](const ReportContext &c) { return cliente(c, f); };
    };
    // the first column, or the second when the first is empty
    auto doClienteOu = [this](const char *primeiro, const char *segundo) {
        const QString a = QString::fromLatin1(primeiro);
        const QString b = QString::fromLatin1(segundo);
        return [this, a, b](const ReportContext &c) {
            // A value of only blanks counts as empty. With cgc blank and cpf "123", the result is
            // "123".
            const QString v = asText(cliente(c, a)).trimmed();
            return QVariant(v.isEmpty() ? asText(cliente(c, b)) : v);
        };
    };
    auto rotulo = [](const QString &text, const QRectF &r) { return ReportElement::text(text, r).bold(); };

    // the letterhead, on every page
    ReportBand &topo = m_report.pageHeader();
    topo.add(ReportElement::image(logo, {1, 1, 38, 27}));
    topo.add(ReportElement::text(asText(m_config.value(0, QStringLiteral("Nome"))), {42, 1, w - 44, 7})
                 .bold()
                 .fontSize(13)
                 .align(Qt::AlignCenter));
    // Five lines at 9, 13, 17, 21 and 25, each 4 high, so the last ends at 29, just above the rule
    // at 29.5.
    for (int i = 0; i < 5; ++i)
        topo.add(ReportElement::text(letterheadLine(i), {42, 9.0 + 4.0 * i, w - 44, 4})
                     .fontSize(8.5)
                     .align(Qt::AlignCenter));
    topo.add(ReportElement::hLine(0, 29.5, w));
    topo.setHeight(30);

    // the quote and its customer, on every page
    ReportBand &cab = m_report.columnHeader();
    cab.add(ReportElement::text(QStringLiteral("Nº.orçamento : ") + m_nota, {2, 1, 100, 5}).bold().fontSize(10));
    cab.add(ReportElement::pageNumber(QStringLiteral("Pag.: %2"), {140, 1, w - 142, 5})
                .align(Qt::AlignRight | Qt::AlignVCenter));
    // Lines are 4.5 apart and 4.5 high, so the customer rows abut; the last ends at 25, before the
    // item heading at 26.
    const double l1 = 7, l2 = 11.5, l3 = 16, l4 = 20.5, h = 4.5;
    cab.add(rotulo(QStringLiteral("Cliente : "), {2, l1, 16, h}));
    cab.add(ReportElement::field(field("nomecliente"), {18, l1, 115, h}));
    cab.add(rotulo(QStringLiteral("Codigo"), {135, l1, 16, h}));
    cab.add(ReportElement::computed(
        [](const ReportContext &c) { return codeText(c.value(QStringLiteral("CodigoCliente"))); },
        {151, l1, w - 153, h}));
    cab.add(rotulo(QStringLiteral("endereço : "), {2, l2, 16, h}));
    cab.add(ReportElement::computed(doCliente("endereco"), {18, l2, 115, h}));
    cab.add(rotulo(QStringLiteral("Bairro :"), {135, l2, 16, h}));
    cab.add(ReportElement::computed(doCliente("bairro"), {151, l2, w - 153, h}));
    cab.add(rotulo(QStringLiteral("Cidade : "), {2, l3, 16, h}));
    cab.add(ReportElement::computed(doCliente("cidade"), {18, l3, 115, h}));
    cab.add(rotulo(QStringLiteral("Cep :"), {135, l3, 16, h}));
    cab.add(ReportElement::computed(doCliente("cep"), {151, l3, w - 153, h}));
    // a company's CNPJ, or a person's CPF; its state registration, or a
    // person's RG
    cab.add(rotulo(QStringLiteral("Cnpj/Cpf:"), {2, l4, 16, h}));
    // The first value of each pair wins when it is not blank.
    cab.add(ReportElement::computed(doClienteOu("cgc", "cpf"), {18, l4, 50, h}));
    cab.add(rotulo(QStringLiteral("IE;RG :"), {70, l4, 14, h}));
    cab.add(ReportElement::computed(doClienteOu("ie", "rg"), {84, l4, 49, h}));
    cab.add(rotulo(QStringLiteral("Form.Pag. :"), {135, l4, 18, h}));
    cab.add(ReportElement::field(field("formapag"), {153, l4, w - 155, h}));
    const double t = 26;
    cab.add(ReportElement::frame({0, t, w, 5}, 0, QColor(215, 215, 215)));
    cab.add(rotulo(QStringLiteral("Codigo"), {2, t, 18, 5}));
    cab.add(rotulo(QStringLiteral("Descrição do Produto"), {21, t, 97, 5}));
    cab.add(rotulo(QStringLiteral("Qtd."), {119, t, 11, 5}));
    cab.add(rotulo(QStringLiteral("Qtd."), {131, t, 17, 5}).align(Qt::AlignRight | Qt::AlignVCenter));
    cab.add(rotulo(QStringLiteral("Preço R$"), {149, t, 19, 5}).align(Qt::AlignRight | Qt::AlignVCenter));
    cab.add(rotulo(QStringLiteral("Total R$"), {169, t, w - 171, 5}).align(Qt::AlignRight | Qt::AlignVCenter));
    // The header's height covers the grey item heading that ends at t + 5.
    cab.setHeight(t + 5.5);

    // one line per item
    ReportBand &det = m_report.detail();
    const double dh = 4.5;
    det.add(ReportElement::computed(
        [](const ReportContext &c) { return codeText(c.value(QStringLiteral("Codigoproduto"))); }, {2, 0, 18, dh}));
    det.add(ReportElement::field(field("Produto"), {21, 0, 97, dh}));
    det.add(ReportElement::field(field("un"), {119, 0, 11, dh}));
    det.add(ReportElement::field(field("Qt"), {131, 0, 17, dh}).mask(kMoeda).align(Qt::AlignRight | Qt::AlignVCenter));
    det.add(
        ReportElement::field(field("Preco"), {149, 0, 19, dh}).mask(kMoeda).align(Qt::AlignRight | Qt::AlignVCenter));
    // One value function feeds the line's total and both page sums.
    const ReportValueFn linha = [](const ReportContext &c) { return QVariant(valorDoItem(c)); };
    det.add(
        ReportElement::computed(linha, {169, 0, w - 171, dh}).mask(kMoeda).align(Qt::AlignRight | Qt::AlignVCenter));
    det.setHeight(dh);

    // the payment plan after the items
    ReportSubDetail &plano = m_report.addSubDetail(&m_parcelas);
    // The plan section is kept even when the quote has no plan rows.
    plano.setPrintWhenEmpty(true);
    struct Coluna {
        const char *titulo;
        const char *campo;
        double x, largura;
        bool valor;
    };
    // The last width is w - 165, which is 25 on the 190 wide content, so the column ends at the
    // right edge.
    const Coluna colunas[] = {
        {"Controle", "controle", 2, 20, false},
        {"Condição", "condicao", 22, 26, false},
        {"Dt.Emissão", "dataemissao", 48, 21, false},
        {"Dt.Vencimento", "datavencimento", 69, 23, false},
        {"Dt.Quitação", "dataquitacao", 92, 21, false},
        {"Valor Original", "valororiginal", 113, 25, true},
        {"Valor Parcela", "parcelas", 138, 25, true},
        {"Valor Entrada", "entrada", 163, w - 165, true},
    };
    plano.header().add(ReportElement::hLine(0, 1, w));
    plano.header().add(ReportElement::frame({0, 2, w, 5}, 0, QColor(215, 215, 215)));
    for (const Coluna &c : colunas) {
        const Qt::Alignment a = c.valor ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
        plano.header().add(rotulo(QString::fromUtf8(c.titulo), {c.x, 2, c.largura, 5}).align(a));
        ReportElement e = ReportElement::field(QString::fromLatin1(c.campo), {c.x, 0, c.largura, dh}).align(a);
        // Amount columns get the money mask; the three fields starting with "data" get the date
        // mask; controle and condicao print as they are.
        if (c.valor)
            e.mask(kMoeda);
        else if (QByteArray(c.campo).startsWith("data"))
            e.mask(kData);
        plano.detail().add(e);
    }
    plano.header().setHeight(7.5);
    plano.detail().setHeight(dh);

    // the foot of every page: its items, its product total, the seller, the
    // dates and the time of printing; the sums restart on every page
    ReportBand &pe = m_report.pageFooter();
    pe.add(ReportElement::hLine(0, 0.5, w));
    // Counts the item lines printed on this page only.
    pe.add(ReportElement::count(ReportScope::Page, {2, 1.5, 80, h}).prefix(QStringLiteral("Quantidade de itens => ")));
    // Sums only this page's item lines, starting again from zero on the next page.
    pe.add(ReportElement::sum(linha, ReportScope::Page, {130, 1.5, w - 132, h})
               .mask(kMoeda)
               .bold()
               .align(Qt::AlignRight | Qt::AlignVCenter));
    // Seller, issue date and validity are read from the item row current when the footer prints.
    pe.add(ReportElement::field(field("funcionario"), {2, 6, 90, h}).prefix(QStringLiteral("Vendedor : ")));
    pe.add(ReportElement::sum(linha, ReportScope::Page, {100, 6, w - 102, h})
               .mask(kMoeda)
               .prefix(QStringLiteral("Total de Produtos : "))
               .align(Qt::AlignRight | Qt::AlignVCenter));
    pe.add(rotulo(QStringLiteral("Data de emissão :"), {2, 10.5, 26, h}));
    pe.add(ReportElement::field(field("Data"), {28, 10.5, 24, h}).mask(kData));
    pe.add(rotulo(QStringLiteral("Validade da Proposta :"), {56, 10.5, 33, h}));
    pe.add(ReportElement::field(field("datavenc"), {89, 10.5, 24, h}).mask(kData));
    // The time is taken once, when the report is built, not when each page prints.
    pe.add(ReportElement::text(QStringLiteral("Hora : ") + HoraAtual(), {140, 10.5, w - 142, h})
               .align(Qt::AlignRight | Qt::AlignVCenter));
    pe.setHeight(15.5);
}

bool TRptRelatorioOrcamento::preview(QWidget *parent)
{
    // Shows the report built in the constructor.
    return ReportPreview::preview(m_report, parent);
}

} // namespace ravero
