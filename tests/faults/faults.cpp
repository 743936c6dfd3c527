// The fault harness: money actions and the customer save against a server
// of their own that is killed with kill -9 at random moments, then checks
// after each restart that nothing was half written; and workstations racing
// for one quote, one plate or one set of service orders, of which exactly
// one may succeed.
//
//   ravero_faults [runs per action] [concurrency rounds]
//
// Each action is one entry of kAcoes: how to seed its rows (semeia), the
// action done in a loop by a worker process (faz), and the invariants
// checked after each kill (confere).
#include "customers/cadastrocliente.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "platform/db/sqlutil.h"
#include "platform/dialogs/scripteddialogs.h"
#include "quotes/confirmacaoorcamento.h"
#include "quotes/exclusaoorcamento.h"
#include "quotes/inclusaoitemorcamento.h"
#include "service_orders/aberturaordemservico.h"
#include "service_orders/baixaordemservico.h"
#include "support/testdb.h"
#include "support/throwawayserver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QThread>

#include <cstdio>
#include <functional>

using namespace ravero;

namespace {

const QString kDb = QStringLiteral("faults");
const QDate kAprovacao(2026, 12, 10);
constexpr int kOrcamentos = 120; // quotes seeded for each run
constexpr double kEstoque = 1000.0; // initial stock of product 501
constexpr int kPlacas = 120; // vehicles seeded for the service-order runs
constexpr double kDescontoOs = 1.0; // discount given on each plate's two orders

QString placa(int i)
{
    return QStringLiteral("FLT%1").arg(i, 4, 10, QLatin1Char('0'));
}

double scalarD(Connection &c, const QString &sql, const Params &p = {})
{
    return c.scalar(sql, p).toDouble();
}

// A quote of one item (qty 2 x 10,00 of product 501), total 20,00: a paid
// down payment of 4,00 and two instalments of 8,00.
void semeiaOrcamentos(Connection &c)
{
    test::clearTables(c);
    test::runScript(c, QStringLiteral(R"(
        INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA');
        INSERT INTO funcionario (codigofuncionario, nomefuncionario) VALUES (3, 'JOSE VENDEDOR');
        INSERT INTO cliente (Contador, Codigocliente, Nome) VALUES (1, 15, 'MARIA DA SILVA');
        INSERT INTO produto (CodigoProduto, Descricao, quantidade, PrecoVenda) VALUES (501, 'FILTRO DE OLEO', 1000, 10)
    )"));
    for (int i = 1; i <= kOrcamentos; ++i) {
        const Params p {{QStringLiteral("n"), i}};
        c.transaction([&] {
            c.exec(QStringLiteral(
                       "INSERT INTO orc (CodigoNota, Data, DataVenc, CodigoCliente, NomeCliente, CodigoFuncionario, "
                       "funcionario, NomeFuncionario, Total, valor, Parcela, Valorpg, Aplicacao, Especie, "
                       "DescParcela, CodigoParcela, Fechada, HORA, Horafim, codigofilial, filial) VALUES (:n, "
                       "'2026-12-01', '2026-12-04', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 'JOSE V.', 20, 20, "
                       "8, 20, 'BOLETO', 'BOLETO', 'ORCAMENTO', 1, 'F', '09:10:11', '09:10:12', 1, 'AUTO CENTER')"),
                p);
            c.exec(QStringLiteral("INSERT INTO itensorc (Codigonota, Codigoproduto, Produto, Qt, Preco, precocheio, "
                                  "total) VALUES (:n, 501, 'FILTRO DE OLEO', 2, 10, 10, 20)"),
                p);
            for (int k = 0; k < 3; ++k)
                c.exec(QStringLiteral(
                           "INSERT INTO orcamentoparcelas (codigonota, controle, condicao, tipopagamento, "
                           "codigocliente, nome, codigofuncionario, nomefuncionario, valororiginal, entrada, "
                           "parcelas, valorpg, dataemissao, datavencimento, dataquitacao, hora) VALUES (:n, :c, :d, "
                           "'BOLETO', 15, 'MARIA DA SILVA', 3, 'JOSE VENDEDOR', 20, :e, :v, :pg, '2026-12-01', "
                           "'2026-12-31', :q, '10:20:30')"),
                    {{QStringLiteral("n"), i}, {QStringLiteral("c"), QStringLiteral("%1/%2").arg(i).arg(k)},
                        {QStringLiteral("d"),
                            k == 0 ? QStringLiteral("ENTRADA") : QStringLiteral("%1º PARCELA").arg(k)},
                        {QStringLiteral("e"), k == 0 ? QVariant(4) : QVariant()}, {QStringLiteral("v"), k == 0 ? 4 : 8},
                        {QStringLiteral("pg"), k == 0 ? QVariant(4) : QVariant()},
                        {QStringLiteral("q"), k == 0 ? QVariant(QDate(2026, 12, 1)) : QVariant()}});
        });
    }
}

// Vehicles without an order open: plate FLT0001, FLT0002, ... each of a
// customer of its own, fechadoos "S" as a vehicle whose last order was paid.
void semeiaVeiculos(Connection &c)
{
    test::clearTables(c);
    QStringList linhas;
    for (int i = 1; i <= kPlacas; ++i)
        linhas << QStringLiteral("('%1', 'GOL 1.0', 'PRATA', %2, 'CLIENTE %2', 'S')").arg(placa(i)).arg(i);
    c.exec(QStringLiteral("INSERT INTO veiculo (PLACA, Veiculo, CORPREDOMI, codigocliente, nomecliente, fechadoos) "
                          "VALUES ")
        + linhas.join(QStringLiteral(", ")));
}

// Every plate has an opening of its own number (the vehicle points at it)
// and two orders waiting for payment, marked with their whole amounts:
// order 2i-1 of 100,00 and order 2i of 50,00 + i cents, each with one item of
// a product of its own (os "S"), so what one charge touches is told apart.
void semeiaOrdens(Connection &c)
{
    test::clearTables(c);
    QStringList veiculos, aberturas, ordens, itens, produtos;
    for (int i = 1; i <= kPlacas; ++i) {
        veiculos << QStringLiteral("('%1', %2, 'N')").arg(placa(i)).arg(i);
        aberturas << QStringLiteral("(%2, '%1', '2026-12-01', '08:00:00')").arg(placa(i)).arg(i);
        for (int k = 0; k < 2; ++k) {
            const int id = 2 * i - 1 + k;
            const QString valor
                = k == 0 ? QStringLiteral("100") : QStringLiteral("50.%1").arg(i % 100, 2, 10, QLatin1Char('0'));
            ordens << QStringLiteral("(%1, %2, '%3', '%4', %3, 'CLIENTE %3', '2026-12-01', %5, %5, %5, 'F')")
                          .arg(id)
                          .arg(1000 + id)
                          .arg(i)
                          .arg(placa(i), valor);
            itens << QStringLiteral("(%1, '%2', '%3', %4, 'PECA %4', 1, %5, %5, '2026-12-01')")
                         .arg(1000 + id)
                         .arg(i)
                         .arg(placa(i))
                         .arg(10000 + id)
                         .arg(valor);
            produtos << QStringLiteral("(%1, 'PECA %1', 'S')").arg(10000 + id);
        }
    }
    const auto junta = [](const QStringList &l) { return l.join(QStringLiteral(", ")); };
    c.exec(QStringLiteral("INSERT INTO configuracao (Controle, Nome) VALUES (1, 'AUTO CENTER RAVERO LTDA')"));
    c.exec(QStringLiteral("INSERT INTO veiculo (PLACA, numeroosatual, fechadoos) VALUES ") + junta(veiculos));
    c.exec(QStringLiteral("INSERT INTO conteos (id, placa, dataabertura, horaabertura) VALUES ") + junta(aberturas));
    c.exec(QStringLiteral("INSERT INTO os (id, codigonota, numeroos, placa, CodigoCliente, Nome, Data, valor, total, "
                          "Valorpg, Fechada) VALUES ")
        + junta(ordens));
    c.exec(QStringLiteral("INSERT INTO itensos (Codigonota, numeroos, placa, Codigoproduto, Produto, Qt, Preco, total, "
                          "Data) VALUES ")
        + junta(itens));
    c.exec(QStringLiteral("INSERT INTO produto (CodigoProduto, Descricao, os) VALUES ") + junta(produtos));
}

// Quote billing: every billed quote has its sale, its lines, a receivable
// per plan row with the plan's amounts, and its paid down payment in the
// cash book; an unbilled one has none of them. The stock is the initial one
// less what was billed.
int confereFaturamento(Connection &c, QStringList &falhas)
{
    int faturados = 0;
    double vendido = 0, recebido = 0;
    for (int i = 1; i <= kOrcamentos; ++i) {
        const Params p {{QStringLiteral("n"), i}};
        const bool pago = !c.scalar(QStringLiteral("SELECT DataPago FROM orc WHERE CodigoNota = :n"), p).isNull();
        const int receber = c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Contro = :n"), p).toInt();
        const int plano
            = c.scalar(QStringLiteral("SELECT COUNT(*) FROM orcamentoparcelas WHERE codigonota = :n"), p).toInt();
        if (!pago) {
            if (receber != 0)
                falhas << QStringLiteral("orçamento %1 sem DataPago com %2 contas a receber").arg(i).arg(receber);
            continue;
        }
        ++faturados;
        if (receber != plano)
            falhas
                << QStringLiteral("orçamento %1: %2 contas a receber para %3 parcelas").arg(i).arg(receber).arg(plano);
        const double somaReceber = scalarD(c, QStringLiteral("SELECT SUM(Valor) FROM receber WHERE Contro = :n"), p);
        const double somaPlano
            = scalarD(c, QStringLiteral("SELECT SUM(parcelas) FROM orcamentoparcelas WHERE codigonota = :n"), p);
        if (qRound64(somaReceber * 100) != qRound64(somaPlano * 100))
            falhas << QStringLiteral("orçamento %1: receber %2 <> plano %3").arg(i).arg(somaReceber).arg(somaPlano);
        const QVariant venda = c.scalar(QStringLiteral("SELECT MIN(CodigoNota) FROM receber WHERE Contro = :n"), p);
        const int linhas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM itenssaida WHERE Codigonota = :v"),
                                {{QStringLiteral("v"), venda}})
                               .toInt();
        if (linhas != 1)
            falhas << QStringLiteral("orçamento %1: venda %2 com %3 linhas").arg(i).arg(venda.toString()).arg(linhas);
        vendido += scalarD(c, QStringLiteral("SELECT SUM(Qt) FROM itensorc WHERE Codigonota = :n"), p);
        recebido += scalarD(c,
            QStringLiteral("SELECT SUM(valorpg) FROM orcamentoparcelas WHERE codigonota = :n "
                           "AND dataquitacao IS NOT NULL"),
            p);
    }
    const int vendas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM saida")).toInt();
    if (vendas != faturados)
        falhas << QStringLiteral("%1 vendas para %2 orçamentos faturados").arg(vendas).arg(faturados);
    const double estoque = scalarD(c, QStringLiteral("SELECT quantidade FROM produto WHERE CodigoProduto = 501"));
    if (estoque != kEstoque - vendido)
        falhas << QStringLiteral("estoque %1, esperado %2").arg(estoque).arg(kEstoque - vendido);
    const double caixa = scalarD(c, QStringLiteral("SELECT COALESCE(SUM(Credito), 0) FROM caixa"));
    if (qRound64(caixa * 100) != qRound64(recebido * 100))
        falhas << QStringLiteral("caixa %1, recebido %2").arg(caixa).arg(recebido);
    return faturados;
}

// Quote deletion: a quote is there with its item and its three plan rows,
// or none of them is.
int confereExclusao(Connection &c, QStringList &falhas)
{
    int excluidos = 0;
    for (int i = 1; i <= kOrcamentos; ++i) {
        const Params p {{QStringLiteral("n"), i}};
        const int orc = c.scalar(QStringLiteral("SELECT COUNT(*) FROM orc WHERE CodigoNota = :n"), p).toInt();
        const int itens = c.scalar(QStringLiteral("SELECT COUNT(*) FROM itensorc WHERE Codigonota = :n"), p).toInt();
        const int plano
            = c.scalar(QStringLiteral("SELECT COUNT(*) FROM orcamentoparcelas WHERE codigonota = :n"), p).toInt();
        if (orc == 0)
            ++excluidos;
        if (!((orc == 1 && itens == 1 && plano == 3) || (orc == 0 && itens == 0 && plano == 0)))
            falhas << QStringLiteral("orçamento %1 pela metade: orc %2, itens %3, parcelas %4")
                          .arg(i)
                          .arg(orc)
                          .arg(itens)
                          .arg(plano);
    }
    return excluidos;
}

// Item add with the plan re-spread: the quote's total is the sum of its
// items, and its plan adds up to the total, whatever moment the server died.
int confereInclusao(Connection &c, QStringList &falhas)
{
    int itensNovos = 0;
    for (int i = 1; i <= kOrcamentos; ++i) {
        const Params p {{QStringLiteral("n"), i}};
        const qint64 total
            = qRound64(scalarD(c, QStringLiteral("SELECT Total FROM orc WHERE CodigoNota = :n"), p) * 100);
        const qint64 itens
            = qRound64(scalarD(c, QStringLiteral("SELECT SUM(total) FROM itensorc WHERE Codigonota = :n"), p) * 100);
        const qint64 plano = qRound64(
            scalarD(c, QStringLiteral("SELECT SUM(parcelas) FROM orcamentoparcelas WHERE codigonota = :n"), p) * 100);
        itensNovos += c.scalar(QStringLiteral("SELECT COUNT(*) FROM itensorc WHERE Codigonota = :n"), p).toInt() - 1;
        if (total != itens || total != plano)
            falhas
                << QStringLiteral("orçamento %1: total %2, itens %3, plano %4").arg(i).arg(total).arg(itens).arg(plano);
    }
    return itensNovos;
}

// Service-order opening: a plate has at most one opening, and the vehicle
// points at it with fechadoos "N"; a plate without one is as seeded.
int confereAbertura(Connection &c, QStringList &falhas)
{
    int abertas = 0;
    QSqlQuery q = c.exec(QStringLiteral(
        "SELECT v.PLACA, v.numeroosatual, v.fechadoos, COUNT(o.id), MIN(o.id), "
        "SUM(o.id IS NOT NULL AND o.datafechamento IS NULL AND COALESCE(o.fechado, '') <> 'S') FROM veiculo v "
        "LEFT JOIN conteos o ON o.placa = v.PLACA GROUP BY v.CONTROLE, v.PLACA, v.numeroosatual, v.fechadoos"));
    while (q.next()) {
        const QString p = q.value(0).toString();
        const int linhas = q.value(3).toInt();
        if (linhas > 1 || q.value(5).toInt() != linhas)
            falhas << QStringLiteral("placa %1 com %2 aberturas").arg(p).arg(linhas);
        else if (linhas == 1) {
            ++abertas;
            if (q.value(1).toInt() != q.value(4).toInt() || q.value(2).toString() != QLatin1String("N"))
                falhas << QStringLiteral("placa %1: veículo aponta a OS %2 (%3), a abertura é a %4")
                              .arg(p, q.value(1).toString(), q.value(2).toString(), q.value(4).toString());
        } else if (!q.value(1).isNull() || q.value(2).toString() != QLatin1String("S"))
            falhas << QStringLiteral("placa %1 sem abertura marcada com a OS %2").arg(p, q.value(1).toString());
    }
    const int orfas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM conteos o WHERE NOT EXISTS "
                                              "(SELECT 1 FROM veiculo v WHERE v.PLACA = o.placa)"))
                          .toInt();
    if (orfas > 0)
        falhas << QStringLiteral("%1 aberturas sem veículo").arg(orfas);
    return abertas;
}

// Service-order charging: a plate's two orders are charged together or not
// at all. A charged order is paid with its share of the discount, has one
// cash entry of what it was paid, its item marked paid and its product
// released; the plate's opening is closed. An order not charged has none of
// that. The cash book equals the money received.
int confereCobranca(Connection &c, QStringList &falhas)
{
    qint64 recebido = 0;
    QSqlQuery q = c.exec(QStringLiteral(
        "SELECT o.id, o.placa, o.numeroos, o.valor, o.Valorpg, o.Desconto, o.DataPago IS NOT NULL, o.pago, o.Fechada, "
        "(SELECT COUNT(*) FROM itensos i WHERE i.Codigonota = o.codigonota AND i.datapago IS NOT NULL), "
        "(SELECT p.os FROM produto p WHERE p.CodigoProduto = 10000 + o.id), "
        "(SELECT c.fechado FROM conteos c WHERE c.id = o.numeroos) FROM os o ORDER BY o.id"));
    QHash<QString, int> porPlaca;
    while (q.next()) {
        const int id = q.value(0).toInt();
        const QString p = q.value(1).toString();
        const qint64 valor = qRound64(q.value(3).toDouble() * 100);
        const qint64 pg = qRound64(q.value(4).toDouble() * 100);
        const qint64 desconto = qRound64(q.value(5).toDouble() * 100);
        const bool pago = q.value(6).toBool();
        const int itensPagos = q.value(9).toInt();
        const QString produtoOs = q.value(10).toString();
        const bool controleFechado = q.value(11).toString() == QLatin1String("S");
        QStringList erros;
        if (pago) {
            porPlaca[p] += 1;
            recebido += pg;
            if (pg + desconto != valor)
                erros << QStringLiteral("pago %1 + desconto %2 <> %3").arg(pg).arg(desconto).arg(valor);
            if (q.value(7).toString() != QLatin1String("S") || q.value(8).toString() != QLatin1String("S"))
                erros << QStringLiteral("pago/fechada %1/%2").arg(q.value(7).toString(), q.value(8).toString());
            if (itensPagos != 1 || produtoOs != QLatin1String("N") || !controleFechado)
                erros << QStringLiteral("item pago %1, produto os %2, controle fechado %3")
                             .arg(itensPagos)
                             .arg(produtoOs)
                             .arg(controleFechado);
        } else {
            porPlaca[p] += 0; // the plate is listed even when nothing was paid
            if (pg != valor || desconto != 0 || q.value(8).toString() != QLatin1String("F"))
                erros << QStringLiteral("não paga com valor pago %1, desconto %2").arg(pg).arg(desconto);
            if (itensPagos != 0 || produtoOs != QLatin1String("S") || controleFechado)
                erros << QStringLiteral("não paga com item pago %1, produto os %2, controle fechado %3")
                             .arg(itensPagos)
                             .arg(produtoOs)
                             .arg(controleFechado);
        }
        // its own cash entry: the order's number and what it was paid
        const int entrada
            = c.scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE CodigoNota = :n AND "
                                      "ROUND(Credito * 100) = :v"),
                   {{QStringLiteral("n"), q.value(2).toString() + QStringLiteral("-OS")}, {QStringLiteral("v"), pg}})
                  .toInt();
        if (pago && entrada != 1)
            erros << QStringLiteral("%1 entradas de %2 centavos no caixa").arg(entrada).arg(pg);
        for (const QString &e : std::as_const(erros))
            falhas << QStringLiteral("OS id %1 (%2): %3").arg(id).arg(p, e);
    }
    int cobradas = 0; // plates whose two orders were charged
    for (auto it = porPlaca.cbegin(); it != porPlaca.cend(); ++it) {
        cobradas += it.value() == 2 ? 1 : 0;
        if (it.value() == 1)
            falhas << QStringLiteral("placa %1 com uma só das duas OS paga").arg(it.key());
        const int entradas = c.scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE CodigoNota = CONCAT("
                                                     "(SELECT MIN(numeroos) FROM os WHERE placa = :p), '-OS')"),
                                  {{QStringLiteral("p"), it.key()}})
                                 .toInt();
        if (entradas != it.value())
            falhas << QStringLiteral("placa %1: %2 entradas no caixa para %3 OS pagas")
                          .arg(it.key())
                          .arg(entradas)
                          .arg(it.value());
    }
    const qint64 caixa = qRound64(scalarD(c, QStringLiteral("SELECT COALESCE(SUM(Credito), 0) FROM caixa")) * 100);
    if (caixa != recebido)
        falhas << QStringLiteral("caixa %1 centavos, recebido %2").arg(caixa).arg(recebido);
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM receber")).toInt() != 0)
        falhas << QStringLiteral("contas a receber numa cobrança de OS");
    return cobradas;
}

// The customer save: no customer is ever left without its code.
int confereClientes(Connection &c, QStringList &falhas)
{
    const int semCodigo
        = c.scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Codigocliente IS NULL OR Codigocliente = 0"))
              .toInt();
    if (semCodigo > 0)
        falhas << QStringLiteral("%1 clientes sem código").arg(semCodigo);
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt();
}

// One action of the worker, on quote or customer number `i`: empty when it
// committed, else the message the user got. A failed write throws.
QString faturaUm(Connection &c, int i)
{
    ConfirmacaoOrcamento(c, QStringLiteral("CAIXA")).grava(i, {kAprovacao, {}, {}});
    return {};
}

QString excluiUm(Connection &c, int i)
{
    ScriptedDialogs dlg;
    dlg.answerYes();
    return ExclusaoOrcamento(c).exclui(i) ? QString() : dlg.lastText();
}

QString incluiUm(Connection &c, int i)
{
    ScriptedDialogs dlg;
    dlg.answerInput(QStringLiteral("1")); // quantity
    dlg.answerInput(QStringLiteral("0")); // discount
    dlg.answerNo(); // keep the down payment
    ContextoItem ctx {15, QStringLiteral("MARIA DA SILVA"), 3, QStringLiteral("JOSE VENDEDOR"), QDate(2026, 12, 1),
        QDate(2026, 12, 4), QTime(9, 10, 11)};
    return InclusaoItemOrcamento(c, InclusaoItemOrcamento::Host::Hub).inclui(1 + (i - 1) % kOrcamentos, 501, ctx)
        ? QString()
        : dlg.lastText();
}

QString abreUm(Connection &c, int i)
{
    ScriptedDialogs dlg;
    return AberturaOrdemServico(c).abre(placa(1 + (i - 1) % kPlacas), QStringLiteral("FALHAS")) ? QString()
                                                                                                : dlg.lastText();
}

// Charges plate i's two orders with the discount shared between them.
QString cobraUm(Connection &c, int i)
{
    ScriptedDialogs dlg;
    DadosBaixaOS d;
    d.ordens = {2 * i - 1, 2 * i};
    d.desconto = kDescontoOs;
    d.dataPagamento = QDate::currentDate();
    d.tipoPagamento = QStringLiteral("DINHEIRO");
    d.codigoFilial = 1;
    d.filial = QStringLiteral("MATRIZ");
    return BaixaOrdemServico(c).baixa(d).isEmpty() ? dlg.lastText() : QString();
}

QString salvaCliente(Connection &c, int i)
{
    Dataset q(&c, QStringLiteral("QRY1"));
    q.setSql(CadastroCliente::sqlInicial());
    q.open();
    q.append();
    q.setValue(QStringLiteral("Nome"), QStringLiteral("CLIENTE %1").arg(i));
    CadastroCliente::salvar(q);
    return {};
}

// Whether what the worker reported as committed for `i` is in the database.
bool faturado(Connection &c, int i)
{
    return !c.scalar(QStringLiteral("SELECT DataPago FROM orc WHERE CodigoNota = :n"), {{QStringLiteral("n"), i}})
                .isNull();
}

bool excluido(Connection &c, int i)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM orc WHERE CodigoNota = :n"), {{QStringLiteral("n"), i}})
               .toInt()
        == 0;
}

bool aberta(Connection &c, int i)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM veiculo v JOIN conteos o ON o.id = v.numeroosatual "
                                   "AND o.placa = v.PLACA WHERE v.PLACA = :p AND v.fechadoos = 'N'"),
                {{QStringLiteral("p"), placa(1 + (i - 1) % kPlacas)}})
               .toInt()
        == 1;
}

bool cobrada(Connection &c, int i)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM os WHERE id IN (:a, :b) AND DataPago IS NOT NULL"),
                {{QStringLiteral("a"), 2 * i - 1}, {QStringLiteral("b"), 2 * i}})
               .toInt()
        == 2;
}

bool clienteSalvo(Connection &c, int i)
{
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome = :n AND Codigocliente > 0"),
                {{QStringLiteral("n"), QStringLiteral("CLIENTE %1").arg(i)}})
               .toInt()
        == 1;
}

struct Acao {
    const char *nome;
    std::function<void(Connection &)> semeia;
    std::function<QString(Connection &, int)> faz;
    std::function<int(Connection &, QStringList &)> confere;
    std::function<bool(Connection &, int)> persistiu; // may be empty
    int vezes; // actions per worker before it stops on its own
};

const QList<Acao> &acoes()
{
    static const QList<Acao> lista {
        {"faturamento", semeiaOrcamentos, faturaUm, confereFaturamento, faturado, kOrcamentos},
        {"exclusao", semeiaOrcamentos, excluiUm, confereExclusao, excluido, kOrcamentos},
        {"inclusao", semeiaOrcamentos, incluiUm, confereInclusao, {}, 10 * kOrcamentos},
        {"cliente", [](Connection &c) { test::clearTables(c); }, salvaCliente, confereClientes, clienteSalvo, 100000},
        {"abertura_os", semeiaVeiculos, abreUm, confereAbertura, aberta, kPlacas},
        {"cobranca_os", semeiaOrdens, cobraUm, confereCobranca, cobrada, kPlacas},
    };
    return lista;
}

const Acao *acaoPorNome(const QString &nome)
{
    for (const Acao &a : acoes())
        if (nome == QLatin1String(a.nome))
            return &a;
    return nullptr;
}

// A race: 2 to 4 workstations at once on number `alvo` (a quote, a plate,
// a plate's pair of orders); the first one may do another action than the
// rest. Triggers make the write hold its rows a while.
struct Corrida {
    const char *nome;
    std::function<void(Connection &)> semeia;
    const char *primeira;
    const char *outras;
    QList<std::pair<const char *, const char *>> demoras; // trigger name, "BEFORE ... ON table"
    std::function<void(Connection &, QStringList &)> confere;
    int alvos;
};

const QList<Corrida> &corridasDeEstacoes()
{
    static const auto orcamentos = [](Connection &c, QStringList &f) {
        confereFaturamento(c, f);
        confereExclusao(c, f);
    };
    static const QList<Corrida> lista {
        {"faturam o orçamento", semeiaOrcamentos, "faturamento", "faturamento",
            {{"demora_saida", "BEFORE INSERT ON saida"}}, orcamentos, kOrcamentos},
        {"exclui enquanto faturam", semeiaOrcamentos, "exclusao", "faturamento",
            {{"demora_saida", "BEFORE INSERT ON saida"}, {"demora_exclusao", "BEFORE DELETE ON orc"}}, orcamentos,
            kOrcamentos},
        {"abrem a OS da placa", semeiaVeiculos, "abertura_os", "abertura_os",
            {{"demora_abertura", "BEFORE INSERT ON conteos"}},
            [](Connection &c, QStringList &f) { confereAbertura(c, f); }, kPlacas},
        {"cobram as OS", semeiaOrdens, "cobranca_os", "cobranca_os", {{"demora_caixa", "BEFORE INSERT ON caixa"}},
            [](Connection &c, QStringList &f) { confereCobranca(c, f); }, kPlacas},
    };
    return lista;
}

ConnectionSettings noBanco(ConnectionSettings s)
{
    s.database = kDb;
    s.connectTimeout = 3;
    return s;
}

// The worker: does the action over and over, one line on stdout per commit.
int trabalha(const QString &nome, int porta, int primeiro, int passo)
{
    const Acao *a = acaoPorNome(nome);
    if (!a)
        return 2;
    ConnectionSettings s = test::serverSettings();
    s.port = porta;
    Connection c(QStringLiteral("trabalho"));
    c.setSettings(noBanco(s));
    c.open();
    for (int i = primeiro; i <= a->vezes; i += passo) {
        try {
            const QString recusa = a->faz(c, i);
            if (recusa.isEmpty())
                std::printf("ok %d\n", i);
            else
                std::printf("recusa %d %s\n", i, qPrintable(recusa.simplified()));
        } catch (const DbError &e) {
            std::printf("erro %d %s\n", i, qPrintable(e.message().simplified()));
        }
        std::fflush(stdout);
    }
    return 0;
}

QProcess *iniciaTrabalho(const QString &acao, int porta, int primeiro = 1, int passo = 1)
{
    auto *p = new QProcess(qApp);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QCoreApplication::applicationFilePath(),
        {QStringLiteral("--worker"), acao, QString::number(porta), QString::number(primeiro), QString::number(passo)});
    p->waitForStarted();
    return p;
}

// Opens a connection once the server answers again after a restart.
std::unique_ptr<Connection> conecta(const ConnectionSettings &server)
{
    auto c = std::make_unique<Connection>(QStringLiteral("conferencia"));
    c->setSettings(noBanco(server));
    c->open();
    return c;
}

int faltas(const QList<QString> &f)
{
    return int(f.size());
}

// kill -9 and a restart on the same port.
void derrubaEReinicia(test::ThrowawayServer &server, const std::function<void()> &enquantoParado)
{
    server.killHard();
    enquantoParado();
    server.restart();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // the servers here are throwaway ones with ports of their own; the
    // shared test server's variable is only a default the settings need
    if (qEnvironmentVariableIsEmpty("RAVERO_DB_PORT"))
        qputenv("RAVERO_DB_PORT", "0");
    const QStringList args = app.arguments();
    if (args.size() >= 6 && args[1] == QLatin1String("--worker"))
        return trabalha(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt());

    const int runs = args.size() > 1 ? args[1].toInt() : 50;
    const int rodadas = args.size() > 2 ? args[2].toInt() : 100;
    QRandomGenerator rng(args.size() > 3 ? args[3].toUInt() : QRandomGenerator::global()->generate());
    QElapsedTimer relogio;
    relogio.start();

    // the server is stopped and removed however the run ends
    try {
        test::ThrowawayServer server;
        test::createDatabase(kDb, server.settings());
        int kills = 0, conferidas = 0, commits = 0, perdidos = 0;
        QStringList falhas;

        // kill -9 of the server while a worker does the action in a loop
        for (const Acao &a : acoes()) {
            int conferidasAcao = 0, commitsAcao = 0;
            for (int run = 1; run <= runs; ++run) {
                {
                    auto c = conecta(server.settings());
                    a.semeia(*c);
                }
                QProcess *w = iniciaTrabalho(QString::fromLatin1(a.nome), server.settings().port);
                QThread::msleep(rng.bounded(20, 700));
                QByteArray saida;
                derrubaEReinicia(server, [&] {
                    // the workstation dies with the server: what it reported
                    // committed before that must survive
                    w->kill();
                    w->waitForFinished();
                    saida = w->readAllStandardOutput();
                });
                ++kills;
                commitsAcao += int(saida.count("ok "));
                w->deleteLater();
                auto c = conecta(server.settings());
                QStringList f;
                conferidasAcao += a.confere(*c, f);
                // every commit the worker reported survived the crash
                if (a.persistiu)
                    for (const QByteArray &linha : saida.split('\n'))
                        if (linha.startsWith("ok ") && !a.persistiu(*c, linha.mid(3).toInt()))
                            f << QStringLiteral("%1 informado como gravado e perdido").arg(QString::fromLatin1(linha));
                for (const QString &x : std::as_const(f))
                    falhas << QStringLiteral("%1, execução %2: %3").arg(QLatin1String(a.nome)).arg(run).arg(x);
                perdidos += faltas(f);
            }
            conferidas += conferidasAcao;
            commits += commitsAcao;
            std::printf("%-12s execuções %d, commits antes do kill %d, linhas/orçamentos conferidos %d\n", a.nome, runs,
                commitsAcao, conferidasAcao);
            std::fflush(stdout);
        }

        // workstations racing for one quote, plate or pair of orders;
        // exactly one may succeed
        int corridas = 0, recusasClaras = 0;
        QList<int> porCorrida(corridasDeEstacoes().size());
        for (int r = 0; r < rodadas; ++r) {
            const qsizetype tipo = r % corridasDeEstacoes().size();
            const Corrida &k = corridasDeEstacoes().at(tipo);
            auto c = conecta(server.settings());
            k.semeia(*c);
            // the first workstation's write takes a while, so the others
            // arrive while it holds the rows
            for (const auto &[gatilho, definicao] : k.demoras) {
                c->exec(QStringLiteral("DROP TRIGGER IF EXISTS ") + QLatin1String(gatilho));
                c->exec(QStringLiteral("CREATE TRIGGER %1 %2 FOR EACH ROW SET @espera = SLEEP(0.3)")
                            .arg(QLatin1String(gatilho), QLatin1String(definicao)));
            }
            const int estacoes = 2 + int(rng.bounded(3));
            const int alvo = 1 + int(rng.bounded(k.alvos));
            QList<QProcess *> ws;
            for (int e = 0; e < estacoes; ++e) {
                const QString acao = QLatin1String(e == 0 ? k.primeira : k.outras);
                // the worker does number `alvo` and stops (its loop starts past the end)
                ws << iniciaTrabalho(acao, server.settings().port, alvo, 1000);
            }
            int ok = 0;
            QStringList f;
            for (QProcess *w : ws) {
                w->waitForFinished(60000);
                const QByteArray out = w->readAllStandardOutput();
                ok += int(out.count("ok "));
                // a workstation that lost the race was told why
                const QList<QByteArray> partes = out.trimmed().split(' ');
                if (!out.startsWith("ok ") && partes.size() >= 3)
                    ++recusasClaras;
                else if (!out.startsWith("ok "))
                    f << QStringLiteral("estação sem mensagem: %1").arg(QString::fromUtf8(out));
                w->deleteLater();
            }
            ++corridas;
            ++porCorrida[tipo];
            for (const auto &demora : k.demoras)
                c->exec(QStringLiteral("DROP TRIGGER ") + QLatin1String(demora.first));
            k.confere(*c, f);
            if (ok != 1)
                f << QStringLiteral("%1 sucessos entre %2 estações").arg(ok).arg(estacoes);
            for (const QString &x : std::as_const(f))
                falhas << QStringLiteral("concorrência %1 (%2): %3").arg(r + 1).arg(QLatin1String(k.nome), x);
            perdidos += faltas(f);
        }

        for (qsizetype t = 0; t < corridasDeEstacoes().size(); ++t)
            std::printf("concorrência %-22s rodadas %d\n", corridasDeEstacoes().at(t).nome, porCorrida.at(t));
        std::printf("concorrência: rodadas %d, recusas com mensagem %d\n", corridas, recusasClaras);
        std::printf("total: kills %d, commits antes do kill %d, conferidos %d, falhas %d, %.0f s\n", kills, commits,
            conferidas, perdidos, relogio.elapsed() / 1000.0);
        for (const QString &x : std::as_const(falhas))
            std::printf("FALHA %s\n", qPrintable(x));
        return falhas.isEmpty() ? 0 : 1;
    } catch (const std::exception &e) {
        std::printf("a execução parou: %s\n", e.what());
        return 2;
    }
}
