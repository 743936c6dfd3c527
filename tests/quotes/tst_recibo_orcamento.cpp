/*
 * Checks the quote receipt report by producing it for seeded quotes and reading the result back.
 * The PDF's text is read for content and page width, and a 300 dpi page image is read for the
 * barcode. pdfText() is the shared path from quote number to layout, PDF file and extracted text.
 * Files go to a temporary directory kept for the whole run. The database is created and seeded
 * once in initTestCase, since no test here writes to it.
 */
#include "platform/report/reportexport.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reporttesttools.h"
#include "quotes/orcamentofixture.h"
#include "quotes/trptrecibonotas003.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

class TstReciboOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void cupomDoOrcamento();
    void clienteNaoCadastrado();
    void orcamentoSemItens();
    void codigoDeBarrasEONumeroDoOrcamento_data();
    void codigoDeBarrasEONumeroDoOrcamento();

private:
    QString pdfText(const QString &nota, QSizeF *size = nullptr);

    OrcamentoFixture m_fx;
    QTemporaryDir m_dir;
};

void TstReciboOrcamento::initTestCase()
{
    m_fx.create(QStringLiteral("t_recibo_orcamento"));
    m_fx.seed();
}

void TstReciboOrcamento::cleanupTestCase()
{
    // The data module is released before its database is dropped.
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_recibo_orcamento"));
}

// Layout and export errors are only logged, so a broken report shows up as failing text checks.
// Pages are joined with newlines, so the patterns' \s+ can span a page break.
QString TstReciboOrcamento::pdfText(const QString &nota, QSizeF *size)
{
    TRptReciboNotas003 recibo(DM->MyConnection1, nota);
    const ReportDocument doc = recibo.report().layout();
    if (doc.hasError())
        qWarning() << doc.error();
    // One file per quote number, so tests do not overwrite each other's output.
    const QString path = m_dir.filePath(QStringLiteral("cupom-%1.pdf").arg(nota));
    QString error;
    if (!ReportExport::save(doc, path, ReportExport::Format::Pdf, &error))
        qWarning() << error;
    if (size)
        *size = reporttest::pdfPageSize(path);
    return reporttest::pdfPages(path).join(QLatin1Char('\n'));
}

void TstReciboOrcamento::cupomDoOrcamento()
{
    // Receives the PDF page size in points. The width is checked at the end against a 74 mm roll:
    // 74 / 25.4 x 72 ≈ 209.8, within half a point.
    QSizeF size;
    const QString text = pdfText(QStringLiteral("7"), &size);
    // Regex helper for checks where the spacing between label and value varies; \s+ accepts any
    // run of whitespace, newlines included.
    auto has = [&text](const QString &pattern) { return QRegularExpression(pattern).match(text).hasMatch(); };
    // the shop
    QVERIFY2(text.contains(QStringLiteral("AUTO CENTER RAVERO")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("RAVERO LTDA"))); // the trade name, not the company name
    QVERIFY(text.contains(QStringLiteral("End.: AVENIDA BRASIL")));
    QVERIFY(text.contains(QStringLiteral("Bai.: JARDIM IPAUSSURAMA")));
    QVERIFY(has(QStringLiteral("Cid.: CAMPINAS\\s+Est.: SP")));
    QVERIFY(text.contains(QStringLiteral("Tel.: (19) 3226-4410")));
    QVERIFY(text.contains(QStringLiteral("Email.: contato@ravero.com.br")));
    // the quote's heading
    QVERIFY(text.contains(QStringLiteral("Orc.: 7")));
    QVERIFY(text.contains(QStringLiteral("Data : 09/12/2026")));
    QVERIFY(has(QStringLiteral("Hora:\\d\\d:\\d\\d:\\d\\d")));
    QVERIFY(text.contains(QStringLiteral("Ciente : MARIA DA SILVA")));
    QVERIFY(text.contains(QStringLiteral("Vendedor : 3")));
    QVERIFY(text.contains(QStringLiteral("Cliente : 15")));
    QVERIFY(has(QStringLiteral("Cod.\\s+Descrição do Produto")));
    // a block per item, in the order they were quoted
    QVERIFY(has(QStringLiteral("1001\\s+OLEO MOTOR 5W30\\s+Qt.: 4,00\\s+Pr.Unit. 49,41\\s+Toal R\\$ : 197,64\\s+"
                               "1002\\s+MANGUEIRA DO RADIADOR\\s+Qt.: 1,50\\s+Pr.Unit. 10,25\\s+Toal R\\$ : 15,38\\s+"
                               "1003\\s+FLUIDO DE FREIO DOT4\\s+Qt.: 0,50\\s+Pr.Unit. 30,75\\s+Toal R\\$ : 15,38")));
    // the quote's totals
    QVERIFY(has(QStringLiteral("Totla Produtos R\\$\\s+228,40")));
    // The products total of 228,40 is the sum of the three printed line totals, 197,64 + 15,38 +
    // 15,38, where 1,50 x 10,25 and 0,50 x 30,75 both give 15,375 and print as 15,38. No discount
    // is applied.
    QVERIFY(has(QStringLiteral("Desconto :\\s+0,00")));
    QVERIFY(has(QStringLiteral("T.Orçamento R\\$\\s+228,40")));
    QVERIFY(text.contains(QStringLiteral("T.Recebimento : BOLETO")));
    // The barcode's printed digits sit between the Orçamento label and the observation; \s* lets
    // the digit groups be split by spaces.
    QVERIFY(has(QStringLiteral("Orçamento\\s+.*0\\s*000000\\s*000079.*\\s+Observação:\\s+VALIDO POR 10 DIAS")));
    // the 74 mm roll
    QVERIFY2(qAbs(size.width() - 74.0 / 25.4 * 72.0) < 0.5, qPrintable(QString::number(size.width())));
}

void TstReciboOrcamento::clienteNaoCadastrado()
{
    // Quote 8's receipt prints customer code 999 with the name CLIENTE DE BALCAO and DINHEIRO as
    // the receipt type.
    const QString text = pdfText(QStringLiteral("8"));
    QVERIFY(text.contains(QStringLiteral("Orc.: 8")));
    QVERIFY(text.contains(QStringLiteral("Ciente : CLIENTE DE BALCAO")));
    QVERIFY(text.contains(QStringLiteral("Cliente : 999")));
    QVERIFY(text.contains(QStringLiteral("Toal R$ : 35,00")));
    QVERIFY(text.contains(QStringLiteral("T.Recebimento : DINHEIRO")));
}

void TstReciboOrcamento::orcamentoSemItens()
{
    // Quote 11 has no items, so no item block is printed, yet the totals and observation sections
    // still are.
    const QString text = pdfText(QStringLiteral("11"));
    QVERIFY(text.contains(QStringLiteral("Orc.: 11")));
    QVERIFY(!text.contains(QStringLiteral("Toal R$")));
    QVERIFY(text.contains(QStringLiteral("Totla Produtos R$")));
    QVERIFY(text.contains(QStringLiteral("Observação:")));
}

void TstReciboOrcamento::codigoDeBarrasEONumeroDoOrcamento_data()
{
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("digits");
    QTest::newRow("7") << "7"
                       << "0000000000079";
    QTest::newRow("8") << "8"
                       << "0000000000086";
    QTest::newRow("11") << "11"
                        << "0000000000116";
}

void TstReciboOrcamento::codigoDeBarrasEONumeroDoOrcamento()
{
    QFETCH(QString, nota);
    QFETCH(QString, digits);
    TRptReciboNotas003 recibo(DM->MyConnection1, nota);
    const ReportDocument doc = recibo.report().layout();
    // Unlike pdfText(), a layout error fails this test at once.
    QVERIFY2(!doc.hasError(), qPrintable(doc.error()));
    const QString png = m_dir.filePath(QStringLiteral("cupom-%1.png").arg(nota));
    // Renders the first page at 300 dpi to a PNG, which the scanner then reads back as digits.
    QVERIFY(ReportPainter::pageImage(doc, 0, 300).save(png));
    QCOMPARE(reporttest::scanBarcode(png), digits);
}

QTEST_MAIN(TstReciboOrcamento)
#include "tst_recibo_orcamento.moc"
