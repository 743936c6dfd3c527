/*
 * Tests Ean13::codeForValue on accepted and refused inputs, then checks the code end to end. One
 * path lays it out with Report, paints it to an image and reads it back with zbarimg. The other
 * turns a refused value into a layout error that blocks PDF output. Accepted values are padded
 * with leading zeros to twelve digits and get a check digit; refused ones give an empty code and
 * an error containing the expected reason.
 */
#include "platform/report/ean13.h"
#include "platform/report/listrowsource.h"
#include "platform/report/report.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpainter.h"
#include "reporttesttools.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

class TstEan13 : public QObject
{
    Q_OBJECT
private slots:
    void codes_data();
    void codes();
    void refused_data();
    void refused();
    void scannedFromReport_data();
    void scannedFromReport();
    void refusedValueStopsTheReport();

private:
    // Holds the rendered images and PDFs for as long as the test object lives.
    QTemporaryDir m_dir;
};

void TstEan13::codes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // Check digit traced for "7": it pads to 000000000007, weights 1,3,1,3,… from the left give
    // 7*3 = 21, and (10 - 21 mod 10) mod 10 = 9.
    QTest::newRow("one digit") << QVariant(QStringLiteral("7")) << "0000000000079";
    QTest::newRow("three digits") << QVariant(QStringLiteral("123")) << "0000000001236";
    QTest::newRow("twelve digits") << QVariant(QStringLiteral("123456789012")) << "1234567890128";
    // A double with no fraction counts as its integer: 150 pads to 000000000150, the weighted sum
    // 1*3+5*1+0*3 = 8 gives check digit 2.
    QTest::newRow("double code") << QVariant(150.0) << "0000000001502";
    QTest::newRow("int") << QVariant(4711) << "0000000047111";
    QTest::newRow("spaces around") << QVariant(QStringLiteral(" 123 ")) << "0000000001236";
}

void TstEan13::codes()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    // Starts non-empty so the test proves that a success clears the error.
    QString error = QStringLiteral("not cleared");
    QCOMPARE(Ean13::codeForValue(value, &error), expected);
    QVERIFY(error.isEmpty());
}

void TstEan13::refused_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("reason");
    QTest::newRow("thirteen digits") << QVariant(QStringLiteral("1234567890123")) << "no máximo 12 dígitos";
    QTest::newRow("letters") << QVariant(QStringLiteral("12A4")) << "apenas dígitos";
    QTest::newRow("negative") << QVariant(QStringLiteral("-5")) << "apenas dígitos";
    QTest::newRow("fraction") << QVariant(12.5) << "números inteiros";
    QTest::newRow("negative double") << QVariant(-3.0) << "números inteiros";
    // An empty string and an invalid QVariant are both refused with the same reason.
    QTest::newRow("empty") << QVariant(QString()) << "sem número";
    QTest::newRow("null") << QVariant() << "sem número";
}

void TstEan13::refused()
{
    QFETCH(QVariant, value);
    QFETCH(QString, reason);
    QString error;
    QCOMPARE(Ean13::codeForValue(value, &error), QString());
    QVERIFY2(error.contains(reason), qPrintable(error));
}

void TstEan13::scannedFromReport_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("7") << "7" << "0000000000079";
    QTest::newRow("123") << "123" << "0000000001236";
    QTest::newRow("123456789012") << "123456789012" << "1234567890128";
}

// The bar code as a receipt prints it (roll paper, field of the row) must
// read back with a scanner.
void TstEan13::scannedFromReport()
{
    QFETCH(QString, number);
    QFETCH(QString, expected);
    // One row whose codigonota field feeds the bar code element.
    ListRowSource rows({QStringLiteral("codigonota")}, {{number}});
    Report report;
    report.setPageSetup(ReportPageSetup::roll(74));
    report.setSource(&rows);
    report.detail().add(ReportElement::text(QStringLiteral("Orçamento"), {0, 2, 74, 5}).align(Qt::AlignHCenter).bold());
    report.detail().add(ReportElement::ean13(QStringLiteral("codigonota"), {12, 8, 50, 18}));
    const ReportDocument document = report.layout();
    QVERIFY2(!document.hasError(), qPrintable(document.error()));
    const QString png = m_dir.filePath(number + QStringLiteral(".png"));
    // Renders the first laid-out page to PNG for zbarimg to scan.
    QVERIFY(ReportPainter::pageImage(document, 0, 300).save(png));
    QCOMPARE(reporttest::scanBarcode(png), expected);
}

void TstEan13::refusedValueStopsTheReport()
{
    // Fourteen digits, beyond the twelve the code accepts.
    ListRowSource rows({QStringLiteral("codigonota")}, {{QStringLiteral("12345678901234")}});
    Report report;
    report.setSource(&rows);
    report.detail().add(ReportElement::ean13(QStringLiteral("codigonota"), {0, 0, 50, 18}));
    const ReportDocument document = report.layout();
    QVERIFY(document.error().contains(QStringLiteral("no máximo 12 dígitos")));
    QString error;
    // writePdf must refuse a document that carries a layout error, pass on the same message and
    // leave no file behind.
    QVERIFY(!ReportPainter::writePdf(document, m_dir.filePath(QStringLiteral("x.pdf")), &error));
    QCOMPARE(error, document.error());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("x.pdf"))));
}

QTEST_MAIN(TstEan13)
#include "tst_ean13.moc"
