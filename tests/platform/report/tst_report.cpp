/*
 * Tests the report engine with the item mirror layout from buildMirror and with small ad-hoc
 * layouts. Most tests fill a ListRowSource, configure a Report and write it to PDF through
 * TstReport::pdf. They then read the text back with the reporttest tools and compare printed
 * totals, page numbers and page sizes with values computed in the test. Others inspect
 * report.layout() directly: placed band geometry, or the flat list of texts in print order for
 * group and sub-detail nesting. Printed amounts are parsed back from Brazilian notation by
 * amountsAfter.
 */
#include "platform/report/listrowsource.h"
#include "platform/report/report.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportpainter.h"
#include "reporttesttools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

namespace {

const QString money = QStringLiteral("#,##0.00");

// Builds the mirror's source from (plate, product, quantity, price) tuples; every row gets the
// fixed order code 900 and a product code counting up from 1.
ListRowSource items(const QList<std::tuple<QString, QString, double, double>> &rows)
{
    ListRowSource source({QStringLiteral("placa"), QStringLiteral("codigonota"), QStringLiteral("codigoproduto"),
                          QStringLiteral("Produto"), QStringLiteral("Qt"), QStringLiteral("Preco")});
    int code = 0;
    for (const auto &[placa, produto, qt, preco] : rows)
        source.addRow({placa, 900.0, double(++code), produto, qt, preco});
    return source;
}

// One line-total rule shared by the detail column and the group, page and report sums, so every
// total comes from the same products.
double lineTotal(const ReportContext &c)
{
    return c.number(QStringLiteral("Preco")) * c.number(QStringLiteral("Qt"));
}

// The layout of the service-order item mirror: A4, a group per plate,
// sub-totals, a page total in the footer and the grand total at the end.
void buildMirror(Report &report, const ReportRowSource &source)
{
    report.setTitle(QStringLiteral("Espelho Ordem de Serviço"));
    report.setPageSetup(ReportPageSetup::a4Portrait());
    report.setSource(&source);

    ReportBand &header = report.pageHeader();
    header.add(ReportElement::text(QStringLiteral("Data : 02/03/2026"), {0, 0, 60, 5}));
    // %1 and %2 are filled with the current page and the page count; multiPageTotals checks that
    // this text sits at the right end of its line.
    header.add(ReportElement::pageNumber(QStringLiteral("Pag.: %1/%2"), {130, 0, 60, 5}).align(Qt::AlignRight));
    header.add(ReportElement::text(QStringLiteral("Espelho Ordem de Serviço"), {0, 6, 190, 6})
                   .align(Qt::AlignHCenter)
                   .bold()
                   .fontSize(12));
    header.add(ReportElement::text(QStringLiteral("OFICINA MODELO LTDA"), {0, 12, 190, 5}).align(Qt::AlignHCenter));

    ReportBand &columns = report.columnHeader();
    columns.add(ReportElement::frame({0, 0.5, 190, 5}, 0, QColor(220, 220, 220)));
    columns.add(ReportElement::text(QStringLiteral("Nº.Nota"), {1, 0.5, 18, 5}).bold());
    columns.add(ReportElement::text(QStringLiteral("Codigo"), {20, 0.5, 18, 5}).bold());
    columns.add(ReportElement::text(QStringLiteral("Descrição do Produto"), {40, 0.5, 78, 5}).bold());
    columns.add(ReportElement::text(QStringLiteral("Qtd."), {120, 0.5, 20, 5}).bold().align(Qt::AlignRight));
    columns.add(ReportElement::text(QStringLiteral("Preço R$"), {142, 0.5, 22, 5}).bold().align(Qt::AlignRight));
    columns.add(ReportElement::text(QStringLiteral("Total R$"), {166, 0.5, 23, 5}).bold().align(Qt::AlignRight));

    // Groups by plate; in every test the rows of one plate are contiguous, so each plate gives one
    // header and one sub-total over its own rows.
    ReportGroup &plate = report.addGroup(QStringLiteral("placa"));
    plate.header().add(ReportElement::field(QStringLiteral("placa"), {0, 1, 100, 5})
                           .prefix(QStringLiteral("Nº Placa do Veiculo =>"))
                           .bold());
    plate.footer().add(ReportElement::hLine(120, 0.3, 70));
    plate.footer().add(ReportElement::sum(lineTotal, ReportScope::Group, {90, 0.8, 99, 5})
                           .mask(money)
                           .prefix(QStringLiteral("Sub-Total => "))
                           .align(Qt::AlignRight)
                           .bold());

    ReportBand &detail = report.detail();
    detail.add(ReportElement::field(QStringLiteral("codigonota"), {1, 0, 18, 4.5}));
    detail.add(ReportElement::field(QStringLiteral("codigoproduto"), {20, 0, 18, 4.5}));
    detail.add(ReportElement::field(QStringLiteral("produto"), {40, 0, 78, 4.5}));
    detail.add(ReportElement::field(QStringLiteral("qt"), {120, 0, 20, 4.5}).mask(money).align(Qt::AlignRight));
    detail.add(ReportElement::field(QStringLiteral("preco"), {142, 0, 22, 4.5}).mask(money).align(Qt::AlignRight));
    detail.add(ReportElement::computed(lineTotal, {166, 0, 23, 4.5}).mask(money).align(Qt::AlignRight));

    ReportBand &footer = report.pageFooter();
    footer.add(ReportElement::hLine(0, 0.5, 190));
    // Page-scoped sum: only rows placed on the current page, checked page by page in
    // multiPageTotals.
    footer.add(ReportElement::sum(lineTotal, ReportScope::Page, {90, 1.5, 99, 5})
                   .mask(money)
                   .prefix(QStringLiteral("Total da página: "))
                   .align(Qt::AlignRight));

    ReportBand &summary = report.summary();
    summary.add(ReportElement::hLine(0, 0.5, 190));
    // Counts the detail rows of the whole report, 0 for an empty source.
    summary.add(ReportElement::count(ReportScope::Report, {0, 1.5, 90, 5})
                    .prefix(QStringLiteral("Quantidade de itens => ")));
    summary.add(ReportElement::sum(lineTotal, ReportScope::Report, {90, 1.5, 99, 5})
                    .mask(money)
                    .prefix(QStringLiteral("Total geral: "))
                    .align(Qt::AlignRight)
                    .bold());
}

// "1.234,50" -> 1234.5
double brazilianNumber(const QString &text)
{
    QString t = text;
    return t.remove(u'.').replace(u',', u'.').toDouble();
}

QList<double> amountsAfter(const QString &text, const QString &label)
{
    QList<double> out;
    // The amount needs a comma and two decimals, so page numbers and other digits near a label are
    // not taken; every occurrence is returned in text order.
    const QRegularExpression re(QRegularExpression::escape(label) + QStringLiteral("\\s*(-?[0-9.]+,[0-9]{2})"));
    for (auto it = re.globalMatch(text); it.hasNext();)
        out << brazilianNumber(it.next().captured(1));
    return out;
}

} // namespace

class TstReport : public QObject
{
    Q_OBJECT
private slots:
    void multiPageTotals();
    void amountsPrintBrazilian_data();
    void amountsPrintBrazilian();
    void rollPageGrowsWithRows_data();
    void rollPageGrowsWithRows();
    void mirrorMatchesReference();
    void wrappedTextGrowsItsBand();
    void nestedGroupsCloseInnerFirst();
    void subDetailAfterRowsWithOwnTotals();
    void emptyReportStillPrintsFrame();

private:
    QString pdf(const Report &report, const QString &name);
    QTemporaryDir m_dir;
};

// A failed write records a test failure but still returns the path, so the caller's later reads
// find no file.
QString TstReport::pdf(const Report &report, const QString &name)
{
    const QString path = m_dir.filePath(name + QStringLiteral(".pdf"));
    QString error;
    const ReportDocument document = report.layout();
    if (!ReportPainter::writePdf(document, path, &error))
        QTest::qFail(qPrintable(error), __FILE__, __LINE__);
    return path;
}

void TstReport::multiPageTotals()
{
    QList<std::tuple<QString, QString, double, double>> rows;
    QHash<QString, double> totalOf;
    QHash<QString, double> plateTotal;
    // Rows 1 to 70 carry plate AAA1111 and rows 71 to 115 carry BBB2222; quantities cycle 2,3,1
    // and prices rise by one, e.g. row 1 is 2 x 11.25 = 22.50.
    for (int i = 1; i <= 115; ++i) {
        const QString plate = i <= 70 ? QStringLiteral("AAA1111") : QStringLiteral("BBB2222");
        const QString name = QStringLiteral("PRODUTO %1").arg(i, 3, 10, QLatin1Char('0'));
        const double qt = i % 3 + 1;
        const double price = 10.25 + i;
        rows << std::make_tuple(plate, name, qt, price);
        // Product names are unique, so a name found on a page identifies its line total.
        totalOf[name] = qt * price;
        plateTotal[plate] += qt * price;
    }
    const ListRowSource source = items(rows);
    Report report;
    buildMirror(report, source);
    const QString path = pdf(report, QStringLiteral("mirror"));
    const QStringList pages = reporttest::pdfPages(path);
    const int pageCount = reporttest::pdfPageCount(path);
    // Both tools must agree on the page count before pages are indexed.
    QCOMPARE(pages.size(), pageCount);
    QVERIFY2(pageCount >= 3, "115 rows of 4.5 mm take three A4 pages");

    double grandTotal = 0;
    int rowsSeen = 0;
    const QRegularExpression product(QStringLiteral("PRODUTO \\d{3}"));
    for (int p = 0; p < pages.size(); ++p) {
        const QString &page = pages[p];
        double pageTotal = 0;
        // Adds up the line totals of the products printed on this page, giving what the page
        // footer should show.
        for (auto it = product.globalMatch(page); it.hasNext();) {
            pageTotal += totalOf.value(it.next().captured(0));
            ++rowsSeen;
        }
        QVERIFY(page.contains(QStringLiteral("Descrição do Produto")));
        const QList<double> printed = amountsAfter(page, QStringLiteral("Total da página:"));
        QCOMPARE(printed.size(), 1);
        // Rounded to cents because the printed amount carries two decimals.
        QCOMPARE(printed.first(), std::round(pageTotal * 100) / 100);
        grandTotal += pageTotal;

        // "Pag.: n/total" at the right end of its line on every page.
        const QString number = QStringLiteral("Pag.: %1/%2").arg(p + 1).arg(pageCount);
        const QStringList lines = page.split(u'\n');
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&](const QString &l) { return l.contains(number); });
        QVERIFY2(line != lines.end(), qPrintable(number));
        QVERIFY(line->trimmed().endsWith(number));
        // In -layout text, a position past column 70 puts the number on the right part of the
        // line.
        QVERIFY(line->indexOf(number) > 70);
    }
    // Every row is printed exactly once across all pages.
    QCOMPARE(rowsSeen, 115);

    const QString all = pages.join(u'\n');
    const QList<double> subTotals = amountsAfter(all, QStringLiteral("Sub-Total =>"));
    // One sub-total per plate, in plate order.
    QCOMPARE(subTotals.size(), 2);
    QCOMPARE(subTotals[0], std::round(plateTotal[QStringLiteral("AAA1111")] * 100) / 100);
    QCOMPARE(subTotals[1], std::round(plateTotal[QStringLiteral("BBB2222")] * 100) / 100);
    QCOMPARE(amountsAfter(all, QStringLiteral("Total geral:")), QList<double>{std::round(grandTotal * 100) / 100});
    QVERIFY(all.contains(QStringLiteral("Quantidade de itens => 115")));
    // The second plate's header comes right before its first row.
    const qsizetype header = all.indexOf(QStringLiteral("Nº Placa do Veiculo =>BBB2222"));
    QVERIFY(header > all.indexOf(QStringLiteral("PRODUTO 070")));
    QVERIFY(header < all.indexOf(QStringLiteral("PRODUTO 071")));
}

void TstReport::amountsPrintBrazilian_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("expected");
    QTest::newRow("thousands") << 1234.5 << "1.234,50";
    QTest::newRow("negative") << -1234.5 << "-1.234,50";
    QTest::newRow("zero") << 0.0 << "0,00";
    QTest::newRow("millions") << 2345678.9 << "2.345.678,90";
}

void TstReport::amountsPrintBrazilian()
{
    QFETCH(double, price);
    QFETCH(QString, expected);
    const ListRowSource source = items({{QStringLiteral("AAA1111"), QStringLiteral("FILTRO"), 1.0, price}});
    Report report;
    buildMirror(report, source);
    // The data tag names the PDF, so each data row writes its own file.
    const QString text = reporttest::pdfPages(pdf(report, QString::fromLatin1(QTest::currentDataTag()))).join(u'\n');
    // With quantity 1 the price column and the line-total column must print the same string, so
    // both captures are compared with the expected text.
    const QRegularExpression line(QStringLiteral("FILTRO\\s+1,00\\s+(\\S+)\\s+(\\S+)"));
    const QRegularExpressionMatch m = line.match(text);
    QVERIFY2(m.hasMatch(), qPrintable(text));
    QCOMPARE(m.captured(1), expected);
    QCOMPARE(m.captured(2), expected);
}

void TstReport::rollPageGrowsWithRows_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("1 item") << 1;
    QTest::newRow("5 items") << 5;
    QTest::newRow("60 items, longer than an A4") << 60;
}

void TstReport::rollPageGrowsWithRows()
{
    QFETCH(int, rows);
    QList<std::tuple<QString, QString, double, double>> list;
    for (int i = 1; i <= rows; ++i)
        list << std::make_tuple(QStringLiteral("AAA1111"), QStringLiteral("ITEM %1").arg(i), 1.0, 2.0);
    const ListRowSource source = items(list);
    Report report;
    // A 74 mm roll keeps its width and grows in height with the content, so any number of rows
    // stays on one page.
    report.setPageSetup(ReportPageSetup::roll(74));
    report.setSource(&source);
    report.pageHeader().setHeight(20);
    report.pageHeader().add(ReportElement::text(QStringLiteral("OFICINA MODELO"), {0, 2, 74, 6}).bold());
    report.detail().setHeight(8);
    report.detail().add(ReportElement::field(QStringLiteral("produto"), {2, 0, 70, 4}));
    report.summary().setHeight(25);
    report.summary().add(ReportElement::ean13(QStringLiteral("codigonota"), {12, 2, 50, 18}));
    const QString path = pdf(report, QStringLiteral("roll%1").arg(rows));

    QCOMPARE(reporttest::pdfPageCount(path), 1);
    const QSizeF size = reporttest::pdfPageSize(path);
    QVERIFY2(std::abs(size.width() - 74 / 25.4 * 72) <= 0.5, qPrintable(QString::number(size.width())));
    // Header 20 mm, 8 mm per row and summary 25 mm, converted to points: one row gives 53 mm =
    // 150.24 pt, and the width of 74 mm gives 209.76 pt.
    const double expectedHeight = (20 + 8 * rows + 25) / 25.4 * 72;
    QVERIFY2(std::abs(size.height() - expectedHeight) <= 0.5,
             qPrintable(QStringLiteral("%1 != %2").arg(size.height()).arg(expectedHeight)));
    // The last item being present shows the long roll kept all of its rows.
    QVERIFY(reporttest::pdfPages(path).join(u'\n').contains(QStringLiteral("ITEM %1").arg(rows)));
}

// The order mirror of an order with three items, as the shop reads it.
void TstReport::mirrorMatchesReference()
{
    const ListRowSource source = items({{QStringLiteral("ABC1D23"), QStringLiteral("OLEO MOTOR 5W30"), 2, 10.0},
                                        {QStringLiteral("ABC1D23"), QStringLiteral("FILTRO DE AR"), 1, 5.5},
                                        {QStringLiteral("ABC1D23"), QStringLiteral("ARRUELA"), 3, 1.0}});
    Report report;
    buildMirror(report, source);
    // Form feeds between pages keep the page breaks in the compared text; the three lines total
    // 2x10 + 1x5.5 + 3x1 = 28.50.
    const QString text = reporttest::pdfPages(pdf(report, QStringLiteral("golden"))).join(u'\f');
    QFile reference(QStringLiteral(RAVERO_TEST_DATA_DIR "/report/espelho_os.txt"));
    QVERIFY(reference.open(QIODevice::ReadOnly));
    const QString expected = QString::fromUtf8(reference.readAll());
    if (text != expected) {
        // Kept after the run, to compare by hand and to review as the new reference.
        QFile actual(QDir::temp().filePath(QStringLiteral("espelho_os.actual.txt")));
        actual.open(QIODevice::WriteOnly);
        actual.write(text.toUtf8());
        qWarning("layout differs; got %s", qPrintable(actual.fileName()));
    }
    QCOMPARE(text, expected);
}

void TstReport::wrappedTextGrowsItsBand()
{
    const QString longText = QStringLiteral("JOGO DE PASTILHAS DE FREIO DIANTEIRAS COM SENSOR DE DESGASTE E MOLAS");
    ListRowSource source({QStringLiteral("obs")}, {{longText}, {QStringLiteral("CURTA")}});
    Report report;
    report.setSource(&source);
    ReportBand &detail = report.detail();
    // A word-wrapped field 30 mm wide: the long text needs several lines and grows past its 4 mm.
    detail.add(ReportElement::field(QStringLiteral("obs"), {0, 0, 30, 4}).wordWrap());
    detail.add(ReportElement::text(QStringLiteral("abaixo"), {0, 4, 30, 4}));
    detail.add(ReportElement::frame({40, 0, 20, 8}).stretch());
    const ReportDocument document = report.layout();
    const QList<ReportPlacedBand> &bands = document.pages().first().bands;
    QCOMPARE(bands.size(), 2);
    const ReportPlacedBand &first = bands[0];
    const ReportItem &wrapped = first.items[0];
    QVERIFY2(wrapped.rect.height() > 8, "four lines or so in 30 mm");
    // The band grows by the wrapped field's extra height: the element below is pushed down to
    // start at the wrapped bottom and keeps its own 4 mm.
    QCOMPARE(first.height, wrapped.rect.bottom() - first.top + 4);
    QCOMPARE(first.items[1].rect.top(), wrapped.rect.bottom());
    // The stretch frame extends to the grown band's bottom instead of keeping its 8 mm.
    QCOMPARE(first.items[2].rect.bottom(), first.top + first.height);
    QCOMPARE(bands[1].top, first.top + first.height);
    // The short row does not wrap, so its band stays 8 mm, as far as its elements reach.
    QCOMPARE(bands[1].height, 8.0);
}

void TstReport::nestedGroupsCloseInnerFirst()
{
    ListRowSource source({QStringLiteral("placa"), QStringLiteral("nota"), QStringLiteral("valor")},
                         {{QStringLiteral("A"), 1, 10.0}, {QStringLiteral("A"), 1, 5.0}, {QStringLiteral("A"), 2, 1.0},
                          {QStringLiteral("B"), 3, 7.0}});
    Report report;
    report.setSource(&source);
    // Groups are added outer first: plate, then order number inside it.
    ReportGroup &plate = report.addGroup(QStringLiteral("placa"));
    ReportGroup &order = report.addGroup(QStringLiteral("nota"));
    plate.header().add(ReportElement::field(QStringLiteral("placa"), {0, 0, 50, 4}).prefix(QStringLiteral("placa ")));
    order.header().add(ReportElement::field(QStringLiteral("nota"), {0, 0, 50, 4}).prefix(QStringLiteral("nota ")));
    order.footer().add(ReportElement::sum(QStringLiteral("valor"), ReportScope::Group, {0, 0, 50, 4})
                           .mask(money)
                           .prefix(QStringLiteral("soma nota ")));
    plate.footer().add(ReportElement::sum(QStringLiteral("valor"), ReportScope::Group, {0, 0, 50, 4})
                           .mask(money)
                           .prefix(QStringLiteral("soma placa ")));
    plate.footer().add(ReportElement::count(ReportScope::Group, {60, 0, 50, 4}).prefix(QStringLiteral("itens ")));
    report.detail().add(ReportElement::field(QStringLiteral("valor"), {0, 0, 50, 4}).mask(money));
    // The inner footer closes before the outer one, and sums restart per group: plate A totals
    // 10+5+1 = 16 over 3 rows, while order 1 alone totals 15.
    const QStringList expected{QStringLiteral("placa A"),        QStringLiteral("nota 1"),
                               QStringLiteral("10,00"),          QStringLiteral("5,00"),
                               QStringLiteral("soma nota 15,00"), QStringLiteral("nota 2"),
                               QStringLiteral("1,00"),           QStringLiteral("soma nota 1,00"),
                               QStringLiteral("soma placa 16,00"), QStringLiteral("itens 3"),
                               QStringLiteral("placa B"),        QStringLiteral("nota 3"),
                               QStringLiteral("7,00"),           QStringLiteral("soma nota 7,00"),
                               QStringLiteral("soma placa 7,00"), QStringLiteral("itens 1")};
    QCOMPARE(report.layout().texts(), expected);
}

void TstReport::subDetailAfterRowsWithOwnTotals()
{
    ListRowSource itemRows({QStringLiteral("produto")}, {{QStringLiteral("PNEU")}, {QStringLiteral("VALVULA")}});
    ListRowSource plan({QStringLiteral("controle"), QStringLiteral("parcelas"), QStringLiteral("datavencimento")},
                       {{1, 100.0, QDate(2026, 4, 1)}, {2, 100.0, QDate(2026, 5, 1)}, {3, 50.5, QDate(2026, 5, 31)}});
    Report report;
    report.setSource(&itemRows);
    report.detail().add(ReportElement::field(QStringLiteral("produto"), {0, 0, 50, 4}));
    // The sub-detail prints after all main rows and before the summary.
    ReportSubDetail &sub = report.addSubDetail(&plan);
    sub.header().add(ReportElement::text(QStringLiteral("Controle"), {0, 0, 30, 4}));
    sub.detail().add(ReportElement::field(QStringLiteral("controle"), {0, 0, 30, 4}));
    sub.detail().add(ReportElement::field(QStringLiteral("datavencimento"), {30, 0, 30, 4}).mask(QStringLiteral("dd/MM/yyyy")));
    sub.footer().add(ReportElement::sum(QStringLiteral("parcelas"), ReportScope::Report, {0, 0, 50, 4}).mask(money));
    report.summary().add(ReportElement::count(ReportScope::Report, {0, 0, 50, 4}).prefix(QStringLiteral("itens ")));
    // The Report-scoped sum in the sub-detail footer covers the plan rows, 100 + 100 + 50.5 =
    // 250.50, while the summary count covers the two item rows.
    const QStringList expected{QStringLiteral("PNEU"),       QStringLiteral("VALVULA"),    QStringLiteral("Controle"),
                               QStringLiteral("1"),          QStringLiteral("01/04/2026"), QStringLiteral("2"),
                               QStringLiteral("01/05/2026"), QStringLiteral("3"),          QStringLiteral("31/05/2026"),
                               QStringLiteral("250,50"),     QStringLiteral("itens 2")};
    QCOMPARE(report.layout().texts(), expected);
}

// A report without rows (a quote with no items) still prints its headers,
// footers and a zero total.
void TstReport::emptyReportStillPrintsFrame()
{
    // An empty tuple list gives the columns but no rows.
    const ListRowSource source = items({});
    Report report;
    buildMirror(report, source);
    const QString text = reporttest::pdfPages(pdf(report, QStringLiteral("empty"))).join(u'\n');
    QVERIFY(text.contains(QStringLiteral("Pag.: 1/1")));
    QVERIFY(text.contains(QStringLiteral("Descrição do Produto")));
    QVERIFY(text.contains(QStringLiteral("Quantidade de itens => 0")));
    QCOMPARE(amountsAfter(text, QStringLiteral("Total geral:")), QList<double>{0.0});
    // With no rows no plate group opens, so no sub-total prints.
    QVERIFY(!text.contains(QStringLiteral("Sub-Total")));
}

QTEST_MAIN(TstReport)
#include "tst_report.moc"
