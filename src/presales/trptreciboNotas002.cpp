#include "presales/trptreciboNotas002.h"

#include "app/arredonda.h"
#include "platform/db/connection.h"
#include "platform/db/sqlutil.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpreview.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ravero {

const QString TRptReciboNotas002::SqlVendas = QStringLiteral(
    "select prevenda.Cliente,prevenda.CodigoFuncionario,prevenda.Descparcela,prevenda.id,prevenda.total,"
    "prevenda.valor,prevenda.desconto,prevenda.codigocliente,prevenda.data,prevenda.especie,\n"
    "cliente.codigocliente as cliente_codigocliente,cliente.endereco,cliente.cidade,cliente.bairro,cliente.nome\n"
    "from prevenda\n"
    "left join cliente on prevenda.codigocliente =cliente.codigocliente\n"
    "Where prevenda.id =:MNota\n"
    "Order by prevenda.id");

const QString TRptReciboNotas002::SqlItensVenda = QStringLiteral(
    "Select itensprevenda.idPrevenda,itensprevenda.codigoproduto,itensprevenda.produto,itensprevenda.qt,"
    "itensprevenda.preco,itensprevenda.Data,itensprevenda.Codigocliente From itensprevenda\n"
    "Where itensprevenda.idPrevenda=:MNota\n"
    "Order By itensprevenda.idPrevenda, itensprevenda.id");

namespace {

// Every row of a query into memory, under the names the query gives.
void fill(ListRowSource &target, QSqlQuery &q)
{
    const QSqlRecord rec = q.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    target.setFieldNames(names);
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        target.addRow(row);
    }
}

const QString kMoeda = QStringLiteral("#,##0.00");

} // namespace

TRptReciboNotas002::TRptReciboNotas002(Connection *connection, const QString &mnota)
    : m_nota(mnota)
{
    {
        QSqlQuery q = connection->exec(QStringLiteral("SELECT Nome FROM configuracao ORDER BY Controle LIMIT 1"));
        fill(m_config, q);
    }
    {
        QSqlQuery q = connection->exec(SqlVendas, {{QStringLiteral("MNota"), mnota}});
        fill(m_vendas, q);
    }
    {
        QSqlQuery q = connection->exec(SqlItensVenda, {{QStringLiteral("MNota"), mnota}});
        fill(m_itens, q);
    }

    const double w = 74.0;
    m_report.setTitle(QStringLiteral("Pré Venda %1").arg(mnota));
    m_report.setPageSetup(ReportPageSetup::roll(w, 120));
    m_report.pageSetup().setMargins(QMarginsF(0, 0, 0, 0));
    m_report.setDefaultFont(ReportFont(QStringLiteral("Arial"), 8));
    m_report.setSource(&m_itens);

    const double x = 2.0;        // a little air at the roll's edges
    const double cw = w - 2 * x; // printable width
    auto hdr = [this](const char *field) {
        const QString f = QString::fromLatin1(field);
        return [this, f](const ReportContext &) { return header(f); };
    };

    // the shop's name
    ReportBand &titulo = m_report.title();
    titulo.add(ReportElement::computed(
                   [this](const ReportContext &) { return m_config.rowCount() ? m_config.value(0, QStringLiteral("Nome")) : QVariant(); },
                   {x, 1, cw, 5})
                   .align(Qt::AlignHCenter | Qt::AlignVCenter)
                   .bold()
                   .fontSize(9)
                   .wordWrap());
    titulo.add(ReportElement::hLine(x, 6.5, cw));
    titulo.setHeight(7);

    // the pre-sale's heading
    ReportBand &cab = m_report.columnHeader();
    cab.add(ReportElement::computed(hdr("id"), {x, 1, 34, 4}).prefix(QStringLiteral("Nota : ")));
    cab.add(ReportElement::computed(hdr("data"), {x + 34, 1, cw - 34, 4}).mask(QStringLiteral("dd/MM/yyyy")).prefix(QStringLiteral("Data : ")));
    const QString hora = HoraAtual();
    cab.add(ReportElement::text(QStringLiteral("Hora:") + hora, {x + 34, 5, cw - 34, 4}));
    cab.add(ReportElement::computed(hdr("Cliente"), {x, 9, cw, 4}).prefix(QStringLiteral("Ciente : ")));
    cab.add(ReportElement::computed(
                [this](const ReportContext &) {
                    return codeText(header(QStringLiteral("CodigoFuncionario")));
                },
                {x, 13, 34, 4})
                .prefix(QStringLiteral("Vendedor : ")));
    cab.add(ReportElement::computed(
                [this](const ReportContext &) {
                    return codeText(header(QStringLiteral("codigocliente")));
                },
                {x + 34, 13, cw - 34, 4})
                .prefix(QStringLiteral("Cliente : ")));
    cab.add(ReportElement::hLine(x, 17.5, cw));
    cab.setHeight(18);
    cab.setRepeatOnEveryPage(false);

    // one band per line, grouped by pre-sale
    m_report.addGroup(QStringLiteral("idPrevenda"));
    ReportBand &det = m_report.detail();
    det.add(ReportElement::computed(
        [](const ReportContext &c) {
            return codeText(c.value(QStringLiteral("codigoproduto")));
        },
        {x, 0.5, 14, 4}));
    det.add(ReportElement::field(QStringLiteral("produto"), {x + 14, 0.5, cw - 14, 4}));
    det.add(ReportElement::field(QStringLiteral("qt"), {x, 4.5, 20, 4}).mask(kMoeda).prefix(QStringLiteral("Qt.: ")));
    det.add(ReportElement::field(QStringLiteral("preco"), {x + 20, 4.5, 24, 4}).mask(kMoeda).prefix(QStringLiteral("Pr.Unit. ")));
    det.add(ReportElement::computed(
                [](const ReportContext &c) { return c.number(QStringLiteral("qt")) * c.number(QStringLiteral("preco")); },
                {x + 44, 4.5, cw - 44, 4})
                .mask(kMoeda)
                .prefix(QStringLiteral("Toal R$ : "))
                .align(Qt::AlignRight | Qt::AlignVCenter));
    det.setHeight(9);

    // totals: printed also for a pre-sale without lines, so they close the
    // report rather than a group that would not exist then
    ReportBand &fim = m_report.summary();
    fim.add(ReportElement::hLine(x, 0.5, cw));
    auto total = [&](const char *label, const char *field, double y) {
        fim.add(ReportElement::text(QString::fromUtf8(label), {x, y, 40, 4}));
        fim.add(ReportElement::computed(hdr(field), {x + 40, y, cw - 40, 4}).mask(kMoeda).align(Qt::AlignRight | Qt::AlignVCenter));
    };
    total("Total Produtos R$ ", "total", 1.5);
    total("Desconto R$", "desconto", 5.5);
    total("Total PreVenda R$ ", "valor", 9.5);
    fim.add(ReportElement::computed(hdr("especie"), {x, 13.5, cw, 4}).prefix(QStringLiteral("T.Recebimento : ")));
    fim.add(ReportElement::hLine(x, 18, cw));
    fim.add(ReportElement::text(QStringLiteral("Pré Venda"), {x, 19, cw, 5}).bold().fontSize(10).align(Qt::AlignCenter));
    fim.add(ReportElement::ean13([this](const ReportContext &) { return QVariant(m_nota); }, {x + 12, 25, cw - 24, 16}));
    fim.setHeight(43);
}

QVariant TRptReciboNotas002::header(const QString &field) const
{
    return m_vendas.rowCount() ? m_vendas.value(0, field) : QVariant();
}

bool TRptReciboNotas002::preview(QWidget *parent)
{
    return ReportPreview::preview(m_report, parent);
}

} // namespace ravero
