/*
 * Builds the TDM data module from a Vadir.ini written into a temporary directory and checks it
 * against a test database created once for the suite. The checks cover opening both connections,
 * ini parsing with any key case and line ending, optional credentials and defaults, and failing at
 * once on an unreachable server. They also cover counting lost connections, redoing a lost
 * transaction and stamping service-order openings. init clears m_dm and renews m_dialogs before
 * every test, so each test builds its own module, usually through createDm. The global DM is then
 * expected to point at that module.
 */
#include "data/tdm.h"
#include "platform/dialogs/scripteddialogs.h"
#include "support/testdb.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

using namespace ravero;

namespace {
// One name serves createDatabase, dropDatabase and the BANCO key of every generated ini, so the
// module connects to the schema the suite created.
const QString kDb = QStringLiteral("t_tdm");
} // namespace

class TstTdm : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void abreAsConexoesPeloVadirIni();
    void usuarioESenhaOpcionaisNoIni();
    void semVadirIniUsaOsPadroes();
    void servidorInalcancavelFalhaNaHora();
    void cincoPerdasSilenciosasASextaAvisa();
    void gravacaoInterrompidaNaoEhRepetida();
    void transacaoPerdidaEhRefeitaInteira();
    void aberturaCarimbaSoNaInclusao();
    void aberturaSemVeiculoNaoApagaDados();

private:
    QString writeIni(const QByteArray &content);
    void createDm();

    // Filled once in initTestCase; its port is what every generated ini points at.
    ConnectionSettings m_settings;
    // Shared by all tests, so each writeIni overwrites the same Vadir.ini.
    QTemporaryDir m_dir;
    std::unique_ptr<TDM> m_dm;
    // Renewed by init, so shown() only sees dialogs raised during the current test.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TstTdm::initTestCase()
{
    m_settings = test::createDatabase(kDb);
}

void TstTdm::cleanupTestCase()
{
    // The module is released before the database is dropped, so its connections are gone first.
    m_dm.reset();
    test::dropDatabase(kDb);
}

void TstTdm::init()
{
    // Each test starts without a module; tests that expect a failure build their own instead of
    // calling createDm.
    m_dm.reset();
    m_dialogs = std::make_unique<ScriptedDialogs>();
}

QString TstTdm::writeIni(const QByteArray &content)
{
    // Truncate matters because the same path is reused: a shorter ini must not keep the tail of a
    // longer earlier one.
    const QString path = m_dir.filePath(QStringLiteral("Vadir.ini"));
    QFile f(path);
    // qFatal ends the whole run, not just the current test.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write ini");
    f.write(content);
    return path;
}

void TstTdm::createDm()
{
    m_dm = std::make_unique<TDM>();
    const QByteArray port = QByteArray::number(m_settings.port);
    // Here the keys are lowercase or capitalized with CRLF endings, while
    // usuarioESenhaOpcionaisNoIni uses uppercase keys and LF. Together they show that both
    // spellings and both endings are read.
    m_dm->DataModuleCreate(writeIni("[local]\r\nporta=" + port + "\r\nservidor=127.0.0.1\r\nbanco=" + kDb.toLatin1()
                                    + "\r\n[Loja]\r\nPorta=" + port + "\r\nServidor=127.0.0.1\r\nBanco=" + kDb.toLatin1() + "\r\n"));
    // Empties the tables through the module's own local connection, so counts such as COUNT(*)
    // FROM filial start from zero in every test.
    test::clearTables(*m_dm->MyConnection1);
}

void TstTdm::abreAsConexoesPeloVadirIni()
{
    createDm();
    QCOMPARE(DM, m_dm.get());
    QVERIFY(DM->MyConnection1->isOpen());
    QVERIFY(DM->MyLoja->isOpen());
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT DATABASE()")).toString(), kDb);
    QCOMPARE(DM->localSettings().port, m_settings.port);
    QCOMPARE(DM->localSettings().user, QStringLiteral("root"));
    // The ini gives no user or timeout, so root and 120 come from the module's defaults.
    QCOMPARE(DM->localSettings().connectTimeout, 120);
    QVERIFY(m_dialogs->shown().isEmpty());
    // the shared datasets start closed
    QVERIFY(!DM->tbsetup_i->isOpen());
    QVERIFY(!DM->tbConfiguracao->isOpen());
    DM->tbFilial->open();
    QVERIFY(DM->tbFilial->isOpen());
}

void TstTdm::usuarioESenhaOpcionaisNoIni()
{
    // A separate admin session, so creating and granting the user never goes through the module
    // under test.
    test::SideConnection admin(m_settings);
    admin->exec(QStringLiteral("CREATE USER IF NOT EXISTS 'balcao_t'@'127.0.0.1' IDENTIFIED BY 's3nh@'"));
    admin->exec(QStringLiteral("GRANT ALL ON `%1`.* TO 'balcao_t'@'127.0.0.1'").arg(kDb));
    m_dm = std::make_unique<TDM>();
    const QByteArray port = QByteArray::number(m_settings.port);
    // [LOJA] has no BANCO and no credentials. The check below shows the store connection still
    // logs in as root while the local one uses the ini's user.
    m_dm->DataModuleCreate(writeIni("[LOCAL]\nPORTA=" + port + "\nSERVIDOR=127.0.0.1\nBANCO=" + kDb.toLatin1()
                                    + "\nusuario=balcao_t\nsenha=s3nh@\n[LOJA]\nPORTA=" + port + "\nSERVIDOR=127.0.0.1\n"));
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT CURRENT_USER()")).toString(),
             QStringLiteral("balcao_t@127.0.0.1"));
    // the store connection keeps the stored credentials
    QCOMPARE(DM->MyLoja->scalar(QStringLiteral("SELECT CURRENT_USER()")).toString(), QStringLiteral("root@127.0.0.1"));
    admin->exec(QStringLiteral("DROP USER 'balcao_t'@'127.0.0.1'"));
}

void TstTdm::semVadirIniUsaOsPadroes()
{
    m_dm = std::make_unique<TDM>();
    try {
        // The subdirectory does not exist, so no ini is read. Opening may throw, but the settings
        // checked below are filled either way.
        m_dm->DataModuleCreate(m_dir.filePath(QStringLiteral("nao-existe/Vadir.ini")));
    } catch (const DbError &) {
        // no server on the default local socket here; what matters is below
    }
    // Port 0 and empty host and database mean the ini contributed nothing.
    QCOMPARE(DM->localSettings().port, 0);
    QCOMPARE(DM->localSettings().host, QString());
    QCOMPARE(DM->localSettings().database, QString());
    QCOMPARE(DM->lojaSettings().port, 0);
    QCOMPARE(DM->localSettings().password, QStringLiteral("kov7351"));
}

void TstTdm::servidorInalcancavelFalhaNaHora()
{
    m_dm = std::make_unique<TDM>();
    // a port nobody listens on
    const QString ini = writeIni("[LOCAL]\nPORTA=1\nSERVIDOR=127.0.0.1\nBANCO=vadezu\n");
    try {
        m_dm->DataModuleCreate(ini);
        QFAIL("an unreachable server must fail the start");
    } catch (const DbError &e) {
        // Either the host appears in the message or the driver gives one of these two native
        // codes.
        QVERIFY2(e.message().contains(QStringLiteral("127.0.0.1")) || e.nativeCode() == 2002 || e.nativeCode() == 2003,
                 qPrintable(e.message()));
        // the user reads why in Portuguese first, the driver's text after it
        QVERIFY2(e.message().startsWith(
                     QStringLiteral("Não foi possível conectar ao servidor de banco de dados 127.0.0.1:1.\n")),
                 qPrintable(e.message()));
    }
    // After the throw, DM is still set and its local connection stays closed.
    QVERIFY(!DM->MyConnection1->isOpen());
}

void TstTdm::cincoPerdasSilenciosasASextaAvisa()
{
    createDm();
    test::SideConnection side(m_settings);
    // Trace: losses 1 to 5 are silent; the query after each kill succeeds and the count goes 1..5.
    // Loss 6 throws and resets the count to 0. Loss 7 is silent again, with count 7 - 6 = 1.
    for (int loss = 1; loss <= 7; ++loss) {
        side.kill(DM->MyConnection1->sessionId());
        if (loss == 6) {
            try {
                DM->MyConnection1->exec(QStringLiteral("SELECT 1"));
                QFAIL("the sixth loss must be reported");
            } catch (const DbError &e) {
                QVERIFY(e.connectionLost());
            }
            QCOMPARE(DM->lossCount(DM->MyConnection1), 0);
        } else {
            QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT 41 + 1")).toInt(), 42);
            QCOMPARE(DM->lossCount(DM->MyConnection1), loss < 6 ? loss : loss - 6);
        }
    }
    // successes never reset the count: one more loss is the second of the new run
    QCOMPARE(DM->lossCount(DM->MyConnection1), 1);
    // the store connection counts its own losses
    QCOMPARE(DM->lossCount(DM->MyLoja), 0);
}

void TstTdm::gravacaoInterrompidaNaoEhRepetida()
{
    createDm();
    // a write cut off while the server runs it may or may not have landed:
    // it is reported, never sent a second time
    test::killSessionLater(m_settings, DM->MyConnection1->sessionId(), 400);
    try {
        // SLEEP(2) keeps the statement running past the kill at 400 ms, so the session dies in the
        // middle of the write.
        DM->MyConnection1->exec(QStringLiteral("INSERT INTO filial (Nomefilial) SELECT CONCAT('F', SLEEP(2))"));
        QFAIL("the interrupted write must be reported");
    } catch (const DbError &e) {
        QVERIFY(e.connectionLost());
    }
    // A reported loss resets the count, as the sixth loss does above.
    QCOMPARE(DM->lossCount(DM->MyConnection1), 0);
    // At most one row, because the insert may or may not have committed before the kill; the table
    // started empty.
    QVERIFY(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM filial")).toInt() <= 1);
    // the next statement opens a new session by itself
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT 7")).toInt(), 7);
}

void TstTdm::transacaoPerdidaEhRefeitaInteira()
{
    createDm();
    test::SideConnection side(m_settings);
    int runs = 0;
    // The kill happens between the two inserts only on the first run. The second insert therefore
    // loses the connection, and transaction runs the whole lambda again. Seeing A,B rather than
    // A,A,B shows the first run's A was not kept.
    DM->MyConnection1->transaction([&] {
        ++runs;
        DM->MyConnection1->exec(QStringLiteral("INSERT INTO filial (Nomefilial) VALUES ('A')"));
        if (runs == 1)
            side.kill(DM->MyConnection1->sessionId());
        DM->MyConnection1->exec(QStringLiteral("INSERT INTO filial (Nomefilial) VALUES ('B')"));
    });
    QCOMPARE(runs, 2);
    QCOMPARE(side->scalar(QStringLiteral("SELECT GROUP_CONCAT(Nomefilial ORDER BY Nomefilial) FROM filial")).toString(),
             QStringLiteral("A,B"));
    // The silent redo counts as one loss.
    QCOMPARE(DM->lossCount(DM->MyConnection1), 1);

    // an error that is not a lost connection rolls everything back
    QVERIFY_THROWS_EXCEPTION(DbError, DM->MyConnection1->transaction([&] {
        DM->MyConnection1->exec(QStringLiteral("INSERT INTO filial (Nomefilial) VALUES ('C')"));
        // A missing table is an error other than a lost connection, so C is rolled back and the
        // count read through the side session stays 2.
        DM->MyConnection1->exec(QStringLiteral("INSERT INTO tabela_que_nao_existe VALUES (1)"));
    }));
    QCOMPARE(side->scalar(QStringLiteral("SELECT COUNT(*) FROM filial")).toInt(), 2);
}

void TstTdm::aberturaCarimbaSoNaInclusao()
{
    createDm();
    auto *c = DM->MyConnection1;
    c->exec(QStringLiteral("INSERT INTO veiculo (PLACA, Veiculo, CORPREDOMI, codigocliente, nomecliente) "
                           "VALUES ('ABC1D23', 'GOL 1.0', 'PRATA', 15, 'MARIA DA SILVA')"));
    Dataset *ds = DM->myControleAberturaOs;
    // With tbVeiculo open, posting fills model, colour and customer from the vehicle row with the
    // same plate.
    DM->tbVeiculo->open();
    ds->open();
    ds->append();
    ds->setValue(QStringLiteral("placa"), QStringLiteral("ABC1D23"));
    ds->post();
    // A new row gets today's date and a valid time at post.
    QCOMPARE(ds->date(QStringLiteral("dataabertura")), QDate::currentDate());
    QVERIFY(ds->value(QStringLiteral("horaabertura")).toTime().isValid());
    QCOMPARE(ds->text(QStringLiteral("modeloveiculo")), QStringLiteral("GOL 1.0"));
    QCOMPARE(ds->text(QStringLiteral("cor")), QStringLiteral("PRATA"));
    QCOMPARE(ds->number(QStringLiteral("codigocliente")), 15.0);
    QCOMPARE(ds->text(QStringLiteral("nomecliente")), QStringLiteral("MARIA DA SILVA"));
    QVERIFY(ds->integer(QStringLiteral("id")) > 0);
    // the lookups read the vehicle row
    QCOMPARE(ds->text(QStringLiteral("descveiculo")), QStringLiteral("GOL 1.0"));
    QCOMPARE(ds->text(QStringLiteral("nomcliente")), QStringLiteral("MARIA DA SILVA"));

    // an edit keeps the opening moment
    const int id = ds->integer(QStringLiteral("id"));
    // Backdates the stamp directly in conteos. If an edit stamped again, dataabertura would become
    // today instead of 2026-01-02.
    c->exec(QStringLiteral("UPDATE conteos SET dataabertura = '2026-01-02', horaabertura = '08:00:00' WHERE id = :id"),
            {{QStringLiteral("id"), id}});
    ds->refresh();
    // refresh rereads the rows, so the cursor has to be placed back on the same id before editing.
    QVERIFY(ds->locate(QStringLiteral("id"), id));
    ds->edit();
    ds->setValue(QStringLiteral("obs"), QStringLiteral("barulho na suspensão"));
    ds->post();
    QCOMPARE(ds->date(QStringLiteral("dataabertura")), QDate(2026, 1, 2));
    QCOMPARE(ds->value(QStringLiteral("horaabertura")).toTime(), QTime(8, 0));
    QCOMPARE(ds->text(QStringLiteral("obs")), QStringLiteral("barulho na suspensão"));
}

void TstTdm::aberturaSemVeiculoNaoApagaDados()
{
    createDm();
    Dataset *ds = DM->myControleAberturaOs;
    // Without the vehicle dataset the post must keep the typed model and leave codigocliente null.
    ds->open(); // tbVeiculo closed on purpose
    ds->append();
    ds->setValue(QStringLiteral("placa"), QStringLiteral("ZZZ9999"));
    ds->setValue(QStringLiteral("modeloveiculo"), QStringLiteral("DIGITADO"));
    ds->post();
    QCOMPARE(ds->date(QStringLiteral("dataabertura")), QDate::currentDate());
    QCOMPARE(ds->text(QStringLiteral("modeloveiculo")), QStringLiteral("DIGITADO"));
    QVERIFY(ds->isNull(QStringLiteral("codigocliente")));
    // number() reads a null field as 0.0.
    QCOMPARE(ds->number(QStringLiteral("codigocliente")), 0.0);
}

// Needs no GUI; the moc include is required because Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TstTdm)
#include "tst_tdm.moc"
