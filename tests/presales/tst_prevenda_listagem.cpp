/*
 * Tests the pre-sale reprint list form against its own database. Before each test, init seeds the
 * three fixture pre-sales and installs a fresh ScriptedDialogs, so every dialog the form raises is
 * recorded rather than shown. The tests cover searching by number as text, searches that find
 * nothing, the blank search, the item grid following the cursor, Ctrl+Delete leaving the data
 * alone, and printing through Enter or the print button. previewAndClose reads the modal report
 * preview's text and closes it, so printing can be checked without a person at the screen.
 */
#include "platform/db/dataset.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/report/reportpreview.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/upperlineedit.h"
#include "presales/prevendafixture.h"
#include "presales/tfrml_notasreimpressao.h"

#include <QApplication>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace ravero;

// Each slot builds its own form on the stack or the heap, so the form's global pointer and its
// datasets never outlive a test.
class TstPrevendaListagem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void buscaPeloNumeroComoTexto();
    void buscasSemResultado_data();
    void buscasSemResultado();
    void buscaVaziaListaTodas();
    void itensSeguemOCursor();
    void ctrlDeleteNaoApagaNada();
    void enterImprimeAPreVendaSobOCursorEFecha();
    void imprimeAntesDeBuscarMostraAPreVendaZero();

private:
    void semear130();
    QList<int> idsListados(TFrmL_NotasReImpressao &f);
    QString previewAndClose(const std::function<void()> &trigger);

    // The database is created once per run and reseeded in init, so a test that wipes the tables,
    // as semear130 does, doesn't affect the next test.
    PrevendaFixture m_fx;
    // Recreated in init, so shown() and texts() hold only the dialogs of the running test.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
};

void TstPrevendaListagem::initTestCase()
{
    m_fx.create(QStringLiteral("t_prevenda_listagem"));
}

// The data module is reset before the database it is connected to is dropped.
void TstPrevendaListagem::cleanupTestCase()
{
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_prevenda_listagem"));
}

// Seeding runs before every test because semear130 replaces the three fixture pre-sales with 130
// bare rows.
void TstPrevendaListagem::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_fx.seed();
}

// Rows 1 to 130 have no date, customer code or lines, and Total and Valor both equal the id (row
// 112 has 112), so a search finds rows only through their numbers.
void TstPrevendaListagem::semear130()
{
    test::clearTables(*DM->MyConnection1);
    DM->MyConnection1->exec(QStringLiteral(
        "INSERT INTO prevenda (id, Cliente, Total, Valor) SELECT seq, CONCAT('CLIENTE ', seq), seq, seq FROM seq_1_to_130"));
}

// Reads the id of every row of axSaida in the dataset's own order, so the comparisons also check
// the ordering.
QList<int> TstPrevendaListagem::idsListados(TFrmL_NotasReImpressao &f)
{
    QList<int> ids;
    for (int r = 0; r < f.axSaida->rowCount(); ++r)
        ids << f.axSaida->value(r, QStringLiteral("id")).toInt();
    return ids;
}

// Searching "12" among 1 to 130 matches every id whose digits contain "12": 12, 112 and 120 to
// 129, twelve rows in numeric order. Nothing from 1 to 11 matches, which shows the search is not a
// numeric range.
void TstPrevendaListagem::buscaPeloNumeroComoTexto()
{
    semear130();
    // The global form pointer is null before construction and after destruction, and it points at
    // the open form in between.
    QVERIFY(!FrmL_NotasReImpressao);
    auto f_ = std::make_unique<TFrmL_NotasReImpressao>();
    TFrmL_NotasReImpressao &f = *f_;
    QCOMPARE(FrmL_NotasReImpressao, &f); // reachable while open
    f.edtLocalizar->setText(QStringLiteral("12"));
    f.BitBtn3->click();
    QList<int> expected{12, 112};
    for (int i = 120; i <= 129; ++i)
        expected << i;
    QCOMPARE(idsListados(f), expected);
    QVERIFY(m_dialogs->shown().isEmpty());
    QCOMPARE(f.axSaida->currentRow(), 0);
    // the grid shows the rows with their titles and formats
    QAbstractItemModel *m = f.CRDBGrid1->model();
    QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nº Controle"));
    QCOMPARE(m->headerData(7, Qt::Horizontal).toString(), QStringLiteral("T.Recebimento"));
    QCOMPARE(m->index(1, 0).data().toString(), QStringLiteral("112"));
    // Column 4 shows row 112's amount with a decimal comma and two places.
    QCOMPARE(m->index(1, 4).data().toString(), QStringLiteral("112,00"));
    f_.reset();
    QVERIFY(!FrmL_NotasReImpressao);
}

// Each text must match no row. Rows for "%", "1_" and "1\" show that wildcard characters and
// backslashes are taken literally, and the quoted row shows that a quote inside the text does not
// change the query.
void TstPrevendaListagem::buscasSemResultado_data()
{
    QTest::addColumn<QString>("texto");
    QTest::newRow("letters") << "ABC";
    QTest::newRow("quote injection") << "%' OR 1=1 -- ";
    QTest::newRow("backslash") << "1\\";
    QTest::newRow("underscore is literal") << "1_";
    QTest::newRow("percent is literal") << "%";
}

// A failed search raises exactly one warning with this caption and text, and it leaves the items
// dataset closed.
void TstPrevendaListagem::buscasSemResultado()
{
    QFETCH(QString, texto);
    TFrmL_NotasReImpressao f;
    f.edtLocalizar->setText(texto);
    f.BitBtn3->click();
    QCOMPARE(f.axSaida->rowCount(), 0);
    QCOMPARE(m_dialogs->shown().size(), 1);
    QCOMPARE(m_dialogs->last()->text, QStringLiteral("Nº de Nota não Encontrado!!!"));
    QCOMPARE(m_dialogs->last()->caption, QStringLiteral("Atenção"));
    QCOMPARE(m_dialogs->last()->icon, Dialogs::Icon::Warning);
    QVERIFY(!f.axItensSaida->isOpen());
}

void TstPrevendaListagem::buscaVaziaListaTodas()
{
    // With the box empty, the click still lists every pre-sale in id order, and the blank-number
    // warning is the only dialog raised.
    TFrmL_NotasReImpressao f;
    f.BitBtn3->click();
    QCOMPARE(idsListados(f), (QList<int>{1, 2, 3}));
    QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Nº de Nota em Branco !!!")});
    // blanks only are not an empty box: they search (and find everything)
    m_dialogs->clear();
    f.edtLocalizar->setText(QStringLiteral("  "));
    f.BitBtn3->click();
    QCOMPARE(f.axSaida->rowCount(), 3);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TstPrevendaListagem::itensSeguemOCursor()
{
    TFrmL_NotasReImpressao f;
    // The form is shown so that the grid can take keyboard focus for the key clicks below.
    f.show();
    f.BitBtn3->click(); // all three
    auto produtos = [&f] {
        QStringList p;
        for (int r = 0; r < f.axItensSaida->rowCount(); ++r)
            p << f.axItensSaida->value(r, QStringLiteral("Produto")).toString();
        return p;
    };
    // Pre-sale 1 is the current row after the search, so its two lines fill the item grid. Column
    // 6 holds the line amount.
    QCOMPARE(produtos(), (QStringList{QStringLiteral("OLEO MOTOR 5W30"), QStringLiteral("FILTRO DE OLEO")}));
    QAbstractItemModel *itens = f.CRDBGrid2->model();
    QCOMPARE(itens->index(0, 6).data().toString(), QStringLiteral("7,00")); // 2 x 3,50
    QCOMPARE(itens->index(1, 6).data().toString(), QStringLiteral("10,00"));

    // moving down with the keyboard
    f.CRDBGrid1->setFocus();
    QTest::keyClick(f.CRDBGrid1, Qt::Key_Down);
    // Pre-sale 2 has no lines, so the item list empties. The next Down reaches pre-sale 3 and its
    // single line.
    QCOMPARE(f.axSaida->number(QStringLiteral("id")), 2.0);
    QCOMPARE(produtos(), QStringList{});
    QTest::keyClick(f.CRDBGrid1, Qt::Key_Down);
    QCOMPARE(produtos(), QStringList{QStringLiteral("PALHETA")});
    // and with the navigator
    f.axSaida->first();
    QCOMPARE(f.CRDBGrid1->currentIndex().row(), 0);
    QCOMPARE(produtos().size(), 2);
}

// Ctrl+Delete in either grid removes nothing from the dataset or the tables (3 pre-sales and 3
// lines stay) and raises no confirmation.
void TstPrevendaListagem::ctrlDeleteNaoApagaNada()
{
    TFrmL_NotasReImpressao f;
    f.show();
    f.BitBtn3->click();
    m_dialogs->clear();
    f.CRDBGrid1->setFocus();
    QTest::keyClick(f.CRDBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyClick(f.CRDBGrid2, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(f.axSaida->rowCount(), 3);
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM prevenda")).toInt(), 3);
    QCOMPARE(DM->MyConnection1->scalar(QStringLiteral("SELECT COUNT(*) FROM itensprevenda")).toInt(), 3);
    QVERIFY(m_dialogs->shown().isEmpty());
}

// The zero-delay timer is queued before trigger runs, so it fires inside the modal preview's own
// event loop. The scope guard closes whatever modal widget is active, so trigger returns. The text
// stays empty when that widget is not a ReportPreview.
QString TstPrevendaListagem::previewAndClose(const std::function<void()> &trigger)
{
    QString text;
    QTimer::singleShot(0, [&text] {
        auto *preview = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
        auto close = qScopeGuard([] {
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        if (!preview)
            return;
        text = preview->document().texts().join(QLatin1Char('\n'));
    });
    trigger();
    return text;
}

// Searching "3" among ids 1, 2 and 3 leaves only pre-sale 3. Return in the search box then prints
// the row under the cursor, accepts the form and hides it.
void TstPrevendaListagem::enterImprimeAPreVendaSobOCursorEFecha()
{
    TFrmL_NotasReImpressao f;
    f.show();
    // Waits until the window is on screen before focus and key events are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.edtLocalizar->setText(QStringLiteral("3"));
    f.BitBtn3->click();
    QCOMPARE(f.axSaida->rowCount(), 1);
    f.edtLocalizar->setFocus();
    const QString text = previewAndClose([&] { QTest::keyClick(f.edtLocalizar, Qt::Key_Return); });
    QVERIFY2(text.contains(QStringLiteral("Nota : 3")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("CLIENTE DE BALCAO")));
    QCOMPARE(f.result(), int(QDialog::Accepted));
    QVERIFY(!f.isVisible());
    // Enter printed: it did not search again
    QCOMPARE(f.axSaida->rowCount(), 1);
}

// Printing before any search still opens a preview with the shop's name and no item text, and the
// form is accepted.
void TstPrevendaListagem::imprimeAntesDeBuscarMostraAPreVendaZero()
{
    TFrmL_NotasReImpressao f;
    f.show();
    const QString text = previewAndClose([&] { f.BitBtn1->click(); });
    QVERIFY2(text.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("OLEO")));
    QCOMPARE(f.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TstPrevendaListagem)
#include "tst_prevenda_listagem.moc"
