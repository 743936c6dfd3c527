/*
 * Runs each print path of ImpressaoOrdemServico against a seeded database and watches the previews
 * those paths open. Previews polls for the modal ReportPreview while an action runs. For each
 * preview it records the title, the first-page width and whether the preview opened maximized at
 * page width, then rejects it so the action can return. A ScriptedDialogs made in each test
 * supplies the Yes or No for the receipt question and records every dialog shown; the tests check
 * those dialogs against the preview lists.
 */
#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/reportpreview.h"
#include "service_orders/impressaoordemservico.h"
#include "service_orders/ordemservicofixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace ravero;

namespace {

// Watches for print previews while an action runs: notes the title, the
// page width and the zoom of each one and closes it, as the user would
// after looking.
class Previews : public QObject {
public:
    Previews()
    {
        // A short interval catches the preview soon after it opens; the timer fires inside the
        // preview's own modal loop, since the print call blocks until the preview closes.
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            const ReportDocument &doc = preview->document();
            titles << doc.title();
            // The first page's width, rounded: 74 for the receipt, 210 for the mirrors and 297 for
            // the entry sheet in these tests; a document with no pages records 0.
            widths << (doc.pageCount() ? qRound(doc.pages().first().size.width()) : 0);
            // True only when the zoom fits the page width and the window is also maximized.
            pageWidth << (preview->zoomMode() == ReportPreview::ZoomMode::PageWidth
                && preview->windowState().testFlag(Qt::WindowMaximized));
            preview->reject();
        });
        m_timer.start();
    }

    // One entry per preview, in the order shown; the three lists grow together.
    QStringList titles;
    QList<int> widths;
    QList<bool> pageWidth;

private:
    QTimer m_timer;
};

using Acao = std::function<void(QWidget *)>;

} // namespace

// Lets a std::function be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Acao)

class TstImpressaoOrdemServico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void caminhos_data();
    void caminhos();
    void geralMostraAPlacaComoDigitada();
    void fichaDeEntradaEmLarguraDePagina();
    void imprimirNaoFechaAConfiguracaoCompartilhada_data();
    void imprimirNaoFechaAConfiguracaoCompartilhada();

private:
    // Created and seeded once for all tests; its data module is reset before the database is
    // dropped.
    OrdemServicoFixture m_fx;
};

void TstImpressaoOrdemServico::initTestCase()
{
    m_fx.create(QStringLiteral("t_impressao_os"));
    m_fx.seed();
}

void TstImpressaoOrdemServico::cleanupTestCase()
{
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_impressao_os"));
}

void TstImpressaoOrdemServico::caminhos_data()
{
    QTest::addColumn<Acao>("acao");
    QTest::addColumn<bool>("resposta");
    QTest::addColumn<QStringList>("previews");
    QTest::addColumn<QList<int>>("larguras");
    // Reads DM's connection when the action runs, not when the row is built.
    auto c = [] { return DM->MyConnection1; };
    const Acao individual
        = [c](QWidget *w) { ImpressaoOrdemServico::imprimeIndividual(c(), QStringLiteral("101"), w); };
    const Acao aberto = [c](QWidget *w) { ImpressaoOrdemServico::imprimeAberto(c(), QStringLiteral("BRA2E19"), w); };
    const Acao baixada = [c](QWidget *w) { ImpressaoOrdemServico::imprimeBaixada(c(), QStringLiteral("BRA2E19"), w); };
    // Yes gives the narrow receipt, and No gives the full-width mirror of the same order.
    QTest::newRow("individual, Yes: the receipt")
        << individual << true << QStringList {QStringLiteral("Ordem de Serviço 101")} << QList<int> {74};
    QTest::newRow("individual, No: the order mirror")
        << individual << false << QStringList {QStringLiteral("Espelho Ordem de Serviço 101")} << QList<int> {210};
    // For open and paid items only Yes prints; No prints nothing.
    QTest::newRow("open items, Yes") << aberto << true
                                     << QStringList {QStringLiteral("Espelho Ordem de Serviço em Aberto BRA2E19")}
                                     << QList<int> {210};
    QTest::newRow("open items, No: nothing") << aberto << false << QStringList {} << QList<int> {};
    QTest::newRow("paid items, Yes") << baixada << true
                                     << QStringList {QStringLiteral("Espelho Ordem de Serviço Quitado BRA2E19")}
                                     << QList<int> {210};
    QTest::newRow("paid items, No: nothing") << baixada << false << QStringList {} << QList<int> {};
}

void TstImpressaoOrdemServico::caminhos()
{
    QFETCH(Acao, acao);
    QFETCH(bool, resposta);
    QFETCH(QStringList, previews);
    QFETCH(QList<int>, larguras);
    ScriptedDialogs dialogs;
    // Exactly one answer is queued; pendingAnswers below proves that the single question used it.
    if (resposta)
        dialogs.answerYes();
    else
        dialogs.answerNo();
    Previews vistos;
    // Passed as the parent widget of the print call.
    QWidget host;
    acao(&host);

    QCOMPARE(vistos.titles, previews);
    QCOMPARE(vistos.widths, larguras);
    QCOMPARE(dialogs.pendingAnswers(), 0);
    // Whatever the path and the answer, only the confirmation is shown and never a message.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last()->kind, ScriptedDialogs::Shown::Confirm);
    QCOMPARE(dialogs.last()->text, QStringLiteral("Deseja imprimir o Cupom não Fiscal ?"));
    QCOMPARE(dialogs.last()->caption, QStringLiteral("Atenção"));
    QCOMPARE(dialogs.last()->icon, Dialogs::Icon::Question);
}

// The value is shown exactly as typed, trailing blank included, and the
// summary is of that plate.
void TstImpressaoOrdemServico::geralMostraAPlacaComoDigitada()
{
    ScriptedDialogs dialogs;
    Previews vistos;
    QWidget host;
    ImpressaoOrdemServico::imprimeGeral(DM->MyConnection1, QStringLiteral("BRA2E19 "), &host);
    // No question is asked here: the only dialog is a message with the plate in brackets, so the
    // trailing blank shows, while the preview title carries the plate without it.
    QCOMPARE(dialogs.texts(), QStringList {QStringLiteral("Valor de Mplaca: [BRA2E19 ]")});
    QCOMPARE(dialogs.last()->kind, ScriptedDialogs::Shown::Message);
    QCOMPARE(vistos.titles, QStringList {QStringLiteral("Espelho Ordem de Serviço BRA2E19")});
    QCOMPARE(vistos.widths, QList<int> {210});
}

void TstImpressaoOrdemServico::fichaDeEntradaEmLarguraDePagina()
{
    ScriptedDialogs dialogs;
    Previews vistos;
    QWidget host;
    ImpressaoOrdemServico::imprimeFichaEntrada(DM->MyConnection1, QStringLiteral("3"), &host);
    // The entry sheet prints without asking anything.
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(vistos.titles, QStringList {QStringLiteral("Ficha de Entrada do Veiculo 3")});
    // A page 297 wide, opened maximized and zoomed to the page width.
    QCOMPARE(vistos.widths, QList<int> {297});
    QCOMPARE(vistos.pageWidth, QList<bool> {true});
}

void TstImpressaoOrdemServico::imprimirNaoFechaAConfiguracaoCompartilhada_data()
{
    QTest::addColumn<Acao>("acao");
    // Number of Yes answers to queue: only the receipt asks the question.
    QTest::addColumn<int>("respostas");
    auto c = [] { return DM->MyConnection1; };
    QTest::newRow("entry sheet") << Acao([c](QWidget *w) {
        ImpressaoOrdemServico::imprimeFichaEntrada(c(), QStringLiteral("3"), w);
    }) << 0;
    QTest::newRow("receipt") << Acao([c](QWidget *w) {
        ImpressaoOrdemServico::imprimeIndividual(c(), QStringLiteral("101"), w);
    }) << 1;
    QTest::newRow("per-plate summary") << Acao([c](QWidget *w) {
        ImpressaoOrdemServico::imprimeGeral(c(), QStringLiteral("BRA2E19"), w);
    }) << 0;
}

// The shared configuration row, opened at login, stays open and on its row
// after a print, for the menu's status line and the quote prints that read
// it later.
void TstImpressaoOrdemServico::imprimirNaoFechaAConfiguracaoCompartilhada()
{
    QFETCH(Acao, acao);
    QFETCH(int, respostas);
    Dataset *cfg = DM->tbConfiguracao;
    // Opened here only when nothing has opened it yet, as login would.
    if (!cfg->isOpen())
        cfg->open();
    QCOMPARE(cfg->text(QStringLiteral("NomeFantasia")), QStringLiteral("RAVERO AUTO CENTER"));

    ScriptedDialogs dialogs;
    dialogs.answerYes(respostas);
    Previews vistos;
    QWidget host;
    acao(&host);

    // Exactly one preview on every path, and afterwards the same row values read back as before.
    QCOMPARE(vistos.titles.size(), 1);
    QVERIFY(cfg->isOpen());
    QCOMPARE(cfg->text(QStringLiteral("NomeFantasia")), QStringLiteral("RAVERO AUTO CENTER"));
    QCOMPARE(cfg->text(QStringLiteral("Nome")), QStringLiteral("AUTO CENTER RAVERO LTDA"));
}

QTEST_MAIN(TstImpressaoOrdemServico)
#include "tst_impressao_ordem_servico.moc"
