/*
 * Tests PrintCancelRow, the print and cancel button layout at the foot of a dialog. Each test
 * builds its own Hub, a dialog with a search box above the row, and checks the Return key, the
 * cancel click and the order of buttons.
 */
#include "platform/widgets/printcancelrow.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace ravero;

// The foot of a hub: a dialog with a search box and the print / cancel row.
class TstPrintCancelRow : public QObject {
    Q_OBJECT
private slots:
    void enterInTheSearchBoxPrints();
    void cancelRejects();
    void anotherButtonStandsLeftOfPrint();
};

namespace {

// dialog is declared first, so it exists when the initializers parent both widgets to it.
struct Hub {
    QDialog dialog;
    QLineEdit *busca;
    PrintCancelRow *row;

    Hub()
        : busca(new QLineEdit(&dialog))
        , row(new PrintCancelRow(QStringLiteral("&Imprime"), &dialog))
    {
        auto *v = new QVBoxLayout(&dialog);
        v->addWidget(busca);
        v->addLayout(row);
    }
};

} // namespace

void TstPrintCancelRow::enterInTheSearchBoxPrints()
{
    Hub hub;
    hub.dialog.show();
    QSignalSpy printed(hub.row->print(), &QPushButton::clicked);
    QSignalSpy cancelled(hub.row->cancel(), &QPushButton::clicked);
    // Return in the search box must count as one click on print, with no cancel click and the
    // dialog kept open.
    QTest::keyClick(hub.busca, Qt::Key_Return);
    QCOMPARE(printed.size(), 1);
    QCOMPARE(cancelled.size(), 0);
    QVERIFY(hub.dialog.isVisible());
    QCOMPARE(hub.row->print()->objectName(), QStringLiteral("BitBtn1"));
    QCOMPARE(hub.row->cancel()->text(), QStringLiteral("Cancelar"));
}

void TstPrintCancelRow::cancelRejects()
{
    Hub hub;
    hub.dialog.show();
    // The result is preset to Accepted, so reading Rejected afterwards shows that cancel set it.
    hub.dialog.setResult(QDialog::Accepted);
    hub.row->cancel()->click();
    QVERIFY(!hub.dialog.isVisible());
    QCOMPARE(hub.dialog.result(), int(QDialog::Rejected));
}

void TstPrintCancelRow::anotherButtonStandsLeftOfPrint()
{
    Hub hub;
    auto *geral = new QPushButton(QStringLiteral("Imprime &Geral"), &hub.dialog);
    hub.row->addBeforePrint(geral);
    // the stretch keeps the buttons at the right
    QVERIFY(hub.row->itemAt(0)->spacerItem());
    QCOMPARE(hub.row->indexOf(geral), 1);
    QCOMPARE(hub.row->indexOf(hub.row->print()), 2);
    QCOMPARE(hub.row->indexOf(hub.row->cancel()), 3);
}

QTEST_MAIN(TstPrintCancelRow)
#include "tst_printcancelrow.moc"
