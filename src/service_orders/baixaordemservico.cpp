/*
 * Charges the service orders a closing form marked, writing orders, cash book, items, products and
 * opening-control rows. marcadas reads the chosen orders, locking them in id order when asked, and
 * recusaDasMarcadas and recusa turn them and the form's inputs into a refusal text, empty when
 * nothing stops the payment. baixa checks outside the transaction and shows any refusal through
 * Dialogs. baixa and grava then write through gravaNaTransacao, which locks, checks again, splits
 * the discount in cents and calls gravaOrdem per order and fechaControle per plate.
 */
#include "service_orders/baixaordemservico.h"

#include "app/arredonda.h"
#include "app/centavos.h"
#include "platform/db/connection.h"
#include "platform/db/moneyaction.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/dialogs.h"
#include "platform/text/brformat.h"

#include <QHash>
#include <QSqlQuery>

namespace ravero {

const QString BaixaOrdemServico::Titulo = QStringLiteral("Zoviro Sistemas, Atenção !!!");
const QString BaixaOrdemServico::DataMaior = QStringLiteral("Ops,Data da Baixa Maior que a Data do Dia Corrente  !!!!");
const QString BaixaOrdemServico::NadaMarcado
    = QStringLiteral("Nenhuma ordem de serviço marcada para baixar: marque com Ins ou \"+\" !!!");
const QString BaixaOrdemServico::SemData = QStringLiteral("Informe a data de pagamento !!!");
const QString BaixaOrdemServico::TotalNaoPositivo
    = QStringLiteral("O valor a receber (selecionados menos o desconto) deve ser maior que zero !!!");
const QString BaixaOrdemServico::DescontoNegativo = QStringLiteral("O desconto não pode ser negativo !!!");
// Only these payment types go into caixa.especie; any other tipoPagamento leaves it NULL, while
// Tipo and Condicao still receive it.
const QStringList BaixaOrdemServico::Especies = {QStringLiteral("DINHEIRO"), QStringLiteral("PIX"),
    QStringLiteral("CARTAO CREDITO"), QStringLiteral("CARTAO DEBITO"), QStringLiteral("CHEQUE")};

namespace {

QString naoAguarda(const QString &numeroos)
{
    return QStringLiteral("A ordem de serviço %1 já foi paga ou não aguarda mais pagamento "
                          "(outra estação a alterou) !!!")
        .arg(numeroos);
}

QString valorNaoPositivo(const QString &numeroos, double valor)
{
    return QStringLiteral("A ordem de serviço %1 está marcada com R$ %2: o valor a baixar deve ser maior que "
                          "zero !!!")
        .arg(numeroos, BrFormat::money(valor));
}

// Adds the cents actually received after each order's discount share: orders paid 5000, 3000 and
// 1990 cents report 9990 cents.
QString sucesso(const QList<OrdemBaixada> &pagas)
{
    qint64 recebido = 0;
    for (const OrdemBaixada &b : pagas)
        recebido += b.pago;
    return QStringLiteral("Pagamento registrado: %1 ordem(ns) de serviço, R$ %2 recebidos.")
        .arg(pagas.size())
        .arg(BrFormat::money(DeCentavos(recebido)));
}

// Cuts the text to the width the connection reports for that table's column.
QString cortado(Connection &c, const QString &tabela, const QString &coluna, const QString &texto)
{
    return cutToWidth(texto, c.columnWidth(tabela, coluna));
}

} // namespace

// The time is kept without milliseconds; hoje dates the cash entries and item payments, and agora
// stamps the closing of an opening-control row.
BaixaOrdemServico::BaixaOrdemServico(Connection &connection, const QDate &hoje, const QTime &agora)
    : m_conn(connection)
    , m_hoje(hoje)
    , m_agora(QTime(agora.hour(), agora.minute(), agora.second()))
{ }

QList<BaixaOrdemServico::Marcada> BaixaOrdemServico::marcadas(const DadosBaixaOS &d, bool bloqueia)
{
    QList<Marcada> out;
    // Returns before any SQL, since IN () is not valid; recusaDasMarcadas then refuses with
    // NadaMarcado.
    if (d.ordens.isEmpty())
        return out;
    QStringList marcas;
    Params params;
    for (qsizetype i = 0; i < d.ordens.size(); ++i) {
        // Each id gets its own placeholder, so three ids give IN (:i0, :i1, :i2).
        const QString m = QStringLiteral("i%1").arg(i);
        marcas << QLatin1Char(':') + m;
        params.insert(m, d.ordens.at(i));
    }
    // in key order, so two workstations lock the same orders in the same order
    const QString sql
        = QStringLiteral("SELECT id, codigonota, numeroos, placa, CodigoCliente, Nome, codigofuncionario, "
                         "Valorpg, (DataPago IS NULL AND Fechada = 'F') AS aguardando FROM os "
                         "WHERE id IN (%1) AND Valorpg IS NOT NULL ORDER BY id")
              .arg(marcas.join(QStringLiteral(", ")))
        + (bloqueia ? QStringLiteral(" FOR UPDATE") : QString());
    // Rows with a NULL Valorpg are not marked and never come back; the database computes
    // aguardando as 1 only when DataPago is empty and Fechada is "F".
    QSqlQuery q = bloqueia ? lockRows(m_conn, sql, params) : m_conn.exec(sql, params);
    // Keyed by id so the rows can be put back in the list's order; take removes each one as it is
    // used, so ordens {7, 3, 7} with both marked gives [7, 3].
    QHash<qint64, Marcada> porId;
    while (q.next()) {
        Marcada m;
        m.id = q.value(0).toLongLong();
        m.codigonota = asNumber(q.value(1));
        m.numeroos = asText(q.value(2));
        m.placa = asText(q.value(3)).trimmed();
        m.codigoCliente = q.value(4);
        m.nome = asText(q.value(5));
        m.codigoFuncionario = q.value(6);
        m.valorpg = q.value(7);
        m.aguardando = q.value(8).toInt() == 1;
        porId.insert(m.id, m);
    }
    // the list's order: the receipts come out as the user saw the orders
    for (qint64 id : d.ordens)
        if (porId.contains(id))
            out << porId.take(id);
    return out;
}

QString BaixaOrdemServico::recusaDasMarcadas(const DadosBaixaOS &d, const QList<Marcada> &marcadas) const
{
    if (marcadas.isEmpty())
        return NadaMarcado;
    // The first order not waiting refuses the whole payment, as does an amount not above zero or
    // making no whole cent. Then the cent sum minus the discount cents must stay above zero: 10000
    // and 5000 with a discount of 15000 leave 0 and are refused.
    qint64 soma = 0;
    for (const Marcada &m : marcadas) {
        if (!m.aguardando)
            return naoAguarda(m.numeroos);
        const double v = asNumber(m.valorpg);
        if (!(v > 0) || EmCentavos(v) <= 0)
            return valorNaoPositivo(m.numeroos, v);
        soma += EmCentavos(v);
    }
    if (d.desconto < 0)
        return DescontoNegativo;
    if (soma - EmCentavos(d.desconto) <= 0)
        return TotalNaoPositivo;
    return {};
}

QString BaixaOrdemServico::recusa(const DadosBaixaOS &d)
{
    // Orders are checked before the date, so with nothing marked and no date the user sees
    // NadaMarcado; the date may be today but not later.
    const QString r = recusaDasMarcadas(d, marcadas(d, false));
    if (!r.isEmpty())
        return r;
    if (!d.dataPagamento.isValid())
        return SemData;
    if (d.dataPagamento > m_hoje)
        return DataMaior;
    return {};
}

QList<OrdemBaixada> BaixaOrdemServico::baixa(const DadosBaixaOS &d)
{
    QList<OrdemBaixada> pagas;
    const QString r = recusa(d);
    if (!r.isEmpty()) {
        // Only the future date gets the error icon; every other refusal is a warning.
        Dialogs::instance().message(r, Titulo, r == DataMaior ? Dialogs::Icon::Error : Dialogs::Icon::Warning);
        return pagas;
    }
    // pagas is filled inside the transaction, and the success box is shown only after the commit.
    MoneyAction(m_conn)
        .write([&](Connection &) { pagas = gravaNaTransacao(d); })
        .afterCommit([&] { Dialogs::instance().info(sucesso(pagas)); })
        .run();
    return pagas;
}

// The same write without dialogs or early checks; refusals found under the locks come out as
// DbError::conflict.
QList<OrdemBaixada> BaixaOrdemServico::grava(const DadosBaixaOS &d)
{
    QList<OrdemBaixada> pagas;
    m_conn.transaction([&] { pagas = gravaNaTransacao(d); });
    return pagas;
}

QList<OrdemBaixada> BaixaOrdemServico::gravaNaTransacao(const DadosBaixaOS &d)
{
    // the orders are locked before anything is read: a second workstation
    // waits here and then finds them paid
    const QList<Marcada> ms = marcadas(d, true);
    const QString r = recusaDasMarcadas(d, ms);
    if (!r.isEmpty())
        throw DbError::conflict(r);

    // valores and partes run parallel to ms: partes[i] is order i's share of the discount cents,
    // and the order pays its marked cents minus it, for example 6000 - 600 = 5400.
    std::vector<qint64> valores;
    for (const Marcada &m : ms)
        valores.push_back(EmCentavos(asNumber(m.valorpg)));
    const std::vector<qint64> partes = RateiaCentavos(EmCentavos(d.desconto), valores);

    QList<OrdemBaixada> pagas;
    QStringList placas;
    for (qsizetype i = 0; i < ms.size(); ++i) {
        const Marcada &m = ms.at(i);
        OrdemBaixada b;
        b.id = m.id;
        b.codigonota = m.codigonota;
        b.placa = m.placa;
        b.valor = valores[size_t(i)];
        b.desconto = partes[size_t(i)];
        b.pago = b.valor - b.desconto;
        gravaOrdem(d, m, b);
        pagas << b;
        // Each plate is gathered once, ignoring case, and its control row is handled only after
        // every order has been written.
        if (!placas.contains(m.placa, Qt::CaseInsensitive))
            placas << m.placa;
    }
    for (const QString &placa : placas)
        fechaControle(placa);
    return pagas;
}

void BaixaOrdemServico::gravaOrdem(const DadosBaixaOS &d, const Marcada &m, const OrdemBaixada &b)
{
    Connection &c = m_conn;
    QString funcionario;
    // The name is looked up only when the order has a code. An unknown code leaves it empty, and
    // then the os update skips NomeFuncionario and the cash entry leaves every employee column
    // NULL.
    if (!m.codigoFuncionario.isNull()) {
        QSqlQuery f = c.exec(QStringLiteral("SELECT nomefuncionario FROM funcionario WHERE codigofuncionario = :c"),
            {{QStringLiteral("c"), m.codigoFuncionario}});
        if (f.next())
            funcionario = asText(f.value(0));
    }
    const bool temFuncionario = !funcionario.isEmpty();
    const double pago = DeCentavos(b.pago);
    const double desconto = DeCentavos(b.desconto);

    // Repeats the waiting condition and must change exactly one row, or it fails with this order's
    // not-waiting message; Valorpg becomes the amount paid after the discount share.
    execExpecting(c,
        QStringLiteral("UPDATE os SET DataPago = :dp, Valorpg = :pg, Desconto = :ds, pago = 'S', Fechada = 'S'%1 "
                       "WHERE id = :id AND DataPago IS NULL AND Fechada = 'F'")
            .arg(temFuncionario ? QStringLiteral(", NomeFuncionario = :nf") : QString()),
        {{QStringLiteral("dp"), d.dataPagamento}, {QStringLiteral("pg"), pago}, {QStringLiteral("ds"), desconto},
            {QStringLiteral("nf"), cortado(c, QStringLiteral("os"), QStringLiteral("NomeFuncionario"), funcionario)},
            {QStringLiteral("id"), m.id}},
        1, naoAguarda(m.numeroos));

    // one cash entry per order, for what that order was paid with
    const QString tipo = d.tipoPagamento;
    const QString caixa = QStringLiteral("caixa");
    // Credito and valor both hold the amount after the discount, dated hoje rather than the
    // payment date; order 152 gets CodigoNota "152-OS", and text values are cut to their columns.
    c.exec(QStringLiteral(
               "INSERT INTO caixa (Tipo, Descricao, Condicao, Opcao, Tp, CodigoNota, numeroos, CodigoCliente, Data, "
               "datamovimento, Credito, valor, especie, codigofilial, filial, Hora, CodigoFuncionario, Usuario, "
               "NomeFuncionario, NomeFunciionario, es) VALUES (:tipo, :descricao, :condicao, '2', '1', :nota, "
               ":numeroos, :cliente, :hoje, :hoje, :valor, :valor, :especie, :codfilial, :filial, :hora, :codfunc, "
               ":usuario, :nomefunc, :nomefunc2, 'E')"),
        {{QStringLiteral("tipo"), cortado(c, caixa, QStringLiteral("Tipo"), tipo)},
            {QStringLiteral("descricao"), cortado(c, caixa, QStringLiteral("Descricao"), m.nome)},
            {QStringLiteral("condicao"), cortado(c, caixa, QStringLiteral("Condicao"), tipo)},
            {QStringLiteral("nota"),
                cortado(c, caixa, QStringLiteral("CodigoNota"), m.numeroos + QStringLiteral("-OS"))},
            {QStringLiteral("numeroos"), cortado(c, caixa, QStringLiteral("numeroos"), m.numeroos)},
            {QStringLiteral("cliente"), m.codigoCliente}, {QStringLiteral("hoje"), m_hoje},
            {QStringLiteral("valor"), pago},
            {QStringLiteral("especie"), Especies.contains(tipo) ? QVariant(tipo) : QVariant()},
            {QStringLiteral("codfilial"), d.codigoFilial},
            {QStringLiteral("filial"), cortado(c, caixa, QStringLiteral("filial"), d.filial)},
            {QStringLiteral("hora"), cortado(c, caixa, QStringLiteral("Hora"), HoraAtual())},
            {QStringLiteral("codfunc"), temFuncionario ? m.codigoFuncionario : QVariant()},
            {QStringLiteral("usuario"),
                temFuncionario ? QVariant(cortado(c, caixa, QStringLiteral("Usuario"), funcionario)) : QVariant()},
            {QStringLiteral("nomefunc"),
                temFuncionario ? QVariant(cortado(c, caixa, QStringLiteral("NomeFuncionario"), funcionario))
                               : QVariant()},
            {QStringLiteral("nomefunc2"),
                temFuncionario ? QVariant(cortado(c, caixa, QStringLiteral("NomeFunciionario"), funcionario))
                               : QVariant()}});

    // the order's own items, and the products they held
    const Params nota {{QStringLiteral("n"), m.codigonota}};
    // Every item of the order's nota gets today's date and the order's whole discount share in
    // reais, the same value on each item.
    Params itens = nota;
    itens.insert(QStringLiteral("hoje"), m_hoje);
    itens.insert(QStringLiteral("ds"), desconto);
    c.exec(QStringLiteral("UPDATE itensos SET datapago = :hoje, Desconto = :ds WHERE Codigonota = :n"), itens);
    // driven from the order's items by their index: only its products are
    // read and locked
    c.exec(QStringLiteral("UPDATE produto p JOIN itensos i ON p.CodigoProduto = i.Codigoproduto SET p.os = 'N' "
                          "WHERE i.Codigonota = :n AND p.os = 'S'"),
        nota);
}

void BaixaOrdemServico::fechaControle(const QString &placa)
{
    Connection &c = m_conn;
    const Params p {{QStringLiteral("p"), placa}};
    // Locks the plate's opening-control rows with no closing date; with none or with several
    // nothing changes, and exactly one is closed with hoje and agora.
    QSqlQuery abertas = lockRows(
        c, QStringLiteral("SELECT id FROM conteos WHERE placa = :p AND datafechamento IS NULL FOR UPDATE"), p);
    QList<int> ids;
    while (abertas.next())
        ids << abertas.value(0).toInt();
    // with two or more open rows nobody can tell which one was paid
    if (ids.size() != 1)
        return;
    execExpecting(c,
        QStringLiteral("UPDATE conteos SET datafechamento = :hoje, horafechamento = :agora, fechado = 'S' "
                       "WHERE id = :id AND datafechamento IS NULL"),
        {{QStringLiteral("hoje"), m_hoje}, {QStringLiteral("agora"), m_agora}, {QStringLiteral("id"), ids.first()}});
    // the vehicle's own flag stays as the suite keeps it: with its current
    // opening closed, the opening rule lets it be opened again
}

} // namespace ravero
