/*
 * Exercises the quote instalment-plan action against a throwaway database: generating a plan, the
 * refusals that must leave the database untouched, deleting a plan and editing one of its rows.
 * Each test builds a fresh action through acao() and scripts or records message boxes with
 * ScriptedDialogs. Refused calls are checked by comparing a fixture snapshot taken before the call
 * with one taken after it. init() reseeds the fixture and the four quotes before every test
 * function, so rows one test adds never reach the next.
 */
#include "acoesfixture.h"
#include "platform/dialogs/scripteddialogs.h"
#include "quotes/planoparcelasorcamento.h"

#include <QTest>

using namespace ravero;

using Valores = QList<double>;

namespace {
// Name of the database created once in initTestCase and dropped in cleanupTestCase.
const QString kDb = QStringLiteral("t_plano_orcamento");
} // namespace

// Quote 1: open, total 1000, no plan; quote 2: open with a plan of one row;
// quote 3 approved and quote 4 cancelled, both without a plan.
class TstPlanoOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { f.create(kDb); }
    void init();
    void cleanupTestCase() { test::dropDatabase(kDb); }

    void gera_data();
    void gera();
    void segundaGeracaoRecusada();
    void recusaNaoGravaNada_data();
    void recusaNaoGravaNada();
    void excluiPlano();
    void excluiPlanoRecusado();
    void alteraLinha();
    void alteraLinhaRecusada_data();
    void alteraLinhaRecusada();

private:
    // Builds plan input with a fixed observation, which gera() checks lands in the obs column of
    // every generated row. n is the instalment count, kept as double so refused values such as 1.5
    // can be passed.
    static DadosPlano plano(const QString &tipo, double n, const QString &entrada, double valor)
    {
        return {tipo, n, entrada, valor, QStringLiteral("OBS DO PLANO")};
    }
    // A new action on every call, bound to the fixture connection and user; that user is what
    // generated rows must record as usuario and nomefuncionario.
    PlanoParcelasOrcamento acao() { return PlanoParcelasOrcamento(*f.conn, AcoesFixture::Usuario); }
    AcoesFixture f;
};

void TstPlanoOrcamento::init()
{
    // Runs before every test function, so the seed plus these rows restore quotes 1 to 4 and the
    // single plan row of quote 2 each time.
    f.seed();
    test::runScript(*f.conn, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, CodigoCliente, NomeCliente, Total, DataPago, datacencelado)
            VALUES (1, '2026-12-01', 15, 'MARIA DA SILVA', 1000, NULL, NULL),
                   (2, '2026-12-01', 15, 'MARIA DA SILVA', 50, NULL, NULL),
                   (3, '2026-12-01', 15, 'MARIA DA SILVA', 50, '2026-12-02', NULL),
                   (4, '2026-12-01', 15, 'MARIA DA SILVA', 50, NULL, '2026-12-02');
        INSERT INTO orcamentoparcelas (id, codigonota, condicao, parcelas, datavencimento)
            VALUES (1, 2, '1º PARCELA', 50, '2027-01-01');
    )"));
}

// Expected amounts for quote 1 (total 1000) with a count of 3. With a down payment of 100, the
// remaining 900 splits into 3 x 300. Without one, 1000 / 3 gives 333.33 twice and the last row
// takes the rest: 1000 - 666.66 = 333.34. DINHEIRO yields a single down-payment row of 1000 even
// though the count is 3.
void TstPlanoOrcamento::gera_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<double>("valorEntrada");
    QTest::addColumn<Valores>("esperado");
    QTest::newRow("1000 SIM 100 in 3") << "BOLETO"
                                       << "SIM" << 100.0 << Valores {100, 300, 300, 300};
    QTest::newRow("1000 NAO in 3") << "CREDIARIO"
                                   << "NAO" << 0.0 << Valores {333.33, 333.33, 333.34};
    QTest::newRow("DINHEIRO: the down payment is the total") << "DINHEIRO"
                                                             << "SIM" << 1000.0 << Valores {1000};
}

void TstPlanoOrcamento::gera()
{
    QFETCH(QString, tipo);
    QFETCH(QString, entrada);
    QFETCH(double, valorEntrada);
    QFETCH(Valores, esperado);
    ScriptedDialogs dlg;
    // Quote 1 starts without a plan, so generation must succeed and show exactly one success
    // message.
    QVERIFY(acao().gera(1, plano(tipo, 3, entrada, valorEntrada)));
    QCOMPARE(dlg.texts(), QStringList {"Gerado com Sucesso !!!"});
    QCOMPARE(f.parcelas(1), esperado);
    const QDate hoje = QDate::currentDate();
    QSqlQuery q = f.query(QStringLiteral(
        "SELECT condicao, controle, datavencimento, dataquitacao, valorpg, tipopagamento, codigocliente, nome, "
        "codigofuncionario, nomefuncionario, valororiginal, vezes, usuario, obs FROM orcamentoparcelas "
        "WHERE codigonota = 1 ORDER BY id"));
    // k is the ordinal of the row being read: 0 for the down payment when there is one; otherwise
    // numbering starts at 1 because the first row is already an instalment.
    int k = entrada == QLatin1String("SIM") ? 0 : 1;
    for (; q.next(); ++k) {
        // Columns are read by their position in the SELECT above. Every row carries the quote's
        // customer 15, the total of 1000 as valororiginal, the count 3 as text (DINHEIRO included)
        // and the fixture user twice.
        QCOMPARE(q.value(5).toString(), tipo);
        QCOMPARE(q.value(6).toDouble(), 15.0);
        QCOMPARE(q.value(7).toString(), QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(q.value(8).toDouble(), 3.0);
        QCOMPARE(q.value(9).toString(), AcoesFixture::Usuario);
        QCOMPARE(q.value(10).toDouble(), 1000.0);
        QCOMPARE(q.value(11).toString(), QStringLiteral("3"));
        QCOMPARE(q.value(12).toString(), AcoesFixture::Usuario);
        QCOMPARE(q.value(13).toString(), QStringLiteral("OBS DO PLANO"));
        // The down payment is ENTRADA, controlled 1/1, due and settled today with the entered
        // amount. Instalment k is "kº PARCELA", controlled 1/k, due 30·k days from today and left
        // unsettled; for k = 2 that is 60 days.
        if (k == 0) {
            QCOMPARE(q.value(0).toString(), QStringLiteral("ENTRADA"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("1/1"));
            QCOMPARE(q.value(2).toDate(), hoje);
            QCOMPARE(q.value(3).toDate(), hoje);
            QCOMPARE(q.value(4).toDouble(), valorEntrada);
        } else {
            QCOMPARE(q.value(0).toString(), QString::number(k) + QStringLiteral("º PARCELA"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("1/") + QString::number(k));
            QCOMPARE(q.value(2).toDate(), hoje.addDays(30 * k));
            QVERIFY(q.value(3).isNull());
        }
    }
}

void TstPlanoOrcamento::segundaGeracaoRecusada()
{
    ScriptedDialogs dlg;
    QVERIFY(acao().gera(1, plano(QStringLiteral("BOLETO"), 3, QStringLiteral("SIM"), 100)));
    // Taken after the first, successful generation, so only the second call is checked for writing
    // nothing.
    const auto antes = f.snapshot();
    QVERIFY(!acao().gera(1, plano(QStringLiteral("BOLETO"), 3, QStringLiteral("SIM"), 100)));
    QCOMPARE(
        dlg.lastText(), QStringLiteral("Este orçamento já possui parcelas. Exclua as parcelas antes de gerar outras."));
    QCOMPARE(f.snapshot(), antes);
}

// Each row gives one reason to refuse generation and the start of the one message expected. A
// count of 3 is accepted elsewhere, while 0, -1, 1.5 and 100 are refused. A down payment of
// 1000.01 exceeds quote 1's total of 1000. BOLETO refuses a down payment equal to the total,
// whereas DINHEIRO requires exactly that. Quotes 2, 3, 4 and 99 are refused for their state: an
// existing plan, approved, cancelled, and not present.
void TstPlanoOrcamento::recusaNaoGravaNada_data()
{
    QTest::addColumn<double>("nota");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<double>("parcelas");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<double>("valorEntrada");
    QTest::addColumn<QString>("inicio");
    // Shared prefix of the validation messages; the state refusals at the end use texts of their
    // own.
    const QString ops = QStringLiteral("Ops, Alguma Coisa Errada, ");
    QTest::newRow("no quote selected") << 0.0 << "BOLETO" << 3.0 << "SIM" << 100.0 << "Nenhum orçamento selecionado";
    QTest::newRow("no payment type") << 1.0 << " " << 3.0 << "SIM" << 100.0 << ops + "Selecione O Tipo";
    QTest::newRow("no SIM/NAO") << 1.0 << "BOLETO" << 3.0 << "" << 100.0 << ops + "Selecione se vai";
    QTest::newRow("SIM/NAO other") << 1.0 << "BOLETO" << 3.0 << "TALVEZ" << 100.0 << ops + "Em \"Vai ter entrada\"";
    QTest::newRow("count 0") << 1.0 << "BOLETO" << 0.0 << "NAO" << 0.0 << ops + "Selecione a Quantidade";
    QTest::newRow("count negative") << 1.0 << "BOLETO" << -1.0 << "SIM" << 100.0 << ops + "A Quantidade";
    QTest::newRow("count 1.5") << 1.0 << "BOLETO" << 1.5 << "NAO" << 0.0 << ops + "A Quantidade";
    QTest::newRow("count 100") << 1.0 << "BOLETO" << 100.0 << "NAO" << 0.0 << ops + "A Quantidade";
    QTest::newRow("SIM with 0") << 1.0 << "BOLETO" << 3.0 << "SIM" << 0.0 << ops + "Valor da Entrada esta vazio";
    QTest::newRow("SIM above the total") << 1.0 << "BOLETO" << 3.0 << "SIM" << 1000.01 << ops + "O Valor da Entrada";
    QTest::newRow("BOLETO with the whole total")
        << 1.0 << "BOLETO" << 3.0 << "SIM" << 1000.0 << ops + "Com entrada igual";
    QTest::newRow("DINHEIRO without a down payment")
        << 1.0 << "DINHEIRO" << 3.0 << "NAO" << 0.0 << ops + "O tipo de pagamento DINHEIRO";
    QTest::newRow("DINHEIRO with part of the total")
        << 1.0 << "DINHEIRO" << 3.0 << "SIM" << 100.0 << ops + "O tipo de pagamento DINHEIRO";
    QTest::newRow("quote with a plan") << 2.0 << "BOLETO" << 1.0 << "NAO" << 0.0 << "Este orçamento já possui";
    QTest::newRow("approved quote") << 3.0 << "BOLETO" << 1.0 << "NAO" << 0.0 << "Este orçamento já foi aprovado";
    QTest::newRow("cancelled quote") << 4.0 << "BOLETO" << 1.0 << "NAO" << 0.0 << "Este orçamento foi cancelado";
    QTest::newRow("unknown quote") << 99.0 << "BOLETO" << 1.0 << "NAO" << 0.0 << "Nâo existe Numero do Orçamento";
}

void TstPlanoOrcamento::recusaNaoGravaNada()
{
    QFETCH(double, nota);
    QFETCH(QString, tipo);
    QFETCH(double, parcelas);
    QFETCH(QString, entrada);
    QFETCH(double, valorEntrada);
    QFETCH(QString, inicio);
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    // Besides returning false, every refusal must show exactly one message, under the action's
    // title, and leave the snapshot unchanged.
    QVERIFY(!acao().gera(nota, plano(tipo, parcelas, entrada, valorEntrada)));
    QCOMPARE(dlg.texts().size(), 1);
    QVERIFY2(dlg.lastText().startsWith(inicio), qPrintable(dlg.lastText()));
    QCOMPARE(dlg.last()->caption, PlanoParcelasOrcamento::Titulo);
    QCOMPARE(f.snapshot(), antes);
}

void TstPlanoOrcamento::excluiPlano()
{
    ScriptedDialogs dlg;
    dlg.answerYes();
    // Quote 2 is the one seeded with a plan. Answering Yes to the confirmation removes its only
    // row, so the table ends empty.
    QVERIFY(acao().exclui(2));
    QCOMPARE(dlg.texts(), QStringList {"Deseja excluir ?"});
    QCOMPARE(f.count(QStringLiteral("orcamentoparcelas")), 0);
}

void TstPlanoOrcamento::excluiPlanoRecusado()
{
    // Gives approved quote 3 a plan row, so deletion is refused for the quote's state rather than
    // for having nothing to delete.
    f.conn->exec(QStringLiteral("INSERT INTO orcamentoparcelas (codigonota, parcelas) VALUES (3, 50)"));
    const auto antes = f.snapshot();
    {
        ScriptedDialogs dlg;
        dlg.answerYes();
        QVERIFY(!acao().exclui(3));
        QVERIFY(dlg.lastText().startsWith(QStringLiteral("Este orçamento já foi aprovado")));
    }
    {
        ScriptedDialogs dlg;
        dlg.answerNo();
        QVERIFY(!acao().exclui(2));
    }
    // One snapshot covers both refusals; it was taken after the row for quote 3 was inserted.
    QCOMPARE(f.snapshot(), antes);
}

void TstPlanoOrcamento::alteraLinha()
{
    ScriptedDialogs dlg;
    // The values are, in the order the SELECT below reads them back, condicao, due date, amount,
    // valorpg and usuario. The amount 49.999 comes back as 50, rounded to cents.
    QVERIFY(acao().altera(1, {QStringLiteral("PARCELA UNICA"), QDate(2027, 2, 10), 49.999, 0, QStringLiteral("ANA")}));
    QSqlQuery q = f.query(QStringLiteral("SELECT condicao, datavencimento, parcelas, valorpg, usuario "
                                         "FROM orcamentoparcelas WHERE id = 1"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("PARCELA UNICA"));
    QCOMPARE(q.value(1).toDate(), QDate(2027, 2, 10));
    QCOMPARE(q.value(2).toDouble(), 50.0);
    QCOMPARE(q.value(3).toDouble(), 0.0);
    QCOMPARE(q.value(4).toString(), QStringLiteral("ANA"));
}

// -1 is refused as negative, and QDate(2027, 2, 30) is an invalid date in Qt. The third row first
// marks quote 2, which owns row 1, as approved.
void TstPlanoOrcamento::alteraLinhaRecusada_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<double>("parcela");
    QTest::addColumn<QDate>("vencimento");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("negative amount") << QString() << -1.0 << QDate(2027, 2, 10)
                                     << "O valor da parcela não pode ser negativo.";
    QTest::newRow("impossible date") << QString() << 10.0 << QDate(2027, 2, 30) << "Data de vencimento inválida.";
    QTest::newRow("approved quote") << "UPDATE orc SET DataPago = '2026-12-03' WHERE CodigoNota = 2" << 10.0
                                    << QDate(2027, 2, 10)
                                    << "Este orçamento já foi aprovado: seus itens e parcelas não podem ser alterados.";
}

void TstPlanoOrcamento::alteraLinhaRecusada()
{
    QFETCH(QString, sql);
    QFETCH(double, parcela);
    QFETCH(QDate, vencimento);
    QFETCH(QString, mensagem);
    // The setup SQL runs before the snapshot is taken, so the comparison covers only what altera()
    // itself might write.
    if (!sql.isEmpty())
        f.conn->exec(sql);
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    QVERIFY(!acao().altera(1, {QStringLiteral("1º PARCELA"), vencimento, parcela, 0, QString()}));
    QCOMPARE(dlg.lastText(), mensagem);
    QCOMPARE(f.snapshot(), antes);
}

// Guiless main: no widget is created in this file.
QTEST_GUILESS_MAIN(TstPlanoOrcamento)
#include "tst_plano_orcamento.moc"
