/*
 * Tests the pre-sale receipt report against the fixture's three pre-sales. The report is built
 * from the connection and a pre-sale number, laid out, and saved as a PDF in a temporary
 * directory. Its extracted text and page size are then checked, and in the bar-code test the first
 * page is rendered to an image and scanned. The tests only read the database, so it is seeded once
 * for the whole run.
 */
#include "platform/report/reportexport.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reporttesttools.h"
#include "presales/prevendafixture.h"
#include "presales/trptreciboNotas002.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

class TstReciboPrevenda : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void reciboComDuasLinhas();
    void preVendaSemLinhas();
    void clienteQueNaoExisteImprimeONomeDaPreVenda();
    void codigoDeBarrasIdentificaAPreVenda_data();
    void codigoDeBarrasIdentificaAPreVenda();

private:
    // Lays out the receipt for nota, saves it as a PDF and returns the text of all pages joined by
    // newlines. Layout and export errors are only logged, so the text assertions are what fail.
    // size is filled only when a pointer is given.
    QString pdfText(const QString &nota, QSizeF *size = nullptr);

    PrevendaFixture m_fx;
    QTemporaryDir m_dir;
};

void TstReciboPrevenda::initTestCase()
{
    m_fx.create(QStringLiteral("t_recibo_prevenda"));
    m_fx.seed();
}

void TstReciboPrevenda::cleanupTestCase()
{
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_recibo_prevenda"));
}

QString TstReciboPrevenda::pdfText(const QString &nota, QSizeF *size)
{
    TRptReciboNotas002 recibo(DM->MyConnection1, nota);
    const ReportDocument doc = recibo.report().layout();
    if (doc.hasError())
        qWarning() << doc.error();
    // The file name carries the pre-sale number, so the receipts of different pre-sales land in
    // different files.
    const QString path = m_dir.filePath(QStringLiteral("recibo-%1.pdf").arg(nota));
    QString error;
    if (!ReportExport::save(doc, path, ReportExport::Format::Pdf, &error))
        qWarning() << error;
    if (size)
        *size = reporttest::pdfPageSize(path);
    return reporttest::pdfPages(path).join(QLatin1Char('\n'));
}

void TstReciboPrevenda::reciboComDuasLinhas()
{
    QSizeF size;
    const QString text = pdfText(QStringLiteral("1"), &size);
    QVERIFY2(text.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Nota : 1")));
    // The fixture stores Total 17, desconto 2 and Valor 15 for pre-sale 1. These match its lines
    // of 2 x 3,50 = 7,00 and 1 x 10,00 = 10,00.
    QVERIFY(text.contains(QStringLiteral("Data : 09/12/2026")));
    QVERIFY(text.contains(QStringLiteral("Ciente : MARIA DA SILVA")));
    QVERIFY(text.contains(QStringLiteral("Vendedor : 3")));
    QVERIFY(text.contains(QStringLiteral("Cliente : 15")));
    // The time is the time of printing, so only its hh:mm:ss shape is checked.
    QVERIFY(QRegularExpression(QStringLiteral("Hora:\\d\\d:\\d\\d:\\d\\d")).match(text).hasMatch());
    QVERIFY(text.contains(QStringLiteral("OLEO MOTOR 5W30")));
    QVERIFY(text.contains(QStringLiteral("Qt.: 2,00")));
    QVERIFY(text.contains(QStringLiteral("Pr.Unit. 3,50")));
    QVERIFY(text.contains(QStringLiteral("Toal R$ : 7,00")));
    QVERIFY(text.contains(QStringLiteral("Toal R$ : 10,00")));
    // The regular expressions allow any spacing between a label and its amount, since the layout
    // decides the gap.
    QVERIFY(QRegularExpression(QStringLiteral("Total Produtos R\\$\\s+17,00")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("Desconto R\\$\\s+2,00")).match(text).hasMatch());
    QVERIFY(QRegularExpression(QStringLiteral("Total PreVenda R\\$\\s+15,00")).match(text).hasMatch());
    QVERIFY(text.contains(QStringLiteral("T.Recebimento : DINHEIRO")));
    QVERIFY(text.contains(QStringLiteral("Pré Venda")));
    // the 74 mm roll
    QVERIFY2(qAbs(size.width() - 74.0 / 25.4 * 72.0) < 0.5, qPrintable(QString::number(size.width())));
    QVERIFY(size.height() >= 120.0 / 25.4 * 72.0 - 0.5);
}

void TstReciboPrevenda::preVendaSemLinhas()
{
    // Pre-sale 2 has no lines, so no line-total label appears, while the totals block and the
    // payment type are still printed.
    const QString text = pdfText(QStringLiteral("2"));
    QVERIFY(text.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")));
    QVERIFY(text.contains(QStringLiteral("Nota : 2")));
    QVERIFY(!text.contains(QStringLiteral("Toal R$")));
    QVERIFY(text.contains(QStringLiteral("Total Produtos R$")));
    QVERIFY(text.contains(QStringLiteral("T.Recebimento : PIX")));
    QVERIFY(text.contains(QStringLiteral("Pré Venda")));
    // the bar code's digits, printed in their three groups under the bars
    QVERIFY2(QRegularExpression(QStringLiteral("0\\s*000000\\s*000024")).match(text).hasMatch(), qPrintable(text));
}

void TstReciboPrevenda::clienteQueNaoExisteImprimeONomeDaPreVenda()
{
    // Customer code 999 has no row in cliente, so the name printed comes from the pre-sale itself.
    const QString text = pdfText(QStringLiteral("3"));
    QVERIFY(text.contains(QStringLiteral("Ciente : CLIENTE DE BALCAO")));
    QVERIFY(text.contains(QStringLiteral("Cliente : 999")));
    QVERIFY(text.contains(QStringLiteral("PALHETA")));
}

void TstReciboPrevenda::codigoDeBarrasIdentificaAPreVenda_data()
{
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("digits");
    QTest::newRow("1") << "1" << "0000000000017";
    QTest::newRow("3") << "3" << "0000000000031";
}

// Unlike pdfText, this test fails on a layout error. It then scans the bar code from an image of
// the first page and compares the decoded digits with the data row.
void TstReciboPrevenda::codigoDeBarrasIdentificaAPreVenda()
{
    QFETCH(QString, nota);
    QFETCH(QString, digits);
    TRptReciboNotas002 recibo(DM->MyConnection1, nota);
    const ReportDocument doc = recibo.report().layout();
    QVERIFY2(!doc.hasError(), qPrintable(doc.error()));
    const QString png = m_dir.filePath(QStringLiteral("recibo-%1.png").arg(nota));
    QVERIFY(ReportPainter::pageImage(doc, 0, 300).save(png));
    QCOMPARE(reporttest::scanBarcode(png), digits);
}

QTEST_MAIN(TstReciboPrevenda)
#include "tst_recibo_prevenda.moc"
