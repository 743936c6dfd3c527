/*
 * Tests ExclusaoOrcamento::exclui, which asks for confirmation and then deletes a quote together
 * with its items and instalment plan. Open and cancelled quotes, and a quote with nothing
 * attached, are removed after a Yes. An approved quote is refused with a warning, a No changes
 * nothing, and a server refusal of the header delete throws DbError with every table back as
 * before. init reseeds the fixture and adds quotes 1 to 4 before each case.
 */
#include "acoesfixture.h"
#include "platform/dialogs/scripteddialogs.h"
#include "quotes/exclusaoorcamento.h"

#include <QTest>

using namespace ravero;

namespace {
const QString kDb = QStringLiteral("t_exclusao_orcamento");
} // namespace

// Quotes 1 (open), 2 (cancelled) and 3 (approved), each with two items and a
// plan of two rows, and quote 4 (open) without items or plan.
class TstExclusaoOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { f.create(kDb); }
    void init();
    void cleanupTestCase() { test::dropDatabase(kDb); }

    void excluiComItensEPlano_data();
    void excluiComItensEPlano();
    void aprovadoRecusado();
    void naoNaPerguntaNadaMuda();
    void falhaNoMeioDeixaTudo();

private:
    // Counts a table's rows for one quote, with the number bound as :n.
    int linhas(const QString &tabela, double nota)
    {
        return f.conn
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE codigonota = :n").arg(tabela),
                {{QStringLiteral("n"), nota}})
            .toInt();
    }
    AcoesFixture f;
};

void TstExclusaoOrcamento::init()
{
    f.seed();
    test::runScript(*f.conn, QStringLiteral(R"(
        INSERT INTO orc (CodigoNota, Data, Total, DataPago, datacencelado)
            VALUES (1, '2026-12-01', 20, NULL, NULL), (2, '2026-12-01', 20, NULL, '2026-12-02'),
                   (3, '2026-12-01', 20, '2026-12-02', NULL), (4, '2026-12-01', 0, NULL, NULL);
        INSERT INTO itensorc (Codigonota, Produto, Qt, Preco, total)
            VALUES (1, 'A', 1, 10, 10), (1, 'B', 1, 10, 10), (2, 'A', 1, 10, 10), (2, 'B', 1, 10, 10),
                   (3, 'A', 1, 10, 10), (3, 'B', 1, 10, 10);
        INSERT INTO orcamentoparcelas (codigonota, condicao, parcelas)
            VALUES (1, '1º PARCELA', 10), (1, '2º PARCELA', 10), (2, '1º PARCELA', 10), (2, '2º PARCELA', 10),
                   (3, '1º PARCELA', 10), (3, '2º PARCELA', 10);
    )"));
}

void TstExclusaoOrcamento::excluiComItensEPlano_data()
{
    QTest::addColumn<double>("nota");
    QTest::newRow("open") << 1.0;
    QTest::newRow("cancelled") << 2.0;
    QTest::newRow("without items or plan") << 4.0;
}

// The items of other quotes are counted before the delete, so the test can show that only this
// quote's items go. For quote 4 that count is all 6 items. Of the four headers, 3 remain.
void TstExclusaoOrcamento::excluiComItensEPlano()
{
    QFETCH(double, nota);
    ScriptedDialogs dlg;
    dlg.answerYes();
    const int outros = f.count(QStringLiteral("itensorc")) - linhas(QStringLiteral("itensorc"), nota);
    QVERIFY(ExclusaoOrcamento(*f.conn).exclui(nota));
    QCOMPARE(dlg.texts(), QStringList {"Deseja excluir o Registro ?"});
    QCOMPARE(linhas(QStringLiteral("orc"), nota), 0);
    QCOMPARE(linhas(QStringLiteral("itensorc"), nota), 0);
    QCOMPARE(linhas(QStringLiteral("orcamentoparcelas"), nota), 0);
    QCOMPARE(f.count(QStringLiteral("orc")), 3);
    QCOMPARE(f.count(QStringLiteral("itensorc")), outros);
}

// Quote 3 has DataPago set. It is refused with the approved message and a warning icon even though
// Yes was scripted, and all tables stay as they were.
void TstExclusaoOrcamento::aprovadoRecusado()
{
    ScriptedDialogs dlg;
    dlg.answerYes();
    const auto antes = f.snapshot();
    QVERIFY(!ExclusaoOrcamento(*f.conn).exclui(3));
    QCOMPARE(dlg.lastText(), ExclusaoOrcamento::Aprovado);
    QCOMPARE(dlg.last()->icon, Dialogs::Icon::Warning);
    QCOMPARE(f.snapshot(), antes);
}

void TstExclusaoOrcamento::naoNaPerguntaNadaMuda()
{
    ScriptedDialogs dlg;
    dlg.answerNo();
    const auto antes = f.snapshot();
    QVERIFY(!ExclusaoOrcamento(*f.conn).exclui(1));
    QCOMPARE(f.snapshot(), antes);
}

// The trigger refuses only the header delete. Equal snapshots, with quote 1's two items still
// present, show that the item and plan deletes done before it are undone with it.
void TstExclusaoOrcamento::falhaNoMeioDeixaTudo()
{
    // the items and the plan are gone when the header's delete is refused
    f.raiseOn(QStringLiteral("recusa_orc"), QStringLiteral("BEFORE DELETE ON orc"));
    ScriptedDialogs dlg;
    dlg.answerYes();
    const auto antes = f.snapshot();
    QVERIFY_THROWS_EXCEPTION(DbError, ExclusaoOrcamento(*f.conn).exclui(1));
    f.dropTrigger(QStringLiteral("recusa_orc"));
    QCOMPARE(f.snapshot(), antes);
    QCOMPARE(linhas(QStringLiteral("itensorc"), 1), 2);
}

QTEST_GUILESS_MAIN(TstExclusaoOrcamento)
#include "tst_exclusao_orcamento.moc"
