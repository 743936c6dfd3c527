/*
 * Checks the order receipt TRptReciboNotas2 by rendering it. pdfText lays out the report for a
 * control number, writes it as a PDF in a temporary folder and returns the extracted text and page
 * size, which the tests search with contains or regular expressions. The fixture database is
 * seeded once, plus one order whose control number fills twelve digits. The bar-code test also
 * renders a page image and scans it back to compare with Ean13::code.
 */
#include "platform/report/ean13.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reporttesttools.h"
#include "service_orders/ordemservicofixture.h"
#include "service_orders/pdfdorelatorio.h"
#include "service_orders/trptrecibonotas2.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

class TstReciboOrdemServico : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void reciboDaOrdem();
    void ordemInexistente();
    void descontoVazioSaiComoZero();
    void codigoDeBarrasEONumeroDeControle_data();
    void codigoDeBarrasEONumeroDeControle();

private:
    QString pdfText(const QString &nota, QSizeF *size = nullptr);

    OrdemServicoFixture m_fx;
    // Holds the PDFs and PNGs; each file is named after its control number, so tests do not write
    // over one another's files.
    QTemporaryDir m_dir;
};

void TstReciboOrdemServico::initTestCase()
{
    m_fx.create(QStringLiteral("t_recibo_os"));
    m_fx.seed();
    // an order whose control number takes all twelve digits
    DM->MyConnection1->exec(
        QStringLiteral("INSERT INTO os (codigonota, numeroos, placa, Nome, Data, valor, total, Fechada, especie) "
                       "VALUES (987654321098, '12', 'QRS3T45', 'PEDRO', '2026-12-10', 10, 10, 'F', 'PIX')"));
}

void TstReciboOrdemServico::cleanupTestCase()
{
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_recibo_os"));
}

QString TstReciboOrdemServico::pdfText(const QString &nota, QSizeF *size)
{
    TRptReciboNotas2 recibo(DM->MyConnection1, nota);
    const PdfDoRelatorio pdf
        = pdfDoRelatorio(recibo.report(), m_dir.filePath(QStringLiteral("recibo-%1.pdf").arg(nota)));
    // The size is optional; callers that only need the text pass nothing.
    if (size)
        *size = pdf.tamanho;
    return pdf.texto;
}

void TstReciboOrdemServico::reciboDaOrdem()
{
    QSizeF size;
    const QString text = pdfText(QStringLiteral("101"), &size);
    // Patterns are regular expressions, so \s+ lets a field sit across the line or column breaks
    // of the extracted text.
    auto has = [&text](const QString &pattern) { return QRegularExpression(pattern).match(text).hasMatch(); };
    // the shop, by its company name
    QVERIFY2(text.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("End.: AVENIDA BRASIL")));
    QVERIFY(text.contains(QStringLiteral("Bai.: JARDIM IPAUSSURAMA")));
    QVERIFY(has(QStringLiteral("Cid.: CAMPINAS\\s+Est.: SP")));
    QVERIFY(text.contains(QStringLiteral("Tel.: (19) 3226-4410")));
    QVERIFY(text.contains(QStringLiteral("Email.: contato@ravero.com.br")));
    // the order's heading: the order's own name, not the registry's
    QVERIFY(has(QStringLiteral("Orc.: 101\\s+Data : 07/12/2026")));
    QVERIFY(has(QStringLiteral("Hora:\\d\\d:\\d\\d:\\d\\d\\s+Placa:BRA2E19")));
    QVERIFY(text.contains(QStringLiteral("Ciente : CARLOS EDUARDO SANTOS")));
    QVERIFY(!text.contains(QStringLiteral("DUPLICADO")));
    QVERIFY(has(QStringLiteral("Vendedor : 7\\s+Cliente : 4")));
    QVERIFY(has(QStringLiteral("Cod.\\s+Descrição do Produto")));
    // a block per item, as the workshop entered them, each Qt x Preco
    QVERIFY(has(QStringLiteral("11\\s+FILTRO DE OLEO\\s+Qt.: 2,00\\s+Pr.Unit. 10,00\\s+Toal R\\$ : 20,00\\s+"
                               "12\\s+ARRUELA DO CARTER\\s+Qt.: 1,00\\s+Pr.Unit. 5,50\\s+Toal R\\$ : 5,50\\s+"
                               "13\\s+ABRACADEIRA\\s+Qt.: 3,00\\s+Pr.Unit. 1,00\\s+Toal R\\$ : 3,00")));
    // the order's totals, the bar code and the note
    QVERIFY(has(QStringLiteral("Totla Produtos R\\$\\s+28,50")));
    QVERIFY(has(QStringLiteral("Desconto :\\s+1,00")));
    // The items give 2 x 10,00 + 1 x 5,50 + 3 x 1,00 = 28,50, and 28,50 less the 1,00 discount is
    // 27,50.
    QVERIFY(has(QStringLiteral("T.Orçamento R\\$\\s+27,50")));
    QVERIFY(text.contains(QStringLiteral("T.Recebimento : DINHEIRO")));
    // The digits under the bars are the EAN-13 code of 101, 0000000001014; the pattern allows
    // blanks between its groups.
    QVERIFY(has(QStringLiteral("Ordem de Serviço\\s+.*0\\s*000000\\s*001014.*\\s+Observação:\\s+RETORNO EM 30 DIAS")));
    // the 74 mm roll, at least 120 mm long
    QVERIFY2(qAbs(size.width() - 74.0 / 25.4 * 72.0) < 0.5, qPrintable(QString::number(size.width())));
    QVERIFY2(size.height() >= 120.0 / 25.4 * 72.0 - 0.5, qPrintable(QString::number(size.height())));
}

// Printing before any order was found asks for control number 0: the
// receipt has its titles and totals and nothing else.
void TstReciboOrdemServico::ordemInexistente()
{
    TRptReciboNotas2 recibo(DM->MyConnection1, QStringLiteral("0"));
    // Laying out must not fail on an order that has no rows.
    const ReportDocument doc = recibo.report().layout();
    QVERIFY2(!doc.hasError(), qPrintable(doc.error()));
    const QString text = pdfText(QStringLiteral("0"));
    QVERIFY(text.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")));
    // No item block is printed, and the product total is zero.
    QVERIFY(!text.contains(QStringLiteral("Toal R$")));
    QVERIFY(QRegularExpression(QStringLiteral("Totla Produtos R\\$\\s+0,00")).match(text).hasMatch());
    QVERIFY(text.contains(QStringLiteral("Ordem de Serviço")));
}

// Order 102 has no discount recorded: it prints as 0,00, and its product
// total holds the line of 15,375 as 15,38.
void TstReciboOrdemServico::descontoVazioSaiComoZero()
{
    const QString text = pdfText(QStringLiteral("102"));
    QVERIFY2(QRegularExpression(QStringLiteral("Desconto :\\s+0,00")).match(text).hasMatch(), qPrintable(text));
    QVERIFY(QRegularExpression(QStringLiteral("Totla Produtos R\\$\\s+105,38")).match(text).hasMatch());
    QVERIFY(text.contains(QStringLiteral("Toal R$ : 15,38")));
    // the labour line (no product) is on the receipt with code 0
    QVERIFY(QRegularExpression(QStringLiteral("\\b0\\s+MAO DE OBRA\\s+Qt.: 1,00\\s+Pr.Unit. 80,00"))
                .match(text)
                .hasMatch());
}

void TstReciboOrdemServico::codigoDeBarrasEONumeroDeControle_data()
{
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("digits");
    // Expected digits follow EAN-13: the number padded to twelve digits, then a check digit; for
    // 101 the weight-3 positions hold 1 and 1, sum 6, check 10 - 6 = 4, and for 104 the sum 3 + 12
    // = 15 gives 5.
    QTest::newRow("101") << "101"
                         << "0000000001014";
    QTest::newRow("104") << "104"
                         << "0000000001045";
    // Twelve digits use the whole data part: the odd positions sum to 34, the even ones 28 x 3 =
    // 84, total 118, so the check digit is 2.
    QTest::newRow("twelve digits") << "987654321098"
                                   << "9876543210982";
    // Order 0 pads to all zeros, with check digit 0.
    QTest::newRow("no such order: the number asked for") << "0"
                                                         << "0000000000000";
}

void TstReciboOrdemServico::codigoDeBarrasEONumeroDeControle()
{
    QFETCH(QString, nota);
    QFETCH(QString, digits);
    QCOMPARE(Ean13::code(nota), digits);
    TRptReciboNotas2 recibo(DM->MyConnection1, nota);
    const ReportDocument doc = recibo.report().layout();
    QVERIFY2(!doc.hasError(), qPrintable(doc.error()));
    const QString png = m_dir.filePath(QStringLiteral("recibo-%1.png").arg(nota));
    // Renders page 0 at 300 and reads the bars back, so the printed bars are checked as well as
    // Ean13::code.
    QVERIFY(ReportPainter::pageImage(doc, 0, 300).save(png));
    QCOMPARE(reporttest::scanBarcode(png), digits);
}

QTEST_MAIN(TstReciboOrdemServico)
#include "tst_recibo_ordem_servico.moc"
