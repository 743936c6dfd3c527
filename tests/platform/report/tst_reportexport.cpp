/*
 * Checks ReportExport against a grouped report of at least two pages built from in-memory rows.
 * Each test builds a fresh Fixture, lays its Report out into a ReportDocument, saves that to a
 * file in the shared temporary folder and reads the file back. The HTML test looks for every
 * laid-out text, escaped, inside span elements and counts one page element per page. The XLSX test
 * reads cells through reporttest::xlsxCells and checks each cell's row, column and type. Two
 * further tests cover how formats map to dialog filters and file suffixes, and the error text
 * returned when the target folder does not exist.
 */
#include "platform/report/listrowsource.h"
#include "platform/report/report.h"
#include "platform/report/reportcontext.h"
#include "platform/report/reportexport.h"
#include "reporttesttools.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ravero;

namespace {

// Number mask shared by the detail line totals, the group sub-totals and the grand total, so all
// amounts are formatted alike.
const QString money = QStringLiteral("#,##0.00");

// Line total for the current row: qt times preco, read through the context. The same function
// feeds the computed detail field and both sums, so the sums add exactly the values shown per
// line.
double total(const ReportContext &c)
{
    return c.number(QStringLiteral("qt")) * c.number(QStringLiteral("preco"));
}

// A quote-period-like list: a group per quote, a date, text with accents and
// markup characters, amounts, a page number and a grand total; enough rows
// for two pages.
struct Fixture
{
    // Column names in the order addRow fills them: quote code, name, date, quantity, price.
    ListRowSource rows{{QStringLiteral("codigonota"), QStringLiteral("nome"), QStringLiteral("data"),
                        QStringLiteral("qt"), QStringLiteral("preco")}};
    Report report;

    Fixture()
    {
        // Rows 1 to 40 fall in quote 10 and rows 41 to 70 in quote 11, giving two groups. The day
        // cycles through 1 to 28 of March and qt through 1 to 4. For i = 7 that gives day 8, qt 4,
        // preco 1001.75 and a line total of 4007. The name carries an ampersand and angle
        // brackets, so the exports must escape them.
        for (int i = 1; i <= 70; ++i)
            rows.addRow({i <= 40 ? 10 : 11, QStringLiteral("JOSÉ & FILHOS <%1>").arg(i), QDate(2026, 3, i % 28 + 1),
                         double(i % 4 + 1), 1000.0 + i / 4.0});
        report.setTitle(QStringLiteral("Relatório de Orçamentos"));
        report.setSource(&rows);
        report.pageHeader().add(ReportElement::text(QStringLiteral("Relatório de Orçamentos"), {0, 0, 120, 6}).bold());
        report.pageHeader().add(
            ReportElement::pageNumber(QStringLiteral("Pagina : %1 de %2"), {130, 0, 60, 6}).align(Qt::AlignRight));
        report.columnHeader().add(ReportElement::text(QStringLiteral("Nome"), {0, 0, 60, 5}).bold());
        report.columnHeader().add(ReportElement::text(QStringLiteral("Emissão"), {70, 0, 25, 5}).bold());
        report.columnHeader().add(ReportElement::text(QStringLiteral("Valor"), {150, 0, 40, 5}).bold().align(Qt::AlignRight));
        // Grouping on codigonota puts a header with the code before each quote and a footer with a
        // group-scope sum of line totals after it.
        ReportGroup &quote = report.addGroup(QStringLiteral("codigonota"));
        quote.header().add(ReportElement::text(QStringLiteral("Nº Controle"), {0, 0, 30, 5}));
        quote.header().add(ReportElement::field(QStringLiteral("codigonota"), {30, 0, 30, 5}).bold());
        quote.footer().add(ReportElement::text(QStringLiteral("Sub-Total => "), {100, 0, 40, 5}));
        quote.footer().add(ReportElement::sum(total, ReportScope::Group, {150, 0, 40, 5}).mask(money).align(Qt::AlignRight));
        report.detail().add(ReportElement::field(QStringLiteral("nome"), {0, 0, 60, 4.5}));
        report.detail().add(ReportElement::field(QStringLiteral("data"), {70, 0, 25, 4.5}).mask(QStringLiteral("dd/MM/yyyy")));
        report.detail().add(ReportElement::computed(total, {150, 0, 40, 4.5}).mask(money).align(Qt::AlignRight));
        report.detail().setHeight(6);
        report.summary().add(ReportElement::text(QStringLiteral("Quantidade de Notas => "), {0, 0, 50, 5}));
        // Counts detail rows over the whole report, which for this fixture is 70, as
        // xlsxHoldsRowsAsNumbers checks.
        report.summary().add(ReportElement::count(ReportScope::Report, {50, 0, 20, 5}));
        report.summary().add(ReportElement::sum(total, ReportScope::Report, {150, 0, 40, 5}).mask(money).align(Qt::AlignRight));
    }
};

} // namespace

class TstReportExport : public QObject
{
    Q_OBJECT
private slots:
    void htmlHoldsEveryText();
    void xlsxHoldsRowsAsNumbers();
    void formatsByNameAndSuffix();
    void unwritablePathIsReported_data();
    void unwritablePathIsReported();

private:
    // One temporary folder serves every test function. Files are written under it by name, and the
    // folder is removed with the test object.
    QTemporaryDir m_dir;
};

void TstReportExport::htmlHoldsEveryText()
{
    Fixture f;
    const ReportDocument document = f.report.layout();
    // The fixture is only meaningful if it spans at least two pages, because the page-number and
    // repeated-header checks depend on that.
    QVERIFY(document.pageCount() >= 2);
    const QString path = m_dir.filePath(QStringLiteral("relatorio.html"));
    QString error;
    QVERIFY2(ReportExport::save(document, path, ReportExport::Format::Html, &error), qPrintable(error));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    // Expects exactly one element with class "page" per laid-out page.
    QCOMPARE(html.count(QStringLiteral("class=\"page\"")), document.pageCount());
    QVERIFY(html.contains(QStringLiteral("<title>Relatório de Orçamentos</title>")));
    const QStringList texts = document.texts();
    QVERIFY(texts.contains(QStringLiteral("JOSÉ & FILHOS <7>")));
    for (const QString &text : texts)
        QVERIFY2(html.contains(QStringLiteral("<span>") + text.toHtmlEscaped() + QStringLiteral("</span>")),
                 qPrintable(text));
    // The page number is written with the final page count filled in.
    QVERIFY(html.contains(QStringLiteral("<span>Pagina : 2 de %1</span>").arg(document.pageCount())));
}

void TstReportExport::xlsxHoldsRowsAsNumbers()
{
    Fixture f;
    const ReportDocument document = f.report.layout();
    const QString path = m_dir.filePath(QStringLiteral("relatorio.xlsx"));
    QString error;
    QVERIFY2(ReportExport::save(document, path, ReportExport::Format::Xlsx, &error), qPrintable(error));
    // In the sheet format, cell type "s" is a shared string and "n" is a number. byRow groups the
    // cells by sheet row so each item's row can be inspected as a whole.
    const QList<reporttest::XlsxCell> cells = reporttest::xlsxCells(path);
    QVERIFY(!cells.isEmpty());
    QHash<int, QList<reporttest::XlsxCell>> byRow;
    for (const auto &c : cells)
        byRow[c.row] << c;

    // Every item row: the name as text, the date as a date serial number and
    // the line total as a number, on one row of the sheet.
    int itemRows = 0;
    // The name and total columns are taken from the first item row, and every later item must use
    // the same two columns.
    int nameColumn = -1;
    int totalColumn = -1;
    for (int i = 1; i <= 70; ++i) {
        const QString name = QStringLiteral("JOSÉ & FILHOS <%1>").arg(i);
        const auto it = std::find_if(cells.begin(), cells.end(), [&](const auto &c) { return c.value == name; });
        QVERIFY2(it != cells.end(), qPrintable(name));
        QCOMPARE(it->type, QStringLiteral("s"));
        const QList<reporttest::XlsxCell> &row = byRow[it->row];
        // An item row holds only name, date and total. The test reads row[1] as the date and
        // row[2] as the total, so it relies on xlsxCells listing a row's cells left to right.
        QCOMPARE(row.size(), 3);
        QCOMPARE(row[1].type, QStringLiteral("n"));
        // Dates are stored as day serials counted from 30 December 1899, so adding the serial to
        // that day must give the row's date.
        QCOMPARE(QDate(1899, 12, 30).addDays(row[1].value.toInt()), QDate(2026, 3, i % 28 + 1));
        QCOMPARE(row[2].type, QStringLiteral("n"));
        // Compared exactly: for i = 7 the cell must hold 4 × 1001.75 = 4007.
        QCOMPARE(row[2].value.toDouble(), (i % 4 + 1) * (1000.0 + i / 4.0));
        if (nameColumn < 0) {
            nameColumn = row[0].column;
            totalColumn = row[2].column;
        }
        QCOMPARE(row[0].column, nameColumn);
        QCOMPARE(row[2].column, totalColumn);
        ++itemRows;
    }
    QCOMPARE(itemRows, 70);

    // Repeating bands once: one column-header row, one page-number text.
    QCOMPARE(std::count_if(cells.begin(), cells.end(), [](const auto &c) { return c.value == QStringLiteral("Emissão"); }),
             1);
    // The layout repeats page headers on every page, yet the sheet holds the page-number text only
    // once.
    QCOMPARE(std::count_if(cells.begin(), cells.end(), [](const auto &c) { return c.value.startsWith("Pagina"); }), 1);
    // Sub-totals and the grand total as numbers in the amount column.
    double grand = 0;
    // Grand total recomputed with the same formula the fixture uses for line totals.
    for (int i = 1; i <= 70; ++i)
        grand += (i % 4 + 1) * (1000.0 + i / 4.0);
    // The summary row is found by its label. It must hold the label, the count and the grand
    // total, with the total in the same column as the line totals.
    const auto last = std::find_if(cells.begin(), cells.end(),
                                   [](const auto &c) { return c.value == QLatin1String("Quantidade de Notas => "); });
    QVERIFY(last != cells.end());
    const QList<reporttest::XlsxCell> &summary = byRow[last->row];
    QCOMPARE(summary.size(), 3);
    QCOMPARE(summary[1].value.toInt(), 70);
    QCOMPARE(summary[2].column, totalColumn);
    QCOMPARE(summary[2].value.toDouble(), grand);
}

void TstReportExport::formatsByNameAndSuffix()
{
    // Each filter pairs a dialog label with its suffix pattern.
    QCOMPARE(ReportExport::filter(ReportExport::Format::Pdf), QStringLiteral("Documento PDF (*.pdf)"));
    QCOMPARE(ReportExport::filter(ReportExport::Format::Html), QStringLiteral("Página da Web (*.html)"));
    QCOMPARE(ReportExport::filter(ReportExport::Format::Xlsx), QStringLiteral("Planilha Excel (*.xlsx)"));
    QCOMPARE(ReportExport::formatForFilter(QStringLiteral("Página da Web (*.html)")), ReportExport::Format::Html);
    // Suffix lookup ignores case and also accepts ".htm" for HTML. An unknown suffix such as
    // ".xls" gives no format.
    QCOMPARE(ReportExport::formatForPath(QStringLiteral("/x/RELATORIO.PDF")), ReportExport::Format::Pdf);
    QCOMPARE(ReportExport::formatForPath(QStringLiteral("a.htm")), ReportExport::Format::Html);
    QCOMPARE(ReportExport::formatForPath(QStringLiteral("a.xls")), std::nullopt);
}

void TstReportExport::unwritablePathIsReported_data()
{
    // Makes unwritablePathIsReported run once per format.
    QTest::addColumn<ReportExport::Format>("format");
    QTest::newRow("pdf") << ReportExport::Format::Pdf;
    QTest::newRow("html") << ReportExport::Format::Html;
    QTest::newRow("xlsx") << ReportExport::Format::Xlsx;
}

void TstReportExport::unwritablePathIsReported()
{
    QFETCH(ReportExport::Format, format);
    Fixture f;
    // The subfolders do not exist, so saving must fail and the error text must name the full path.
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/out.") + ReportExport::suffix(format));
    QString error;
    QVERIFY(!ReportExport::save(f.report.layout(), path, format, &error));
    QVERIFY2(error.contains(path), qPrintable(error));
}

QTEST_MAIN(TstReportExport)
#include "tst_reportexport.moc"
