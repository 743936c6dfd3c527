/*
 * Tests AberturaOrdemServico, which opens a service order for a vehicle's plate: abre writes a
 * control row in conteos and marks the vehicle with its number, date, time and fechadoos "N".
 * exclui removes that row after asking, and sets fechadoos to "S". The database is created once
 * per run, and init rebuilds two vehicles and a fresh ScriptedDialogs before every test, so the
 * dialog checks see only that test's messages. Refusals are checked twice: through the warning
 * text, and through estadoDoBanco being unchanged. Two threads, each with its own connection,
 * check that a plate gets only one order.
 */
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "service_orders/aberturaordemservico.h"
#include "support/testdb.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>

using namespace ravero;

class TstAberturaOrdemServico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void abreGravaOControleEMarcaOVeiculo();
    void recusas_data();
    void recusas();
    void aceitaVeiculoSemOsAberta_data();
    void aceitaVeiculoSemOsAberta();
    void duasEstacoesAMesmaPlacaUmaOs();
    void falhaNoVeiculoNaoDeixaControle();
    void exclusaoLiberaOVeiculo();
    void exclusaoComOsLancadaRecusada();
    void exclusaoRespondidaNaoNadaMuda();

private:
    // Reads the first value as an int, so it also serves single-value queries like numeroosatual,
    // and a NULL reads as 0.
    int conta(const QString &sql);
    QString estadoDoBanco();

    // Kept so the concurrency test can open side connections and per-thread connections to the
    // same database.
    ConnectionSettings m_settings;
    std::unique_ptr<TDM> m_dm;
    // Recreated in init, so shown() and texts() hold only the current test's dialogs.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TstAberturaOrdemServico::initTestCase()
{
    m_settings = test::createDatabase(QStringLiteral("t_abertura_os"));
    m_dm = test::dataModuleOn(m_settings);
}

void TstAberturaOrdemServico::cleanupTestCase()
{
    // The data module, and with it MyConnection1, goes before its database is dropped.
    m_dm.reset();
    test::dropDatabase(QStringLiteral("t_abertura_os"));
}

void TstAberturaOrdemServico::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    Connection &c = *m_dm->MyConnection1;
    // falhaNoVeiculoNaoDeixaControle leaves this trigger behind; dropping it here keeps it from
    // failing vehicle updates in later tests.
    c.exec(QStringLiteral("DROP TRIGGER IF EXISTS veiculo_falha"));
    test::clearTables(c);
    // Vehicle 1 is the one opened; vehicle 2 is there to prove it stays untouched. Both start with
    // numeroosatual and fechadoos NULL, which abre accepts as having no open order.
    test::runScript(c, QStringLiteral(R"(
        INSERT INTO veiculo (CONTROLE, PLACA, MARCAMODEL, Veiculo, CORPREDOMI, codigocliente, nomecliente)
            VALUES (1, 'ABC1D23', 'GOL 1.0', 'GOL 1.0', 'BRANCO', 7, 'MARIA DA SILVA'),
                   (2, 'XYZ9A99', 'UNO MILLE', 'UNO MILLE', 'VERMELHO', 8, 'JOSE PEREIRA');
    )"));
}

int TstAberturaOrdemServico::conta(const QString &sql)
{
    return m_dm->MyConnection1->scalar(sql).toInt();
}

// Every column the opening writes, of both tables, as one text.
QString TstAberturaOrdemServico::estadoDoBanco()
{
    QString s;
    // CONCAT_WS skips NULL arguments, so each nullable column is turned into '-' to keep the
    // fields in place and stop two different states from reading the same.
    QSqlQuery q = m_dm->MyConnection1->exec(
        QStringLiteral("SELECT CONCAT_WS('|', CONTROLE, PLACA, IFNULL(numeroosatual, '-'), IFNULL(dataosatual, '-'), "
                       "IFNULL(horaosatual, '-'), IFNULL(fechadoos, '-')) FROM veiculo ORDER BY CONTROLE"));
    while (q.next())
        s += q.value(0).toString() + QLatin1Char('\n');
    QSqlQuery c = m_dm->MyConnection1->exec(
        QStringLiteral("SELECT CONCAT_WS('|', id, placa, IFNULL(datafechamento, '-'), IFNULL(fechado, '-')) "
                       "FROM conteos ORDER BY id"));
    while (c.next())
        s += c.value(0).toString() + QLatin1Char('\n');
    return s;
}

void TstAberturaOrdemServico::abreGravaOControleEMarcaOVeiculo()
{
    AberturaOrdemServico acao(*m_dm->MyConnection1);
    // The plate is given with spaces around it, and conteos must then hold "ABC1D23", so abre
    // trims it before use.
    const auto aberta = acao.abre(QStringLiteral("  ABC1D23 "), QStringLiteral("BALCAO"));
    QVERIFY(aberta);
    QVERIFY(aberta->numero > 0);
    // A margin of one day lets a run that crosses midnight pass.
    QVERIFY(qAbs(aberta->data.daysTo(QDate::currentDate())) <= 1);
    QSqlQuery c = m_dm->MyConnection1->exec(
        QStringLiteral("SELECT placa, dataabertura, horaabertura, modeloveiculo, cor, codigocliente, nomecliente, "
                       "usuario, datafechamento, fechado FROM conteos"));
    QVERIFY(c.next());
    QCOMPARE(c.value(0).toString(), QStringLiteral("ABC1D23"));
    QCOMPARE(c.value(1).toDate(), aberta->data);
    QCOMPARE(c.value(2).toTime(), aberta->hora);
    QCOMPARE(c.value(3).toString(), QStringLiteral("GOL 1.0"));
    QCOMPARE(c.value(4).toString(), QStringLiteral("BRANCO"));
    QCOMPARE(c.value(5).toDouble(), 7.0);
    QCOMPARE(c.value(6).toString(), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(c.value(7).toString(), QStringLiteral("BALCAO"));
    // The closing columns stay NULL until the order is closed.
    QVERIFY(c.value(8).isNull());
    QVERIFY(c.value(9).isNull());
    QVERIFY(!c.next());

    QSqlQuery v = m_dm->MyConnection1->exec(
        QStringLiteral("SELECT numeroosatual, dataosatual, horaosatual, fechadoos FROM veiculo WHERE CONTROLE = 1"));
    QVERIFY(v.next());
    QCOMPARE(v.value(0).toInt(), aberta->numero);
    QCOMPARE(v.value(1).toDate(), aberta->data);
    QCOMPARE(v.value(2).toTime(), aberta->hora);
    QCOMPARE(v.value(3).toString(), QStringLiteral("N"));
    // the other vehicle is untouched
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM veiculo WHERE CONTROLE = 2 AND numeroosatual IS NULL "
                                  "AND fechadoos IS NULL")),
        1);
    QVERIFY(m_dialogs->shown().isEmpty());
    // ExisteOSAberta gives the open number as text, which is the number abre just returned.
    QCOMPARE(acao.ExisteOSAberta(QStringLiteral("ABC1D23")), std::optional(QString::number(aberta->numero)));
}

void TstAberturaOrdemServico::recusas_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::addColumn<QString>("placa");
    QTest::addColumn<QString>("mensagem");
    // A real open control row 57 together with the vehicle marked "N" for it.
    const QString os57
        = QStringLiteral("INSERT INTO conteos (id, placa, dataabertura) VALUES (57, 'ABC1D23', '2026-12-01');"
                         "UPDATE veiculo SET numeroosatual = 57, dataosatual = '2026-12-01', horaosatual = '08:00:00', "
                         "fechadoos = 'N' WHERE CONTROLE = 1");
    QTest::newRow("OS 57 em aberto") << os57 << QStringLiteral("ABC1D23")
                                     << QStringLiteral("Já existe a OS nº 57 em aberto para esta placa.");
    // With fechadoos "N", number 80 counts as open even though conteos has no row for it.
    QTest::newRow("número sem abertura conta como aberto")
        << QStringLiteral("UPDATE veiculo SET numeroosatual = 80, fechadoos = 'N' WHERE CONTROLE = 1")
        << QStringLiteral("ABC1D23") << QStringLiteral("Já existe a OS nº 80 em aberto para esta placa.");
    // An empty plate and a blank one both give MsgSemVeiculo, so blanks are stripped before the
    // check.
    QTest::newRow("nenhum veículo escolhido") << QString() << QString() << AberturaOrdemServico::MsgSemVeiculo;
    QTest::newRow("só brancos") << QString() << QStringLiteral("   ") << AberturaOrdemServico::MsgSemVeiculo;
    QTest::newRow("placa sem veículo") << QString() << QStringLiteral("ZZZ0Z00")
                                       << AberturaOrdemServico::MsgVeiculoNaoCadastrado;
}

void TstAberturaOrdemServico::recusas()
{
    QFETCH(QString, preparo);
    QFETCH(QString, placa);
    QFETCH(QString, mensagem);
    if (!preparo.isEmpty())
        test::runScript(*m_dm->MyConnection1, preparo);
    // The snapshot taken here, compared at the end, proves a refusal writes nothing to either
    // table.
    const QString antes = estadoDoBanco();
    AberturaOrdemServico acao(*m_dm->MyConnection1);
    QVERIFY(!acao.abre(placa, QStringLiteral("BALCAO")));
    QCOMPARE(m_dialogs->texts(), QStringList {mensagem});
    QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::Warning);
    QCOMPARE(estadoDoBanco(), antes);
}

void TstAberturaOrdemServico::aceitaVeiculoSemOsAberta_data()
{
    QTest::addColumn<QString>("preparo");
    QTest::newRow("fechadoos vazio") << QString();
    QTest::newRow("fechadoos S") << QStringLiteral("UPDATE veiculo SET numeroosatual = 57, fechadoos = 'S' "
                                                   "WHERE CONTROLE = 1");
    // Unlike the row for number 80 in recusas, a vehicle still marked "N" is accepted when its
    // control row is closed with fechado "S".
    QTest::newRow("abertura 57 fechada no pagamento")
        << QStringLiteral("INSERT INTO conteos (id, placa, dataabertura, datafechamento, horafechamento, fechado) "
                          "VALUES (57, 'ABC1D23', '2026-12-01', '2026-12-03', '10:00:00', 'S');"
                          "UPDATE veiculo SET numeroosatual = 57, fechadoos = 'N' WHERE CONTROLE = 1");
}

void TstAberturaOrdemServico::aceitaVeiculoSemOsAberta()
{
    QFETCH(QString, preparo);
    if (!preparo.isEmpty())
        test::runScript(*m_dm->MyConnection1, preparo);
    AberturaOrdemServico acao(*m_dm->MyConnection1);
    QVERIFY(!acao.ExisteOSAberta(QStringLiteral("ABC1D23")));
    const auto aberta = acao.abre(QStringLiteral("ABC1D23"), QStringLiteral("ADMIN"));
    QVERIFY(aberta);
    // The new opening takes a new number and does not reuse 57.
    QVERIFY(aberta->numero != 57);
    QCOMPARE(conta(QStringLiteral("SELECT numeroosatual FROM veiculo WHERE CONTROLE = 1")), aberta->numero);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TstAberturaOrdemServico::duasEstacoesAMesmaPlacaUmaOs()
{
    // a third session holds the vehicle while both workstations pass their
    // checks and wait for its lock
    test::SideConnection trava(m_settings);
    trava->exec(QStringLiteral("START TRANSACTION"));
    trava->exec(QStringLiteral("SELECT * FROM veiculo WHERE PLACA = 'ABC1D23' FOR UPDATE"));

    // Atomic and mutex-guarded, because both threads write these results at the same time.
    std::atomic<int> abertas {0};
    QStringList erros;
    std::mutex mutexErros;
    auto estacao = [&](int n) {
        // Each thread opens its own connection under its own name, because a Qt database
        // connection may only be used from the thread that created it.
        Connection conn(QStringLiteral("estacao%1").arg(n));
        conn.setSettings(m_settings);
        try {
            conn.open();
            AberturaOrdemServico acao(conn);
            // On the losing thread the refusal arrives as a DbError, not as a dialog; shown() is
            // checked empty at the end.
            if (acao.abre(QStringLiteral("ABC1D23"), QStringLiteral("ESTACAO")))
                ++abertas;
        } catch (const DbError &e) {
            std::lock_guard lock(mutexErros);
            erros << e.message();
        }
        conn.close();
    };
    std::thread a(estacao, 1);
    std::thread b(estacao, 2);
    QElapsedTimer t;
    t.start();
    test::SideConnection olheiro(m_settings);
    // Waits until both workstations are blocked on the locking read of the vehicle, so both have
    // passed their checks before the lock is released. The 20 s limit keeps a pattern that never
    // matches from hanging the test.
    while (
        olheiro->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist "
                                       "WHERE INFO LIKE 'SELECT CONTROLE,%FOR UPDATE'"))
                .toInt()
            < 2
        && t.elapsed() < 20000)
        QThread::msleep(20);
    trava->exec(QStringLiteral("COMMIT"));
    a.join();
    b.join();

    // Exactly one workstation opens, the other is refused with the open-order message, and the
    // vehicle's number is that of the single control row.
    QCOMPARE(abertas.load(), 1);
    QCOMPARE(erros.size(), 1);
    QVERIFY2(erros.first().startsWith(QStringLiteral("Já existe a OS nº ")), qPrintable(erros.first()));
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conteos")), 1);
    QCOMPARE(conta(QStringLiteral("SELECT numeroosatual FROM veiculo WHERE CONTROLE = 1")),
        conta(QStringLiteral("SELECT id FROM conteos")));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TstAberturaOrdemServico::falhaNoVeiculoNaoDeixaControle()
{
    Connection &c = *m_dm->MyConnection1;
    // The failure comes from the vehicle update. conteos staying empty and inTransaction being
    // false show that the control row is rolled back and the transaction is ended, not left open.
    c.exec(QStringLiteral("CREATE TRIGGER veiculo_falha BEFORE UPDATE ON veiculo FOR EACH ROW "
                          "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'veiculo recusado'"));
    const QString antes = estadoDoBanco();
    AberturaOrdemServico acao(c);
    bool falhou = false;
    try {
        acao.abre(QStringLiteral("ABC1D23"), QStringLiteral("BALCAO"));
    } catch (const DbError &e) {
        falhou = true;
        QVERIFY2(e.message().contains(QStringLiteral("veiculo recusado")), qPrintable(e.message()));
    }
    QVERIFY(falhou);
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conteos")), 0);
    QCOMPARE(estadoDoBanco(), antes);
    QVERIFY(!c.inTransaction());
}

void TstAberturaOrdemServico::exclusaoLiberaOVeiculo()
{
    AberturaOrdemServico acao(*m_dm->MyConnection1);
    const auto aberta = acao.abre(QStringLiteral("ABC1D23"), QStringLiteral("BALCAO"));
    QVERIFY(aberta);
    // The Yes answer is queued before exclui asks its question.
    m_dialogs->answerYes();
    QVERIFY(acao.exclui(aberta->numero));
    QCOMPARE(m_dialogs->texts(), QStringList {AberturaOrdemServico::perguntaExclusao(aberta->numero)});
    QCOMPARE(conta(QStringLiteral("SELECT COUNT(*) FROM conteos")), 0);
    // Exclusion marks the vehicle closed with "S" instead of clearing its number, and the plate
    // can then be opened again.
    QCOMPARE(m_dm->MyConnection1->scalar(QStringLiteral("SELECT fechadoos FROM veiculo WHERE CONTROLE = 1")).toString(),
        QStringLiteral("S"));
    QVERIFY(!acao.ExisteOSAberta(QStringLiteral("ABC1D23")));
    // and the plate takes its next order
    QVERIFY(acao.abre(QStringLiteral("ABC1D23"), QStringLiteral("BALCAO")));
}

void TstAberturaOrdemServico::exclusaoComOsLancadaRecusada()
{
    AberturaOrdemServico acao(*m_dm->MyConnection1);
    const auto aberta = acao.abre(QStringLiteral("ABC1D23"), QStringLiteral("BALCAO"));
    QVERIFY(aberta);
    // An order launched under the opening's number makes exclui refuse, even after the question is
    // answered Yes.
    m_dm->MyConnection1->exec(
        QStringLiteral("INSERT INTO os (codigonota, numeroos, placa) VALUES (500, :n, 'ABC1D23')"),
        {{QStringLiteral("n"), QString::number(aberta->numero)}});
    const QString antes = estadoDoBanco();
    m_dialogs->answerYes();
    QVERIFY(!acao.exclui(aberta->numero));
    QCOMPARE(m_dialogs->lastText(), AberturaOrdemServico::msgExclusaoComOs(aberta->numero));
    QCOMPARE(estadoDoBanco(), antes);
}

void TstAberturaOrdemServico::exclusaoRespondidaNaoNadaMuda()
{
    AberturaOrdemServico acao(*m_dm->MyConnection1);
    const auto aberta = acao.abre(QStringLiteral("ABC1D23"), QStringLiteral("BALCAO"));
    QVERIFY(aberta);
    const QString antes = estadoDoBanco();
    // A No answer leaves both tables exactly as they were.
    m_dialogs->answerNo();
    QVERIFY(!acao.exclui(aberta->numero));
    QCOMPARE(estadoDoBanco(), antes);
}

// Runs without a GUI event loop; every dialog goes through ScriptedDialogs.
QTEST_GUILESS_MAIN(TstAberturaOrdemServico)
#include "tst_abertura_ordem_servico.moc"
