/*
 * Tests quote generation through GeracaoOrcamento::gera against a database that initTestCase
 * creates once and init reseeds before every test. Each test builds its input with dados, calls
 * gera and then reads back the orc header and the orcamentoparcelas plan rows through the fixture.
 * ScriptedDialogs records every message gera shows, so each test checks the text of those messages
 * as well as what was written. The refusal and failure tests compare a snapshot taken before the
 * call with one taken after, which shows that nothing was written or that everything written was
 * undone.
 */
#include "acoesfixture.h"
#include "platform/dialogs/scripteddialogs.h"
#include "quotes/geracaoorcamento.h"

#include <QDate>
#include <QTest>

using namespace ravero;

using Valores = QList<double>;

class TstGeracaoOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { f.create(QStringLiteral("t_geracao_orcamento")); }
    void init() { f.seed(); }
    void cleanupTestCase() { test::dropDatabase(QStringLiteral("t_geracao_orcamento")); }

    void planoGerado_data();
    void planoGerado();
    void cabecalho();
    void recusaNaoGravaNada_data();
    void recusaNaoGravaNada();
    void falhaNoPlanoDesfazOCabecalho();

private:
    // Only the total, the installment count, the SIM/NAO choice and the down payment vary. The
    // customer (15), the name and the notes stay fixed, and the later checks rely on them. The
    // count is a double so that refusal rows can pass values such as 0.5 or 2.5.
    static DadosOrcamentoNovo dados(double total, double parcelas, const QString &entrada, double valorEntrada)
    {
        DadosOrcamentoNovo d;
        d.cliente = 15;
        d.nomeCliente = QStringLiteral("MARIA DA SILVA");
        d.total = total;
        d.parcelas = parcelas;
        d.entrada = entrada;
        d.valorEntrada = valorEntrada;
        d.obs = QStringLiteral("ENTREGA NA OFICINA");
        return d;
    }
    AcoesFixture f;
};

void TstGeracaoOrcamento::planoGerado_data()
{
    QTest::addColumn<double>("total");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<double>("valorEntrada");
    QTest::addColumn<Valores>("plano");
    QTest::addColumn<double>("parcelaDoCabecalho");
    // The down payment of 100 comes first and leaves 900, so each of the 3 installments is 900 / 3
    // = 300. The header's Parcela holds one installment, not the down payment.
    QTest::newRow("1000 SIM 100 in 3") << 1000.0 << 3 << "SIM" << 100.0 << Valores {100, 300, 300, 300} << 300.0;
    // 1000 / 3 = 333.333…, which rounds to 333.33 for the first two. The last is 1000 − 666.66 =
    // 333.34, so the plan adds up to the exact total.
    QTest::newRow("1000 NAO in 3: the last takes the remainder")
        << 1000.0 << 3 << "NAO" << 0.0 << Valores {333.33, 333.33, 333.34} << 333.33;
    // 200 / 3 = 66.666…, which rounds up to 66.67. The last gets 200 − 133.34 = 66.66, which is
    // less than the others.
    QTest::newRow("200 NAO in 3: rounded up, the last takes less")
        << 200.0 << 3 << "NAO" << 0.0 << Valores {66.67, 66.67, 66.66} << 66.67;
    // The answer is matched without regard to case, and this loop also uses toUpper when it
    // decides whether a down payment row is expected. With 250, a down payment of 50 and 1
    // installment, the plan is 50 followed by 200.
    QTest::newRow("a down payment typed in lower case") << 250.0 << 1 << "sim" << 50.0 << Valores {50, 200} << 200.0;
}

void TstGeracaoOrcamento::planoGerado()
{
    QFETCH(double, total);
    QFETCH(int, parcelas);
    QFETCH(QString, entrada);
    QFETCH(double, valorEntrada);
    QFETCH(Valores, plano);
    QFETCH(double, parcelaDoCabecalho);
    ScriptedDialogs dlg;
    const double nota
        = GeracaoOrcamento(*f.conn, AcoesFixture::Usuario).gera(dados(total, parcelas, entrada, valorEntrada));
    QVERIFY(nota > 0);
    QCOMPARE(dlg.texts(), QStringList {"Gerado com Sucesso !!!"});
    QCOMPARE(f.parcelas(nota), plano);
    // The query has no WHERE clause. It works only because init reseeds and leaves orc empty (the
    // refusal test checks that count), so the header just written is the only row.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Parcela FROM orc")).toDouble(), parcelaDoCabecalho);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Total FROM orc")).toDouble(), total);

    const QDate hoje = QDate::currentDate();
    const QString n = QString::number(qint64(nota));
    const bool comEntrada = entrada.toUpper() == QLatin1String("SIM");
    QSqlQuery q = f.query(QStringLiteral("SELECT condicao, controle, datavencimento, dataquitacao, entrada, valorpg, "
                                         "vezes, valororiginal, codigocliente, nome, codigofuncionario, "
                                         "nomefuncionario, tipopagamento, usuario, obs, dataemissao "
                                         "FROM orcamentoparcelas ORDER BY id"));
    // With a down payment the first row is the ENTRADA row, whose controle is "n/0". Without one,
    // numbering starts at "n/1". Rows are read in id order, so the suffix follows the order of
    // insertion.
    int k = comEntrada ? 0 : 1;
    while (q.next()) {
        QCOMPARE(q.value(6).toString(), QString::number(parcelas));
        QCOMPARE(q.value(7).toDouble(), total);
        QCOMPARE(q.value(8).toDouble(), 15.0);
        QCOMPARE(q.value(9).toString(), QStringLiteral("MARIA DA SILVA"));
        QCOMPARE(q.value(10).toDouble(), 3.0);
        QCOMPARE(q.value(11).toString(), AcoesFixture::Usuario);
        QCOMPARE(q.value(12).toString(), QStringLiteral("BOLETO"));
        QCOMPARE(q.value(13).toString(), AcoesFixture::Usuario);
        QCOMPARE(q.value(14).toString(), QStringLiteral("ENTREGA NA OFICINA"));
        QCOMPARE(q.value(15).toDate(), hoje);
        QCOMPARE(q.value(1).toString(), n + QLatin1Char('/') + QString::number(k));
        if (k == 0) {
            QCOMPARE(q.value(0).toString(), QStringLiteral("ENTRADA"));
            QCOMPARE(q.value(2).toDate(), hoje);
            QCOMPARE(q.value(3).toDate(), hoje);
            QCOMPARE(q.value(4).toDouble(), valorEntrada);
            QCOMPARE(q.value(5).toDouble(), valorEntrada);
        } else {
            QCOMPARE(q.value(0).toString(), QString::number(k) + QStringLiteral("º PARCELA"));
            // Installment k falls due 30·k days from today, so the third is due in 90 days.
            QCOMPARE(q.value(2).toDate(), hoje.addDays(30 * k));
            QVERIFY(q.value(3).isNull());
        }
        ++k;
    }
    // In both cases the loop ends at parcelas + 1. With a down payment that means rows 0..parcelas
    // were read, and without one rows 1..parcelas, so this line also checks how many rows were
    // written.
    QCOMPARE(k, parcelas + 1);
}

void TstGeracaoOrcamento::cabecalho()
{
    ScriptedDialogs dlg;
    DadosOrcamentoNovo d = dados(1000, 3, QStringLiteral("NAO"), 0);
    // The name is 60 characters long, and the expected header below holds only its first 50.
    d.nomeCliente = QString(60, QLatin1Char('M'));
    const double nota = GeracaoOrcamento(*f.conn, AcoesFixture::Usuario).gera(d);
    QSqlQuery q = f.query(QStringLiteral(
        "SELECT CodigoNota, CodigoParcela, DescParcela, Aplicacao, Especie, CONDICAO, Fechada, CodigoFuncionario, "
        "funcionario, Tipo, CodigoCliente, NomeCliente, Desconto, Total, valor, Data, DataVenc, Usuario, "
        "codigofilial, filial, HORA, Horafim, DataPago, datacencelado FROM orc"));
    QVERIFY(q.next());
    const QDate hoje = QDate::currentDate();
    // The values follow the order of the SELECT columns 0 to 19. DataVenc is today plus 3 days,
    // and the expected filial name and code come from the fixture's seed.
    const QVariantList esperado {nota, 1.0, "ORCAMENTO", "BOLETO", "BOLETO", "ORCAMENTO", "F", 3.0, "JOSE VENDEDOR",
        "1", 15.0, QString(50, QLatin1Char('M')), 0.0, 1000.0, 1000.0, hoje, hoje.addDays(3), "JOSE VENDEDOR", 1.0,
        "AUTO CENTER RAVERO LTDA"};
    for (int i = 0; i < esperado.size(); ++i)
        QVERIFY2(q.value(i) == esperado.at(i) || q.value(i).toString() == esperado.at(i).toString(),
            qPrintable(q.record().fieldName(i) + QStringLiteral(": ") + q.value(i).toString()));
    // HORA depends on the clock, so only its length is checked. Horafim must equal it.
    QCOMPARE(q.value(20).toString().size(), 8);
    QCOMPARE(q.value(21).toString(), q.value(20).toString());
    // A new quote has neither an approval date (DataPago) nor a cancellation date.
    QVERIFY(q.value(22).isNull());
    QVERIFY(q.value(23).isNull());
}

void TstGeracaoOrcamento::recusaNaoGravaNada_data()
{
    QTest::addColumn<bool>("semCliente");
    QTest::addColumn<double>("total");
    QTest::addColumn<double>("parcelas");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<double>("valorEntrada");
    QTest::addColumn<QString>("mensagem");
    const QString qtd = QStringLiteral("Ops, alguma coisa errada. Selecione a quantidade de parcela(s) !!!");
    const QString inteiro = QStringLiteral(
        "Ops, alguma coisa errada. A quantidade de parcela(s) deve ser um número inteiro de 1 a 99 !!!");
    const QString vazia = QStringLiteral("Ops, alguma coisa errada. Valor da entrada está vazio !!!");
    const QString maior
        = QStringLiteral("Ops, alguma coisa errada. O valor da entrada deve ser menor que o total do orçamento !!!");
    QTest::newRow("no customer") << true << 1000.0 << 3.0 << "NAO" << 0.0
                                 << "Ops, alguma coisa errada. Selecione o cliente do orçamento !!!";
    QTest::newRow("total zero") << false << 0.0 << 3.0 << "NAO" << 0.0
                                << "Ops, alguma coisa errada. Informe o total do orçamento !!!";
    QTest::newRow("total negative") << false << -10.0 << 3.0 << "NAO" << 0.0
                                    << "Ops, alguma coisa errada. Informe o total do orçamento !!!";
    QTest::newRow("no SIM/NAO") << false << 1000.0 << 3.0 << " " << 0.0
                                << "Ops, alguma coisa errada. Selecione se vai haver entrada !!!";
    QTest::newRow("SIM/NAO other") << false << 1000.0 << 3.0 << "TALVEZ" << 0.0
                                   << "Ops, alguma coisa errada. Em \"Vai ter entrada\" informe SIM ou NAO !!!";
    // A count of zero or less is refused as "not selected". Counts that are not whole, or that are
    // above 99, get the other message.
    QTest::newRow("count 0") << false << 1000.0 << 0.0 << "NAO" << 0.0 << qtd;
    QTest::newRow("count negative") << false << 1000.0 << -2.0 << "SIM" << 10.0 << qtd;
    QTest::newRow("count 0.5") << false << 1000.0 << 0.5 << "NAO" << 0.0 << inteiro;
    QTest::newRow("count 2.5") << false << 1000.0 << 2.5 << "NAO" << 0.0 << inteiro;
    QTest::newRow("count 100") << false << 1000.0 << 100.0 << "NAO" << 0.0 << inteiro;
    // A down payment of zero or less counts as an empty one.
    QTest::newRow("SIM with 0") << false << 1000.0 << 3.0 << "SIM" << 0.0 << vazia;
    QTest::newRow("SIM with a negative") << false << 1000.0 << 3.0 << "SIM" << -5.0 << vazia;
    // A down payment equal to the total is refused too, so it must be strictly less than the
    // total.
    QTest::newRow("SIM with the total") << false << 1000.0 << 3.0 << "SIM" << 1000.0 << maior;
    QTest::newRow("SIM above the total") << false << 1000.0 << 3.0 << "SIM" << 1000.01 << maior;
}

void TstGeracaoOrcamento::recusaNaoGravaNada()
{
    QFETCH(bool, semCliente);
    QFETCH(double, total);
    QFETCH(double, parcelas);
    QFETCH(QString, entrada);
    QFETCH(double, valorEntrada);
    QFETCH(QString, mensagem);
    ScriptedDialogs dlg;
    DadosOrcamentoNovo d = dados(total, parcelas, entrada, valorEntrada);
    // cliente is cleared so that the quote has no customer at all, not just customer zero.
    if (semCliente)
        d.cliente.reset();
    const auto antes = f.snapshot();
    // A refusal returns 0.0. Exactly one warning is shown, under the generator's title, and the
    // snapshots must match.
    QCOMPARE(GeracaoOrcamento(*f.conn, AcoesFixture::Usuario).gera(d), 0.0);
    QCOMPARE(dlg.texts(), QStringList {mensagem});
    QCOMPARE(dlg.last()->icon, Dialogs::Icon::Warning);
    QCOMPARE(dlg.last()->caption, GeracaoOrcamento::Titulo);
    QCOMPARE(f.snapshot(), antes);
    QCOMPARE(f.count(QStringLiteral("orc")), 0);
}

void TstGeracaoOrcamento::falhaNoPlanoDesfazOCabecalho()
{
    // the server refuses the third plan row, after the header and two rows
    f.conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa_parcela"));
    // With a down payment of 100 in 3 installments the controles are n/0, n/1 and n/2, so the
    // trigger fails on the last plan row. Dropping the trigger first lets this statement run even
    // if an earlier run left it behind.
    f.conn->exec(QStringLiteral("CREATE TRIGGER recusa_parcela BEFORE INSERT ON orcamentoparcelas FOR EACH ROW "
                                "BEGIN IF NEW.controle LIKE '%/2' THEN SIGNAL SQLSTATE '45000' "
                                "SET MESSAGE_TEXT = 'recusado pelo servidor'; END IF; END"));
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    // The DbError must come out of gera, and the snapshot comparison below shows that the header
    // and the two rows already written were rolled back.
    QVERIFY_THROWS_EXCEPTION(
        DbError, GeracaoOrcamento(*f.conn, AcoesFixture::Usuario).gera(dados(1000, 3, QStringLiteral("SIM"), 100)));
    // The trigger is dropped before the checks below, so a failing check cannot leave it in place
    // for the tests that follow.
    f.dropTrigger(QStringLiteral("recusa_parcela"));
    // A failure shows no "Gerado com Sucesso" message.
    QVERIFY(dlg.texts().isEmpty());
    QCOMPARE(f.snapshot(), antes);
}

QTEST_GUILESS_MAIN(TstGeracaoOrcamento)
#include "tst_geracao_orcamento.moc"
