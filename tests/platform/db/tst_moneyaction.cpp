/*
 * Tests MoneyAction, a builder whose run goes through an optional question, a check and a write
 * body run inside a transaction, then shows the success message and re-reads bound Datasets before
 * the print step. run returns false when the question is answered No or the check returns a
 * message. It throws DbError when the body fails, leaving stock and cash book as they were. Each
 * test starts from one product with 10 units and an empty cash book. The venda helper, used as the
 * write body, locks the product row, takes units only if enough remain and records the money.
 * ScriptedDialogs answers confirmations and records every text shown.
 */
#include "platform/db/dataset.h"
#include "platform/db/moneyaction.h"
#include "platform/dialogs/scripteddialogs.h"
#include "support/testdb.h"

#include <QTest>

using namespace ravero;

namespace {
const QString kDb = QStringLiteral("t_moneyaction");
// Takes q units only when at least q are in stock; with 2 left and q = 3 the WHERE fails and no
// row changes, which venda turns into an error.
const QString kBaixa
    = QStringLiteral("UPDATE produto SET quantidade = quantidade - :q WHERE controle = :c AND quantidade >= :q");
const QString kLanca = QStringLiteral("INSERT INTO caixa (Descricao, valor) VALUES (:d, :v)");
} // namespace

class TstMoneyAction : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void cincoPassosEmOrdem();
    void recusaNaoGravaNada_data();
    void recusaNaoGravaNada();
    void falhaNoMeioDesfazTudo();
    void sessaoPerdidaGravaCadaLinhaUmaVez();
    void outraEstacaoMudouOValor();
    void bloqueioSoDentroDaTransacao();

private:
    // These helpers read the tables directly, independent of any Dataset, to check what a run left
    // behind.
    int contaCaixa() { return m_conn->scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(); }
    double quantidade() { return m_conn->scalar(QStringLiteral("SELECT quantidade FROM produto")).toDouble(); }
    // The sale of q units: lock the product, take the units if there are
    // enough, enter the money in the cash book.
    void venda(Connection &c, double q)
    {
        // FOR UPDATE holds the product row for the rest of the transaction, so no other session
        // can change the quantity between this read and the decrement.
        QSqlQuery l = lockRows(c, QStringLiteral("SELECT quantidade FROM produto WHERE controle = :c FOR UPDATE"),
            {{QStringLiteral("c"), m_produto}});
        QVERIFY(l.next());
        // execExpecting requires exactly 1 affected row; with too little stock kBaixa changes
        // none, and the call fails with the given message, reported as a conflict.
        execExpecting(c, kBaixa, {{QStringLiteral("q"), q}, {QStringLiteral("c"), m_produto}}, 1,
            QStringLiteral("Estoque insuficiente."));
        // The cash entry is q * 2.5, so a sale of 3 records 7.5.
        c.exec(kLanca, {{QStringLiteral("d"), QStringLiteral("VENDA")}, {QStringLiteral("v"), q * 2.5}});
    }

    std::unique_ptr<Connection> m_conn;
    // Key of the product inserted by init, fresh for each test.
    int m_produto = 0;
};

void TstMoneyAction::initTestCase()
{
    m_conn = std::make_unique<Connection>(QStringLiteral("tst_moneyaction"));
    m_conn->setSettings(test::createDatabase(kDb));
    m_conn->open();
}

void TstMoneyAction::cleanupTestCase()
{
    m_conn.reset();
    test::dropDatabase(kDb);
}

void TstMoneyAction::init()
{
    // Resets the lost-session handler and drops the trigger, because
    // sessaoPerdidaGravaCadaLinhaUmaVez sets the one and falhaNoMeioDesfazTudo leaves the other
    // behind.
    m_conn->onConnectionLost = nullptr;
    m_conn->exec(QStringLiteral("DROP TRIGGER IF EXISTS recusa_caixa"));
    test::clearTables(*m_conn);
    m_produto = m_conn->exec(QStringLiteral("INSERT INTO produto (Descricao, quantidade) VALUES ('FILTRO', 10)"))
                    .lastInsertId()
                    .toInt();
}

void TstMoneyAction::cincoPassosEmOrdem()
{
    ScriptedDialogs dlg;
    dlg.answerYes();
    Dataset produtos(m_conn.get(), QStringLiteral("tbProduto"));
    produtos.setSql(QStringLiteral("SELECT * FROM produto"));
    produtos.open();
    QStringList passos;
    // The steps are registered in a different order than they run; passos records the order run
    // actually uses, and reread must make produtos show 7 before print.
    const bool feito
        = MoneyAction(*m_conn)
              .print([&] {
                  passos << QStringLiteral("imprime");
                  // the screen already shows the database and the message was seen
                  QCOMPARE(produtos.number(QStringLiteral("quantidade")), 7.0);
                  QCOMPARE(dlg.lastText(), QStringLiteral("Venda registrada."));
              })
              .success(QStringLiteral("Venda registrada."))
              .write([&](Connection &c) {
                  passos << QStringLiteral("grava");
                  venda(c, 3);
              })
              .check([&] {
                  passos << QStringLiteral("confere");
                  return QString();
              })
              .ask([&] {
                  passos << QStringLiteral("pergunta");
                  return Dialogs::instance().confirm(QStringLiteral("Confirma a venda?"), QStringLiteral("Venda"));
              })
              .reread(&produtos)
              .run();
    QVERIFY(feito);
    // The fifth step is the success message, which dlg.texts shows after the question.
    QCOMPARE(passos, QStringList({"pergunta", "confere", "grava", "imprime"}));
    QCOMPARE(quantidade(), 7.0);
    QCOMPARE(contaCaixa(), 1);
    QCOMPARE(dlg.texts(), QStringList({"Confirma a venda?", "Venda registrada."}));
}

void TstMoneyAction::recusaNaoGravaNada_data()
{
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QString>("recusa");
    QTest::addColumn<QStringList>("mostrado");
    // An empty refusal lets the check pass, so in this row only the No answer stops the action; in
    // the next row the check's message is shown after the question.
    QTest::newRow("No to the question") << false << QString() << QStringList {"Confirma?"};
    QTest::newRow("a check refuses") << true << QStringLiteral("Cliente com débito em atraso.")
                                     << QStringList {"Confirma?", "Cliente com débito em atraso."};
}

void TstMoneyAction::recusaNaoGravaNada()
{
    QFETCH(bool, resposta);
    QFETCH(QString, recusa);
    QFETCH(QStringList, mostrado);
    ScriptedDialogs dlg;
    if (resposta)
        dlg.answerYes();
    else
        dlg.answerNo();
    bool gravou = false;
    bool depois = false;
    const bool feito
        = MoneyAction(*m_conn)
              .ask([] { return Dialogs::instance().confirm(QStringLiteral("Confirma?"), QStringLiteral("Venda")); })
              .check([&] { return recusa; })
              .write([&](Connection &c) {
                  gravou = true;
                  venda(c, 3);
              })
              .afterCommit([&] { depois = true; })
              .success(QStringLiteral("Venda registrada."))
              .run();
    // Refusal returns false without throwing, and neither the body nor afterCommit ran, so the
    // stock stays at 10 with no cash entry.
    QVERIFY(!feito);
    QVERIFY(!gravou);
    QVERIFY(!depois);
    QCOMPARE(dlg.texts(), mostrado);
    QCOMPARE(quantidade(), 10.0);
    QCOMPARE(contaCaixa(), 0);
}

void TstMoneyAction::falhaNoMeioDesfazTudo()
{
    // the cash book refuses the entry after the stock was taken
    m_conn->exec(QStringLiteral("CREATE TRIGGER recusa_caixa BEFORE INSERT ON caixa FOR EACH ROW "
                                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'caixa fechado'"));
    ScriptedDialogs dlg;
    bool depois = false;
    try {
        MoneyAction(*m_conn)
            .write([&](Connection &c) { venda(c, 3); })
            .afterCommit([&] { depois = true; })
            .success(QStringLiteral("Venda registrada."))
            .run();
        QFAIL("the refused entry must be reported");
    } catch (const DbError &e) {
        // A refusal raised by the server is reported with its own message and is not classed as a
        // conflict.
        QVERIFY2(e.message().contains(QStringLiteral("caixa fechado")), qPrintable(e.message()));
        QVERIFY(!e.isConflict());
    }
    QVERIFY(!depois);
    QVERIFY(dlg.texts().isEmpty());
    // The stock taken before the refused insert is back at 10 because the whole body was rolled
    // back; no success message was shown and afterCommit did not run.
    QCOMPARE(quantidade(), 10.0);
    QCOMPARE(contaCaixa(), 0);
}

void TstMoneyAction::sessaoPerdidaGravaCadaLinhaUmaVez()
{
    test::SideConnection side(m_conn->settings());
    Dataset caixa(m_conn.get(), QStringLiteral("tbCaixa"));
    caixa.setSql(QStringLiteral("SELECT * FROM caixa ORDER BY Controle"));
    caixa.open();

    // a dataset post in the body is refused before anything is written
    caixa.append();
    caixa.setValue(QStringLiteral("Descricao"), QStringLiteral("PELO DATASET"));
    QVERIFY_THROWS_EXCEPTION(DbError, MoneyAction(*m_conn).write([&](Connection &) { caixa.post(); }).run());
    QCOMPARE(contaCaixa(), 0);
    // The post inside the body throws, and the Dataset keeps its unsaved row in Insert until
    // cancel.
    QCOMPARE(caixa.state(), Dataset::State::Insert);
    caixa.cancel();
    QCOMPARE(caixa.rowCount(), 0);

    // statements only: the session dies after the first entry, the server
    // rolls it back and the body runs again once, whole
    m_conn->onConnectionLost = [] { return RetryMode::ReconnectExecute; };
    int execucoes = 0;
    MoneyAction(*m_conn)
        .write([&](Connection &c) {
            ++execucoes;
            // The session id is read inside the body, so the side connection kills the very
            // session running this transaction.
            const qint64 sessao = c.sessionId();
            c.exec(kLanca, {{QStringLiteral("d"), QStringLiteral("A")}, {QStringLiteral("v"), 1.0}});
            // Only the first run kills its session, after entry A; the second run completes, and
            // the table holds A and B once each, with no leftover A from the first run.
            if (execucoes == 1)
                side.kill(sessao);
            c.exec(kLanca, {{QStringLiteral("d"), QStringLiteral("B")}, {QStringLiteral("v"), 2.0}});
        })
        .reread(&caixa)
        .run();
    QCOMPARE(execucoes, 2);
    QCOMPARE(side->scalar(QStringLiteral("SELECT GROUP_CONCAT(Descricao ORDER BY Descricao) FROM caixa")).toString(),
        QStringLiteral("A,B"));
    // reread refreshes the cash Dataset with both committed rows.
    QCOMPARE(caixa.rowCount(), 2);
}

void TstMoneyAction::outraEstacaoMudouOValor()
{
    Dataset produtos(m_conn.get(), QStringLiteral("tbProduto"));
    produtos.setSql(QStringLiteral("SELECT * FROM produto"));
    produtos.open();
    QCOMPARE(produtos.number(QStringLiteral("quantidade")), 10.0);
    // the other workstation sells 8 of the 10 this screen still shows
    test::SideConnection side(m_conn->settings());
    // The side sale leaves 2 units while produtos still shows 10.
    side->exec(kBaixa, {{QStringLiteral("q"), 8}, {QStringLiteral("c"), m_produto}});

    ScriptedDialogs dlg;
    try {
        // The check reads the stale 10 and passes; the lock and kBaixa in venda see 2, change no
        // row and raise the conflict.
        MoneyAction(*m_conn)
            .check([&] {
                return produtos.number(QStringLiteral("quantidade")) < 3 ? QStringLiteral("Sem estoque.") : QString();
            })
            .write([&](Connection &c) { venda(c, 3); })
            .reread(&produtos)
            .success(QStringLiteral("Venda registrada."))
            .run();
        QFAIL("the sale of units no longer there must be refused");
    } catch (const DbError &e) {
        QVERIFY(e.isConflict());
        QCOMPARE(e.message(), QStringLiteral("Estoque insuficiente."));
    }
    // On the conflict no success message is shown, nothing is sold and the cash book stays empty.
    QVERIFY(dlg.texts().isEmpty());
    QCOMPARE(quantidade(), 2.0);
    QCOMPARE(contaCaixa(), 0);
    QCOMPARE(produtos.number(QStringLiteral("quantidade")), 2.0); // read again
}

void TstMoneyAction::bloqueioSoDentroDaTransacao()
{
    const QString trava = QStringLiteral("SELECT * FROM produto FOR UPDATE");
    // lockRows refuses to run outside a transaction, and inside one it refuses a SELECT without
    // FOR UPDATE; only a locking SELECT inside a transaction runs.
    QVERIFY_THROWS_EXCEPTION(DbError, lockRows(*m_conn, trava));
    QVERIFY_THROWS_EXCEPTION(
        DbError, m_conn->transaction([&] { lockRows(*m_conn, QStringLiteral("SELECT * FROM produto")); }));
    m_conn->transaction([&] { QVERIFY(lockRows(*m_conn, trava).next()); });
    // the commit the action waits for must be the real one
    QVERIFY_THROWS_EXCEPTION(
        DbError, m_conn->transaction([&] { MoneyAction(*m_conn).write([&](Connection &c) { venda(c, 1); }).run(); }));
    // The action refused to start inside an outer transaction, so no unit was taken.
    QCOMPARE(quantidade(), 10.0);
}

QTEST_MAIN(TstMoneyAction)
#include "tst_moneyaction.moc"
