/*
 * Qt Test suite that drives the TFrmFechamentoOS form against a real database, created once per
 * run and reseeded before every test. Each test opens a fresh form with abre, searches with
 * buscaPlaca or buscaPorNome, and marks rows by sending Insert or keypad +/- to the grid. It then
 * checks the form's totals and labels, and reads the os and caixa tables directly through the
 * fixture. ScriptedDialogs collects the message boxes the form shows. quandoModal must be called
 * before the action that opens a modal window (value dialog or receipt preview), and its callback
 * receives that window. Closing, cancelling or Esc after a recalculation is expected to clear the
 * marks in the database.
 */
#include "fechamentofixture.h"
#include "platform/db/dataset.h"
#include "platform/dialogs/scripteddialogs.h"
#include "platform/textprint/textpreview.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"
#include "service_orders/tfrmfechamentoos.h"
#include "service_orders/tfrmvalpagar.h"
#include "support/quandomodal.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace ravero;
using ravero::test::quandoModal;

namespace {
// One database serves the whole run: initTestCase creates it, cleanupTestCase drops it, and init
// only reseeds it, so every test starts from the same rows.
const QString kDb = QStringLiteral("t_fechamento_os");
} // namespace

class TstFechamentoOS : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { f.create(kDb); }
    void init();
    // Destroying the form after each test means no test inherits the previous one's search, marks
    // or enabled buttons.
    void cleanup() { form.reset(); }
    void cleanupTestCase() { test::dropDatabase(kDb); }

    void buscaPorPlaca_data();
    void buscaPorPlaca();
    void placaEmBranco();
    void buscaPorNomeSoAguardandoEDesmarca();
    void insMarcaEDesmarca();
    void insNaListaVaziaNaoFazNada();
    void maisEMenosMarcamTodos();
    void valorParaBaixarContaNoRecalculo();
    void fecharComValorPendenteLimpaAsMarcas();
    void fecharSemPendenteGuardaAsMarcas();
    void okPagaEImprimeUmReciboPorOrdem();
    void okRecalculaDasMarcasComoEstao();
    void okComDataFuturaRecusado();
    void descontoQueNaoEhValorRecusado_data();
    void descontoQueNaoEhValorRecusado();
    void cancelarLimpaAsMarcas();
    void escSoDepoisDeRecalcular();
    void coresDasLinhas();

private:
    void abre();
    void buscaPlaca(const QString &placa);
    // Keys go to the grid, the widget on which the tests expect Insert and keypad +/- to mark and
    // unmark rows.
    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(form->DBGrid1, k, m); }
    // Reads Valorpg straight from the os table, so tests check what marking wrote rather than what
    // the grid shows; a null result means the order is unmarked.
    QVariant valorpg(int id) { return f.scalar(QStringLiteral("SELECT Valorpg FROM os WHERE id = %1").arg(id)); }
    FechamentoFixture f;
    std::unique_ptr<TFrmFechamentoOS> form;
};

void TstFechamentoOS::init()
{
    f.seed();
}

void TstFechamentoOS::abre()
{
    // Replacing the pointer destroys any earlier form, so a test that calls abre twice gets a
    // second form that rereads the database.
    form = std::make_unique<TFrmFechamentoOS>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TstFechamentoOS::buscaPlaca(const QString &placa)
{
    form->edtPlaca->setText(placa);
    // Calls the click handler directly instead of clicking, so the search has finished before the
    // caller inspects the grid.
    form->btnPlacaClick();
}

void TstFechamentoOS::buscaPorPlaca_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QList<qint64>>("ids");
    // Rows: the full plate lists orders 2 and 3 in that order; "  BRA " shows blanks are trimmed
    // and a plate's beginning matches, giving order 1; a quote and "%" give no rows rather than an
    // error or every row.
    QTest::newRow("whole plate") << "ABC1D23" << QList<qint64> {2, 3};
    QTest::newRow("beginning, blanks around") << "  BRA " << QList<qint64> {1};
    QTest::newRow("a paid order's plate") << "ZZZ0Z00" << QList<qint64> {};
    QTest::newRow("a quote in the text") << "AB'C" << QList<qint64> {};
    QTest::newRow("a LIKE wildcard matches itself") << "%" << QList<qint64> {};
}

void TstFechamentoOS::buscaPorPlaca()
{
    QFETCH(QString, texto);
    QFETCH(QList<qint64>, ids);
    ScriptedDialogs dlg;
    abre();
    buscaPlaca(texto);
    QList<qint64> achados;
    for (int i = 0; i < form->MyReceber->rowCount(); ++i)
        achados << form->MyReceber->value(i, QStringLiteral("id")).toLongLong();
    QCOMPARE(achados, ids);
    // A search with any text shows no dialog, enables Recalcular and leaves OK disabled until a
    // recalculation.
    QVERIFY(dlg.texts().isEmpty());
    QVERIFY(form->btnRecalcular->isEnabled());
    QVERIFY(!form->btnOK->isEnabled());
    // the items of the first order
    QCOMPARE(form->tbItensos->rowCount(), ids.isEmpty() ? 0 : (ids.first() == 1 ? 2 : 1));
}

void TstFechamentoOS::placaEmBranco()
{
    ScriptedDialogs dlg;
    abre();
    buscaPlaca(QStringLiteral("   "));
    // Blank text after trimming raises one warning and leaves Recalcular disabled, yet the grid
    // still holds all three waiting orders.
    QCOMPARE(dlg.texts(), QStringList {TFrmFechamentoOS::PlacaEmBranco});
    QCOMPARE(dlg.last()->caption, QStringLiteral("Atenção"));
    QCOMPARE(dlg.last()->icon, Dialogs::Icon::Warning);
    QVERIFY(!form->btnRecalcular->isEnabled());
    // every order waiting for payment is listed
    QCOMPARE(form->MyReceber->rowCount(), 3);
}

void TstFechamentoOS::buscaPorNomeSoAguardandoEDesmarca()
{
    // Order 2 is marked with 100 before the form opens, so the name search can be seen to clear
    // it; order 4 is renamed to match MARIA.
    f.marca(2, 100);
    f.query(QStringLiteral("UPDATE os SET Nome = 'MARIA DA PAZ' WHERE id = 4"));
    ScriptedDialogs dlg;
    abre();
    form->edtPlaca->setText(QStringLiteral("MARIA"));
    form->buscaPorNome();
    QList<qint64> achados;
    for (int i = 0; i < form->MyReceber->rowCount(); ++i)
        achados << form->MyReceber->value(i, QStringLiteral("id")).toLongLong();
    // the paid order of a MARIA is not offered
    QCOMPARE(achados, (QList<qint64> {2, 3}));
    // The search unmarks the listed order 2 but leaves order 4's 80 untouched.
    QVERIFY(valorpg(2).isNull());
    QCOMPARE(valorpg(4).toDouble(), 80.0);

    // the search box receiving the focus runs it
    f.marca(3, 200);
    // Focus moves away first so that edtPlaca receives a new focus-in; QTRY_VERIFY polls until the
    // search has cleared order 3's mark.
    form->DBGrid1->setFocus();
    form->edtPlaca->setFocus();
    QTRY_VERIFY(valorpg(3).isNull());
    // an empty box runs nothing
    f.marca(3, 200);
    form->DBGrid1->setFocus();
    form->edtPlaca->clear();
    form->edtPlaca->setFocus();
    // An immediate check suffices here because an empty box must leave the 200 mark in place.
    QCOMPARE(valorpg(3).toDouble(), 200.0);
}

void TstFechamentoOS::insMarcaEDesmarca()
{
    // Order 3 starts with valorbaixar 105, so marking can be seen to replace it: Valorpg becomes
    // the full 200 and valorbaixar is cleared.
    f.query(QStringLiteral("UPDATE os SET valorbaixar = 105 WHERE id = 3"));
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    form->MyReceber->setCurrentRow(1);
    tecla(Qt::Key_Insert);
    QCOMPARE(form->quantidade(), 1);
    QCOMPARE(form->selecionados(), 200.0);
    QCOMPARE(form->lblQuantidade->text(), QStringLiteral("1"));
    QCOMPARE(form->lblSelecionados->text(), QStringLiteral("R$ 200,00"));
    QCOMPARE(form->edtValorSemJuros->value(), 200.0);
    QCOMPARE(valorpg(3).toDouble(), 200.0);
    QVERIFY(f.scalar(QStringLiteral("SELECT valorbaixar FROM os WHERE id = 3")).isNull());
    QVERIFY(valorpg(2).isNull());
    // the list stays on the row
    QCOMPARE(form->MyReceber->currentRow(), 1);

    // A second Insert on the same row toggles the mark off and nulls Valorpg again.
    tecla(Qt::Key_Insert);
    QCOMPARE(form->quantidade(), 0);
    QCOMPARE(form->selecionados(), 0.0);
    QVERIFY(valorpg(3).isNull());
}

void TstFechamentoOS::insNaListaVaziaNaoFazNada()
{
    ScriptedDialogs dlg;
    abre();
    buscaPlaca(QStringLiteral("NADA"));
    // The snapshot taken before the keys must equal the one after, proving that neither Insert nor
    // "+" writes anything on an empty list.
    const auto antes = f.snapshot();
    tecla(Qt::Key_Insert);
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(form->quantidade(), 0);
    QCOMPARE(f.snapshot(), antes);
    QVERIFY(dlg.texts().isEmpty());
}

void TstFechamentoOS::maisEMenosMarcamTodos()
{
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    form->MyReceber->setCurrentRow(1);
    // "+" marks orders 2 and 3 at their full amounts, 100 + 200 = 300, and keeps the current row
    // on 1.
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    QCOMPARE(form->quantidade(), 2);
    QCOMPARE(form->lblSelecionados->text(), QStringLiteral("R$ 300,00"));
    QCOMPARE(valorpg(2).toDouble(), 100.0);
    QCOMPARE(valorpg(3).toDouble(), 200.0);
    QCOMPARE(form->MyReceber->currentRow(), 1);
    // "+" again starts from zero
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    // Still 2 orders and 300, not 4 and 600, because "+" starts from no marks each time.
    QCOMPARE(form->quantidade(), 2);
    QCOMPARE(form->selecionados(), 300.0);

    tecla(Qt::Key_Minus, Qt::KeypadModifier);
    QCOMPARE(form->quantidade(), 0);
    QCOMPARE(form->lblSelecionados->text(), QStringLiteral("R$ 0,00"));
    QVERIFY(valorpg(2).isNull());
    QVERIFY(valorpg(3).isNull());
}

void TstFechamentoOS::valorParaBaixarContaNoRecalculo()
{
    ScriptedDialogs dlg;
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    form->MyReceber->setCurrentRow(0);
    tecla(Qt::Key_Insert); // 100,00 marked
    form->MyReceber->setCurrentRow(1);
    // Registered before valorParaBaixar opens the dialog; Return accepts it because OK is the
    // default button.
    quandoModal([](QWidget *w) {
        auto *d = qobject_cast<Tfrmvalpagar *>(w);
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Valor a Pagar"));
        d->edtValor->setText(QStringLiteral("215,5"));
        QTest::keyClick(d->edtValor, Qt::Key_Return); // OK is the default button
    });
    form->valorParaBaixar();
    // After the dialog the grid is still editing and the typed amount is not yet counted: one
    // order marked, and the amount without interest is still order 2's 100.
    QVERIFY(form->MyReceber->isEditing());
    QCOMPARE(form->quantidade(), 1);
    QCOMPARE(form->edtValorSemJuros->value(), 100.0);

    form->edtDesconto->setValue(15.5);
    form->btnRecalcular->click();
    // Recalcular takes order 3's typed 215,5 plus order 2's 100 minus the 15,5 discount: 100 +
    // 215,5 - 15,5 = 300. The amount without interest stays 100, and order 3's Valorpg becomes
    // 215,5.
    QCOMPARE(form->edtValorReceber->value(), 300.0);
    QCOMPARE(form->edtValorSemJuros->value(), 100.0);
    QCOMPARE(valorpg(3).toDouble(), 215.5);
    for (QWidget *w : std::initializer_list<QWidget *> {
             form->btnOK, form->btnCancelar, form->dtPagamento, form->cbTipoPagamento, form->edtValorReceber})
        QVERIFY(w->isEnabled());
    QVERIFY(dlg.texts().isEmpty());
}

void TstFechamentoOS::fecharComValorPendenteLimpaAsMarcas()
{
    // Order 2 starts with valorbaixar 10; Insert on the first row then marks it with 100.
    f.query(QStringLiteral("UPDATE os SET valorbaixar = 10 WHERE id = 2"));
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    tecla(Qt::Key_Insert);
    QCOMPARE(valorpg(2).toDouble(), 100.0);
    quandoModal([](QWidget *w) {
        auto *d = qobject_cast<Tfrmvalpagar *>(w);
        QVERIFY(d);
        d->edtValor->setText(QStringLiteral("250"));
        d->btnOK->click();
    });
    form->MyReceber->setCurrentRow(0);
    // The accepted dialog leaves 250 entered on row 0 and not yet recalculated when the form is
    // closed.
    form->valorParaBaixar();
    form->close();
    QVERIFY(!form->isVisible());
    // Closing with an entered amount clears both Valorpg and valorbaixar on orders 2 and 3.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM os WHERE id IN (2, 3) AND Valorpg IS NULL "
                                     "AND valorbaixar IS NULL"))
                 .toInt(),
        2);
}

void TstFechamentoOS::fecharSemPendenteGuardaAsMarcas()
{
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    // With nothing entered and no recalculation, closing keeps both marks (100 and 200), and the
    // next search of the plate shows them in the grid.
    form->close();
    QCOMPARE(valorpg(2).toDouble(), 100.0);
    QCOMPARE(valorpg(3).toDouble(), 200.0);
    // the next search shows them
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    QCOMPARE(form->MyReceber->value(1, QStringLiteral("Valorpg")).toDouble(), 200.0);
}

void TstFechamentoOS::okPagaEImprimeUmReciboPorOrdem()
{
    ScriptedDialogs dlg;
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    form->edtDesconto->setValue(30);
    form->btnRecalcular->click();
    // A discount of 30 on the 300 marked leaves 270 to receive.
    QCOMPARE(form->edtValorReceber->value(), 270.0);
    form->cbTipoPagamento->setCurrentText(QStringLiteral("CARTAO DEBITO"));

    QTemporaryDir dir;
    int paginas = 0;
    QString texto;
    // The callback records the preview that OK opens: its page count and its text, saved to a
    // temporary file.
    quandoModal([&](QWidget *w) {
        auto *p = qobject_cast<TextPreview *>(w);
        QVERIFY(p);
        paginas = p->pageCount();
        const QString arq = dir.filePath(QStringLiteral("recibos.txt"));
        QVERIFY(p->saveTo(arq, false));
        QFile file(arq);
        QVERIFY(file.open(QIODevice::ReadOnly));
        texto = QString::fromUtf8(file.readAll());
    });
    form->btnOK->click();
    // The form is accepted and hidden, and a single message reports both orders and the 270
    // received.
    QCOMPARE(form->result(), int(QDialog::Accepted));
    QVERIFY(!form->isVisible());
    QCOMPARE(dlg.texts(), QStringList {"Pagamento registrado: 2 ordem(ns) de serviço, R$ 270,00 recebidos."});

    // one receipt per order, each with its own amounts
    QCOMPARE(paginas, 2);
    // the amounts print expanded, a column between characters: read them
    // without the blanks
    QStringList pags = texto.split(QLatin1Char('\f'));
    // Blanks are stripped so that expanded amounts such as "R $ 1 0 0" compare as "R$100,00".
    for (QString &p : pags)
        p.remove(QLatin1Char(' '));
    QVERIFY(pags.size() >= 2);
    // The discount of 30 splits 10 and 20, matching the 100 : 200 ratio of the orders, so the
    // receipts show 90 and 180 paid.
    for (const char *esperado :
        {"Nº..:601", "ValorTotalR$100,00", "DescontoR$10,00", "ValorPagoR$90,00", "FormadePagamento.:CARTAODEBITO"})
        QVERIFY2(pags[0].contains(QString::fromUtf8(esperado)), esperado);
    for (const char *esperado : {"Nº..:602", "ValorTotalR$200,00", "DescontoR$20,00", "ValorPagoR$180,00"})
        QVERIFY2(pags[1].contains(QString::fromUtf8(esperado)), esperado);

    // The caixa table receives credits totalling 270, and each order is set paid today with its
    // own amount and discount.
    QCOMPARE(f.scalar(QStringLiteral("SELECT SUM(Credito) FROM caixa")).toDouble(), 270.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT GROUP_CONCAT(id, '=', Valorpg, '/', Desconto ORDER BY id) FROM os "
                                     "WHERE pago = 'S' AND DataPago = CURDATE()"))
                 .toString(),
        QStringLiteral("2=90/10,3=180/20"));
}

void TstFechamentoOS::okRecalculaDasMarcasComoEstao()
{
    ScriptedDialogs dlg;
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    tecla(Qt::Key_Insert); // order 2, 100,00
    form->btnRecalcular->click();
    QCOMPARE(form->edtValorReceber->value(), 100.0);
    // another workstation marks order 3 after "&Recalcular"
    f.marca(3, 200);
    int paginas = 0;
    quandoModal([&](QWidget *w) {
        auto *p = qobject_cast<TextPreview *>(w);
        QVERIFY(p);
        paginas = p->pageCount();
    });
    form->btnOK->click();
    QCOMPARE(paginas, 2);
    QCOMPARE(form->edtValorReceber->value(), 300.0);
    QCOMPARE(f.scalar(QStringLiteral("SELECT SUM(Credito) FROM caixa")).toDouble(), 300.0);
}

void TstFechamentoOS::okComDataFuturaRecusado()
{
    ScriptedDialogs dlg;
    abre();
    buscaPlaca(QStringLiteral("BRA2E19"));
    tecla(Qt::Key_Insert);
    form->btnRecalcular->click();
    // A payment date of tomorrow must be refused by OK.
    form->dtPagamento->setDate(QDate::currentDate().addDays(1));
    const auto antes = f.snapshot();
    form->btnOK->click();
    QCOMPARE(dlg.texts(), QStringList {"Ops,Data da Baixa Maior que a Data do Dia Corrente  !!!!"});
    QCOMPARE(dlg.last()->caption, QStringLiteral("Zoviro Sistemas, Atenção !!!"));
    QCOMPARE(dlg.last()->icon, Dialogs::Icon::Error);
    // The refusal writes nothing and keeps the form open; QTRY_COMPARE waits for the focus to land
    // on the date edit.
    QCOMPARE(f.snapshot(), antes);
    QVERIFY(form->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->dtPagamento));

    // today is accepted
    dlg.clear();
    form->dtPagamento->setDate(QDate::currentDate());
    // An empty callback takes the receipt preview that the accepted OK opens.
    quandoModal([](QWidget *) {});
    form->btnOK->click();
    QCOMPARE(f.scalar(QStringLiteral("SELECT pago FROM os WHERE id = 1")).toString(), QStringLiteral("S"));
}

void TstFechamentoOS::descontoQueNaoEhValorRecusado_data()
{
    QTest::addColumn<QString>("desconto");
    // Both texts may appear in the edit but are not amounts the money edit accepts.
    QTest::newRow("two commas") << QStringLiteral("1,2,3");
    QTest::newRow("thousands point") << QStringLiteral("1.234,5");
}

// A discount the edit shows but that is not an amount is refused with the
// money edit's message, by "&Recalcular" and by OK: never charged as no
// discount.
void TstFechamentoOS::descontoQueNaoEhValorRecusado()
{
    QFETCH(QString, desconto);
    ScriptedDialogs dlg;
    abre();
    buscaPlaca(QStringLiteral("BRA2E19"));
    tecla(Qt::Key_Insert);
    form->edtDesconto->setText(QStringLiteral("10"));
    form->btnRecalcular->click();
    QVERIFY(form->btnOK->isEnabled());
    // typed after the recalculation, then OK; and recalculated again
    form->edtDesconto->setText(desconto);
    const auto antes = f.snapshot();
    quandoModal([](QWidget *) {}); // the receipts, were it charged
    // OK is tried first, on the state left by the earlier recalculation, then Recalcular; the
    // dialogs are cleared on each pass so each button's message is compared alone.
    for (QPushButton *b : {form->btnOK, form->btnRecalcular}) {
        dlg.clear();
        b->click();
        QCOMPARE(dlg.texts(), QStringList {MoneyEdit::invalidMessage(desconto)});
        QCOMPARE(f.snapshot(), antes);
        QVERIFY(form->isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->edtDesconto));
    }

    // an amount goes through
    form->edtDesconto->setText(QStringLiteral("10"));
    form->btnRecalcular->click();
    form->btnOK->click();
    // With the amount restored, recalculating and OK record the discount of 10 on order 1.
    QCOMPARE(f.scalar(QStringLiteral("SELECT Desconto FROM os WHERE id = 1")).toDouble(), 10.0);
}

void TstFechamentoOS::cancelarLimpaAsMarcas()
{
    // another order of the plate, marked elsewhere and not listed
    f.query(
        QStringLiteral("INSERT INTO os (id, codigonota, numeroos, placa, Nome, valor, Valorpg, valorbaixar, Fechada) "
                       "VALUES (20, 900, '5', 'ABC1D23', 'MARIA DA SILVA', 50, 50, 55, 'X')"));
    // Order 21 has a plate containing a quote and is marked with 50; a different plate, so the
    // first Cancel must not touch it.
    f.query(QStringLiteral("INSERT INTO os (id, codigonota, numeroos, placa, Nome, valor, Valorpg, Fechada) "
                           "VALUES (21, 901, '7', 'ABC1D2''3', 'OUTRO', 50, 50, 'F')"));
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    form->btnRecalcular->click();
    form->btnCancelar->click();
    QCOMPARE(form->result(), int(QDialog::Rejected));
    // Cancel clears the marks of the listed orders 2 and 3 and also those of the unlisted order
    // 20, including its valorbaixar.
    QVERIFY(valorpg(2).isNull());
    QVERIFY(valorpg(3).isNull());
    QVERIFY(valorpg(20).isNull());
    QVERIFY(f.scalar(QStringLiteral("SELECT valorbaixar FROM os WHERE id = 20")).isNull());
    QCOMPARE(valorpg(21).toDouble(), 50.0);
    // a plate with a quote reaches the statement as a value
    abre();
    // The quoted plate finds exactly order 21, and Cancel then clears its mark.
    buscaPlaca(QStringLiteral("ABC1D2'3"));
    QCOMPARE(form->MyReceber->rowCount(), 1);
    form->btnRecalcular->click();
    form->btnCancelar->click();
    QVERIFY(valorpg(21).isNull());
    // No rows in caixa: cancelling records no payment.
    QCOMPARE(f.scalar(QStringLiteral("SELECT COUNT(*) FROM caixa")).toInt(), 0);
}

void TstFechamentoOS::escSoDepoisDeRecalcular()
{
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    // Before a recalculation Esc is ignored: the form stays open and order 2 keeps its mark of
    // 100.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(form->isVisible());
    QCOMPARE(valorpg(2).toDouble(), 100.0);
    form->btnRecalcular->click();
    // After a recalculation Esc closes the form and clears the marks.
    QTest::keyClick(form.get(), Qt::Key_Escape);
    QVERIFY(!form->isVisible());
    QVERIFY(valorpg(2).isNull());
}

void TstFechamentoOS::coresDasLinhas()
{
    // Order 2 is due yesterday and order 3 is due today, to compare the two row colours.
    f.query(QStringLiteral("UPDATE os SET Datavenc = CURDATE() - INTERVAL 1 DAY WHERE id = 2"));
    f.query(QStringLiteral("UPDATE os SET Datavenc = CURDATE() WHERE id = 3"));
    abre();
    buscaPlaca(QStringLiteral("ABC1D23"));
    tecla(Qt::Key_Plus, Qt::KeypadModifier);
    QAbstractItemModel *m = form->DBGrid1->model();
    // Columns 0, 3 and 9 are sampled: the past due date paints its row red, and the due date of
    // today paints it green (0, 128, 0).
    for (int col : {0, 3, 9}) {
        QCOMPARE(m->index(0, col).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
        QCOMPARE(m->index(1, col).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 128, 0));
    }
    // the selected row on aqua
    QCOMPARE(form->DBGrid1->palette().color(QPalette::Highlight), QColor(0x00, 0xFF, 0xFF));
}

QTEST_MAIN(TstFechamentoOS)
#include "tst_fechamento_os.moc"
