/*
 * Tests printing quote 7, checking which print previews open, in what order and with what
 * first-page width. Each data row writes a company name into the configuration row, queues the
 * answer to the receipt question, runs the print and compares the titles and widths against the
 * expected lists. A Previews object polls for a modal ReportPreview, records it and rejects it,
 * which lets the blocking print call go on. init reseeds and closes tbConfiguracao before every
 * test, so the name lookup is seen to reopen it. The last test renames a table so the database
 * error comes after the receipt, and a scope guard puts the table back.
 */
#include "app/tfrmprincipal.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/reportpreview.h"
#include "quotes/impressaoorcamento.h"
#include "quotes/orcamentofixture.h"

#include <QApplication>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace ravero;

namespace {

// Watches for print previews while an action runs: notes the title and the
// page width of each one and closes it, as the user would after looking.
class Previews : public QObject {
public:
    Previews()
    {
        // A 5 ms poll runs inside the preview's own modal loop, so each preview is seen and closed
        // soon after it opens.
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            const ReportDocument &doc = preview->document();
            titles << doc.title();
            // The width is the first page's width, rounded; a document with no pages records 0, so
            // every preview still adds one entry to match titles.
            widths << (doc.pageCount() ? qRound(doc.pages().first().size.width()) : 0);
            // Rejecting the preview returns control to the print call, which then opens the next
            // preview or returns.
            preview->reject();
        });
        m_timer.start();
    }

    QStringList titles;
    QList<int> widths;

private:
    QTimer m_timer;
};

} // namespace

class TstImpressaoOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void caminhos_data();
    void caminhos();
    void nomeDaEmpresaDoConfiguracao();
    void erroDoBancoEncerraAImpressao();

private:
    OrcamentoFixture m_fx;
};

void TstImpressaoOrcamento::initTestCase()
{
    m_fx.create(QStringLiteral("t_impressao_orcamento"));
}

void TstImpressaoOrcamento::init()
{
    m_fx.seed();
    // Leaving the configuration table closed is the starting state that
    // nomeDaEmpresaDoConfiguracao checks.
    DM->tbConfiguracao->close();
}

void TstImpressaoOrcamento::cleanupTestCase()
{
    // The data module is released before its database is dropped.
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_impressao_orcamento"));
}

void TstImpressaoOrcamento::caminhos_data()
{
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<int>("resposta"); // -1: no question expected; 0: No; 1: Yes
    QTest::addColumn<QStringList>("previews");
    QTest::addColumn<QList<int>>("larguras");
    const QString relatorio = QStringLiteral("Orçamento 7");
    const QString cupom = QStringLiteral("Cupom não Fiscal 7");
    QTest::newRow("special shop: the quote report once, no question")
        << TFrmPrincipal::NomeClienteEspecial << -1 << QStringList {relatorio} << QList<int> {210};
    QTest::newRow("No: only the quote report")
        << QStringLiteral("AUTO CENTER RAVERO LTDA") << 0 << QStringList {relatorio} << QList<int> {210};
    QTest::newRow("Yes: the receipt, then the quote report")
        << QStringLiteral("AUTO CENTER RAVERO LTDA") << 1 << QStringList {cupom, relatorio} << QList<int> {74, 210};
    // A lower-cased special name takes the ordinary path with the question, so the name check is
    // case-sensitive.
    QTest::newRow("the special name in other case is another shop")
        << TFrmPrincipal::NomeClienteEspecial.toLower() << 1 << QStringList {cupom, relatorio} << QList<int> {74, 210};
}

void TstImpressaoOrcamento::caminhos()
{
    QFETCH(QString, empresa);
    QFETCH(int, resposta);
    QFETCH(QStringList, previews);
    QFETCH(QList<int>, larguras);
    // This overload gets no name, so it must read the name written here from the configuration
    // row.
    DM->MyConnection1->exec(
        QStringLiteral("UPDATE configuracao SET Nome = :nome"), {{QStringLiteral("nome"), empresa}});

    ScriptedDialogs dialogs;
    if (resposta == 1)
        dialogs.answerYes();
    else if (resposta == 0)
        dialogs.answerNo();
    Previews vistos;
    QWidget host;
    ImpressaoOrcamento::imprime(DM->MyConnection1, 7.0, &host);

    QCOMPARE(vistos.titles, previews);
    QCOMPARE(vistos.widths, larguras);
    QCOMPARE(dialogs.pendingAnswers(), 0);
    if (resposta < 0) {
        QVERIFY(dialogs.shown().isEmpty());
    } else {
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last()->kind, ScriptedDialogs::Shown::Confirm);
        QCOMPARE(dialogs.last()->text, QStringLiteral("Deseja imprimir o Cupom não Fiscal ?"));
        QCOMPARE(dialogs.last()->caption, QStringLiteral("Atenção"));
        QCOMPARE(dialogs.last()->icon, Dialogs::Icon::Question);
    }
}

// The name comes from the shared configuration row, opened when a screen
// left it closed.
void TstImpressaoOrcamento::nomeDaEmpresaDoConfiguracao()
{
    QVERIFY(!DM->tbConfiguracao->isOpen());
    QCOMPARE(ImpressaoOrcamento::nomeDaEmpresa(), QStringLiteral("AUTO CENTER RAVERO LTDA"));
    QVERIFY(DM->tbConfiguracao->isOpen());
}

// A database error ends the action where it happens (the receipt was
// shown, the quote report cannot be read) and reaches the caller's guard.
void TstImpressaoOrcamento::erroDoBancoEncerraAImpressao()
{
    // With the instalments table renamed, the receipt still prints, but reading the quote report
    // fails.
    DM->MyConnection1->exec(QStringLiteral("ALTER TABLE orcamentoparcelas RENAME TO orcamentoparcelas_fora"));
    auto volta = qScopeGuard([] {
        DM->MyConnection1->exec(QStringLiteral("ALTER TABLE orcamentoparcelas_fora RENAME TO orcamentoparcelas"));
    });
    ScriptedDialogs dialogs;
    dialogs.answerYes();
    Previews vistos;
    QWidget host;
    bool erro = false;
    try {
        // This overload takes the company name directly, so the configuration row is not involved.
        ImpressaoOrcamento::imprime(DM->MyConnection1, 7.0, QStringLiteral("AUTO CENTER RAVERO LTDA"), &host);
    } catch (const DbError &) {
        erro = true;
    }
    QVERIFY(erro);
    QCOMPARE(vistos.titles, QStringList {QStringLiteral("Cupom não Fiscal 7")});
}

QTEST_MAIN(TstImpressaoOrcamento)
#include "tst_impressao_orcamento.moc"
