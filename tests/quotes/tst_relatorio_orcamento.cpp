/*
 * Checks the printed quote report end to end. Each test builds the report for one seeded quote and
 * lays it out, then either reads the laid-out texts directly or exports a PDF and reads its text
 * back page by page. Helpers in the anonymous namespace turn printed Brazilian amounts into
 * integer cents and find the values printed after labels, so every check compares whole cents
 * rather than floating values. The fixture seeds the database once for the whole case, and a test
 * that edits rows restores them with a reseed. The logo tests also cover how the shop's logo file
 * is loaded and what replaces it when the file is missing or unreadable.
 */
#include "app/artes.h"
#include "platform/report/reportexport.h"
#include "platform/report/reporttesttools.h"
#include "quotes/orcamentofixture.h"
#include "quotes/trptrelatorioorcamento.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

namespace {

// "1.234,50" -> 1234.50 in cents
qint64 centavos(const QString &brazilian)
{
    // Dropping both separators leaves the digits of the whole amount in cents, so "15,38" becomes
    // 1538; this holds only because every printed amount carries exactly two decimals, and text
    // that is not a number gives 0.
    QString t = brazilian;
    t.remove(u'.').remove(u',');
    return t.toLongLong();
}

// Collects every amount printed after the label, in text order, as cents; the label is escaped so
// its dots and parentheses match literally.
QList<qint64> valoresApos(const QString &text, const QString &label)
{
    QList<qint64> out;
    // Accepts any whitespace, including line breaks, between the label and the amount, an optional
    // minus sign and thousands dots, and requires two decimals after the comma.
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral("\\s*(-?[0-9.]+,[0-9]{2})"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << centavos(it.next().captured(1));
    return out;
}

// The text printed right after a label (the next text of the document).
QString aposORotulo(const QStringList &texts, const QString &label)
{
    // A label that is missing, or printed last, yields a marker text, so a test that expects an
    // empty value still fails when the label itself is gone.
    const int i = texts.indexOf(label);
    return i >= 0 && i + 1 < texts.size() ? texts[i + 1] : QStringLiteral("<sem rótulo>");
}

// An 80 x 50 solid red picture; the logo tests check both this size and the colour at its centre.
QImage logoDeTeste()
{
    QImage img(80, 50, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 40));
    return img;
}

// Walks the first page's bands and their items in order and returns the first image item, or null
// when that page has none.
const ReportItem *imagemDoTopo(const ReportDocument &doc)
{
    for (const ReportPlacedBand &band : doc.pages().first().bands)
        for (const ReportItem &item : band.items)
            if (item.kind == ReportItem::Kind::Image)
                return &item;
    return nullptr;
}

} // namespace

// Each private slot is one test, and each slot ending in _data feeds rows to the test of the same
// name.
class TstRelatorioOrcamento : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();

    void tresItensEPlanoDeQuatro();
    void valorDaLinhaEmCentavos();
    void documentosDoCliente_data();
    void documentosDoCliente();
    void clienteNaoCadastradoImprimeSemEndereco();
    void variasPaginasSomamPorPagina();
    void orcamentoSemItensNemPlano();
    void logotipoDaLoja_data();
    void logotipoDaLoja();

private:
    // Builds the report of one quote, saves it as a PDF and returns the PDF's text; the optional
    // outputs receive the page count and the page size.
    QString pdf(const QString &nota, int *pages = nullptr, QSizeF *size = nullptr);

    // Shared by all tests, so a test that changes rows must restore them before it ends.
    OrcamentoFixture m_fx;
    // Holds the exported PDFs, one file per quote number, so a later export of the same quote
    // overwrites the earlier one.
    QTemporaryDir m_dir;
};

void TstRelatorioOrcamento::initTestCase()
{
    // The database gets a name of its own and is filled before any test runs.
    m_fx.create(QStringLiteral("t_relatorio_orcamento"));
    m_fx.seed();
}

void TstRelatorioOrcamento::cleanupTestCase()
{
    // The data module is released before the database it uses is dropped.
    m_fx.dm.reset();
    test::dropDatabase(QStringLiteral("t_relatorio_orcamento"));
}

QString TstRelatorioOrcamento::pdf(const QString &nota, int *pages, QSizeF *size)
{
    // Every report here gets the fixed test logo, so the letterhead does not depend on any file on
    // disk.
    TRptRelatorioOrcamento relatorio(DM->MyConnection1, nota, logoDeTeste());
    const ReportDocument doc = relatorio.report().layout();
    // A layout error is only warned about; the text checks that follow then fail with the missing
    // content in view.
    if (doc.hasError())
        qWarning() << doc.error();
    const QString path = m_dir.filePath(QStringLiteral("orcamento-%1.pdf").arg(nota));
    QString error;
    if (!ReportExport::save(doc, path, ReportExport::Format::Pdf, &error))
        qWarning() << error;
    if (pages)
        *pages = reporttest::pdfPageCount(path);
    if (size)
        *size = reporttest::pdfPageSize(path);
    // Pages are joined with a form feed, so a test can split the text back into one string per
    // page.
    return reporttest::pdfPages(path).join(QLatin1Char('\f')); // pages apart
}

void TstRelatorioOrcamento::tresItensEPlanoDeQuatro()
{
    int pages = 0;
    QSizeF size;
    // Quote 7 has three items and a plan made of a down payment and three instalments.
    const QString text = pdf(QStringLiteral("7"), &pages, &size);
    auto has = [&text](const QString &pattern) { return QRegularExpression(pattern).match(text).hasMatch(); };

    // one 210 x 210 mm page, and the page count printed
    QCOMPARE(pages, 1);
    // 210 mm in PDF points is 210 / 25.4 * 72 ≈ 595.3; the half point of slack absorbs rounding.
    const double side = 210.0 / 25.4 * 72.0;
    QVERIFY2(
        qAbs(size.width() - side) < 0.5 && qAbs(size.height() - side) < 0.5, qPrintable(QString::number(size.width())));
    // The \b keeps "Pag.: 1" from matching a larger count such as 12.
    QVERIFY2(has(QStringLiteral("Pag\\.: 1\\b")), qPrintable(text));

    // the letterhead
    QVERIFY(text.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")));
    QVERIFY(text.contains(QStringLiteral("AVENIDA BRASIL 3900 JARDIM IPAUSSURAMA")));
    QVERIFY(text.contains(QStringLiteral("CAMPINAS SP 13060803")));
    QVERIFY(text.contains(QStringLiteral("27481563000103 244198765113")));
    QVERIFY(text.contains(QStringLiteral("contato@ravero.com.br")));
    QVERIFY(text.contains(QStringLiteral("(19) 3226-4410 (19) 99812-3344")));

    // the quote and its customer
    QVERIFY(text.contains(QStringLiteral("Nº.orçamento : 7")));
    // The \s+ lets the label and its value be separate printed texts with any spacing between
    // them.
    QVERIFY(has(QStringLiteral("Cliente :\\s+MARIA DA SILVA\\s+Codigo\\s+15")));
    QVERIFY(has(QStringLiteral("endereço :\\s+RUA DAS FLORES\\s+Bairro :\\s+CENTRO")));
    QVERIFY(has(QStringLiteral("Cidade :\\s+SUMARE\\s+Cep :\\s+13170-032")));
    QVERIFY(has(QStringLiteral("Form\\.Pag\\. :\\s+BOLETO")));
    for (const char *title : {"Descrição do Produto", "Preço R$", "Total R$"})
        QVERIFY(text.contains(QString::fromUtf8(title)));

    // three item lines, by description, each Preco x Qt
    const QRegularExpression itemLine(
        QStringLiteral("^\\s*100\\d\\s+(\\S.*\\S)\\s+(LT|M)\\s+([0-9.,]+)\\s+([0-9.,]+)\\s+([0-9.,]+)\\s*$"),
        QRegularExpression::MultilineOption);
    // The item pattern takes a product code from 1000 to 1009, the description, a unit of LT or M,
    // then quantity, price and line total; linhas keeps those three numbers.
    QStringList produtos;
    QStringList linhas;
    for (auto it = itemLine.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        produtos << m.captured(1);
        linhas << m.captured(3) + u' ' + m.captured(4) + u' ' + m.captured(5);
    }
    QCOMPARE(produtos,
        (QStringList {QStringLiteral("FLUIDO DE FREIO DOT4"), QStringLiteral("MANGUEIRA DO RADIADOR"),
            QStringLiteral("OLEO MOTOR 5W30")}));
    // Each line total is quantity times price rounded to cents: 0,50 x 30,75 = 15,375 prints as
    // 15,38, and 4,00 x 49,41 = 197,64.
    QCOMPARE(linhas,
        (QStringList {QStringLiteral("0,50 30,75 15,38"), QStringLiteral("1,50 10,25 15,38"),
            QStringLiteral("4,00 49,41 197,64")}));

    // four plan lines
    for (const char *title : {"Controle", "Condição", "Dt.Emissão", "Dt.Vencimento", "Dt.Quitação", "Valor Original",
             "Valor Parcela", "Valor Entrada"})
        QVERIFY2(text.contains(QString::fromUtf8(title)), title);
    // The down payment row shows all three dates and has its 28,40 in both the instalment column
    // and the down payment column.
    QVERIFY(
        has(QStringLiteral("7/0\\s+ENTRADA\\s+09/12/2026\\s+09/12/2026\\s+09/12/2026\\s+228,40\\s+28,40\\s+28,40")));
    // The \s*\n requires that nothing follow the instalment amount on its line. The three
    // instalments split 228,40 - 28,40 = 200,00 as 66,67 + 66,67 + 66,66.
    QVERIFY(has(QStringLiteral("7/1\\s+1º PARCELA\\s+09/12/2026\\s+08/01/2027\\s+228,40\\s+66,67\\s*\\n")));
    QVERIFY(has(QStringLiteral("7/2\\s+2º PARCELA\\s+09/12/2026\\s+07/02/2027\\s+228,40\\s+66,67")));
    QVERIFY(has(QStringLiteral("7/3\\s+3º PARCELA\\s+09/12/2026\\s+09/03/2027\\s+228,40\\s+66,66")));
    // Counting the lines that start with a plan code catches an extra or repeated plan row that
    // the patterns above would not notice.
    int planLines = 0;
    for (auto it
         = QRegularExpression(QStringLiteral("^\\s*7/\\d\\s"), QRegularExpression::MultilineOption).globalMatch(text);
         it.hasNext(); it.next())
        ++planLines;
    QCOMPARE(planLines, 4);

    // the foot: item count, product total (twice), seller, dates, time
    QVERIFY(has(QStringLiteral("Quantidade de itens => 3\\s+228,40")));
    // Exactly one amount follows this label, so the product total is printed only once under it.
    QCOMPARE(valoresApos(text, QStringLiteral("Total de Produtos :")), QList<qint64> {22840});
    QVERIFY(text.contains(QStringLiteral("Vendedor : JOSE VENDEDOR")));
    QVERIFY(has(QStringLiteral("Data de emissão :\\s*09/12/2026")));
    QVERIFY(has(QStringLiteral("Validade da Proposta :\\s*12/12/2026")));
    QVERIFY(has(QStringLiteral("Hora : \\d\\d:\\d\\d:\\d\\d")));
}

// A line prints Preco x Qt rounded to cents, and the sums add those cents:
// two lines of 15,375 print 15,38 each and count 30,76, not 30,75.
void TstRelatorioOrcamento::valorDaLinhaEmCentavos()
{
    // This changes the shared fixture: product 1001 of quote 7 is removed, leaving the two lines
    // that each cost 15,375.
    DM->MyConnection1->exec(QStringLiteral("DELETE FROM itensorc WHERE codigonota = 7 AND Codigoproduto = 1001"));
    // The guard reseeds the fixture even when a check fails and returns early, so later tests see
    // the full quote again.
    auto restaura = qScopeGuard([this] { m_fx.seed(); });
    const QString text = pdf(QStringLiteral("7"));
    // 3076 cents is 1538 + 1538, not the 3075 that rounding the unrounded sum 30,75 would give.
    QCOMPARE(valoresApos(text, QStringLiteral("Total de Produtos :")), QList<qint64> {3076});
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 2\\s+30,76")).match(text).hasMatch());
}

void TstRelatorioOrcamento::documentosDoCliente_data()
{
    QTest::addColumn<QString>("nota");
    QTest::addColumn<QString>("cnpjCpf");
    QTest::addColumn<QString>("ieRg");
    // Quote 7's customer is a person and quote 9's is a company; quote 8 has no registered
    // customer, so both of its documents print empty.
    QTest::newRow("person: CPF and RG") << "7"
                                        << "529.982.247-25"
                                        << "28.456.789-1";
    QTest::newRow("company: CNPJ and IE, the RG left aside") << "9"
                                                             << "18.473.625/0001-36"
                                                             << "671234567110";
    QTest::newRow("customer not registered") << "8"
                                             << ""
                                             << "";
}

void TstRelatorioOrcamento::documentosDoCliente()
{
    QFETCH(QString, nota);
    QFETCH(QString, cnpjCpf);
    QFETCH(QString, ieRg);
    TRptRelatorioOrcamento relatorio(DM->MyConnection1, nota, logoDeTeste());
    // Reads the laid-out texts without exporting, so each value is checked as the exact text that
    // follows its label.
    const QStringList texts = relatorio.report().layout().texts();
    // Labels match exactly, including the spacing and the semicolon the report prints.
    QCOMPARE(aposORotulo(texts, QStringLiteral("Cnpj/Cpf:")), cnpjCpf);
    QCOMPARE(aposORotulo(texts, QStringLiteral("IE;RG :")), ieRg);
}

void TstRelatorioOrcamento::clienteNaoCadastradoImprimeSemEndereco()
{
    TRptRelatorioOrcamento relatorio(DM->MyConnection1, QStringLiteral("8"), logoDeTeste());
    const ReportDocument doc = relatorio.report().layout();
    // The unregistered customer must not make the layout fail, which the text checks alone would
    // not reveal.
    QVERIFY2(!doc.hasError(), qPrintable(doc.error()));
    const QStringList texts = doc.texts();
    QCOMPARE(aposORotulo(texts, QStringLiteral("Cliente : ")), QStringLiteral("CLIENTE DE BALCAO"));
    QCOMPARE(aposORotulo(texts, QStringLiteral("Codigo")), QStringLiteral("999"));
    // Each address label still prints, followed by an empty text rather than being left out.
    for (const char *label : {"endereço : ", "Bairro :", "Cidade : ", "Cep :"})
        QCOMPARE(aposORotulo(texts, QString::fromUtf8(label)), QString());
    const QString text = pdf(QStringLiteral("8"));
    // The PDF still lists the quote's single item and its total.
    QVERIFY(text.contains(QStringLiteral("PALHETA")));
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 1\\s+35,00")).match(text).hasMatch());
}

// Forty items take more than one page: every page shows the page count, its
// own item count and its own product total, and together they make the quote.
void TstRelatorioOrcamento::variasPaginasSomamPorPagina()
{
    int pageCount = 0;
    const QString all = pdf(QStringLiteral("10"), &pageCount);
    // There must be at least two pages, and splitting on the form feed must give one text per
    // page.
    QVERIFY2(pageCount >= 2, qPrintable(QString::number(pageCount)));
    const QStringList pages = all.split(u'\f');
    QCOMPARE(pages.size(), pageCount);

    // Matches the item lines of quote 10: a code from 2000 to 2099, "PECA" with a three-digit
    // sequence, the unit UN, then quantity, price and line total.
    const QRegularExpression itemLine(
        QStringLiteral("^\\s*20\\d\\d\\s+PECA (\\d{3})\\s+UN\\s+([0-9.,]+)\\s+([0-9.,]+)\\s+([0-9.,]+)\\s*$"),
        QRegularExpression::MultilineOption);
    int itens = 0;
    qint64 total = 0;
    for (const QString &page : pages) {
        // Every page prints the total page count, not its own number, and repeats the column
        // headings and the letterhead.
        QVERIFY(QRegularExpression(QStringLiteral("Pag\\.: %1\\b").arg(pageCount)).match(page).hasMatch());
        QVERIFY(page.contains(QStringLiteral("Descrição do Produto")));
        QVERIFY(page.contains(QStringLiteral("AUTO CENTER RAVERO LTDA")));
        int noPagina = 0;
        qint64 somaDaPagina = 0;
        for (auto it = itemLine.globalMatch(page); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int seq = m.captured(1).toInt();
            // quantity seq % 3 + 1, price seq + 0,25
            const qint64 esperado = (seq % 3 + 1) * (seq * 100 + 25);
            QCOMPARE(centavos(m.captured(4)), esperado);
            somaDaPagina += esperado;
            ++noPagina;
        }
        const QRegularExpressionMatch count
            = QRegularExpression(QStringLiteral("Quantidade de itens => (\\d+)")).match(page);
        QVERIFY(count.hasMatch());
        // The item count printed on a page must equal the item lines found on that page alone.
        QCOMPARE(count.captured(1).toInt(), noPagina);
        // Each page's product total is the sum of its own lines, not a running total across pages.
        QCOMPARE(valoresApos(page, QStringLiteral("Total de Produtos :")), QList<qint64> {somaDaPagina});
        itens += noPagina;
        total += somaDaPagina;
    }
    // Added over all pages, no item is lost or printed twice.
    QCOMPARE(itens, OrcamentoFixture::ItensDaNota10);
    // The SQL rounds each line to cents before summing, the same rule the report keeps.
    QCOMPARE(total,
        DM->MyConnection1
            ->scalar(QStringLiteral(
                "SELECT CAST(ROUND(SUM(ROUND(Qt * Preco * 100))) AS SIGNED) FROM itensorc WHERE codigonota = 10"))
            .toLongLong());
}

void TstRelatorioOrcamento::orcamentoSemItensNemPlano()
{
    int pages = 0;
    // Quote 11 has neither items nor plan rows.
    const QString text = pdf(QStringLiteral("11"), &pages);
    QCOMPARE(pages, 1);
    QVERIFY(text.contains(QStringLiteral("Nº.orçamento : 11")));
    QVERIFY(text.contains(QStringLiteral("Descrição do Produto")));
    // The headings of both tables still print when they have no rows.
    QVERIFY(text.contains(QStringLiteral("Valor Parcela")));
    QVERIFY(QRegularExpression(QStringLiteral("Quantidade de itens => 0\\s+0,00")).match(text).hasMatch());
}

void TstRelatorioOrcamento::logotipoDaLoja_data()
{
    QTest::addColumn<QByteArray>("arquivo"); // contents of logo.png; empty: no file
    QTest::addColumn<bool>("daLoja");
    QTest::addColumn<QSize>("tamanho");
    // Encodes a picture as PNG bytes, the form in which it is written to logo.png.
    auto png = [](const QImage &img) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        return bytes;
    };
    QImage grande(3000, 1500, QImage::Format_RGB32);
    grande.fill(QColor(200, 30, 40));
    QTest::newRow("the shop's logo.png") << png(logoDeTeste()) << true << QSize(80, 50);
    // 3000 x 1500 must come out as 1200 x 600, which keeps the 2:1 shape.
    QTest::newRow("a large logo.png, scaled down") << png(grande) << true << QSize(1200, 600);
    // An empty array means no file is written at all.
    QTest::newRow("no logo.png") << QByteArray() << false << QSize();
    QTest::newRow("a logo.png that is no picture") << QByteArray("not a picture") << false << QSize();
}

void TstRelatorioOrcamento::logotipoDaLoja()
{
    QFETCH(QByteArray, arquivo);
    QFETCH(bool, daLoja);
    QFETCH(QSize, tamanho);
    QTemporaryDir pasta;
    // The folder is new and empty, so logo.png exists only if it is written here.
    if (!arquivo.isEmpty()) {
        QFile f(pasta.filePath(QStringLiteral("logo.png")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(arquivo);
    }
    // logotipo reads the folder's logo.png; every case expects a usable picture back.
    const QImage logo = TRptRelatorioOrcamento::logotipo(pasta.path());
    QVERIFY(!logo.isNull());
    // The program's own art at the logo's size, expected as the fallback when the folder has no
    // usable picture.
    const QImage programa = ArteOficina(logo.size());
    if (daLoja) {
        QCOMPARE(logo.size(), tamanho);
        QCOMPARE(logo.pixelColor(logo.width() / 2, logo.height() / 2), QColor(200, 30, 40));
    } else {
        // Converting to the art's format lets the pixels be compared even if the returned picture
        // uses another format.
        QCOMPARE(logo.convertToFormat(programa.format()), programa);
    }

    // the letterhead prints the picture it was given
    TRptRelatorioOrcamento relatorio(DM->MyConnection1, QStringLiteral("7"), logo);
    const ReportDocument paginas = relatorio.report().layout(); // the item lives in it
    const ReportItem *item = imagemDoTopo(paginas);
    QVERIFY(item);
    QCOMPARE(item->image, logo);
    // The image must start near the left edge and have more than a token width.
    QVERIFY(item->rect.left() < 20 && item->rect.width() > 20);
}

QTEST_MAIN(TstRelatorioOrcamento)
#include "tst_relatorio_orcamento.moc"
