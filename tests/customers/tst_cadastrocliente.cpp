/*
 * Tests for the customer registry rules: the search SQL built from typed text, saving a customer,
 * the refusal to delete a referenced customer, the colour of an installment and the postal-code
 * lookup text. One database is created in initTestCase and shared by every test. Before each test,
 * init removes the triggers that some tests create and empties the tables, so no row or trigger
 * carries over. Most tests open a Dataset over CadastroCliente::sqlInicial(), edit or append a row
 * and call CadastroCliente::salvar. Each then checks two things: the dataset's state and rows, and
 * what the table really holds, read back through the connection.
 */
#include "customers/cadastrocliente.h"
#include "customers/clienteregras.h"
#include "support/testdb.h"
#include "support/throwawayserver.h"

#include <QTest>
#include <memory>
#include <thread>

using namespace ravero;

namespace {
// Database name used by initTestCase to create the database and by cleanupTestCase to drop it; the
// two must name the same database.
const QString kDb = QStringLiteral("t_cadastrocliente");
using Busca = CadastroCliente::Busca;

// The registry's first list, open, with a new customer being typed.
std::unique_ptr<Dataset> listaComNovo(Connection *c)
{
    // Returned through a unique_ptr, so callers bind a reference to it and the dataset stays alive
    // for the whole test.
    auto q = std::make_unique<Dataset>(c, QStringLiteral("QRY1"));
    q->setSql(CadastroCliente::sqlInicial());
    // Unlike the datasets built inline below, this one names cliente and its Contador key before
    // opening.
    q->setUpdateTable(QStringLiteral("cliente"), QStringLiteral("Contador"));
    q->open();
    // The append comes after open, so the stored rows are already listed; the session-loss tests
    // rely on this when they expect two rows: the stored customer plus this one.
    q->append();
    q->setValue(QStringLiteral("Nome"), QStringLiteral("NOVO CLIENTE"));
    return q;
}
}

// QtTest runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name. initTestCase and cleanupTestCase run once around the whole set, and init runs
// before each test.
class TstCadastroCliente : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void buscasLigamOTextoDigitado_data();
    void buscasLigamOTextoDigitado();
    void novoClienteRecebeOContador();
    void codigoExistenteEhMantido();
    void cgcCopiadoAoSalvar();
    void falhaNoCodigoDesfazAInclusao();
    void textoLongoCortadoNaLargura();
    void quedaDaSessaoNoSalvarMantemAEdicao_data();
    void quedaDaSessaoNoSalvarMantemAEdicao();
    void clienteExcluidoPorOutraEstacao();
    void servidorDerrubadoNoSalvar();
    void exclusaoRecusadaComReferencias_data();
    void exclusaoRecusadaComReferencias();
    void corDaParcela_data();
    void corDaParcela();
    void textoDaConsultaCep();

private:
    // One connection shared by every test. It is opened in initTestCase and released before the
    // database is dropped.
    std::unique_ptr<Connection> m_conn;
    // Writes a customer straight to the table, bypassing salvar, and returns its auto-increment
    // Contador. Tests use that id to locate the row or to query it back.
    int insere(const QString &nome, double codigo, const QString &cpf = {}, const QString &tel = {});
};

void TstCadastroCliente::initTestCase()
{
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_cadastrocliente"));
    // createDatabase returns the settings for the new database; they must be set before open.
    m_conn->setSettings(test::createDatabase(kDb));
    m_conn->open();
}

void TstCadastroCliente::cleanupTestCase()
{
    // The connection is closed before the drop, so no session of this test still uses the
    // database.
    m_conn.reset();
    test::dropDatabase(kDb);
}

void TstCadastroCliente::init()
{
    // recusa_codigo and demora are created only by some tests. Left in place, they would refuse or
    // stall every later save. IF EXISTS is needed because most tests never create them.
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa_codigo"));
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS demora"));
    test::clearTables(*m_conn);
}

int TstCadastroCliente::insere(const QString &nome, double codigo, const QString &cpf, const QString &tel)
{
    QSqlQuery q = m_conn->exec(QStringLiteral("INSERT INTO cliente (Nome, Codigocliente, Cpf, Tel1) VALUES (:n, :c, :cpf, :t)"),
                               {{QStringLiteral("n"), nome},
                                {QStringLiteral("c"), codigo},
                                {QStringLiteral("cpf"), cpf},
                                {QStringLiteral("t"), tel}});
    // lastInsertId is the Contador the server assigned to this insert.
    return q.lastInsertId().toInt();
}

// Each row pairs a search kind, stored as int and cast back to Busca in the test, with the typed
// text and the sorted names expected. Quote, backslash, percent and injection rows check that the
// typed text is matched as data and never changes the statement.
void TstCadastroCliente::buscasLigamOTextoDigitado_data()
{
    QTest::addColumn<int>("busca");
    QTest::addColumn<QString>("digitado");
    QTest::addColumn<QStringList>("achados");
    QTest::newRow("name part") << int(Busca::Nome) << "silva" << QStringList{"ANA SILVA", "JOSE SILVA"};
    QTest::newRow("name quote") << int(Busca::Nome) << "O'BRIEN" << QStringList{"PAT O'BRIEN"};
    QTest::newRow("name backslash") << int(Busca::Nome) << "A\\B" << QStringList{"LOJA A\\B"};
    // Only "100% PECAS" is expected, not "100X PECAS", so a typed % in a name search is a literal
    // character, not a wildcard.
    QTest::newRow("name percent") << int(Busca::Nome) << "100%" << QStringList{"100% PECAS"};
    // No rows: the text matches no name and does not widen the filter to every customer.
    QTest::newRow("name injection") << int(Busca::Nome) << "%' OR 1=1 -- " << QStringList{};
    // Empty text in a name search lists all six customers.
    QTest::newRow("name empty") << int(Busca::Nome) << ""
                                << QStringList{"100% PECAS", "100X PECAS", "ANA SILVA", "JOSE SILVA",
                                               "LOJA A\\B", "PAT O'BRIEN"};
    // Surrounding spaces are ignored and the whole CPF must match. "123" alone finds nothing,
    // while "123%" finds ANA SILVA, so a typed % does act as a wildcard in a CPF search.
    QTest::newRow("cpf whole") << int(Busca::Cpf) << " 123.456.789-00 " << QStringList{"ANA SILVA"};
    QTest::newRow("cpf part") << int(Busca::Cpf) << "123" << QStringList{};
    QTest::newRow("cpf wildcard") << int(Busca::Cpf) << "123%" << QStringList{"ANA SILVA"};
    QTest::newRow("cpf injection") << int(Busca::Cpf) << "' OR ''='" << QStringList{};
    // "12" equals JOSE SILVA's code 12 exactly; code 11 (ANA) or a partial match does not count.
    QTest::newRow("code") << int(Busca::Codigo) << "12" << QStringList{"JOSE SILVA"};
    QTest::newRow("code none") << int(Busca::Codigo) << "999" << QStringList{};
    // a code is the whole value as written: a leading zero or a decimal
    // point is another text; the wildcards still work
    QTest::newRow("code leading zero") << int(Busca::Codigo) << "012" << QStringList{};
    QTest::newRow("code with decimals") << int(Busca::Codigo) << "12.0" << QStringList{};
    // "1_" is read as two characters starting with 1, which matches every code from 11 to 16, so
    // all six customers come back.
    QTest::newRow("code wildcard") << int(Busca::Codigo) << "1_" << QStringList{"100% PECAS", "100X PECAS", "ANA SILVA",
                                                                                 "JOSE SILVA", "LOJA A\\B",
                                                                                 "PAT O'BRIEN"};
    // Letters give an empty list, not an error.
    QTest::newRow("code letters") << int(Busca::Codigo) << "ABC" << QStringList{};
    // An empty phone search lists only the three customers with a Tel1. PAT O'BRIEN, LOJA A\B and
    // 100% PECAS were inserted without one.
    QTest::newRow("phone empty") << int(Busca::Telefone) << "" << QStringList{"100X PECAS", "ANA SILVA", "JOSE SILVA"};
    // "3333" matches inside the text: JOSE's "3333-4444" and the "(11) 3333-0000" of 100X PECAS.
    QTest::newRow("phone part") << int(Busca::Telefone) << "3333" << QStringList{"100X PECAS", "JOSE SILVA"};
    QTest::newRow("phone injection") << int(Busca::Telefone) << "%' OR 1=1 -- " << QStringList{};
}

void TstCadastroCliente::buscasLigamOTextoDigitado()
{
    QFETCH(int, busca);
    QFETCH(QString, digitado);
    QFETCH(QStringList, achados);
    // The six customers are inserted again for every data row, because init empties the table
    // before each one.
    insere(QStringLiteral("ANA SILVA"), 11, QStringLiteral("123.456.789-00"), QStringLiteral("1111-2222"));
    insere(QStringLiteral("JOSE SILVA"), 12, QStringLiteral("987.654.321-00"), QStringLiteral("3333-4444"));
    insere(QStringLiteral("PAT O'BRIEN"), 13);
    insere(QStringLiteral("LOJA A\\B"), 14);
    insere(QStringLiteral("100% PECAS"), 15);
    insere(QStringLiteral("100X PECAS"), 16, {}, QStringLiteral("(11) 3333-0000"));

    // The model runs the SQL that consulta builds for the chosen search. Rows are then read by
    // index up to rowCount.
    WindowedListModel q(m_conn.get(), QStringLiteral("QRY1"));
    q.setPageSize(4); // the list spans pages
    q.setQuery(CadastroCliente::consulta(Busca(busca), digitado));
    q.open();
    QStringList nomes;
    for (int r = 0; r < q.rowCount(); ++r)
        nomes << q.value(r, QStringLiteral("Nome")).toString();
    // Sorted because the test checks which customers match, not the list's order.
    nomes.sort();
    QCOMPARE(nomes, achados);
}

// A customer with code 500 already exists when the new one is saved.
void TstCadastroCliente::novoClienteRecebeOContador()
{
    insere(QStringLiteral("ANTIGO"), 500);
    const auto lista = listaComNovo(m_conn.get());
    Dataset &q = *lista;
    // For a new row, salvar inserts it and then sets Codigocliente to the Contador the insert
    // produced. Both the dataset and the stored row must end with the same number.
    CadastroCliente::salvar(q);
    QVERIFY(!q.isEditing());
    const int contador = q.integer(QStringLiteral("Contador"));
    QVERIFY(contador > 0);
    QCOMPARE(q.number(QStringLiteral("Codigocliente")), double(contador));
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Codigocliente FROM cliente WHERE Contador = :c"),
                            {{QStringLiteral("c"), contador}})
                 .toDouble(),
             double(contador));
    // an existing customer with code 0 is given its Contador as well
    const int zero = insere(QStringLiteral("SEM CODIGO"), 0);
    // The direct insert happened behind the dataset, so refresh is needed before locate can find
    // it.
    q.refresh();
    QVERIFY(q.locate(QStringLiteral("Contador"), zero));
    q.edit();
    q.setValue(QStringLiteral("Tel1"), QStringLiteral("1234"));
    CadastroCliente::salvar(q);
    // Saving an edit of a row whose code is 0 fills the code from that row's Contador, as for a
    // new row.
    QCOMPARE(q.number(QStringLiteral("Codigocliente")), double(zero));
}

// A non-zero code is kept: editing the name of a customer with code 777 leaves 777 in the table.
void TstCadastroCliente::codigoExistenteEhMantido()
{
    const int id = insere(QStringLiteral("COM CODIGO"), 777);
    Dataset q(m_conn.get(), QStringLiteral("QRY1"));
    q.setSql(CadastroCliente::sqlInicial());
    q.open();
    QVERIFY(q.locate(QStringLiteral("Contador"), id));
    q.edit();
    q.setValue(QStringLiteral("Nome"), QStringLiteral("COM CODIGO NOVO"));
    CadastroCliente::salvar(q);
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Codigocliente FROM cliente WHERE Contador = :c"),
                            {{QStringLiteral("c"), id}})
                 .toDouble(),
             777.0);
}

// Only one customer exists, so edit after open acts on EMPRESA.
void TstCadastroCliente::cgcCopiadoAoSalvar()
{
    const int id = insere(QStringLiteral("EMPRESA"), 40);
    Dataset q(m_conn.get(), QStringLiteral("QRY1"));
    q.setSql(CadastroCliente::sqlInicial());
    q.open();
    q.edit();
    q.setValue(QStringLiteral("Cgc"), QStringLiteral("12.345.678/0001-90"));
    // Saving copies the Cgc text into both Cgccpf and cnpjcpf in the same row.
    CadastroCliente::salvar(q);
    QSqlQuery r = m_conn->exec(QStringLiteral("SELECT Cgccpf, cnpjcpf FROM cliente WHERE Contador = :c"),
                               {{QStringLiteral("c"), id}});
    QVERIFY(r.next());
    QCOMPARE(r.value(0).toString(), QStringLiteral("12.345.678/0001-90"));
    QCOMPARE(r.value(1).toString(), QStringLiteral("12.345.678/0001-90"));
    QVERIFY(!q.isEditing());
    // an empty Cgc leaves the copies alone
    q.edit();
    q.setValue(QStringLiteral("Cgc"), QVariant());
    CadastroCliente::salvar(q);
    // The copy in the dataset still holds the earlier CNPJ after the empty Cgc is saved.
    QCOMPARE(q.text(QStringLiteral("Cgccpf")), QStringLiteral("12.345.678/0001-90"));
}

void TstCadastroCliente::falhaNoCodigoDesfazAInclusao()
{
    // the second step of the save fails: the insert must not stay behind
    m_conn->exec(QStringLiteral(
        "CREATE TRIGGER recusa_codigo BEFORE UPDATE ON cliente FOR EACH ROW "
        "BEGIN IF NEW.Codigocliente <> IFNULL(OLD.Codigocliente, 0) THEN "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'codigo recusado'; END IF; END"));
    // The trigger created above lets the insert through but rejects the update that sets
    // Codigocliente to the new Contador.
    Dataset q(m_conn.get(), QStringLiteral("QRY1"));
    q.setSql(CadastroCliente::sqlInicial());
    q.open();
    q.append();
    q.setValue(QStringLiteral("Nome"), QStringLiteral("NAO FICA"));
    bool falhou = false;
    // The failure is expected as a DbError whose message carries the trigger's text.
    try {
        CadastroCliente::salvar(q);
    } catch (const DbError &e) {
        falhou = e.message().contains(QStringLiteral("codigo recusado"));
    }
    QVERIFY(falhou);
    // An empty table shows that the insert was undone together with the refused update.
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 0);
    // The row stays in insert state with its typed name, so the same record can be saved again.
    QCOMPARE(q.state(), Dataset::State::Insert);
    QCOMPARE(q.text(QStringLiteral("Nome")), QStringLiteral("NAO FICA"));
    // once the cause is gone the same record saves
    m_conn->exec(QStringLiteral("DROP TRIGGER recusa_codigo"));
    CadastroCliente::salvar(q);
    // Exactly one row, with Codigocliente equal to Contador: the retry stored the record once and
    // completed both steps.
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Codigocliente = Contador")).toInt(), 1);
}

void TstCadastroCliente::textoLongoCortadoNaLargura()
{
    Dataset q(m_conn.get(), QStringLiteral("QRY1"));
    q.setSql(CadastroCliente::sqlInicial());
    q.open();
    q.append();
    // 60 characters are written where the stored Nome is 50 wide.
    q.setValue(QStringLiteral("Nome"), QString(60, QLatin1Char('N')));
    q.setValue(QStringLiteral("Bairro"), QString(45, QLatin1Char('B')));
    q.setValue(QStringLiteral("Cgc"), QStringLiteral("1234567890123456789012345"));
    // Each value is cut to its column width: Nome from 60 to 50 characters, Bairro from 45 to 30,
    // and the 25-character Cgc leaves an 18-character Cgccpf copy.
    CadastroCliente::salvar(q);
    QSqlQuery r = m_conn->exec(QStringLiteral("SELECT Nome, Bairro, Cgccpf FROM cliente"));
    QVERIFY(r.next());
    QCOMPARE(r.value(0).toString().size(), 50);
    QCOMPARE(r.value(1).toString().size(), 30);
    QCOMPARE(r.value(2).toString(), QStringLiteral("123456789012345678"));
}

// Chooses the statement the stalling trigger is placed before, which decides whether the session
// dies during the insert or during the code update.
void TstCadastroCliente::quedaDaSessaoNoSalvarMantemAEdicao_data()
{
    QTest::addColumn<QString>("passo");
    // the session dies while the server runs the insert, or the code update
    // that follows it in the same transaction
    QTest::newRow("insert") << "INSERT";
    QTest::newRow("code update") << "UPDATE";
}

void TstCadastroCliente::quedaDaSessaoNoSalvarMantemAEdicao()
{
    QFETCH(QString, passo);
    insere(QStringLiteral("ANTIGO"), 500);
    // %1 becomes INSERT or UPDATE from the data row. SLEEP(3) holds that statement so the
    // scheduled kill lands while it runs.
    m_conn->exec(QStringLiteral("CREATE TRIGGER demora BEFORE %1 ON cliente FOR EACH ROW SET @espera = SLEEP(3)")
                     .arg(passo));
    const auto lista = listaComNovo(m_conn.get());
    Dataset &q = *lista;
    // The kill targets this connection's current session, scheduled to happen during the trigger's
    // wait.
    test::killSessionLater(m_conn->settings(), m_conn->sessionId(), 500);
    try {
        CadastroCliente::salvar(q);
        // Reached only if salvar returns normally, which this test counts as a failure.
        QFAIL("the save cut by the lost session must be reported");
    } catch (const DbError &e) {
        // The error must report a lost connection; its message is printed if it does not.
        QVERIFY2(e.connectionLost(), qPrintable(e.message()));
    }
    // Counts are read on a separate connection. A count of 1 means only ANTIGO is stored: neither
    // step of the cut save survived.
    test::SideConnection side(m_conn->settings());
    QCOMPARE(side->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
    // the list shows the stored customer and the new one still being typed
    QCOMPARE(q.state(), Dataset::State::Insert);
    QCOMPARE(q.text(QStringLiteral("Nome")), QStringLiteral("NOVO CLIENTE"));
    // The list holds ANTIGO plus the unsaved new row.
    QCOMPARE(q.rowCount(), 2);
    QCOMPARE(q.value(0, QStringLiteral("Nome")).toString(), QStringLiteral("ANTIGO"));

    // once the server answers normally the same record saves, once
    side->exec(QStringLiteral("DROP TRIGGER demora"));
    // The same Connection object is expected to save successfully after its session was killed.
    CadastroCliente::salvar(q);
    QVERIFY(!q.isEditing());
    QCOMPARE(side->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome = 'NOVO CLIENTE' "
                                         "AND Codigocliente = Contador"))
                 .toInt(),
             1);
    // Two rows in total: ANTIGO and the new customer. The cut attempt left no duplicate behind.
    QCOMPARE(side->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 2);
}

void TstCadastroCliente::clienteExcluidoPorOutraEstacao()
{
    // FANTASMA is the row deleted behind the screen; OUTRO is the one left afterwards.
    const int id = insere(QStringLiteral("FANTASMA"), 31);
    insere(QStringLiteral("OUTRO"), 32);
    Dataset q(m_conn.get(), QStringLiteral("QRY1"));
    q.setSql(CadastroCliente::sqlInicial());
    q.open();
    QVERIFY(q.locate(QStringLiteral("Contador"), id));
    q.edit();
    q.setValue(QStringLiteral("Tel1"), QStringLiteral("5555"));
    test::SideConnection side(m_conn->settings());
    // The other connection deletes the row while this dataset is still editing it.
    side->exec(QStringLiteral("DELETE FROM cliente WHERE Contador = :c"), {{QStringLiteral("c"), id}});
    try {
        CadastroCliente::salvar(q);
        QFAIL("saving a customer deleted behind the screen must be reported");
    } catch (const DbError &e) {
        // The failed save is reported as a conflict.
        QVERIFY(e.isConflict());
    }
    // the screen holds what the table holds: no FANTASMA
    QVERIFY(!q.isEditing());
    // After the conflict, the dataset holds only what the table holds, and the cursor rests on
    // OUTRO.
    QCOMPARE(q.rowCount(), 1);
    QCOMPARE(q.text(QStringLiteral("Nome")), QStringLiteral("OUTRO"));
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
}

void TstCadastroCliente::servidorDerrubadoNoSalvar()
{
    // the server itself dies (kill -9) during the save, after the insert:
    // on a server of its own, never the shared one
    test::ThrowawayServer servidor;
    // A separate connection on the throwaway server. Killing that server does not touch m_conn or
    // the shared database.
    Connection c(QStringLiteral("queda"));
    c.setSettings(test::createDatabase(QStringLiteral("t_queda"), servidor.settings()));
    c.open();
    c.exec(QStringLiteral("INSERT INTO cliente (Nome, Codigocliente) VALUES ('ANTIGO', 500)"));
    // Only the UPDATE stalls, so the insert has already run when the server is killed 700 ms into
    // the save.
    c.exec(QStringLiteral("CREATE TRIGGER demora BEFORE UPDATE ON cliente FOR EACH ROW SET @espera = SLEEP(3)"));
    const auto lista = listaComNovo(&c);
    Dataset &q = *lista;
    std::thread derruba([&servidor] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        servidor.killHard();
    });
    bool falhou = false;
    try {
        CadastroCliente::salvar(q);
    } catch (const DbError &e) {
        falhou = e.connectionLost();
    }
    // Joined before the checks. A QVERIFY failure returns from the function, and destroying a
    // still-joinable std::thread calls std::terminate.
    derruba.join();
    QVERIFY(falhou);
    // the list is as the database is: the stored customer and the new one
    // still being typed, never a saved-looking customer the server lost
    QCOMPARE(q.state(), Dataset::State::Insert);
    QCOMPARE(q.rowCount(), 2);
    QCOMPARE(q.value(0, QStringLiteral("Nome")).toString(), QStringLiteral("ANTIGO"));
    QCOMPARE(q.text(QStringLiteral("Nome")), QStringLiteral("NOVO CLIENTE"));

    // the server is back: F4 saves the same record, once
    servidor.start();
    c.exec(QStringLiteral("DROP TRIGGER demora"));
    // After the restart only ANTIGO is stored; the insert from the killed transaction is gone.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 1);
    CadastroCliente::salvar(q);
    QVERIFY(!q.isEditing());
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome = 'NOVO CLIENTE' "
                                     "AND Codigocliente = Contador"))
                 .toInt(),
             1);
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM cliente")).toInt(), 2);
}

// The rows reference customer 21 from receivables, quotes or vehicles, and each expects a reason
// naming that table. "other customer" references 22 and, like "none", expects no reason.
void TstCadastroCliente::exclusaoRecusadaComReferencias_data()
{
    QTest::addColumn<QString>("insercao");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("none") << "" << "";
    QTest::newRow("receivable") << "INSERT INTO receber (CodigoCliente) VALUES (21)" << "contas a receber";
    QTest::newRow("quote") << "INSERT INTO orc (CodigoCliente) VALUES (21)" << "orçamentos";
    QTest::newRow("vehicle") << "INSERT INTO veiculo (PLACA, codigocliente) VALUES ('ABC1234', 21)" << "veículos";
    QTest::newRow("other customer") << "INSERT INTO receber (CodigoCliente) VALUES (22)" << "";
}

void TstCadastroCliente::exclusaoRecusadaComReferencias()
{
    QFETCH(QString, insercao);
    QFETCH(QString, motivo);
    // The reference is inserted straight into its table; customer 21 itself is never inserted.
    if (!insercao.isEmpty())
        m_conn->exec(insercao);
    // An empty string means deleting is allowed. Otherwise the text names what refers to the
    // customer and says it "não pode ser excluído".
    const QString m = CadastroCliente::motivoParaNaoExcluir(*m_conn, 21);
    if (motivo.isEmpty())
        QVERIFY2(m.isEmpty(), qPrintable(m));
    else
        QVERIFY2(m.contains(motivo) && m.contains(QStringLiteral("não pode ser excluído")), qPrintable(m));
}

// "Today" is fixed at 2024-06-15 and passed to situacaoParcela, so the expected colours do not
// depend on the clock.
void TstCadastroCliente::corDaParcela_data()
{
    QTest::addColumn<QVariant>("quitacao");
    QTest::addColumn<QVariant>("vencimento");
    QTest::addColumn<QVariant>("inativo");
    QTest::addColumn<QColor>("cor");
    const QDate hoje(2024, 6, 15);
    const QColor verde(228, 254, 218), azul(56, 255, 255), vermelho(255, 166, 166);
    const QVariant nulo;
    // The rows named "zero" use this date and get the same colour as when no date is set: an
    // overdue row with it stays red, and a row "paid" on it is red.
    const QVariant zero = QDate(1899, 12, 30);
    // Unpaid and due yesterday gives red. The same row with an inactive date gives blue.
    QTest::newRow("overdue unpaid") << nulo << QVariant(hoje.addDays(-1)) << nulo << vermelho;
    QTest::newRow("overdue inactive") << nulo << QVariant(hoje.addDays(-1)) << QVariant(hoje) << azul;
    QTest::newRow("overdue zero inactive date") << nulo << QVariant(hoje.addDays(-1)) << zero << vermelho;
    // A paid installment is green, whether it was due nine days ago or is due in nine days.
    QTest::newRow("paid") << QVariant(hoje) << QVariant(hoje.addDays(-9)) << QVariant(hoje) << verde;
    QTest::newRow("paid not due") << QVariant(hoje) << QVariant(hoje.addDays(9)) << nulo << verde;
    QTest::newRow("zero paid date") << zero << QVariant(hoje.addDays(9)) << nulo << vermelho;
    QTest::newRow("not yet due") << nulo << QVariant(hoje.addDays(9)) << nulo << vermelho;
    // Due today is not yet overdue, so the inactive date does not turn it blue.
    QTest::newRow("due today inactive") << nulo << QVariant(hoje) << QVariant(hoje) << vermelho;
}

void TstCadastroCliente::corDaParcela()
{
    QFETCH(QVariant, quitacao);
    QFETCH(QVariant, vencimento);
    QFETCH(QVariant, inativo);
    QFETCH(QColor, cor);
    // The payment, due and inactive dates give a situation, and corParcela maps that situation to
    // the colour.
    QCOMPARE(corParcela(situacaoParcela(quitacao, vencimento, inativo, QDate(2024, 6, 15))), cor);
}

void TstCadastroCliente::textoDaConsultaCep()
{
    CepAddress a;
    a.logradouro = QStringLiteral("Praça da Sé");
    a.complemento = QStringLiteral("lado ímpar");
    a.bairro = QStringLiteral("Sé");
    a.municipio = QStringLiteral("São Paulo");
    a.uf = QStringLiteral("SP");
    // Lines are joined with CRLF. The street line is "logradouro - complemento", the next line is
    // "bairro - municipio/uf", and a blank line comes before the closing question.
    QCOMPARE(textoConsultaCep(QStringLiteral("01001-000"), a),
             QStringLiteral("O CEP 01001-000 foi consultado e retornou os seguintes dados:\r\n\r\n"
                            "Endereço completo:  Praça da Sé - lado ímpar\r\n"
                            "                   Sé - São Paulo/SP\r\n\r\n"
                            "Atualizar endereço com estes dados"));
    // With no street type, the street is returned alone. Otherwise the type and the street are
    // joined by one space.
    QCOMPARE(enderecoDaRua(QString(), QStringLiteral("Praça da Sé")), QStringLiteral("Praça da Sé"));
    QCOMPARE(enderecoDaRua(QStringLiteral("Rua"), QStringLiteral("Direita")), QStringLiteral("Rua Direita"));
}

// Runs the tests with a non-GUI application object; nothing here opens a window.
QTEST_GUILESS_MAIN(TstCadastroCliente)
#include "tst_cadastrocliente.moc"
