/*
 * Lays out a receipt for a 74 mm roll on m_report. The constructor runs three statements into kept
 * row sources (shop, document, items), and the report's detail band walks the items. Each builder
 * fills one band: pagina sets the page, cabecalhoDaLoja fills the title, cabecalhoDaNota the
 * column header, blocoDeItens the detail and fechamento the summary. Computed elements hold value
 * functions that capture this and read the document's or shop's row only when the report evaluates
 * them, so the object must stay alive and in place while the report renders; copying is deleted
 * for that reason.
 */
#include "platform/report/rollreceipt.h"

#include "platform/db/sqlutil.h"
#include "platform/report/consultasrelatorio.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpreview.h"

namespace ravero {

namespace {

// Numeric display mask shared by every amount on the receipt: quantities, prices, item values and
// totals.
const QString kMoeda = QStringLiteral("#,##0.00");

} // namespace

// The shop's statement takes no parameters; the document's and items' statements share params.
// Each source keeps its rows, so later queries on the connection do not disturb them.
RollReceipt::RollReceipt(Connection *connection, const QString &sqlNota, const QString &sqlItens, const Params &params)
    : m_loja(linhasDaConsulta(connection, SqlConfiguracaoDaLoja))
    , m_nota(linhasDaConsulta(connection, sqlNota, params))
    , m_itens(linhasDaConsulta(connection, sqlItens, params))
{
    // The report keeps the address of m_itens. m_itens is declared before m_report, so it is built
    // first and destroyed after it.
    m_report.setSource(&m_itens);
}

bool RollReceipt::preview(QWidget *parent)
{
    return ReportPreview::preview(m_report, parent);
}

QVariant RollReceipt::nota(const QString &field) const
{
    // Row 0 is the document's only row. When the statement returned nothing, or the field is
    // unknown, the source gives an empty QVariant.
    return m_nota.value(0, field);
}

QVariant RollReceipt::loja(const QString &field) const
{
    return m_loja.value(0, field);
}

ReportValueFn RollReceipt::campo(const QString &field) const
{
    // The context is ignored, so every detail row and band sees the same document value. The
    // capture of this ties the element's life to this object.
    return [this, field](const ReportContext &) { return nota(field); };
}

ReportValueFn RollReceipt::codigo(const QString &field) const
{
    // Evaluated anew each time the report asks, like campo.
    return [this, field](const ReportContext &) { return QVariant(codeText(nota(field))); };
}

void RollReceipt::pagina(const QString &titulo, double alturaMinima)
{
    m_report.setTitle(titulo);
    // The roll's width is Largura (74 mm); alturaMinima defaults to 0.
    m_report.setPageSetup(ReportPageSetup::roll(Largura, alturaMinima));
    m_report.setDefaultFont(ReportFont(QStringLiteral("Arial"), 8));
}

void RollReceipt::cabecalhoDaLoja(
    const QString &campoNome, double pontos, std::optional<double> yEndereco, bool sublinhado)
{
    // Builds, per shop field, a value function that reads the shop's row when rendered.
    auto doLoja = [this](const QString &field) { return [this, field](const ReportContext &) { return loja(field); }; };
    ReportBand &band = m_report.title();
    // The name spans the printable width: 74 − 2·2 = 70 mm, from y 1 to 6.
    band.add(ReportElement::computed(doLoja(campoNome), {X, 1, Util, 5})
                 .align(Qt::AlignHCenter | Qt::AlignVCenter)
                 .bold()
                 .fontSize(pontos)
                 .wordWrap());
    // Without an address the band ends 1 mm below the name.
    double altura = 7;
    if (yEndereco) {
        const double y = *yEndereco;
        auto linha = [&](const char *field, const char *rotulo, QRectF rect) {
            band.add(
                ReportElement::computed(doLoja(QString::fromLatin1(field)), rect).prefix(QString::fromLatin1(rotulo)));
        };
        // The lines step 4 mm from y. The city takes 48 mm and the state the remaining 22 mm of
        // the 70.
        linha("Endereco", "End.: ", {X, y, Util, 4});
        linha("Bairro", "Bai.: ", {X, y + 4, Util, 4});
        linha("Cidade", "Cid.: ", {X, y + 8, 48, 4});
        linha("Estado", "Est.: ", {X + 48, y + 8, Util - 48, 4});
        // an e-mail address does not fit beside the telephone on the roll
        linha("Tel1", "Tel.: ", {X, y + 12, Util, 4});
        linha("Email", "Email.: ", {X, y + 16, Util, 4});
        // The height does not follow yEndereco: the last line ends at y + 20, so with y = 6 it
        // ends at 26, inside the 27 mm band.
        altura = 27;
    }
    // The rule sits half a millimetre above the band's bottom: at 6.5 without an address, at 26.5
    // with one.
    if (sublinhado)
        band.add(ReportElement::hLine(X, altura - 0.5, Util));
    band.setHeight(altura);
}

void RollReceipt::cabecalhoDaNota(const ReportElement &numero, const QString &hora, const QString &campoNome,
    const QString &campoPlaca, bool titulosDasColunas)
{
    ReportBand &band = m_report.columnHeader();
    band.add(numero);
    // The right-hand column starts 34 mm in and is 70 − 34 = 36 mm wide, beside the 34 mm number
    // at the left.
    band.add(ReportElement::computed(campo(QStringLiteral("data")), {X + 34, 1, Util - 34, 4})
                 .mask(QStringLiteral("dd/MM/yyyy"))
                 .prefix(QStringLiteral("Data : ")));
    const QString textoDaHora = QStringLiteral("Hora:") + hora;
    // Without a plate the time goes under the date and the left slot stays empty. With one, the
    // time moves left and the plate takes the right slot.
    if (campoPlaca.isEmpty()) {
        band.add(ReportElement::text(textoDaHora, {X + 34, 5, Util - 34, 4}));
    } else {
        band.add(ReportElement::text(textoDaHora, {X, 5, 34, 4}));
        band.add(
            ReportElement::computed(campo(campoPlaca), {X + 34, 5, Util - 34, 4}).prefix(QStringLiteral("Placa:")));
    }
    band.add(ReportElement::computed(campo(campoNome), {X, 9, Util, 4}).prefix(QStringLiteral("Ciente : ")));
    band.add(ReportElement::computed(codigo(QStringLiteral("CodigoFuncionario")), {X, 13, 34, 4})
                 .prefix(QStringLiteral("Vendedor : ")));
    band.add(ReportElement::computed(codigo(QStringLiteral("codigocliente")), {X + 34, 13, Util - 34, 4})
                 .prefix(QStringLiteral("Cliente : ")));
    // The rule closes the 18 mm block. The column titles add a 4 mm line from 18, giving 22.5.
    band.add(ReportElement::hLine(X, 17.5, Util));
    double altura = 18;
    if (titulosDasColunas) {
        band.add(ReportElement::text(QStringLiteral("Cod."), {X, 18, 14, 4}).bold());
        band.add(ReportElement::text(QStringLiteral("Descrição do Produto"), {X + 14, 18, Util - 14, 4}).bold());
        altura = 22.5;
    }
    band.setHeight(altura);
    // The heading prints on the first page only.
    band.setRepeatOnEveryPage(false);
}

void RollReceipt::blocoDeItens(const ReportValueFn &valorDoItem, bool descricaoQuebra)
{
    ReportBand &band = m_report.detail();
    // Unlike campo, this reads the current item through the context, so each detail row prints its
    // own code.
    band.add(ReportElement::computed(
        [](const ReportContext &c) { return QVariant(codeText(c.value(QStringLiteral("codigoproduto")))); },
        {X, 0.5, 14, 4}));
    band.add(ReportElement::field(QStringLiteral("produto"), {X + 14, 0.5, Util - 14, 4}).wordWrap(descricaoQuebra));
    // The second line at 4.5: quantity 20 mm, unit price 24 mm, and the right-aligned value in the
    // remaining 70 − 44 = 26 mm.
    band.add(ReportElement::field(QStringLiteral("qt"), {X, 4.5, 20, 4}).mask(kMoeda).prefix(QStringLiteral("Qt.: ")));
    band.add(ReportElement::field(QStringLiteral("preco"), {X + 20, 4.5, 24, 4})
                 .mask(kMoeda)
                 .prefix(QStringLiteral("Pr.Unit. ")));
    band.add(ReportElement::computed(valorDoItem, {X + 44, 4.5, Util - 44, 4})
                 .mask(kMoeda)
                 .prefix(QStringLiteral("Toal R$ : "))
                 .align(Qt::AlignRight | Qt::AlignVCenter));
    // The fixed 9 mm is two 4 mm lines plus the half-millimetre top offset and half a millimetre
    // of air.
    band.setHeight(9);
}

void RollReceipt::fechamento(const QStringList &rotulos, bool vazioEZero, const QString &nome,
    const ReportValueFn &codigoDeBarras, const QString &campoObservacao)
{
    ReportBand &band = m_report.summary();
    band.add(ReportElement::hLine(X, 0.5, Util));
    const QStringList campos {QStringLiteral("total"), QStringLiteral("desconto"), QStringLiteral("valor")};
    // Stops at the shorter list, so two labels print only total and discount. The lines fall at y
    // 1.5, 5.5 and 9.5.
    for (qsizetype i = 0; i < campos.size() && i < rotulos.size(); ++i) {
        const double y = 1.5 + 4 * double(i);
        const QString field = campos.at(i);
        band.add(ReportElement::text(rotulos.at(i), {X, y, 40, 4}));
        // The choice between the two value functions is made once here, not per render.
        ReportValueFn valor = vazioEZero
            ? ReportValueFn([this, field](const ReportContext &) { return QVariant(asNumber(nota(field))); })
            : campo(field);
        band.add(ReportElement::computed(std::move(valor), {X + 40, y, Util - 40, 4})
                     .mask(kMoeda)
                     .align(Qt::AlignRight | Qt::AlignVCenter));
    }
    // The payment kind starts where the third amount line ends, at 13.5.
    band.add(ReportElement::computed(campo(QStringLiteral("especie")), {X, 13.5, Util, 4})
                 .prefix(QStringLiteral("T.Recebimento : ")));
    band.add(ReportElement::hLine(X, 18, Util));
    band.add(ReportElement::text(nome, {X, 19, Util, 5}).bold().fontSize(10).align(Qt::AlignCenter));
    // The bar code leaves 12 mm on each side, so it is 46 mm wide, from y 25 to 41.
    band.add(ReportElement::ean13(codigoDeBarras, {X + 12, 25, Util - 24, 16}));
    double altura = 43;
    // The remark's title overlaps the band's last millimetre from 42. The text follows at 46.5,
    // and the height grows to 52.
    if (!campoObservacao.isEmpty()) {
        band.add(ReportElement::text(QStringLiteral("Observação:"), {X, 42, Util, 4.5}).bold().align(Qt::AlignCenter));
        band.add(ReportElement::computed(campo(campoObservacao), {X, 46.5, Util, 4})
                     .wordWrap()
                     .align(Qt::AlignHCenter | Qt::AlignVCenter));
        altura = 52;
    }
    band.setHeight(altura);
}

} // namespace ravero
