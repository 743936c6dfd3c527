/*
 * Integration tests for WindowedListModel on a database created for the run. The model reads a
 * sorted query a page at a time and keeps only a few pages of rows. It either counts the rows or,
 * with keysOnce, reads keys only as far as the list is shown. It also keeps a current row tied to
 * the query key and writes edits back by that key. initTestCase routes every statement the
 * connection runs into m_statements, and each test zeroes it right before the step whose
 * statements it counts. clientes refills the table before each test, and contadoresDoSelect gives
 * the plain SELECT order that the model has to reproduce.
 */
#include "platform/db/sqlutil.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/widgets/dbgrid.h"
#include "platform/dialogs/scripteddialogs.h"
#include "support/testdb.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <algorithm>

using namespace ravero;

namespace {
// Name of the database created in initTestCase and dropped in cleanupTestCase.
const QString kDb = QStringLiteral("t_windowedlist");

// Customers whose names repeat (every name 40 times at 200,000 rows), so
// the order needs the key to be total.
WindowedListModel::Query porNome(const QString &where = {}, const Params &params = {})
{
    WindowedListModel::Query q;
    q.select = QStringLiteral("Contador, Nome, Codigocliente");
    q.from = QStringLiteral("cliente");
    q.where = where;
    q.params = params;
    q.orderBy = QStringList {QStringLiteral("Nome"), QStringLiteral("Contador")};
    q.key = QStringLiteral("Contador");
    return q;
}
} // namespace

class TstWindowedListModel : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void listaDe200000AbreComPoucasLinhas();
    void lidaInteiraDaNaMesmaOrdemDoSelect_data();
    void lidaInteiraDaNaMesmaOrdemDoSelect();
    void resultadoMenorQueUmaPaginaNaoConta();
    void linhaAtualSegueAGradeEAtualizarMantemAChave();
    void falhaDeLeituraNaoSaiDaGrade();
    void chavesLidasUmaVezContamELocalizamAsLinhas();
    void edicaoGravaPorChaveOuRecusa_data();
    void edicaoGravaPorChaveOuRecusa();
    void sairDaLinhaEditadaGravaOuFica();

private:
    // Fills cliente with n rows; the name of row seq is seq mod nomes, so each name occurs about n
    // / nomes times.
    void clientes(int n, int nomes);
    QList<int> contadoresDoSelect(const QString &where = {});
    std::unique_ptr<Connection> m_conn;
    ConnectionSettings m_settings;
    int m_statements = 0;
};

void TstWindowedListModel::initTestCase()
{
    const ConnectionSettings s = test::createDatabase(kDb);
    m_settings = s;
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_windowedlist"));
    m_conn->setSettings(s);
    m_conn->open();
    // Counts every statement, so tests can check how many reads an action takes.
    m_conn->onStatement = [this](const QString &, const QVariantList &) { ++m_statements; };
}

void TstWindowedListModel::cleanupTestCase()
{
    m_conn.reset();
    test::dropDatabase(kDb);
}

void TstWindowedListModel::clientes(int n, int nomes)
{
    test::clearTables(*m_conn);
    // The seq_1_to_N table of MariaDB's sequence engine yields 1..N. Contador and Codigocliente
    // are seq, and the name pads seq mod nomes to five digits. With 200000 and 5000, row 5001 is
    // named CLIENTE 00001.
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Contador, Codigocliente, Nome) "
                                "SELECT seq, seq, CONCAT('CLIENTE ', LPAD(seq MOD %2, 5, '0')) FROM seq_1_to_%1")
                     .arg(n)
                     .arg(nomes));
}

QList<int> TstWindowedListModel::contadoresDoSelect(const QString &where)
{
    QList<int> out;
    // where is pasted in as it is, so callers pass a whole WHERE clause or nothing; the order
    // matches porNome.
    QSqlQuery q = m_conn->exec(QStringLiteral("SELECT Contador FROM cliente %1 ORDER BY Nome, Contador").arg(where));
    while (q.next())
        out << q.value(0).toInt();
    return out;
}

void TstWindowedListModel::listaDe200000AbreComPoucasLinhas()
{
    clientes(200000, 5000);
    WindowedListModel m(m_conn.get());
    m.setColumns({{QStringLiteral("Codigocliente"), QStringLiteral("Codigo"), codeText},
        {QStringLiteral("Nome"), QStringLiteral("Nome do Cliente"), {}}});
    m.setQuery(porNome());
    m_statements = 0;
    m.open();
    // Opening takes exactly two statements, however long the list is.
    QCOMPARE(m_statements, 2); // the first page and the count
    QCOMPARE(m.rowCount(), 200000);
    QCOMPARE(m.currentRow(), 0);
    QVERIFY2(m.rowsHeld() <= m.pageSize(), qPrintable(QString::number(m.rowsHeld())));

    QTableView view;
    m.bindView(&view);
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.model()->index(0, 1).data().toString(), QStringLiteral("CLIENTE 00000"));
    // Name 00000 belongs to the counters 5000, 10000, ..., 200000; the smallest, 5000, comes
    // first, and codeText shows it without decimals.
    QCOMPARE(view.model()->index(0, 0).data().toString(), QStringLiteral("5000"));
    QVERIFY(m.rowsHeld() <= m.pageSize());

    // to the end and back through the middle: a few pages held at any time
    view.scrollToBottom();
    QApplication::processEvents();
    m.last();
    QCOMPARE(m.currentRow(), 199999);
    // The last row has the greatest name and, among that name's rows, the greatest counter,
    // 199999.
    QCOMPARE(m.text(QStringLiteral("Nome")), QStringLiteral("CLIENTE 04999"));
    QCOMPARE(m.currentKey().toInt(), 199999);
    QCOMPARE(view.currentIndex().row(), 199999);
    // Sorted by name, each name fills 40 consecutive rows, so row r holds name r / 40; for example
    // r = 150123 gives CLIENTE 03753.
    for (int r : {100000, 150123, 4321, 199950, 77777})
        QCOMPARE(m.value(r, QStringLiteral("Nome")).toString(),
            QStringLiteral("CLIENTE %1").arg(r / 40, 5, 10, QLatin1Char('0')));
    // After jumping to the end and reading five scattered rows, the model still holds at most six
    // pages.
    QVERIFY2(m.rowsHeld() <= 6 * m.pageSize(), qPrintable(QString::number(m.rowsHeld())));
}

void TstWindowedListModel::lidaInteiraDaNaMesmaOrdemDoSelect_data()
{
    QTest::addColumn<int>("pagina");
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("descendente");
    QTest::addColumn<bool>("chavesUmaVez");
    QTest::newRow("pages of 50, all") << 50 << QString() << false << false;
    QTest::newRow("pages of 7, names ending in 3") << 7 << QStringLiteral("Nome LIKE '%3'") << false << false;
    QTest::newRow("one page larger than the list") << 5000 << QString() << false << false;
    QTest::newRow("pages of 50, newest first") << 50 << QString() << true << false;
    QTest::newRow("pages of 7, names ending in 3, newest first")
        << 7 << QStringLiteral("Nome LIKE '%3'") << true << false;
    QTest::newRow("keys once, pages of 7, names containing 3")
        << 7 << QStringLiteral("Nome LIKE '%3%'") << false << true;
    QTest::newRow("keys once, pages of 50, newest first") << 50 << QString() << true << true;
    QTest::newRow("keys once, one page larger than the list") << 5000 << QString() << false << true;
}

void TstWindowedListModel::lidaInteiraDaNaMesmaOrdemDoSelect()
{
    QFETCH(int, pagina);
    QFETCH(QString, where);
    QFETCH(bool, descendente);
    QFETCH(bool, chavesUmaVez);
    // 1037 = 90 * 11 + 47, so 47 names have 12 rows and 43 have 11. Page boundaries then fall
    // inside runs of equal names, where only Contador decides the order.
    clientes(1037, 90);
    QList<int> esperado = contadoresDoSelect(where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where);
    WindowedListModel::Query q = porNome(where);
    if (descendente) {
        // a list read from its end runs each " DESC" entry the other way
        std::reverse(esperado.begin(), esperado.end());
        // The second entry is written in lower case; both entries must be read as descending for
        // the reversed list to match.
        q.orderBy = QStringList {QStringLiteral("Nome DESC"), QStringLiteral("Contador desc")};
    }
    q.keysOnce = chavesUmaVez;
    WindowedListModel m(m_conn.get());
    m.setPageSize(pagina);
    // At most three pages are kept, which the rowsHeld bound below checks.
    m.setMaxPages(3);
    m.setQuery(q);
    m.open();
    if (chavesUmaVez) {
        // the keys are read as far as the list is shown
        QCOMPARE(m.count(), std::min<int>(pagina, esperado.size()));
        m.fetchAll();
        QVERIFY(m.isComplete());
    }
    QCOMPARE(m.count(), esperado.size());
    QList<int> frente, tras;
    for (int r = 0; r < m.count(); ++r)
        frente << m.key(r).toInt();
    // Reading backwards drops pages read going forwards and reads them again; both passes must
    // give the SELECT order.
    for (int r = m.count() - 1; r >= 0; --r)
        tras.prepend(m.key(r).toInt());
    QCOMPARE(frente, esperado);
    QCOMPARE(tras, esperado);
    QVERIFY(m.rowsHeld() <= 3 * pagina);
    // keys are not rows: every key of the list is held when read once
    QCOMPARE(m.keysHeld(), chavesUmaVez ? esperado.size() : 0);
    // past the ends: nothing, and no read
    m_statements = 0;
    QVERIFY(!m.value(-1, QStringLiteral("Nome")).isValid());
    QVERIFY(!m.value(m.count(), QStringLiteral("Nome")).isValid());
    // Rows outside the list return an invalid value without sending any statement.
    QCOMPARE(m_statements, 0);
}

void TstWindowedListModel::resultadoMenorQueUmaPaginaNaoConta()
{
    // With 300 rows and 1000 names each name occurs once, so %00001 matches only Contador 1.
    clientes(300, 1000);
    WindowedListModel m(m_conn.get());
    QSignalSpy moved(&m, &WindowedListModel::currentRowChanged);
    m.setQuery(porNome(QStringLiteral("Nome LIKE :t"), {{QStringLiteral("t"), QStringLiteral("%00001")}}));
    m_statements = 0;
    m.open();
    // A result smaller than a page is known to be complete from the page itself, so no count is
    // sent.
    QCOMPARE(m_statements, 1);
    QCOMPARE(m.count(), 1);
    QCOMPARE(m.text(QStringLiteral("nome")), QStringLiteral("CLIENTE 00001")); // any case
    // Opening moves the current row to 0 once.
    QCOMPARE(moved.size(), 1);

    m.setQuery(porNome(QStringLiteral("Nome LIKE :t"), {{QStringLiteral("t"), QStringLiteral("NINGUEM")}}));
    m_statements = 0;
    m.open();
    QCOMPARE(m_statements, 1);
    QVERIFY(m.isEmpty());
    // An empty list has no current row, and next leaves it at -1.
    QCOMPARE(m.currentRow(), -1);
    QVERIFY(!m.value(QStringLiteral("Nome")).isValid());
    m.next();
    QCOMPARE(m.currentRow(), -1);
}

void TstWindowedListModel::linhaAtualSegueAGradeEAtualizarMantemAChave()
{
    clientes(1000, 1000);
    WindowedListModel m(m_conn.get());
    // The column's alignment and width of 200 are applied to the view by bindView.
    m.setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome do Cliente"), {}, Qt::AlignLeft, 200}});
    m.setQuery(porNome());
    m.open();
    QTableView view;
    m.bindView(&view);
    QCOMPARE(view.columnWidth(0), 200);
    QCOMPARE(m.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Nome do Cliente"));

    m.setCurrentRow(150);
    QCOMPARE(view.currentIndex().row(), 150);
    // Choosing a row in the view moves the model's current row, just as setCurrentRow moved the
    // view.
    view.setCurrentIndex(m.index(420, 0));
    QCOMPARE(m.currentRow(), 420);
    const QVariant chave = m.currentKey();
    QCOMPARE(m.text(QStringLiteral("Nome")), QStringLiteral("CLIENTE 00420"));

    // another workstation adds a customer before it: the row moves down one
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Contador, Nome) VALUES (5000, 'CLIENTE 00001A')"));
    // 'CLIENTE 00001A' sorts between names 00001 and 00002, ahead of row 420. refresh finds the
    // current key again and moves the current row and the view to its new place.
    m.refresh();
    QCOMPARE(m.count(), 1001);
    QCOMPARE(m.currentKey(), chave);
    QCOMPARE(m.currentRow(), 421);
    QCOMPARE(view.currentIndex().row(), 421);
    m.prior();
    QCOMPARE(m.currentRow(), 420);
    m.first();
    QCOMPARE(view.currentIndex().row(), 0);
}

void TstWindowedListModel::falhaDeLeituraNaoSaiDaGrade()
{
    // A separate table, so it can be dropped while the model is open.
    m_conn->exec(
        QStringLiteral("CREATE TABLE wl_some (Contador INT PRIMARY KEY, Nome VARCHAR(20), Codigocliente INT)"));
    m_conn->exec(QStringLiteral("INSERT INTO wl_some SELECT seq, CONCAT('N', seq), seq FROM seq_1_to_500"));
    WindowedListModel m(m_conn.get());
    m.setColumns({{QStringLiteral("Nome"), QStringLiteral("Nome"), {}}});
    WindowedListModel::Query q = porNome();
    q.from = QStringLiteral("wl_some");
    m.setQuery(q);
    m.setPageSize(50);
    m.open();
    QSignalSpy failed(&m, &WindowedListModel::readFailed);
    // Once the table is gone, every later read fails.
    m_conn->exec(QStringLiteral("DROP TABLE wl_some"));
    // a page not read yet: the view gets nothing and the screen is told
    QCOMPARE(m.index(300, 0).data().toString(), QString());
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed.first().first().toString().contains(QStringLiteral("wl_some")));
    // a page already read still shows
    QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("N1"));
    // value() throws DbError instead of hiding the failure.
    QVERIFY_THROWS_EXCEPTION(DbError, m.value(300, QStringLiteral("Nome")));
}

void TstWindowedListModel::chavesLidasUmaVezContamELocalizamAsLinhas()
{
    // 20,000 customers, 40 per name: "contains 12" matches the names
    // 00012, 00112, 00120..00129, ... out of order in the table
    clientes(20000, 500);
    const QString contem = QStringLiteral("Nome LIKE :t");
    const Params doze {{QStringLiteral("t"), QStringLiteral("%12%")}};
    const QList<int> esperado = contadoresDoSelect(QStringLiteral("WHERE Nome LIKE '%12%'"));
    // More than 300 matches, so rows 300 and 301 below exist.
    QVERIFY(esperado.size() > 300);
    WindowedListModel m(m_conn.get());
    WindowedListModel::Query q = porNome(contem, doze);
    q.keysOnce = true;
    m.setQuery(q);
    m_statements = 0;
    m.open();
    // No count is sent: only the first page's keys and the rows for those keys.
    QCOMPARE(m_statements, 2); // the first page's keys and its rows
    QCOMPARE(m.count(), m.pageSize());
    QCOMPARE(m.keysHeld(), m.pageSize());
    QVERIFY(!m.isComplete());
    QVERIFY(m.rowsHeld() <= m.pageSize());
    QCOMPARE(m.currentKey().toInt(), esperado.first());

    // a view scrolled to its end asks for the next keys: twice as many
    QTableView view;
    view.resize(300, 200);
    m.bindView(&view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // canFetchMore stays true while keys remain unread, which lets the view ask for more when
    // scrolled to the end.
    QVERIFY(m.canFetchMore({}));
    view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
    QCOMPARE(m.count(), 2 * m.pageSize());
    // moving past the last key read reads the next ones
    m.setCurrentRow(m.count() - 1);
    m.next();
    // next from the last key read fetches the following keys, so the row after 2 * pageSize - 1
    // exists.
    QCOMPARE(m.currentRow(), 2 * m.pageSize());
    QCOMPARE(m.currentKey().toInt(), esperado.at(2 * m.pageSize()));
    // another workstation deletes a row of a page not read yet and adds a
    // match before the current row
    m.setCurrentRow(250);
    const QVariant chave = m.currentKey();
    m_conn->exec(QStringLiteral("DELETE FROM cliente WHERE Contador = :c"), {{QStringLiteral("c"), esperado.at(300)}});
    // The deleted row's key is still in the list, but its row no longer reads, so value returns
    // invalid.
    QVERIFY(!m.value(300, QStringLiteral("Nome")).isValid());
    QCOMPARE(m.key(301).toInt(), esperado.at(301));
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Contador, Nome) VALUES (90000, 'CLIENTE 000012')"));
    const int mostradas = m.count();
    m_statements = 0;
    m.refresh();
    // refresh reads the keys again only as far as they were shown (mostradas), plus the current
    // row's page.
    QCOMPARE(m_statements, 2); // the keys shown again and the current row's page
    QCOMPARE(m.count(), mostradas);
    QCOMPARE(m.currentKey(), chave);
    // The new name 'CLIENTE 000012' sorts before every other match, which takes the first row and
    // pushes the current key from row 250 to 251.
    QCOMPARE(m.currentRow(), 251);
    QCOMPARE(m.key(0).toInt(), 90000);

    // the last row (Ctrl+End in the grid) counts the rows, sending no key,
    // and the list goes on as a counted one
    const QList<int> agora = contadoresDoSelect(QStringLiteral("WHERE Nome LIKE '%12%'"));
    DbGrid grade;
    m.bindView(&grade);
    grade.setFocus();
    m_statements = 0;
    QTest::keyClick(&grade, Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End counts the rows instead of reading keys; after that the list is counted and holds
    // no keys.
    QCOMPARE(m_statements, 1); // the count (the last page when it is shown)
    QVERIFY(m.isComplete());
    QVERIFY(!m.canFetchMore({}));
    QCOMPARE(m.count(), agora.size());
    QCOMPARE(m.keysHeld(), 0);
    QCOMPARE(m.currentRow(), agora.size() - 1);
    QCOMPARE(m.currentKey().toInt(), agora.last());
    for (int r : {0, 99, 100, 250, int(agora.size()) - 1}) {
        QCOMPARE(m.key(r).toInt(), agora.at(r));
        QVERIFY(m.value(r, QStringLiteral("Nome")).toString().contains(QStringLiteral("12")));
    }

    // nothing matches: one statement, no row, no key
    q.params = {{QStringLiteral("t"), QStringLiteral("%NINGUEM%")}};
    // Same query with new parameters; setQuery and open start the list over.
    m.setQuery(q);
    m_statements = 0;
    m.open();
    // No match: the single key read shows the list is empty.
    QCOMPARE(m_statements, 1);
    QVERIFY(m.isEmpty());
    QCOMPARE(m.keysHeld(), 0);
    QCOMPARE(m.currentRow(), -1);
}

namespace {
// The list of customers by name with the name edited in place.
void editavel(WindowedListModel &m)
{
    // UpperText edits the name in place; setUpdateTable names the table that edits are written to.
    m.setColumns({{.field = QStringLiteral("Nome"),
        .title = QStringLiteral("Nome"),
        .editor = DatasetModel::Editor::UpperText}});
    m.setUpdateTable(QStringLiteral("cliente"));
    m.setQuery(porNome());
    m.open();
}
} // namespace

void TstWindowedListModel::edicaoGravaPorChaveOuRecusa_data()
{
    // what another workstation (or the server) does between the read and
    // the save; the name the table ends with; whether it is a conflict
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("nomeFinal");
    QTest::addColumn<bool>("conflito");
    QTest::newRow("nada: grava") << QString() << QStringLiteral("JOANA") << false;
    QTest::newRow("outra estação altera o nome")
        << QStringLiteral("UPDATE cliente SET Nome = 'OUTRO' WHERE Contador = 1") << QStringLiteral("OUTRO") << true;
    QTest::newRow("outra estação exclui")
        << QStringLiteral("DELETE FROM cliente WHERE Contador = 1") << QString() << true;
    // The trigger fails every update with SQLSTATE 45000: a refusal that is not a conflict, so the
    // name stays as it was read.
    QTest::newRow("servidor recusa") << QStringLiteral(
        "CREATE TRIGGER wl_recusa BEFORE UPDATE ON cliente FOR EACH ROW "
        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo servidor'")
                                     << QStringLiteral("CLIENTE 00001") << false;
    // A change to a column that was not edited is not a conflict, and the edit is saved.
    QTest::newRow("outra estação muda outra coluna: grava")
        << QStringLiteral("UPDATE cliente SET Codigocliente = 77 WHERE Contador = 1") << QStringLiteral("JOANA")
        << false;
}

void TstWindowedListModel::edicaoGravaPorChaveOuRecusa()
{
    QFETCH(QString, antes);
    QFETCH(QString, nomeFinal);
    QFETCH(bool, conflito);
    clientes(300, 1000);
    // Drops a trigger that an earlier row may have left, so each row starts without it.
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS wl_recusa"));
    WindowedListModel m(m_conn.get());
    editavel(m);
    // Counter 1 has name 00001, the smallest name among 300 rows, so it is row 0.
    QCOMPARE(m.currentKey().toInt(), 1);
    QVERIFY(m.flags(m.index(0, 0)) & Qt::ItemIsEditable);
    QSignalSpy estado(&m, &WindowedListModel::stateChanged);
    // setData starts editing, emits stateChanged once, and the view shows the typed value before
    // any save.
    QVERIFY(m.setData(m.index(0, 0), QStringLiteral("JOANA")));
    QVERIFY(m.isEditing());
    QCOMPARE(estado.size(), 1);
    QCOMPARE(m.index(0, 0).data().toString(), QStringLiteral("JOANA"));
    if (!antes.isEmpty()) {
        // A second connection plays the other workstation, so its change is made outside the
        // model's connection.
        Connection outra(QStringLiteral("tst_windowedlist_outra"));
        outra.setSettings(m_settings);
        outra.open();
        outra.exec(antes);
    }
    // falha is true when the save does not leave the typed name in the table.
    const bool falha = nomeFinal != QStringLiteral("JOANA");
    bool eraConflito = false;
    try {
        m.post();
    } catch (const DbError &e) {
        // Only DbError is caught; isConflict tells a changed or deleted row from a refusal.
        eraConflito = e.isConflict();
    }
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS wl_recusa"));
    QCOMPARE(eraConflito, conflito);
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Nome FROM cliente WHERE Contador = 1")).toString(), nomeFinal);
    QCOMPARE(m.isEditing(), falha);
    // a refused save keeps what was typed; saved, the row shows the table
    QCOMPARE(m.text(QStringLiteral("Nome")), QStringLiteral("JOANA"));
    // After a conflict on a row that still exists, a second post writes over it. After a delete or
    // a refusal the edit is cancelled instead.
    if (nomeFinal == QStringLiteral("OUTRO") || !falha) {
        // saving again after a conflict writes over the row now read
        m.post();
        QVERIFY(!m.isEditing());
        QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Nome FROM cliente WHERE Contador = 1")).toString(),
            QStringLiteral("JOANA"));
    } else {
        m.cancel();
        QVERIFY(!m.isEditing());
    }
    // cancelled or saved, the list shows the table
    const QVariant naTabela = m_conn->scalar(QStringLiteral("SELECT Nome FROM cliente WHERE Contador = 1"));
    // A deleted row reads as an invalid value, so there is nothing to compare.
    if (naTabela.isValid())
        QCOMPARE(m.text(QStringLiteral("Nome")), naTabela.toString());
}

void TstWindowedListModel::sairDaLinhaEditadaGravaOuFica()
{
    // Records the dialogs the model would show instead of opening them.
    ScriptedDialogs dialogs;
    clientes(300, 1000);
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS wl_recusa"));
    WindowedListModel m(m_conn.get());
    editavel(m);
    QTableView view;
    m.bindView(&view);
    // the key is never edited, a read-only list refuses
    QVERIFY_THROWS_EXCEPTION(DbError, m.setValue(QStringLiteral("Contador"), 9));
    m.setValue(QStringLiteral("Nome"), QStringLiteral("PRIMEIRO"));
    // Moving to another row saves the pending edit first.
    view.setCurrentIndex(m.index(5, 0));
    QCOMPARE(m.currentRow(), 5);
    QVERIFY(!m.isEditing());
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Nome FROM cliente WHERE Contador = 1")).toString(),
        QStringLiteral("PRIMEIRO"));
    // A save that succeeds shows no dialog.
    QVERIFY(dialogs.shown().isEmpty());

    m_conn->exec(QStringLiteral("CREATE TRIGGER wl_recusa BEFORE UPDATE ON cliente FOR EACH ROW "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'recusado pelo servidor'"));
    m.setValue(QStringLiteral("Nome"), QStringLiteral("SEXTO"));
    view.setCurrentIndex(m.index(9, 0));
    // Lets queued events run before the checks below.
    QTest::qWait(0);
    // refused: the list and the view stay on the row, with what was typed
    QCOMPARE(m.currentRow(), 5);
    QCOMPARE(view.currentIndex().row(), 5);
    QVERIFY(m.isEditing());
    QCOMPARE(m.text(QStringLiteral("Nome")), QStringLiteral("SEXTO"));
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.texts().first().contains(QStringLiteral("recusado pelo servidor")));
    // While the save keeps failing, next does not leave the edited row.
    m.next();
    QCOMPARE(m.currentRow(), 5);
    m_conn->exec(QStringLiteral("DROP TRIGGER wl_recusa"));
    // With the trigger gone, next saves the edit and moves on.
    m.next();
    QCOMPARE(m.currentRow(), 6);
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Nome FROM cliente WHERE Contador = 6")).toString(),
        QStringLiteral("SEXTO"));

    WindowedListModel soLeitura(m_conn.get());
    soLeitura.setColumns({{.field = QStringLiteral("Nome"), .editor = DatasetModel::Editor::Text}});
    soLeitura.setQuery(porNome());
    soLeitura.open();
    // Without an update table the list is read-only, even though the column has an editor.
    QVERIFY(!(soLeitura.flags(soLeitura.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY_THROWS_EXCEPTION(DbError, soLeitura.setValue(QStringLiteral("Nome"), QStringLiteral("X")));
}

QTEST_MAIN(TstWindowedListModel)
#include "tst_windowedlistmodel.moc"
