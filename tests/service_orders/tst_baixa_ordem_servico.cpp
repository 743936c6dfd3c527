/*
 * Tests BaixaOrdemServico, which records the payment of marked service orders, against a database
 * that FechamentoFixture builds once and reseeds before each test. Each test marks orders, runs
 * baixa or grava with a fixed today and time, then reads back the os, caixa, itensos, produto,
 * conteos and veiculo tables and the dialogs that ScriptedDialogs recorded. Refusals and failures
 * are checked by comparing the fixture's snapshot before and after, so a refused or failed payment
 * must leave the data as it was. The action returns money in cents, while the tables hold reais.
 */
#include "fechamentofixture.h"
#include "platform/db/dberror.h"
#include "platform/dialogs/scripteddialogs.h"
#include "service_orders/aberturaordemservico.h"
#include "service_orders/baixaordemservico.h"

#include <QTest>
#include <atomic>
#include <mutex>
#include <thread>

using namespace ravero;

namespace {
// Created in initTestCase and dropped at the end; init only reseeds it.
const QString kDb = QStringLiteral("t_baixa_ordem_servico");
// A fixed today and time are given to every action, so the dates and closing time written can be
// compared exactly.
const QDate kHoje(2026, 12, 12);
const QTime kAgora(15, 30, 45);

// Builds the payment input: the order ids, one discount in reais shared among them, a payment type
// and date, and branch 1, MATRIZ, which the cash entry must carry.
DadosBaixaOS dados(
    QList<qint64> ordens, double desconto, const QString &tipo = QStringLiteral("DINHEIRO"), const QDate &data = kHoje)
{
    DadosBaixaOS d;
    d.ordens = ordens;
    d.desconto = desconto;
    d.dataPagamento = data;
    d.tipoPagamento = tipo;
    d.codigoFilial = 1;
    d.filial = QStringLiteral("MATRIZ");
    return d;
}
} // namespace

class TstBaixaOrdemServico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { f.create(kDb); }
    void init() { f.seed(); }
    void cleanupTestCase() { test::dropDatabase(kDb); }

    void umaOrdemColunaAColuna();
    void duasOrdensRateiamODesconto();
    void recusaNaoGravaNada_data();
    void recusaNaoGravaNada();
    void tipoDePagamento_data();
    void tipoDePagamento();
    void falhaNoMeioDeixaTudo();
    void duasEstacoesUmPagamento();
    void duasAberturasFicamAbertas();
    void veiculoAbertoDeNovoDepoisDePago();

private:
    // Builds a new action on the fixture's connection for each call; a later today can be passed,
    // as veiculoAbertoDeNovoDepoisDePago does.
    BaixaOrdemServico acao(const QDate &hoje = kHoje) { return BaixaOrdemServico(f.conn(), hoje, kAgora); }
    // Compares each expected column through toString, so expected values are written as the driver
    // renders them; an expected null demands a null value. A failure leaves only this helper and
    // names the column and both values.
    void confere(const QSqlRecord &r, const QVariantMap &esperado)
    {
        QVERIFY(!r.isEmpty());
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            const QVariant v = r.value(it.key());
            const bool igual = it.value().isNull() ? v.isNull() : v.toString() == it.value().toString();
            QVERIFY2(igual,
                qPrintable(
                    it.key() + QStringLiteral(": ") + v.toString() + QStringLiteral(" <> ") + it.value().toString()));
        }
    }
    FechamentoFixture f;
};

void TstBaixaOrdemServico::umaOrdemColunaAColuna()
{
    // Only order 1 is marked, with 150, though orders 1, 2 and 3 are passed.
    f.marca(1, 150);
    ScriptedDialogs dlg;
    const QDate pagamento(2026, 12, 11);
    // The payment is dated the day before kHoje: os.DataPago takes that date, while the cash
    // entry's Data and datamovimento take today.
    const auto pagas = acao().baixa(dados({1, 2, 3}, 10, QStringLiteral("DINHEIRO"), pagamento));
    QCOMPARE(pagas.size(), 1);
    QCOMPARE(pagas.first().id, qint64(1));
    // 150 less the discount of 10 is 140 reais, returned as 14000 cents.
    QCOMPARE(pagas.first().pago, qint64(14000));
    QCOMPARE(dlg.texts(), QStringList {"Pagamento registrado: 1 ordem(ns) de serviço, R$ 140,00 recebidos."});

    confere(f.row(QStringLiteral("SELECT * FROM os WHERE id = 1")),
        {{"DataPago", "2026-12-11"}, {"Valorpg", "140"}, {"Desconto", "10"}, {"pago", "S"}, {"Fechada", "S"},
            {"NomeFuncionario", "JOAO BATISTA DOS SANTOS MECANICO CHEFE"}, {"valor", "150"}});
    // the orders not marked stay as they were
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM os WHERE id IN (2, 3) AND DataPago IS NULL "
                                     "AND Fechada = 'F' AND Valorpg IS NULL AND pago IS NULL"))
                 .toInt(),
        2);

    QCOMPARE(f.count(QStringLiteral("caixa")), 1);
    const QSqlRecord cx = f.row(QStringLiteral("SELECT * FROM caixa"));
    // Order 1 is order number 3, of client CARLOS EDUARDO SANTOS. NomeFuncionario is cut to 30
    // characters while Usuario and NomeFunciionario keep the full name, and Debito stays null.
    confere(cx,
        {{"Tipo", "DINHEIRO"}, {"Descricao", "CARLOS EDUARDO SANTOS"}, {"Condicao", "DINHEIRO"}, {"Opcao", "2"},
            {"Tp", "1"}, {"CodigoNota", "3-OS"}, {"numeroos", "3"}, {"CodigoCliente", "4"}, {"Data", "2026-12-12"},
            {"datamovimento", "2026-12-12"}, {"Credito", "140"}, {"valor", "140"}, {"especie", "DINHEIRO"},
            {"codigofilial", "1"}, {"filial", "MATRIZ"}, {"CodigoFuncionario", "7"},
            {"Usuario", "JOAO BATISTA DOS SANTOS MECANICO CHEFE"},
            {"NomeFuncionario", "JOAO BATISTA DOS SANTOS MECANI"},
            {"NomeFunciionario", "JOAO BATISTA DOS SANTOS MECANICO CHEFE"}, {"es", "E"}, {"Debito", QVariant()}});
    // Only the format of Hora is checked, not its value.
    QVERIFY(QTime::fromString(cx.value(QStringLiteral("Hora")).toString(), QStringLiteral("HH:mm:ss")).isValid());

    // Order 1's two items, under note 501, get today's date and the discount; the two other items
    // stay unpaid.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM itensos WHERE Codigonota = 501 "
                                     "AND datapago = '2026-12-12' AND Desconto = 10"))
                 .toInt(),
        2);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM itensos WHERE datapago IS NULL")).toInt(), 2);
    QCOMPARE(f.scalar(QStringLiteral("SELECT GROUP_CONCAT(CodigoProduto, '=', os ORDER BY CodigoProduto) "
                                     "FROM produto"))
                 .toString(),
        QStringLiteral("11=N,12=N,13=S,14=S"));

    // Opening 3, matching order number 3, is closed with kHoje and kAgora; opening 5 is left
    // untouched.
    confere(f.row(QStringLiteral("SELECT * FROM conteos WHERE id = 3")),
        {{"datafechamento", "2026-12-12"}, {"horafechamento", "15:30:45"}, {"fechado", "S"}});
    confere(f.row(QStringLiteral("SELECT * FROM conteos WHERE id = 5")),
        {{"datafechamento", QVariant()}, {"fechado", QVariant()}});
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT GROUP_CONCAT(PLACA, '=', fechadoos ORDER BY PLACA) FROM veiculo")).toString(),
        QStringLiteral("ABC1D23=N,BRA2E19=N")); // fechadoos is never set back here
}

void TstBaixaOrdemServico::duasOrdensRateiamODesconto()
{
    // Marked with 100 and 200 and given a discount of 30, the orders share it in proportion, 10
    // and 20, paying 90 and 180, 270 in all.
    f.marca(2, 100);
    f.marca(3, 200);
    ScriptedDialogs dlg;
    const auto pagas = acao().baixa(dados({2, 3}, 30, QStringLiteral("PIX")));
    QCOMPARE(pagas.size(), 2);
    QCOMPARE(pagas[0].desconto, qint64(1000));
    QCOMPARE(pagas[1].desconto, qint64(2000));
    QCOMPARE(dlg.texts(), QStringList {"Pagamento registrado: 2 ordem(ns) de serviço, R$ 270,00 recebidos."});

    confere(f.row(QStringLiteral("SELECT * FROM os WHERE id = 2")),
        {{"Valorpg", "90"}, {"Desconto", "10"}, {"pago", "S"}, {"Fechada", "S"}, {"DataPago", "2026-12-12"},
            {"NomeFuncionario", QVariant()}});
    confere(f.row(QStringLiteral("SELECT * FROM os WHERE id = 3")),
        {{"Valorpg", "180"}, {"Desconto", "20"}, {"pago", "S"}, {"Fechada", "S"}, {"DataPago", "2026-12-12"}});

    // one cash entry per order, for that order's amount
    QSqlQuery cx = f.query(QStringLiteral("SELECT CodigoNota, Credito, valor, Descricao, especie, CodigoFuncionario, "
                                          "Usuario FROM caixa ORDER BY Controle"));
    QStringList linhas;
    while (cx.next())
        linhas << QStringList {cx.value(0).toString(), cx.value(1).toString(), cx.value(2).toString(),
            cx.value(3).toString(), cx.value(4).toString(), cx.value(5).isNull() ? "-" : "?",
            cx.value(6).isNull() ? "-" : "?"}
                      .join(QLatin1Char('|'));
    // Both orders are number 5, so both entries carry 5-OS; neither has an employee, so
    // CodigoFuncionario and Usuario are null.
    QCOMPARE(linhas, QStringList({"5-OS|90|90|MARIA DA SILVA|PIX|-|-", "5-OS|180|180|MARIA DA SILVA|PIX|-|-"}));
    QCOMPARE(f.scalar(QStringLiteral("SELECT SUM(Credito) FROM caixa")).toDouble(), 270.0);

    // Each order's items, under notes 601 and 602, get that order's share of the discount.
    QCOMPARE(f.scalar(QStringLiteral("SELECT GROUP_CONCAT(Codigonota, '=', Desconto ORDER BY Codigonota) FROM itensos "
                                     "WHERE datapago = '2026-12-12'"))
                 .toString(),
        QStringLiteral("601=10,602=20"));
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT os FROM produto WHERE CodigoProduto = 13")).toString(), QStringLiteral("N"));
    // Both paid orders are number 5, so opening 5 closes while opening 3 stays open.
    QCOMPARE(f.scalar(QStringLiteral("SELECT fechado FROM conteos WHERE id = 5")).toString(), QStringLiteral("S"));
    QVERIFY(f.scalar(QStringLiteral("SELECT datafechamento FROM conteos WHERE id = 3")).isNull());
}

void TstBaixaOrdemServico::recusaNaoGravaNada_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QList<qint64>>("ordens");
    QTest::addColumn<double>("desconto");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<bool>("erro");

    // Marks orders 2 and 3 with their full value.
    const QString marca = QStringLiteral("UPDATE os SET Valorpg = valor WHERE id IN (2, 3)");
    // Each row gives the SQL run first, the ids, the discount, the payment date, the one message
    // expected and whether that message carries the error icon rather than the warning icon.
    QTest::newRow("nothing marked") << QString() << QList<qint64> {1, 2, 3} << 0.0 << kHoje
                                    << BaixaOrdemServico::NadaMarcado << false;
    QTest::newRow("empty list") << QString() << QList<qint64> {} << 0.0 << kHoje << BaixaOrdemServico::NadaMarcado
                                << false;
    // Order 3 is number 5, so the message names 5 and the value 0,00.
    QTest::newRow("marked with zero")
        << QStringLiteral("UPDATE os SET Valorpg = IF(id = 3, 0, valor) WHERE id IN (2, 3)") << QList<qint64> {2, 3}
        << 0.0 << kHoje
        << QStringLiteral("A ordem de serviço 5 está marcada com R$ 0,00: o valor a baixar deve ser maior que zero !!!")
        << false;
    // Order 1 is number 3; a negative marking is refused the same way as zero.
    QTest::newRow("marked below zero") << QStringLiteral("UPDATE os SET Valorpg = -5 WHERE id = 1") << QList<qint64> {1}
                                       << 0.0 << kHoje
                                       << QStringLiteral("A ordem de serviço 3 está marcada com R$ -5,00: o valor a "
                                                         "baixar deve ser maior que zero !!!")
                                       << false;
    QTest::newRow("discount takes it all")
        << marca << QList<qint64> {2, 3} << 300.0 << kHoje << BaixaOrdemServico::TotalNaoPositivo << false;
    QTest::newRow("negative discount") << marca << QList<qint64> {2, 3} << -1.0 << kHoje
                                       << BaixaOrdemServico::DescontoNegativo << false;
    QTest::newRow("no payment date") << marca << QList<qint64> {2, 3} << 0.0 << QDate() << BaixaOrdemServico::SemData
                                     << false;
    // The only row shown with the error icon.
    QTest::newRow("payment date after today") << marca << QList<qint64> {2, 3} << 0.0 << kHoje.addDays(1)
                                              << QStringLiteral("Ops,Data da Baixa Maior que a Data do Dia Corrente  "
                                                                "!!!!")
                                              << true;
    // Order 4, number 8, is listed but no longer awaits payment, so the whole payment is refused,
    // orders 2 and 3 included.
    QTest::newRow("a listed order paid meanwhile")
        << marca << QList<qint64> {2, 3, 4} << 0.0 << kHoje
        << QStringLiteral("A ordem de serviço 8 já foi paga ou não aguarda mais pagamento (outra estação a "
                          "alterou) !!!")
        << false;
}

void TstBaixaOrdemServico::recusaNaoGravaNada()
{
    QFETCH(QString, sql);
    QFETCH(QList<qint64>, ordens);
    QFETCH(double, desconto);
    QFETCH(QDate, data);
    QFETCH(QString, mensagem);
    QFETCH(bool, erro);
    if (!sql.isEmpty())
        f.query(sql);
    ScriptedDialogs dlg;
    // The snapshot comparison at the end proves that nothing was written.
    const auto antes = f.snapshot();
    QVERIFY(acao().baixa(dados(ordens, desconto, QStringLiteral("DINHEIRO"), data)).isEmpty());
    QCOMPARE(dlg.texts(), QStringList {mensagem});
    // Every refusal uses this caption.
    QCOMPARE(dlg.last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
    QCOMPARE(dlg.last()->icon, erro ? Dialogs::Icon::Error : Dialogs::Icon::Warning);
    QCOMPARE(f.snapshot(), antes);
}

void TstBaixaOrdemServico::tipoDePagamento_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("gravadoTipo");
    QTest::addColumn<QString>("condicao");
    QTest::addColumn<QVariant>("especie");
    // Tipo keeps 10 characters and Condicao 25; especie is set only in this first row. For example
    // DEPOSITO NA CONTA CORRENTE DA LOJA is stored as DEPOSITO N and DEPOSITO NA CONTA CORRENT.
    QTest::newRow("in the list, longer than Tipo") << "CARTAO CREDITO"
                                                   << "CARTAO CRE"
                                                   << "CARTAO CREDITO" << QVariant(QStringLiteral("CARTAO CREDITO"));
    QTest::newRow("typed by hand") << "TRANSFERENCIA"
                                   << "TRANSFEREN"
                                   << "TRANSFERENCIA" << QVariant();
    QTest::newRow("longer than Condicao") << "DEPOSITO NA CONTA CORRENTE DA LOJA"
                                          << "DEPOSITO N"
                                          << "DEPOSITO NA CONTA CORRENT" << QVariant();
    QTest::newRow("empty") << ""
                           << ""
                           << "" << QVariant();
}

void TstBaixaOrdemServico::tipoDePagamento()
{
    QFETCH(QString, tipo);
    QFETCH(QString, gravadoTipo);
    QFETCH(QString, condicao);
    QFETCH(QVariant, especie);
    f.marca(1, 150);
    ScriptedDialogs dlg;
    QCOMPARE(acao().baixa(dados({1}, 0, tipo)).size(), 1);
    confere(f.row(QStringLiteral("SELECT * FROM caixa")),
        {{"Tipo", gravadoTipo}, {"Condicao", condicao}, {"especie", especie}, {"Credito", "150"}});
}

void TstBaixaOrdemServico::falhaNoMeioDeixaTudo()
{
    // the cash book refuses after the order was written
    f.marca(2, 100);
    f.marca(3, 200);
    // The trigger makes the caixa insert fail after the os rows have been updated.
    f.raiseOn(QStringLiteral("recusa_caixa"), QStringLiteral("BEFORE INSERT ON caixa"));
    ScriptedDialogs dlg;
    const auto antes = f.snapshot();
    // The DbError reaches the caller, and no dialog is shown for it.
    QVERIFY_THROWS_EXCEPTION(DbError, acao().baixa(dados({2, 3}, 30)));
    f.dropTrigger(QStringLiteral("recusa_caixa"));
    QVERIFY(dlg.texts().isEmpty());
    // Equal snapshots show that the os updates made before the failure were undone along with it.
    QCOMPARE(f.snapshot(), antes);
    QCOMPARE(
        f.scalar(QStringLiteral("SELECT COUNT(*) FROM os WHERE DataPago IS NULL AND Valorpg IS NOT NULL")).toInt(), 2);
}

void TstBaixaOrdemServico::duasEstacoesUmPagamento()
{
    // the cash entry takes a second to write, so the other workstation
    // arrives while the first holds the order
    f.marca(1, 150);
    // The trigger sleeps one second in each caixa insert, holding the first workstation's write
    // open while the second arrives.
    f.conn().exec(QStringLiteral("DROP TRIGGER IF EXISTS demora_caixa"));
    f.conn().exec(
        QStringLiteral("CREATE TRIGGER demora_caixa BEFORE INSERT ON caixa FOR EACH ROW SET @espera = SLEEP(1)"));
    std::atomic<int> feitas {0};
    QStringList recusas;
    std::mutex m;
    auto estacao = [&](int i) {
        // Each thread opens its own named connection, because a Qt database connection may only be
        // used by the thread that created it.
        Connection c(QStringLiteral("estacao%1").arg(i));
        c.setSettings(f.settings);
        c.open();
        try {
            // both checked before either wrote: the write checks again
            if (BaixaOrdemServico(c, kHoje, kAgora).grava(dados({1}, 10)).size() == 1)
                ++feitas;
        } catch (const DbError &e) {
            std::lock_guard<std::mutex> g(m);
            recusas << e.message();
        }
    };
    std::thread a(estacao, 1);
    std::thread b(estacao, 2);
    a.join();
    b.join();
    f.dropTrigger(QStringLiteral("demora_caixa"));
    // Exactly one workstation paid. The other was refused with a message naming order number 3,
    // and there is one cash entry, one payment of 140 and one pair of discounted items.
    QCOMPARE(feitas.load(), 1);
    QCOMPARE(recusas,
        QStringList {"A ordem de serviço 3 já foi paga ou não aguarda mais pagamento (outra estação a alterou) !!!"});
    QCOMPARE(f.count(QStringLiteral("caixa")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Valorpg FROM os WHERE id = 1")).toDouble(), 140.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM itensos WHERE Desconto = 10")).toInt(), 2);
}

void TstBaixaOrdemServico::duasAberturasFicamAbertas()
{
    // A second open opening for BRA2E19, besides the seeded opening 3.
    f.query(QStringLiteral("INSERT INTO conteos (id, placa, dataabertura) VALUES (4, 'BRA2E19', '2026-12-08')"));
    f.marca(1, 150);
    ScriptedDialogs dlg;
    QCOMPARE(acao().baixa(dados({1}, 0)).size(), 1);
    // With two openings open for the plate, the payment closes neither of them and leaves the
    // vehicle's fechadoos at N.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM conteos WHERE placa = 'BRA2E19' "
                                     "AND datafechamento IS NULL AND fechado IS NULL"))
                 .toInt(),
        2);
    QCOMPARE(f.scalar(QStringLiteral("SELECT fechadoos FROM veiculo WHERE PLACA = 'BRA2E19'")).toString(),
        QStringLiteral("N"));
    // the payment itself went through
    QCOMPARE(f.scalar(QStringLiteral("SELECT pago FROM os WHERE id = 1")).toString(), QStringLiteral("S"));
}

void TstBaixaOrdemServico::veiculoAbertoDeNovoDepoisDePago()
{
    ScriptedDialogs dlg;
    // abre gives an empty result when it refuses and the new opening when it succeeds.
    AberturaOrdemServico abertura(f.conn());
    // opening 3 is still open: the vehicle cannot be opened again
    QVERIFY(!abertura.abre(QStringLiteral("BRA2E19"), QStringLiteral("ADMIN")));
    f.marca(1, 150);
    QCOMPARE(acao().baixa(dados({1}, 0)).size(), 1);
    // paid: its opening is closed, so the opening action takes the plate again
    const auto nova = abertura.abre(QStringLiteral("BRA2E19"), QStringLiteral("ADMIN"));
    QVERIFY(nova);
    const int numero = int(nova->numero);
    QCOMPARE(f.scalar(QStringLiteral("SELECT numeroosatual FROM veiculo WHERE PLACA = 'BRA2E19'")).toInt(), numero);
    // Order 10 is added under the new opening's number and marked with its full 60.
    f.query(QStringLiteral("INSERT INTO os (id, codigonota, numeroos, placa, Nome, Data, valor, Valorpg, Fechada) "
                           "VALUES (10, 510, '%1', 'BRA2E19', 'CARLOS EDUARDO SANTOS', '2026-12-13', 60, 60, 'F')")
                .arg(numero));
    // the second payment closes the new opening only
    QCOMPARE(acao(kHoje.addDays(2)).baixa(dados({10}, 0, QStringLiteral("PIX"), kHoje.addDays(1))).size(), 1);
    // No opening of the plate is left open.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM conteos WHERE placa = 'BRA2E19' AND datafechamento IS NULL"))
                 .toInt(),
        0);
    QCOMPARE(f.count(QStringLiteral("caixa")), 2);
}

// No QApplication is created, since this suite shows no widgets and its dialogs are scripted.
QTEST_GUILESS_MAIN(TstBaixaOrdemServico)
#include "tst_baixa_ordem_servico.moc"
