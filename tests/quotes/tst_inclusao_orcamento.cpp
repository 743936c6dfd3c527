/*
 * Drives the quote-entry form through its widgets, as a user would. It covers the customer box
 * that offers names by prefix, the down-payment combo, the button that saves a quote with its
 * instalment plan, adding and removing products, printing and closing. ScriptedDialogs answers
 * message boxes and input prompts from answers queued before each click. buscaEEscolhe schedules
 * the answer to the modal product search that an inclusion opens. init reseeds the fixture and
 * adds more customers before every test. Each check then compares the form's widgets with the rows
 * written to orc, orcamentoparcelas and itensorc. preenche fills the fields that saving a quote
 * validates.
 */
#include "acoesfixture.h"
#include "app/sessao.h"
#include "data/tdm.h"
#include "platform/db/dataset.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/reportdocument.h"
#include "platform/report/reportpreview.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"
#include "quotes/caixacliente.h"
#include "quotes/tfrminclusaoorcamento.h"
#include "quotes/tfrml_produto01.h"

#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace ravero;

namespace {

const QString kDb = QStringLiteral("t_inclusao_orcamento");

// Answers the product search the form opens: types the search and presses OK.
void buscaEEscolhe(const QString &texto)
{
    // A zero-delay shot runs once the event loop turns again, which happens inside the search's
    // modal loop, so it must be scheduled before the click that opens the search; if no search is
    // active then, it does nothing.
    QTimer::singleShot(0, [texto] {
        auto *busca = qobject_cast<TFrmL_Produto01 *>(QApplication::activeModalWidget());
        if (!busca)
            return;
        busca->edtLocalizar->setText(texto);
        // Clicking BitBtn1 confirms the search with the typed text, the way OK would.
        busca->BitBtn1->click();
    });
}

} // namespace

// The fixture's shop, employee (the login's name), products and customer 15
// "MARIA DA SILVA", with customers whose names hold LIKE's own characters
// and 60 named "ZE ..." for the drop-down's limit.
class TstInclusaoOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void clientePeloNome_data();
    void clientePeloNome();
    void clienteEscolhidoEDigitadoDeNovo();
    void entradaSoComSim();
    void geraOrcamentoUmaVez_data();
    void geraOrcamentoUmaVez();
    void recusasNaoGravam_data();
    void recusasNaoGravam();
    void incluiEExcluiProdutos();
    void inclusaoSemOrcamento();
    void imprimeOOrcamento();
    void fecharPerguntaSoSemItens();

private:
    void preenche(TFrmInclusaoOrcamento &form, bool cliente, const QString &total, int parcelas,
        const QString &entrada, const QString &valorEntrada);
    AcoesFixture f;
    std::unique_ptr<TDM> dm;
};

void TstInclusaoOrcamento::initTestCase()
{
    f.create(kDb);
    dm = test::dataModuleOn(f.settings);
    // The login name set here is what the item rows later store in funcionario.
    defineUsuarioAtual(AcoesFixture::Usuario);
}

void TstInclusaoOrcamento::cleanupTestCase()
{
    dm.reset();
    test::dropDatabase(kDb);
}

void TstInclusaoOrcamento::init()
{
    f.seed();
    // In these SQL literals a doubled backslash stands for one, so the stored names are C\D LTDA
    // and C\\D LTDA. The second query adds codes 101 to 160, named ZE 001 to ZE 060.
    test::runScript(*f.conn, QStringLiteral(R"(
        INSERT INTO cliente (Contador, Codigocliente, Nome) VALUES (2, 16, 'MARIO SOUZA'), (3, 17, '100% PECAS'),
            (4, 18, '1000 PARAFUSOS'), (5, 19, 'A_B LTDA'), (6, 20, 'AXB LTDA'), (7, 21, 'C\\D LTDA'),
            (8, 22, 'C\\\\D LTDA');
        INSERT INTO cliente (Contador, Codigocliente, Nome)
            SELECT 100 + seq, 100 + seq, CONCAT('ZE ', LPAD(seq, 3, '0')) FROM seq_1_to_60;
    )"));
}

void TstInclusaoOrcamento::clientePeloNome_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QStringList>("nomes");
    QTest::newRow("prefixo") << QStringLiteral("MAR")
                             << QStringList {QStringLiteral("MARIA DA SILVA"), QStringLiteral("MARIO SOUZA")};
    // Typed wildcards must match literally: as a LIKE wildcard, 100% would also offer 1000
    // PARAFUSOS, and A_ would also offer AXB LTDA.
    QTest::newRow("% literal") << QStringLiteral("100%") << QStringList {QStringLiteral("100% PECAS")};
    QTest::newRow("_ literal") << QStringLiteral("A_") << QStringList {QStringLiteral("A_B LTDA")};
    // Only C\D LTDA may come back; C\\D LTDA would show the backslash being taken as an escape.
    QTest::newRow("barra invertida") << QStringLiteral("C\\D") << QStringList {QStringLiteral("C\\D LTDA")};
    // Only prefixes match, so a word from the middle of a name offers nothing.
    QTest::newRow("meio do nome não") << QStringLiteral("SILVA") << QStringList {};
    QTest::newRow("vazio") << QString() << QStringList {};
}

void TstInclusaoOrcamento::clientePeloNome()
{
    QFETCH(QString, texto);
    QFETCH(QStringList, nomes);
    TFrmInclusaoOrcamento form;
    form.show();
    form.DBLookupComboBox1->setFocus();
    QTest::keyClicks(form.DBLookupComboBox1, texto);
    QStringList ofertados;
    for (int r = 0; r < form.DBLookupComboBox1->oferecidos(); ++r)
        ofertados << form.DBLookupComboBox1->nomeOferecido(r);
    QCOMPARE(ofertados, nomes);
    // Typing alone never chooses a customer; a code exists only after a choice.
    QVERIFY(!form.DBLookupComboBox1->codigo());
}

void TstInclusaoOrcamento::clienteEscolhidoEDigitadoDeNovo()
{
    TFrmInclusaoOrcamento form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    CaixaCliente *caixa = form.DBLookupComboBox1;
    caixa->setFocus();
    QTest::keyClicks(caixa, QStringLiteral("ZE"));
    // never more than the limit, whatever the registry holds
    QCOMPARE(caixa->oferecidos(), CaixaCliente::Limite);
    QVERIFY(caixa->lista()->popup()->isVisible());
    // ZE 005 is the only name left, and its code is 100 + 5 = 105 from the seeding.
    QTest::keyClicks(caixa, QStringLiteral(" 005"));
    QCOMPARE(caixa->oferecidos(), 1);
    caixa->escolheOferecido(0);
    QCOMPARE(caixa->codigo(), std::optional<double>(105));
    QCOMPARE(caixa->nome(), QStringLiteral("ZE 005"));
    // typing again: nobody is chosen until another customer is
    QTest::keyClick(caixa, Qt::Key_Backspace);
    QVERIFY(!caixa->codigo());
    QVERIFY(caixa->nome().isEmpty());
}

void TstInclusaoOrcamento::entradaSoComSim()
{
    TFrmInclusaoOrcamento form;
    form.show();
    // The down-payment value and its label stay hidden until the combo reads SIM.
    QVERIFY(!form.CurrencyEdit3->isVisible());
    form.ComboBox2->setCurrentText(QStringLiteral("SIM"));
    QVERIFY(form.CurrencyEdit3->isVisible());
    QVERIFY(form.Label4->isVisible());
    form.CurrencyEdit3->setText(QStringLiteral("50"));
    form.ComboBox2->setCurrentText(QStringLiteral("NAO"));
    QVERIFY(!form.CurrencyEdit3->isVisible());
    QVERIFY(!form.Label4->isVisible());
    QCOMPARE(form.CurrencyEdit3->value(), 50.0); // kept for when "SIM" comes back
    // The payment kind is fixed: BOLETO, with the combo disabled.
    QCOMPARE(form.ComboBox1->currentText(), QStringLiteral("BOLETO"));
    QVERIFY(!form.ComboBox1->isEnabled());
}

void TstInclusaoOrcamento::preenche(TFrmInclusaoOrcamento &form, bool cliente, const QString &total, int parcelas,
    const QString &entrada, const QString &valorEntrada)
{
    // escolhe sets the code and name without the drop-down, as a finished choice would.
    if (cliente)
        form.DBLookupComboBox1->escolhe(15, QStringLiteral("MARIA DA SILVA"));
    form.CurrencyEdit1->setText(total);
    form.CurrencyEdit2->setValue(parcelas);
    form.ComboBox2->setCurrentText(entrada);
    form.CurrencyEdit3->setText(valorEntrada);
}

void TstInclusaoOrcamento::geraOrcamentoUmaVez_data()
{
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("valorEntrada");
    QTest::addColumn<QList<double>>("plano");
    QTest::addColumn<double>("parcela");
    // A total of 1000 with 100 down over 3 gives the row for the 100 down payment, then 900 / 3 =
    // 300 three times.
    QTest::newRow("SIM 100 em 3") << QStringLiteral("SIM") << QStringLiteral("100")
                                  << QList<double> {100, 300, 300, 300} << 300.0;
    // 1000 / 3 rounds to 333.33 twice, and the last instalment takes the rest: 1000 - 666.66 =
    // 333.34.
    QTest::newRow("NAO em 3, o resto na última")
        << QStringLiteral("NAO") << QString() << QList<double> {333.33, 333.33, 333.34} << 333.33;
}

void TstInclusaoOrcamento::geraOrcamentoUmaVez()
{
    QFETCH(QString, entrada);
    QFETCH(QString, valorEntrada);
    QFETCH(QList<double>, plano);
    QFETCH(double, parcela);
    ScriptedDialogs dlg;
    TFrmInclusaoOrcamento form;
    form.show();
    // The total is typed with a comma as the decimal mark.
    preenche(form, true, QStringLiteral("1000,00"), 3, entrada, valorEntrada);
    form.Memo1->setPlainText(QStringLiteral("ENTREGA EM 5 DIAS"));
    form.SpeedButton1->click();

    QCOMPARE(dlg.lastText(), QStringLiteral("Gerado com Sucesso !!!"));
    // The largest CodigoNota is taken as the quote just created; the form and its label must show
    // the same number.
    const double nota = f.scalar(QStringLiteral("SELECT MAX(CodigoNota) FROM orc")).toDouble();
    QCOMPARE(form.nota(), nota);
    QCOMPARE(form.Label7->text(), QString::number(qint64(nota)));
    QCOMPARE(f.count(QStringLiteral("orc")), 1);
    QCOMPARE(f.scalar(QStringLiteral("SELECT CodigoCliente FROM orc")).toDouble(), 15.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT NomeCliente FROM orc")).toString(), QStringLiteral("MARIA DA SILVA"));
    QCOMPARE(f.scalar(QStringLiteral("SELECT Parcela FROM orc")).toDouble(), parcela);
    QCOMPARE(f.parcelas(nota), plano);
    // The memo text is stored as obs on every instalment row of the plan.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM orcamentoparcelas WHERE obs = 'ENTREGA EM 5 DIAS'")).toInt(),
        int(plano.size()));
    // the plan shows, the product buttons come, "&Gerar Parcelas" is done
    QCOMPARE(form.tbFaturamento->rowCount(), int(plano.size()));
    for (QWidget *w : std::initializer_list<QWidget *> {form.CRDBGrid4,
             form.BitBtninclusao01, form.BitBtnExclusaoProduto, form.BitBtnImprimirOrcamento, form.CurrencyEdit4})
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
    QVERIFY(!form.SpeedButton1->isEnabled());
    // The slot is called directly while the button is disabled, so the single-quote rule is shown
    // to hold in the handler and not only in the button's state.
    form.SpeedButton1Click(); // even called directly, no second quote
    QCOMPARE(f.count(QStringLiteral("orc")), 1);
}

void TstInclusaoOrcamento::recusasNaoGravam_data()
{
    QTest::addColumn<bool>("cliente");
    QTest::addColumn<QString>("total");
    QTest::addColumn<int>("parcelas");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<QString>("valorEntrada");
    // foco is the objectName of the widget that must hold focus after the refusal, pointing the
    // user to the bad field.
    QTest::addColumn<QString>("foco");
    QTest::newRow("sem cliente") << false << QStringLiteral("100") << 2 << QStringLiteral("NAO") << QString()
                                 << QStringLiteral("DBLookupComboBox1");
    QTest::newRow("total zero") << true << QStringLiteral("0") << 2 << QStringLiteral("NAO") << QString()
                                << QStringLiteral("CurrencyEdit1");
    QTest::newRow("sem parcelas") << true << QStringLiteral("100") << 0 << QStringLiteral("NAO") << QString()
                                  << QStringLiteral("CurrencyEdit2");
    // 100 instalments is refused just as 0 is, while 2 and 3 are accepted elsewhere.
    QTest::newRow("100 parcelas") << true << QStringLiteral("100") << 100 << QStringLiteral("NAO") << QString()
                                  << QStringLiteral("CurrencyEdit2");
    QTest::newRow("SIM sem valor") << true << QStringLiteral("100") << 2 << QStringLiteral("SIM")
                                   << QStringLiteral("0") << QStringLiteral("CurrencyEdit3");
    // A down payment equal to the total is refused just as 0 is.
    QTest::newRow("SIM com o total") << true << QStringLiteral("100") << 2 << QStringLiteral("SIM")
                                     << QStringLiteral("100") << QStringLiteral("CurrencyEdit3");
    QTest::newRow("nem SIM nem NAO") << true << QStringLiteral("100") << 2 << QStringLiteral("TALVEZ") << QString()
                                     << QStringLiteral("ComboBox2");
    QTest::newRow("entrada vazia") << true << QStringLiteral("100") << 2 << QString() << QString()
                                   << QStringLiteral("ComboBox2");
}

void TstInclusaoOrcamento::recusasNaoGravam()
{
    QFETCH(bool, cliente);
    QFETCH(QString, total);
    QFETCH(int, parcelas);
    QFETCH(QString, entrada);
    QFETCH(QString, valorEntrada);
    QFETCH(QString, foco);
    ScriptedDialogs dlg;
    TFrmInclusaoOrcamento form;
    form.show();
    // The window must be active for focus to be checked after the refusal.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    preenche(form, cliente, total, parcelas, entrada, valorEntrada);
    form.SpeedButton1->click();
    QCOMPARE(dlg.shown().size(), 1);
    QVERIFY2(dlg.lastText().startsWith(QStringLiteral("Ops, alguma coisa errada.")), qPrintable(dlg.lastText()));
    QCOMPARE(dlg.last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
    QCOMPARE(f.count(QStringLiteral("orc")), 0);
    QCOMPARE(f.count(QStringLiteral("orcamentoparcelas")), 0);
    // A nota of 0 means no quote exists, and the button stays enabled for another try.
    QCOMPARE(form.nota(), 0.0);
    QVERIFY(form.SpeedButton1->isEnabled());
    QVERIFY(QApplication::focusWidget());
    QWidget *focado = QApplication::focusWidget();
    // the combo's own line edit stands for the combo
    if (focado->parentWidget() == form.ComboBox2)
        focado = form.ComboBox2;
    QCOMPARE(focado->objectName(), foco);
}

void TstInclusaoOrcamento::incluiEExcluiProdutos()
{
    ScriptedDialogs dlg;
    TFrmInclusaoOrcamento form;
    form.show();
    // 1000 with 100 down over 2 instalments.
    preenche(form, true, QStringLiteral("1000"), 2, QStringLiteral("SIM"), QStringLiteral("100"));
    form.SpeedButton1->click();
    const double nota = form.nota();
    QVERIFY(nota > 0);
    QVERIFY(!form.CRDBGrid5->isVisible());

    // 2 x 80,00 within the quote's 1000: no question about the down payment
    dlg.answerInput(QStringLiteral("2"));
    // The two inputs are the quantity and then the percentage, as the second block's comment shows
    // with 3 and 10.
    dlg.answerInput(QStringLiteral("0"));
    buscaEEscolhe(QStringLiteral("PAST"));
    form.BitBtninclusao01->click();
    QCOMPARE(dlg.pendingAnswers(), 0);
    QVERIFY(form.CRDBGrid5->isVisible());
    QCOMPARE(form.tbItensOrcamento->rowCount(), 1);
    // The items total 2 x 80 = 160, and the quote total and orc.Total drop to match.
    QCOMPARE(form.CurrencyEdit4->value(), 160.0);
    QVERIFY(form.CurrencyEdit4->isReadOnly());
    QCOMPARE(form.CurrencyEdit1->value(), 160.0);
    QCOMPARE(form.CurrencyEdit5->value(), 0.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT Total FROM orc")).toDouble(), 160.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT CodigoCliente FROM itensorc")).toDouble(), 15.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT funcionario FROM itensorc")).toString(), AcoesFixture::Usuario);
    // The 100 down payment stays, and the rest, 160 - 100 = 60, is split into 30 and 30.
    QCOMPARE(f.parcelas(nota), (QList<double> {100, 30, 30}));

    // 3 x 19,90 with 10 %: the total passes the quote's, which is told first
    dlg.answerInput(QStringLiteral("3"));
    dlg.answerInput(QStringLiteral("10"));
    // The No goes to the question that follows the over-total notice; with that answer the item is
    // still added.
    dlg.answerNo();
    buscaEEscolhe(QStringLiteral("FILTRO"));
    form.BitBtninclusao01->click();
    QCOMPARE(dlg.pendingAnswers(), 0);
    // All shown texts are joined so the notice is found wherever it fell in the sequence.
    QVERIFY(dlg.texts().join(u'|').contains(QStringLiteral("ultrapassa o valor do orçamento (160,00)")));
    QCOMPARE(form.tbItensOrcamento->rowCount(), 2);
    // 3 x 19.90 = 59.70 less 10 % (5.97) is 53.73, added to 160 for 213.73; CurrencyEdit5 holds
    // the 5.97 discount.
    QCOMPARE(form.CurrencyEdit4->value(), 213.73);
    QCOMPARE(form.CurrencyEdit1->value(), 213.73);
    QCOMPARE(form.CurrencyEdit5->value(), 5.97);
    QVERIFY(!form.SpeedButton1->isEnabled());

    // the first item goes: totals follow, the due dates stay
    const QVariant vencimentos = f.scalar(
        QStringLiteral("SELECT GROUP_CONCAT(datavencimento ORDER BY id) FROM orcamentoparcelas"));
    // first() selects the PAST item worth 160, so 213.73 - 160 = 53.73 remains, and the FILTRO
    // discount of 5.97 stays.
    form.tbItensOrcamento->first();
    dlg.answerYes();
    form.BitBtnExclusaoProduto->click();
    QCOMPARE(dlg.lastText(), QStringLiteral("Produto selecionado excluído com sucesso.\n"
                                            "Orçamento e parcelas recalculados automaticamente."));
    QCOMPARE(form.tbItensOrcamento->rowCount(), 1);
    QCOMPARE(form.CurrencyEdit4->value(), 53.73);
    QCOMPARE(form.CurrencyEdit1->value(), 53.73);
    QCOMPARE(form.CurrencyEdit5->value(), 5.97);
    QCOMPARE(f.scalar(QStringLiteral("SELECT GROUP_CONCAT(datavencimento ORDER BY id) FROM orcamentoparcelas")),
        vencimentos);
    QVERIFY(!form.SpeedButton1->isEnabled());

    // the last one stays
    dlg.clear();
    form.BitBtnExclusaoProduto->click();
    QCOMPARE(dlg.lastText(),
        QStringLiteral("O orçamento deve possuir pelo menos um produto. Não é permitido excluir o último item."));
    // The refusal leaves the single item row in the database.
    QCOMPARE(f.count(QStringLiteral("itensorc")), 1);
}

void TstInclusaoOrcamento::inclusaoSemOrcamento()
{
    ScriptedDialogs dlg;
    TFrmInclusaoOrcamento form;
    form.show();
    // Calling the slot with no saved quote must only warn, with no product search opened.
    form.BitBtninclusao01Click();
    QCOMPARE(dlg.lastText(), QStringLiteral("Nâo existe Numero do Orçamento !!!"));
    QCOMPARE(dlg.last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
    QVERIFY(!QApplication::activeModalWidget());
}

void TstInclusaoOrcamento::imprimeOOrcamento()
{
    ScriptedDialogs dlg;
    TFrmInclusaoOrcamento form;
    form.show();
    preenche(form, true, QStringLiteral("1000"), 2, QStringLiteral("NAO"), QString());
    form.SpeedButton1->click();
    const QString nota = form.Label7->text();
    QStringList vistos;
    QTimer vigia;
    vigia.setInterval(5);
    // Each preview's text is collected and the preview rejected, so the print call returns; the
    // timer is tied to the form's lifetime.
    connect(&vigia, &QTimer::timeout, &form, [&vistos] {
        if (auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget())) {
            vistos << preview->document().texts().join(u'\n');
            preview->reject();
        }
    });
    vigia.start();
    dlg.answerNo(); // no receipt
    form.BitBtnImprimirOrcamento->click();
    vigia.stop();
    QCOMPARE(dlg.shown().last().text, QStringLiteral("Deseja imprimir o Cupom não Fiscal ?"));
    QCOMPARE(vistos.size(), 1);
    QVERIFY2(vistos.first().contains(nota), qPrintable(vistos.first()));
    // the quote's plan: two instalments of 500,00
    QCOMPARE(vistos.first().count(QStringLiteral("500,00")), 2);
    // The report text must hold the quote number followed by /2.
    QVERIFY(vistos.first().contains(nota + QStringLiteral("/2")));
}

void TstInclusaoOrcamento::fecharPerguntaSoSemItens()
{
    ScriptedDialogs dlg;
    TFrmInclusaoOrcamento form;
    form.show();
    dlg.answerNo();
    // An empty form asks before closing, and the queued No keeps it open.
    form.close();
    QVERIFY(form.isVisible());
    QCOMPARE(dlg.lastText(), QStringLiteral("O orçamento está vazio ou o Orçamento não foi iniciado.\n"
                                            "Deseja realmente sair sem salvar os itens?"));
    dlg.answerYes();
    // reject goes through the same question; with Yes the form closes.
    form.reject();
    QVERIFY(!form.isVisible());

    // with items it closes without asking
    TFrmInclusaoOrcamento outro;
    outro.show();
    preenche(outro, true, QStringLiteral("1000"), 1, QStringLiteral("NAO"), QString());
    outro.SpeedButton1->click();
    // Quantity 1 with 0 %, within the 1000 total, so no further question comes.
    dlg.answerInput(QStringLiteral("1"));
    dlg.answerInput(QStringLiteral("0"));
    buscaEEscolhe(QStringLiteral("PAST"));
    outro.BitBtninclusao01->click();
    QCOMPARE(outro.tbItensOrcamento->rowCount(), 1);
    dlg.clear();
    // With an item saved, closing asks nothing and deletes nothing.
    outro.close();
    QVERIFY(!outro.isVisible());
    QVERIFY(dlg.shown().isEmpty());
    // closing deletes nothing
    QCOMPARE(f.count(QStringLiteral("orc")), 1);
}

QTEST_MAIN(TstInclusaoOrcamento)
#include "tst_inclusao_orcamento.moc"
