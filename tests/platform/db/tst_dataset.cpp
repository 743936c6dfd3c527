/*
 * Exercises Dataset, DatasetModel and the Connection helpers against a real test database that is
 * created once for the run and emptied before every test. Each test opens a Dataset by SQL or by
 * table name and moves it through the Browse, Insert and edit states with append, edit, setValue,
 * post, cancel and remove. It then checks both the Dataset's own current row and what the table
 * holds, read through separate scalar queries. Other tests cover parameter binding and escaping,
 * column widths and the grid binding. They also cover how writes behave when another session
 * changed the row, when a trigger refuses it, or when they run inside a transaction.
 */
#include "platform/db/dataset.h"
#include "platform/db/datasetmodel.h"
#include "platform/db/sqlutil.h"
#include "support/testdb.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

using namespace ravero;

namespace {
// Database name shared by createDatabase and dropDatabase, so cleanup drops the same database the
// run created.
const QString kDb = QStringLiteral("t_dataset");
}

class TstDataset : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void parametrosSemDiferencaDeCaixa();
    void textoDoUsuarioEhSempreValor_data();
    void textoDoUsuarioEhSempreValor();
    void parametroFaltandoEhErro();
    void camposSemDiferencaDeCaixaENuloComoZero();
    void incluiAlteraExcluiPelaChave();
    void textoCortadoNaLarguraDaColuna();
    void colunaComEspacoNoNome();
    void codigoComoNumeroInteiroNasLigacoes();
    void gradeSegueALinhaAtual();
    void editarSemLinhaEhErro();
    void gravacaoSemALinhaNoBancoEhConflito_data();
    void gravacaoSemALinhaNoBancoEhConflito();
    void gravarOsMesmosValoresNaoEhConflito();
    void gravacaoDentroDeTransacaoRecusada();
    void gravacaoRecusadaMantemOQueFoiDigitado();

private:
    // One connection shared by every test; it lives from initTestCase to cleanupTestCase, and each
    // test reuses it on tables that init has emptied.
    std::unique_ptr<Connection> m_conn;
};

void TstDataset::initTestCase()
{
    // The settings of the new database must be set before open, so the connection points at the
    // database just created.
    const ConnectionSettings s = test::createDatabase(kDb);
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_dataset"));
    m_conn->setSettings(s);
    m_conn->open();
}

void TstDataset::cleanupTestCase()
{
    // The connection is destroyed before the drop, so no session of this run still holds the
    // database.
    m_conn.reset();
    test::dropDatabase(kDb);
}

void TstDataset::init()
{
    // Emptying the tables before each test makes row counts and GROUP_CONCAT results depend only
    // on that test's own inserts.
    test::clearTables(*m_conn);
}

void TstDataset::parametrosSemDiferencaDeCaixa()
{
    m_conn->exec(QStringLiteral("INSERT INTO prevenda (id, Cliente) VALUES (7, 'JOSE'), (8, 'ANA')"));
    Dataset ds(m_conn.get(), QStringLiteral("q"));
    // Both :MNota and :mnota must bind to the one parameter set as mnota: with 7 the filter reads
    // id = 7 OR id = 107, so only the row with id 7 comes back.
    ds.setSql(QStringLiteral("SELECT * FROM prevenda WHERE id = :MNota OR id = :mnota + 100"));
    ds.setParam(QStringLiteral("mnota"), 7);
    ds.open();
    QCOMPARE(ds.rowCount(), 1);
    QCOMPARE(ds.text(QStringLiteral("cliente")), QStringLiteral("JOSE"));
    // param reads the value back under yet another spelling, so parameter lookup also ignores
    // case.
    QCOMPARE(ds.param(QStringLiteral("MNOTA")).toInt(), 7);
}

void TstDataset::textoDoUsuarioEhSempreValor_data()
{
    // Each row is text that would change the statement if it were pasted into SQL: a quote,
    // backslashes, a LIKE wildcard and something shaped like a named parameter.
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << "D'ÁVILA";
    QTest::newRow("backslash") << "C:\\TEMP\\";
    QTest::newRow("backslash quote") << "\\' OR 1=1 -- ";
    QTest::newRow("percent") << "100%";
    QTest::newRow("colon name") << ":Nome";
}

void TstDataset::textoDoUsuarioEhSempreValor()
{
    QFETCH(QString, text);
    // Bound as a value, the text must reach the table unchanged; the extra OUTRO row makes the
    // count of 1 prove that the equality matched only this text.
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Nome) VALUES (:n)"), {{QStringLiteral("n"), text}});
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Nome) VALUES ('OUTRO')"));
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM cliente WHERE Nome = :n"), {{QStringLiteral("n"), text}}).toInt(), 1);
    // a LIKE prefix search with the text escaped finds it literally
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Nome FROM cliente WHERE Nome LIKE :p"),
                            {{QStringLiteral("p"), escapeLike(text) + QLatin1Char('%')}}).toString(), text);
}

void TstDataset::parametroFaltandoEhErro()
{
    // A named parameter with no value bound must raise DbError rather than run.
    QVERIFY_THROWS_EXCEPTION(DbError, m_conn->exec(QStringLiteral("SELECT :nada")));
    try {
        m_conn->exec(QStringLiteral("SELECT * FROM tabela_inexistente"));
        QFAIL("expected an error");
    } catch (const DbError &e) {
        // The native code and connectionLost let a caller tell a failing statement from a lost
        // session; a query on a missing table is the former.
        QCOMPARE(e.nativeCode(), 1146);
        QVERIFY(!e.connectionLost());
    }
}

void TstDataset::camposSemDiferencaDeCaixaENuloComoZero()
{
    // Codigocliente is stored as NULL so that number can be checked to read it as 0 while isNull
    // still reports the NULL; the date literal checks the conversion to QDate.
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Codigocliente, Nome, Datanasc) VALUES (NULL, 'A', '1980-05-17')"));
    Dataset ds(m_conn.get(), QStringLiteral("tbCliente"));
    ds.setTable(QStringLiteral("cliente"));
    ds.open();
    // Field names are matched regardless of case, as the mixed spellings in these checks show.
    QCOMPARE(ds.number(QStringLiteral("CODIGOCLIENTE")), 0.0);
    QVERIFY(ds.isNull(QStringLiteral("codigoCliente")));
    QCOMPARE(ds.text(QStringLiteral("nome")), QStringLiteral("A"));
    QCOMPARE(ds.date(QStringLiteral("DATANASC")), QDate(1980, 5, 17));
    // An unknown field name throws instead of returning an empty value.
    QVERIFY_THROWS_EXCEPTION(DbError, ds.value(QStringLiteral("coluna_que_nao_existe")));
}

void TstDataset::incluiAlteraExcluiPelaChave()
{
    Dataset ds(m_conn.get(), QStringLiteral("tbCliente"));
    ds.setSql(QStringLiteral("select * from cliente order by Nome"));
    ds.open();
    QVERIFY(ds.isEmpty());
    // Counts calls to the beforePost hook, which must run once for each post, including the second
    // post made after edit.
    int posts = 0;
    // The hook runs before the row is written, so the default it sets for Negativado becomes part
    // of the saved row and is read back after post.
    ds.addBeforePost([&](Dataset &d) {
        ++posts;
        if (d.isNull(QStringLiteral("Negativado")))
            d.setValue(QStringLiteral("Negativado"), QStringLiteral("A"));
    });

    ds.append();
    QCOMPARE(ds.state(), Dataset::State::Insert);
    ds.setValue(QStringLiteral("Nome"), QStringLiteral("BRUNO"));
    // Codigocliente is first saved as 0 and then set to the server-assigned Contador in a second
    // post, because the key is only known after the insert.
    ds.setValue(QStringLiteral("Codigocliente"), 0);
    ds.post();
    const int contador = ds.integer(QStringLiteral("Contador"));
    QVERIFY(contador > 0); // the key comes back from the server
    QCOMPARE(ds.text(QStringLiteral("Negativado")), QStringLiteral("A"));

    // the derived code: set to the key and saved again
    ds.edit();
    ds.setValue(QStringLiteral("Codigocliente"), contador);
    ds.post();
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Codigocliente FROM cliente WHERE Contador = :c"),
                            {{QStringLiteral("c"), contador}}).toDouble(), double(contador));
    QCOMPARE(posts, 2);

    ds.append();
    ds.setValue(QStringLiteral("Nome"), QStringLiteral("ANA"));
    // cancel throws the appended row away without writing it, so the count stays at 1.
    ds.cancel();
    QCOMPARE(ds.rowCount(), 1);

    ds.append();
    ds.setValue(QStringLiteral("Nome"), QStringLiteral("ANA"));
    ds.post();
    ds.refresh();
    QCOMPARE(ds.rowCount(), 2);
    QCOMPARE(ds.text(QStringLiteral("Nome")), QStringLiteral("ANA")); // the refreshed row stays current
    // locate with CaseInsensitive finds BRUNO from lowercase and makes it current. The default
    // comparison is case-sensitive and fails without moving the current row, so the next check
    // still sees BRUNO.
    QVERIFY(ds.locate(QStringLiteral("nome"), QStringLiteral("bruno"), Qt::CaseInsensitive));
    QVERIFY(!ds.locate(QStringLiteral("nome"), QStringLiteral("bruno")));
    QCOMPARE(ds.text(QStringLiteral("Nome")), QStringLiteral("BRUNO"));
    // remove deletes the current row from the table by its key, leaving only ANA both in the
    // Dataset and in the table.
    ds.remove();
    QCOMPARE(ds.rowCount(), 1);
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT GROUP_CONCAT(Nome) FROM cliente")).toString(), QStringLiteral("ANA"));
}

void TstDataset::textoCortadoNaLarguraDaColuna()
{
    // the server runs in strict mode and would refuse the long text
    QVERIFY(m_conn->scalar(QStringLiteral("SELECT @@sql_mode")).toString().contains(QStringLiteral("STRICT_TRANS_TABLES")));
    // A direct insert of a three-letter state fails, so the server enforces the width and the
    // Dataset must cut the text itself before writing.
    QVERIFY_THROWS_EXCEPTION(DbError, m_conn->exec(QStringLiteral("INSERT INTO cliente (Estado) VALUES ('SPX')")));

    Dataset ds(m_conn.get(), QStringLiteral("tbCliente"));
    ds.setTable(QStringLiteral("cliente"));
    ds.setFieldWidth(QStringLiteral("Tel1"), 9); // the screen's own, narrower width
    ds.open();
    ds.append();
    // 60 letters plus three accented ones: the cut at the column's 50 characters drops every
    // accented letter, so the saved name is 50 N's.
    ds.setValue(QStringLiteral("Nome"), QString(60, QLatin1Char('N')) + QStringLiteral("ÇÃO"));
    ds.setValue(QStringLiteral("Estado"), QStringLiteral("SPX"));
    ds.setValue(QStringLiteral("Tel1"), QStringLiteral("(11) 98765-4321"));
    ds.post();
    // After post the row holds the cut values: Estado cut to 2 characters, and Tel1 cut to the 9
    // set above, which gives (11) 9876.
    QCOMPARE(ds.text(QStringLiteral("Nome")), QString(50, QLatin1Char('N')));
    QCOMPARE(ds.text(QStringLiteral("Estado")), QStringLiteral("SP"));
    QCOMPARE(ds.text(QStringLiteral("Tel1")), QStringLiteral("(11) 9876"));
    // columnWidth ignores case in table and column names, and gives -1 for a column with no
    // character width, such as the numeric code.
    QCOMPARE(m_conn->columnWidth(QStringLiteral("CLIENTE"), QStringLiteral("estado")), 2);
    QCOMPARE(m_conn->columnWidth(QStringLiteral("cliente"), QStringLiteral("Codigocliente")), -1);
}

void TstDataset::colunaComEspacoNoNome()
{
    Dataset ds(m_conn.get(), QStringLiteral("tbParcelas"));
    // The parameter filter keeps the Dataset on the rows of one quote number, which starts empty
    // here.
    ds.setSql(QStringLiteral("select * from orcamentoparcelas where codigonota = :n"));
    ds.setParam(QStringLiteral("n"), 5);
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("codigonota"), 5);
    // A field name containing a space must still be written; the check reads it back through
    // quoteIdentifier so the SQL names the same column.
    ds.setValue(QStringLiteral("motivo cancelamento"), QStringLiteral("CLIENTE DESISTIU"));
    ds.post();
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT %1 FROM orcamentoparcelas")
                                .arg(quoteIdentifier(QStringLiteral("motivo cancelamento")))).toString(),
             QStringLiteral("CLIENTE DESISTIU"));
}

void TstDataset::codigoComoNumeroInteiroNasLigacoes()
{
    // a quote number is INT in orc, DOUBLE in the plan and text in receber
    m_conn->exec(QStringLiteral("INSERT INTO orc (CodigoNota, Total) VALUES (1234, 10)"));
    // Reads the code back as a double, 1234.0 here.
    const double numero = m_conn->scalar(QStringLiteral("SELECT CodigoNota * 1.0 FROM orc")).toDouble();
    // wholeNumber turns 1234.0 into 1234, so the text column stores 1234 with no fractional part,
    // and an equality search with the same binding finds it.
    m_conn->exec(QStringLiteral("INSERT INTO receber (Contro, Valor) VALUES (:c, 10)"),
                 {{QStringLiteral("c"), wholeNumber(numero)}});
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT Contro FROM receber")).toString(), QStringLiteral("1234"));
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM receber WHERE Contro = :c"),
                            {{QStringLiteral("c"), wholeNumber(numero)}}).toInt(), 1);
}

void TstDataset::gradeSegueALinhaAtual()
{
    m_conn->exec(QStringLiteral("INSERT INTO filial (Nomefilial) VALUES ('MATRIZ'), ('CENTRO'), ('NORTE')"));
    Dataset ds(m_conn.get(), QStringLiteral("tbFilial"));
    ds.setSql(QStringLiteral("Select * from filial order by Codigofilial"));
    DatasetModel model(&ds);
    // Each entry starts with the field name and the header title, which the header and DisplayRole
    // checks below read back.
    model.setColumns({{QStringLiteral("Codigofilial"), QStringLiteral("Código"), {}, Qt::AlignRight, 0},
                      {QStringLiteral("Nomefilial"), QStringLiteral("Filial"), {}, Qt::AlignLeft, 0}});
    QTableView view;
    // bindView ties the view's current index and the Dataset's current row in both directions, as
    // the two moves below check; the view is bound before open, so the model must take up rows
    // loaded afterwards.
    model.bindView(&view);
    ds.open();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Filial"));
    QCOMPARE(model.data(model.index(1, 1), Qt::DisplayRole).toString(), QStringLiteral("CENTRO"));

    QSignalSpy moved(&ds, &Dataset::currentRowChanged);
    // Moving the view's current index to row 2 must move the Dataset to NORTE and emit
    // currentRowChanged.
    view.selectionModel()->setCurrentIndex(model.index(2, 0), QItemSelectionModel::ClearAndSelect);
    QCOMPARE(ds.currentRow(), 2);
    QCOMPARE(ds.text(QStringLiteral("nomefilial")), QStringLiteral("NORTE"));
    QVERIFY(!moved.isEmpty());

    // The reverse direction: moving the Dataset moves the view's current index.
    ds.first();
    QCOMPARE(view.currentIndex().row(), 0);
}

void TstDataset::editarSemLinhaEhErro()
{
    Dataset ds(m_conn.get(), QStringLiteral("tbProduto"));
    ds.setSql(QStringLiteral("SELECT * FROM produto WHERE controle = :c"));
    ds.setParam(QStringLiteral("c"), 999);
    // The filter on controle 999 matches nothing in the emptied table, so the Dataset opens with
    // no current row.
    ds.open();
    try {
        ds.edit();
        QFAIL("editing without a row must be refused");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("Não há registro")), qPrintable(e.message()));
    }
    // The refused edit leaves the Dataset in Browse, so setValue has no row to change and throws,
    // and post has nothing to write.
    QCOMPARE(ds.state(), Dataset::State::Browse);
    QCOMPARE(ds.rowCount(), 0);
    QVERIFY_THROWS_EXCEPTION(DbError, ds.setValue(QStringLiteral("quantidade"), -5));
    ds.post();
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM produto")).toInt(), 0);
}

void TstDataset::gravacaoSemALinhaNoBancoEhConflito_data()
{
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("porTras");
    QTest::addColumn<QString>("nomesNoBanco");
    // excluir removes ALVO behind the screen; trocaChave keeps ALVO but moves its Contador by
    // 1000, so a write located by the key the screen holds finds no row.
    const QString excluir = QStringLiteral("DELETE FROM cliente WHERE Nome = 'ALVO'");
    const QString trocaChave = QStringLiteral("UPDATE cliente SET Contador = Contador + 1000 WHERE Nome = 'ALVO'");
    // Each row names the action tried on ALVO, the change made behind the screen and the names
    // expected in the table afterwards; post means an edit posted with no change.
    QTest::newRow("update of a deleted row") << "update" << excluir << "OUTRO";
    QTest::newRow("unchanged edit of a deleted row") << "post" << excluir << "OUTRO";
    QTest::newRow("delete of a deleted row") << "delete" << excluir << "OUTRO";
    QTest::newRow("update of a row whose key changed") << "update" << trocaChave << "ALVO,OUTRO";
    QTest::newRow("delete of a row whose key changed") << "delete" << trocaChave << "ALVO,OUTRO";
}

void TstDataset::gravacaoSemALinhaNoBancoEhConflito()
{
    QFETCH(QString, acao);
    QFETCH(QString, porTras);
    QFETCH(QString, nomesNoBanco);
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Nome) VALUES ('ALVO'), ('OUTRO')"));
    Dataset ds(m_conn.get(), QStringLiteral("tbCliente"));
    ds.setSql(QStringLiteral("SELECT * FROM cliente ORDER BY Nome"));
    ds.open();
    // ORDER BY Nome makes ALVO the current row.
    QCOMPARE(ds.text(QStringLiteral("Nome")), QStringLiteral("ALVO"));

    // another workstation changes the table behind the screen
    test::SideConnection side(m_conn->settings());
    side->exec(porTras);

    try {
        if (acao == QLatin1String("delete")) {
            ds.remove();
        } else {
            ds.edit();
            if (acao == QLatin1String("update"))
                ds.setValue(QStringLiteral("Nome"), QStringLiteral("FANTASMA"));
            ds.post();
        }
        QFAIL("a write that found no row must be reported");
    } catch (const DbError &e) {
        // A deleted row and a changed key both surface as a conflict with the same message,
        // whatever the action.
        QVERIFY(e.isConflict());
        QVERIFY2(e.message().contains(QStringLiteral("alterado ou excluído por outro usuário")), qPrintable(e.message()));
    }
    // the screen holds what the table holds
    QVERIFY(!ds.isEditing());
    // After the conflict the stale row is dropped from the Dataset and OUTRO becomes current, even
    // where ALVO still exists in the table under its new key.
    QCOMPARE(ds.rowCount(), 1);
    QCOMPARE(ds.text(QStringLiteral("Nome")), QStringLiteral("OUTRO"));
    // The side connection confirms that no write went through: ALVO was neither renamed FANTASMA
    // nor deleted.
    QCOMPARE(side->scalar(QStringLiteral("SELECT GROUP_CONCAT(Nome ORDER BY Nome) FROM cliente")).toString(),
             nomesNoBanco);
}

void TstDataset::gravarOsMesmosValoresNaoEhConflito()
{
    m_conn->exec(QStringLiteral("INSERT INTO cliente (Nome, Tel1) VALUES ('IGUAL', '1234')"));
    Dataset ds(m_conn.get(), QStringLiteral("tbCliente"));
    ds.setSql(QStringLiteral("SELECT * FROM cliente"));
    ds.open();
    ds.edit();
    ds.setValue(QStringLiteral("Nome"), QStringLiteral("IGUAL")); // the value it already has
    // Posting an edit whose values match the stored row must not be taken as a row not found.
    ds.post();
    QVERIFY(!ds.isEditing());
    QCOMPARE(ds.text(QStringLiteral("Nome")), QStringLiteral("IGUAL"));
    // the session counts the rows an UPDATE found, not only those it changed
    QCOMPARE(m_conn->exec(QStringLiteral("UPDATE cliente SET Tel1 = '1234'")).numRowsAffected(), 1);
}

void TstDataset::gravacaoDentroDeTransacaoRecusada()
{
    Dataset ds(m_conn.get(), QStringLiteral("tbCaixa"));
    ds.setSql(QStringLiteral("SELECT * FROM caixa ORDER BY Controle"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("Descricao"), QStringLiteral("ENTRADA"));
    ds.setValue(QStringLiteral("valor"), 10.0);
    // a rollback or a second run of the body would leave the row on screen
    // different from the table: a body holds statements only
    QVERIFY_THROWS_EXCEPTION(DbError, m_conn->transaction([&] { ds.post(); }));
    // The refused post leaves the table empty and the Dataset still in Insert with the typed
    // values, so the same row can be posted again.
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), 0);
    QCOMPARE(ds.state(), Dataset::State::Insert);
    QCOMPARE(ds.text(QStringLiteral("Descricao")), QStringLiteral("ENTRADA"));

    ds.post(); // outside a transaction it is saved
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), 1);
    // remove is refused inside a transaction body too, and the row stays in both the table and the
    // Dataset.
    QVERIFY_THROWS_EXCEPTION(DbError, m_conn->transaction([&] { ds.remove(); }));
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), 1);
    QCOMPARE(ds.rowCount(), 1);
}

void TstDataset::gravacaoRecusadaMantemOQueFoiDigitado()
{
    // Dropping first lets the trigger be created even if it was left behind.
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa_caixa"));
    m_conn->exec(QStringLiteral("CREATE TRIGGER recusa_caixa BEFORE INSERT ON caixa FOR EACH ROW "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'lancamento recusado'"));
    Dataset ds(m_conn.get(), QStringLiteral("tbCaixa"));
    ds.setSql(QStringLiteral("SELECT * FROM caixa ORDER BY Controle"));
    ds.open();
    ds.append();
    ds.setValue(QStringLiteral("Descricao"), QStringLiteral("RECUSADO"));
    // The trigger makes the server refuse the insert with its own message.
    QVERIFY_THROWS_EXCEPTION(DbError, ds.post());
    // The Dataset stays in Insert with what was typed, so once the trigger is dropped the same row
    // posts without being entered again and gets its Controle key from the server.
    QCOMPARE(ds.state(), Dataset::State::Insert);
    QCOMPARE(ds.text(QStringLiteral("Descricao")), QStringLiteral("RECUSADO"));
    m_conn->exec(QStringLiteral("DROP TRIGGER recusa_caixa"));
    ds.post();
    QCOMPARE(m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM caixa WHERE Descricao = 'RECUSADO'")).toInt(), 1);
    QVERIFY(ds.integer(QStringLiteral("Controle")) > 0);
}

QTEST_MAIN(TstDataset)
#include "tst_dataset.moc"
