#include "service_orders/trptrecibonotas2.h"

#include "app/arredonda.h"
#include "platform/db/connection.h"
#include "platform/db/sqlutil.h"
#include "platform/report/consultasrelatorio.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpreview.h"
#include "service_orders/espelhoordemservico.h"

namespace ravero {

// The customer's registration is joined as the suite's receipt always did;
// the name printed is the order's own. A code registered twice gives its
// first registration.
const QString TRptReciboNotas2::SqlVendas = QStringLiteral(
    "select os.obsorc,os.Nome,os.CodigoFuncionario,os.Descparcela,os.codigonota,os.total,os.Valor,os.desconto,"
    "os.codigocliente,os.data,os.especie,os.placa,\n"
    "cliente.codigocliente as cliente_codigocliente,cliente.endereco,cliente.cidade,cliente.bairro,"
    "cliente.nome as cliente_nome\n"
    "from os\n"
    "left join cliente on os.codigocliente =cliente.codigocliente\n"
    "where os.codigonota =:MNota\n"
    "order by os.codigonota,os.id,cliente.Contador\n"
    "limit 1");

const QString TRptReciboNotas2::SqlItensVenda
    = QStringLiteral("select Codigonota,codigoproduto,produto,qt,preco,Data,Codigocliente,placa from itensos\n"
                     "where Codigonota=:MNota\n"
                     "order by Codigonota,Contador");

namespace {

const QString kMoeda = QStringLiteral("#,##0.00");

} // namespace

TRptReciboNotas2::TRptReciboNotas2(Connection *connection, const QString &mnota)
    : m_nota(mnota.trimmed())
    , m_config(linhasDaConsulta(connection, SqlConfiguracaoDaLoja))
    , m_vendas(linhasDaConsulta(connection, SqlVendas, {{QStringLiteral("MNota"), numeroDaNota(mnota)}}))
    , m_itens(linhasDaConsulta(connection, SqlItensVenda, {{QStringLiteral("MNota"), numeroDaNota(mnota)}}))
{
    const double w = 74.0;
    m_report.setTitle(QStringLiteral("Ordem de Serviço %1").arg(m_nota));
    m_report.setPageSetup(ReportPageSetup::roll(w, 120));
    m_report.pageSetup().setMargins(QMarginsF(0, 0, 0, 0));
    m_report.setDefaultFont(ReportFont(QStringLiteral("Arial"), 8));
    m_report.setSource(&m_itens);

    const double x = 2.0; // a little air at the roll's edges
    const double cw = w - 2 * x; // printable width
    auto hdr = [this](const char *field) {
        const QString f = QString::fromLatin1(field);
        return [this, f](const ReportContext &) { return header(f); };
    };
    auto codigo = [this](const char *field) {
        const QString f = QString::fromLatin1(field);
        return [this, f](const ReportContext &) { return QVariant(codeText(header(f))); };
    };
    auto shop = [this](const char *field) {
        const QString f = QString::fromLatin1(field);
        return [this, f](const ReportContext &) { return loja(f); };
    };

    // the shop
    ReportBand &titulo = m_report.title();
    titulo.add(ReportElement::computed(shop("Nome"), {x, 1, cw, 5})
                   .align(Qt::AlignHCenter | Qt::AlignVCenter)
                   .bold()
                   .fontSize(10)
                   .wordWrap());
    titulo.add(ReportElement::computed(shop("Endereco"), {x, 6.5, cw, 4}).prefix(QStringLiteral("End.: ")));
    titulo.add(ReportElement::computed(shop("Bairro"), {x, 10.5, cw, 4}).prefix(QStringLiteral("Bai.: ")));
    titulo.add(ReportElement::computed(shop("Cidade"), {x, 14.5, 48, 4}).prefix(QStringLiteral("Cid.: ")));
    titulo.add(ReportElement::computed(shop("Estado"), {x + 48, 14.5, cw - 48, 4}).prefix(QStringLiteral("Est.: ")));
    // an e-mail address does not fit beside the telephone on the roll
    titulo.add(ReportElement::computed(shop("Tel1"), {x, 18.5, cw, 4}).prefix(QStringLiteral("Tel.: ")));
    titulo.add(ReportElement::computed(shop("Email"), {x, 22.5, cw, 4}).prefix(QStringLiteral("Email.: ")));
    titulo.setHeight(27);

    // the order's heading
    ReportBand &cab = m_report.columnHeader();
    cab.add(ReportElement::computed(codigo("codigonota"), {x, 1, 34, 4}).prefix(QStringLiteral("Orc.: ")));
    cab.add(ReportElement::computed(hdr("data"), {x + 34, 1, cw - 34, 4})
                .mask(QStringLiteral("dd/MM/yyyy"))
                .prefix(QStringLiteral("Data : ")));
    cab.add(ReportElement::text(QStringLiteral("Hora:") + HoraAtual(), {x, 5, 34, 4}));
    cab.add(ReportElement::computed(hdr("placa"), {x + 34, 5, cw - 34, 4}).prefix(QStringLiteral("Placa:")));
    cab.add(ReportElement::computed(hdr("Nome"), {x, 9, cw, 4}).prefix(QStringLiteral("Ciente : ")));
    cab.add(ReportElement::computed(codigo("CodigoFuncionario"), {x, 13, 34, 4}).prefix(QStringLiteral("Vendedor : ")));
    cab.add(ReportElement::computed(codigo("codigocliente"), {x + 34, 13, cw - 34, 4})
                .prefix(QStringLiteral("Cliente : ")));
    cab.add(ReportElement::hLine(x, 17.5, cw));
    cab.add(ReportElement::text(QStringLiteral("Cod."), {x, 18, 14, 4}).bold());
    cab.add(ReportElement::text(QStringLiteral("Descrição do Produto"), {x + 14, 18, cw - 14, 4}).bold());
    cab.setHeight(22.5);
    cab.setRepeatOnEveryPage(false);

    // one block per item
    ReportBand &det = m_report.detail();
    det.add(ReportElement::computed(
        [](const ReportContext &c) { return codeText(c.value(QStringLiteral("codigoproduto"))); }, {x, 0.5, 14, 4}));
    // a long description wraps and pushes its amounts down
    det.add(ReportElement::field(QStringLiteral("produto"), {x + 14, 0.5, cw - 14, 4}).wordWrap());
    det.add(ReportElement::field(QStringLiteral("qt"), {x, 4.5, 20, 4}).mask(kMoeda).prefix(QStringLiteral("Qt.: ")));
    det.add(ReportElement::field(QStringLiteral("preco"), {x + 20, 4.5, 24, 4})
                .mask(kMoeda)
                .prefix(QStringLiteral("Pr.Unit. ")));
    det.add(
        ReportElement::computed([](const ReportContext &c) { return QVariant(EspelhoOrdemServico::valorDaLinha(c)); },
            {x + 44, 4.5, cw - 44, 4})
            .mask(kMoeda)
            .prefix(QStringLiteral("Toal R$ : "))
            .align(Qt::AlignRight | Qt::AlignVCenter));
    det.setHeight(9);

    // the order's totals, its control number as a bar code and its note;
    // they close the receipt, so an order without items prints them too
    ReportBand &fim = m_report.summary();
    fim.add(ReportElement::hLine(x, 0.5, cw));
    auto total = [&](const char *label, const char *field, double y) {
        fim.add(ReportElement::text(QString::fromUtf8(label), {x, y, 40, 4}));
        // an amount the order leaves empty reads as 0
        const QString f = QString::fromLatin1(field);
        fim.add(ReportElement::computed(
            [this, f](const ReportContext &) { return QVariant(asNumber(header(f))); }, {x + 40, y, cw - 40, 4})
                    .mask(kMoeda)
                    .align(Qt::AlignRight | Qt::AlignVCenter));
    };
    total("Totla Produtos R$", "total", 1.5);
    total("Desconto : ", "desconto", 5.5);
    total("T.Orçamento R$ ", "Valor", 9.5);
    fim.add(ReportElement::computed(hdr("especie"), {x, 13.5, cw, 4}).prefix(QStringLiteral("T.Recebimento : ")));
    fim.add(ReportElement::hLine(x, 18, cw));
    fim.add(ReportElement::text(QStringLiteral("Ordem de Serviço"), {x, 19, cw, 5})
                .bold()
                .fontSize(10)
                .align(Qt::AlignCenter));
    fim.add(
        ReportElement::ean13([this](const ReportContext &) { return numeroDoCodigo(); }, {x + 12, 25, cw - 24, 16}));
    fim.add(ReportElement::text(QStringLiteral("Observação:"), {x, 42, cw, 4.5}).bold().align(Qt::AlignCenter));
    fim.add(
        ReportElement::computed(hdr("obsorc"), {x, 46.5, cw, 4}).wordWrap().align(Qt::AlignHCenter | Qt::AlignVCenter));
    fim.setHeight(52);
}

QVariant TRptReciboNotas2::header(const QString &field) const
{
    return m_vendas.value(0, field);
}

QVariant TRptReciboNotas2::loja(const QString &field) const
{
    return m_config.value(0, field);
}

QVariant TRptReciboNotas2::numeroDoCodigo() const
{
    const QVariant codigo = header(QStringLiteral("codigonota"));
    return codigo.isNull() || !codigo.isValid() ? QVariant(m_nota) : codigo;
}

bool TRptReciboNotas2::preview(QWidget *parent)
{
    return ReportPreview::preview(m_report, parent);
}

} // namespace ravero
