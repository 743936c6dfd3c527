/*
 * Exercises ReportPreview, the window that shows a laid-out report page by page. It covers
 * navigation and its clamping, zoom steps and fit-to-width, saving in each export format with
 * errors shown through the dialog layer, and refusing a report that cannot be laid out. Most of
 * the file covers incremental layout: a ReportLayouter advanced by one page is handed to the
 * preview, which keeps laying out while its event loop runs and lays out further when a later
 * page, a save or a print needs it. The preview may also let go of pages it no longer shows and
 * lay them out again on demand. ScriptedDialogs captures the dialogs the preview raises so the
 * tests can read them.
 */
#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/listrowsource.h"
#include "platform/report/report.h"
#include "platform/report/reportlayouter.h"
#include "platform/report/reportpainter.h"
#include "platform/report/reportpreview.h"
#include "reporttesttools.h"

#include <QApplication>
#include <QPrinter>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace ravero;

namespace {

// Three pages of 60 numbered rows each (A4, 4.5 mm rows).
struct ThreePages
{
    // A single field n, one row per number.
    ListRowSource rows{{QStringLiteral("n")}};
    Report report;
    ThreePages()
    {
        // 150 rows at 4.5 mm each give the three pages that navigatesWithinPages asserts.
        for (int i = 1; i <= 150; ++i)
            rows.addRow({i});
        report.setSource(&rows);
        report.detail().add(ReportElement::field(QStringLiteral("n"), {0, 0, 30, 4.5}));
    }
};

// A long report: 40 groups of 100 rows, each with a footer summing its
// rows, "Pag.: n/total" on every page and a grand total at the end.
struct LongReport
{
    ListRowSource rows{{QStringLiteral("g"), QStringLiteral("n")}};
    Report report;
    LongReport()
    {
        // g = i / 100 makes 40 groups of 100 consecutive rows; for example, i = 250 falls in group
        // 2. Group 0 sums to 4950 and the whole report to 7998000.
        for (int i = 0; i < 4000; ++i)
            rows.addRow({i / 100, i});
        report.setSource(&rows);
        report.addGroup(QStringLiteral("g")).footer().add(
            ReportElement::sum(QStringLiteral("n"), ReportScope::Group, {0, 0, 40, 4.5}));
        report.detail().add(ReportElement::field(QStringLiteral("n"), {0, 0, 30, 4.5}));
        // The page footer prints "current/total", so the total is only known once the whole report
        // is laid out.
        report.pageFooter().add(ReportElement::pageNumber(QStringLiteral("Pag.: %1/%2"), {0, 0, 40, 4.5}));
        report.summary().add(ReportElement::sum(QStringLiteral("n"), ReportScope::Report, {0, 0, 40, 4.5}));
    }
};

// The texts of one page, page numbers filled in.
QStringList pageTexts(const ReportDocument &document, int page)
{
    // Collects the text items of one page, indexed from 0, with itemText resolving page-number
    // texts for that page. This lets a page of a partial document be compared with the same page
    // of a full layout.
    QStringList out;
    for (const ReportPlacedBand &band : document.pages()[page].bands)
        for (const ReportItem &item : band.items)
            if (item.kind == ReportItem::Kind::Text)
                out << document.itemText(item, page);
    return out;
}

int shownWidth(const ReportPreview &preview)
{
    // The page is shown as a pixmap on a QLabel inside the preview's scroll area. The width
    // returned is in device pixels, which is why zoomScalesThePage multiplies by the device pixel
    // ratio.
    const QLabel *view = qobject_cast<const QLabel *>(preview.findChild<QScrollArea *>()->widget());
    return view->pixmap().width();
}

} // namespace

class TstReportPreview : public QObject
{
    Q_OBJECT
private slots:
    void navigatesWithinPages();
    void zoomScalesThePage();
    void savesEveryFormat();
    void saveFailureIsShown();
    void refusedReportShowsWhyAndDoesNotOpen();
    void longReportShowsItsFirstPageThenTheRest();
    void wholeLongReportKeepsFewPagesAndPrintsThemAll();

private:
    // Shared temporary folder for the files the save tests write.
    QTemporaryDir m_dir;
};

void TstReportPreview::navigatesWithinPages()
{
    ThreePages f;
    ReportPreview preview(f.report.layout());
    QCOMPARE(preview.pageCount(), 3);
    // Pages count from 1 here, unlike the 0-based index that pageTexts uses.
    QCOMPARE(preview.currentPage(), 1);
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.lastPage();
    QCOMPARE(preview.currentPage(), 3);
    // As the asserts show, nextPage past the last page, setPage beyond the count and previousPage
    // before the first are all clamped.
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 3);
    preview.setPage(99);
    QCOMPARE(preview.currentPage(), 3);
    preview.firstPage();
    preview.previousPage();
    QCOMPARE(preview.currentPage(), 1);
    QVERIFY(preview.windowTitle().startsWith(QStringLiteral("Visualização de Impressão")));
}

void TstReportPreview::zoomScalesThePage()
{
    ThreePages f;
    ReportPreview preview(f.report.layout());
    preview.setZoom(1.0);
    const int full = shownWidth(preview);
    // A4 width at 96 dpi
    QVERIFY(std::abs(full - qRound(210 / 25.4 * 96 * preview.devicePixelRatioF())) <= 1);
    preview.setZoom(0.5);
    QVERIFY(std::abs(shownWidth(preview) * 2 - full) <= 2);
    // From 0.5, one step in gives 0.75 and two steps out give 0.25, so zoom moves in steps of 0.25
    // here.
    preview.zoomIn();
    QCOMPARE(preview.zoom(), 0.75);
    preview.zoomOut();
    preview.zoomOut();
    QCOMPARE(preview.zoom(), 0.25);
    // The window is sized before PageWidth mode so the fit has a known viewport. The page must fit
    // inside it and leave at most 40 pixels spare.
    preview.resize(800, 600);
    preview.setZoomMode(ReportPreview::ZoomMode::PageWidth);
    QCOMPARE(preview.zoomMode(), ReportPreview::ZoomMode::PageWidth);
    QVERIFY(shownWidth(preview) <= preview.findChild<QScrollArea *>()->viewport()->width());
    QVERIFY(shownWidth(preview) > preview.findChild<QScrollArea *>()->viewport()->width() - 40);
}

void TstReportPreview::savesEveryFormat()
{
    ThreePages f;
    ReportPreview preview(f.report.layout());
    // Created after the preview, it catches any dialog the preview raises, and none may appear
    // when every save succeeds.
    ScriptedDialogs dialogs;
    for (ReportExport::Format format : ReportExport::formats()) {
        const QString path = m_dir.filePath(QStringLiteral("saved.") + ReportExport::suffix(format));
        QVERIFY(preview.saveTo(path, format));
        QVERIFY(QFileInfo(path).size() > 0);
    }
    QVERIFY(dialogs.shown().isEmpty());
}

void TstReportPreview::saveFailureIsShown()
{
    ThreePages f;
    ReportPreview preview(f.report.layout());
    ScriptedDialogs dialogs;
    // The folder under m_dir does not exist, so the PDF save fails and exactly one error dialog,
    // captioned "Atenção", must name the path.
    const QString path = m_dir.filePath(QStringLiteral("missing/folder/out.pdf"));
    QVERIFY(!preview.saveTo(path, ReportExport::Format::Pdf));
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.lastText().contains(path));
    QCOMPARE(dialogs.last()->icon, Dialogs::Icon::Error);
    QCOMPARE(dialogs.last()->caption, QStringLiteral("Atenção"));
}

void TstReportPreview::refusedReportShowsWhyAndDoesNotOpen()
{
    ListRowSource rows({QStringLiteral("id")}, {{QStringLiteral("ABC")}});
    Report report;
    report.setSource(&rows);
    // An EAN-13 barcode over the text "ABC" is refused because the value is not all digits.
    // preview must say why in a dialog and return false.
    report.summary().add(ReportElement::ean13(QStringLiteral("id"), {0, 0, 40, 15}));
    ScriptedDialogs dialogs;
    // Should the preview open anyway, close it so the test fails rather than hangs.
    bool opened = false;
    // With interval 0 the timeout fires at the first turn of the event loop, which would be inside
    // the modal preview if it had opened.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    guard.start(0);
    QVERIFY(!ReportPreview::preview(report));
    QVERIFY(!opened);
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(dialogs.lastText().contains(QStringLiteral("apenas dígitos")));
}

void TstReportPreview::longReportShowsItsFirstPageThenTheRest()
{
    LongReport f;
    const ReportDocument whole = f.report.layout();
    QVERIFY(whole.pageCount() > 50);

    // A full layout first gives the expected page count and texts. A layouter advanced by one page
    // is then handed over; advance returning false shows the layout is not yet done.
    auto layouter = std::make_unique<ReportLayouter>(f.report);
    QVERIFY(!layouter->advance(1));
    ReportPreview preview(std::move(layouter));
    // the first page is shown at once, its total not known yet (the second
    // is started, not shown)
    QCOMPARE(preview.pageCount(), 1);
    QVERIFY(!preview.document().isComplete());
    // Until the total is known, the page footer shows "..." in its place.
    QVERIFY(preview.document().texts().contains(QStringLiteral("Pag.: 1/...")));
    // the rest is laid out while the window is open
    QTRY_VERIFY(preview.document().isComplete());
    QCOMPARE(preview.pageCount(), whole.pageCount());
    QCOMPARE(preview.document().texts(), whole.texts());
    QVERIFY(preview.document().texts().contains(QStringLiteral("Pag.: 1/%1").arg(whole.pageCount())));

    // the last page, saving and printing wait for the whole layout
    auto again = std::make_unique<ReportLayouter>(f.report);
    again->advance(1);
    ReportPreview other(std::move(again));
    other.lastPage();
    QVERIFY(other.document().isComplete());
    QCOMPARE(other.currentPage(), whole.pageCount());
    auto third = std::make_unique<ReportLayouter>(f.report);
    third->advance(1);
    ReportPreview saving(std::move(third));
    const QString path = m_dir.filePath(QStringLiteral("longo.html"));
    // Once saved, the HTML must hold every page number from 1 up to the count, each with the final
    // total.
    QVERIFY(saving.saveTo(path, ReportExport::Format::Html));
    QVERIFY(saving.document().isComplete());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(saved.readAll());
    for (int p = 1; p <= whole.pageCount(); ++p)
        QVERIFY(html.contains(QStringLiteral("Pag.: %1/%2").arg(p).arg(whole.pageCount())));

    // a preview that lays out only a few pages ahead: later pages when asked
    auto ahead = std::make_unique<ReportLayouter>(f.report);
    ahead->advance(1);
    ReportPreview browsing(std::move(ahead));
    // Limits background layout to a few pages beyond the one shown, so after 100 ms the document
    // is still partial.
    browsing.setLayoutAheadPages(5);
    QTest::qWait(100);
    QVERIFY(!browsing.document().isComplete());
    QVERIFY(browsing.pageCount() < 20);
    // Page 30 is laid out on demand without completing the report, and the first texts match the
    // full layout.
    browsing.setPage(30);
    QCOMPARE(browsing.currentPage(), 30);
    QVERIFY(!browsing.document().isComplete());
    QCOMPARE(browsing.document().texts().mid(0, 20), whole.texts().mid(0, 20));
    browsing.lastPage();
    QCOMPARE(browsing.currentPage(), whole.pageCount());
    // last is the 0-based index of the final page. Its texts, and those of index 29 (page 30, laid
    // out before the end was known), must match the full layout.
    const int last = whole.pageCount() - 1;
    QCOMPARE(pageTexts(browsing.document(), last), pageTexts(whole, last));
    // the pages read before the whole layout stay as they were laid out
    QCOMPARE(pageTexts(browsing.document(), 29), pageTexts(whole, 29));
}

void TstReportPreview::wholeLongReportKeepsFewPagesAndPrintsThemAll()
{
    LongReport f;
    const ReportDocument whole = f.report.layout();
    const int pages = whole.pageCount();
    QVERIFY(pages > 60);

    auto layouter = std::make_unique<ReportLayouter>(f.report);
    layouter->advance(1);
    ReportPreview preview(std::move(layouter));
    // Keeps look-ahead to three pages. After the jump to the end, the asserts show the first and
    // last pages kept and the second-to-last dropped.
    preview.setLayoutAheadPages(3);
    // the whole report laid out from the first page: the first pages, the
    // ones near the page shown and the last are kept, the others let go
    preview.lastPage();
    QCOMPARE(preview.pageCount(), pages);
    QCOMPARE(preview.currentPage(), pages);
    const QList<ReportPage> &laid = preview.document().pages();
    QVERIFY(!laid[0].dropped);
    QVERIFY(laid[pages - 2].dropped);
    QVERIFY(!laid[pages - 1].dropped);
    QCOMPARE(pageTexts(preview.document(), pages - 1), pageTexts(whole, pages - 1));
    QVERIFY(preview.document().hasDroppedPages());

    // a page that was let go is laid out again when shown
    preview.setPage(pages - 5);
    QVERIFY(!preview.document().pages()[pages - 6].dropped);
    QCOMPARE(pageTexts(preview.document(), pages - 6), pageTexts(whole, pages - 6));
    QVERIFY(pageTexts(whole, pages - 6).contains(QStringLiteral("Pag.: %1/%2").arg(pages - 5).arg(pages)));

    // PDF and printing lay the report out again page by page: every page,
    // each with its number and the total
    preview.setPage(1);
    QVERIFY(preview.document().hasDroppedPages());
    const QString pdf = m_dir.filePath(QStringLiteral("longo.pdf"));
    QVERIFY(preview.saveTo(pdf, ReportExport::Format::Pdf));
    QCOMPARE(reporttest::pdfPageCount(pdf), pages);
    const QStringList texto = reporttest::pdfPages(pdf);
    QVERIFY(texto.at(pages - 6).contains(QStringLiteral("Pag.: %1/%2").arg(pages - 5).arg(pages)));
    // The last PDF page must read "Pag.: n/n".
    QCOMPARE(texto.last().contains(QStringLiteral("Pag.: %1/%1").arg(pages)), true);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString printed = m_dir.filePath(QStringLiteral("impresso.pdf"));
    printer.setOutputFileName(printed);
    QString error;
    // Prints pages 10 to 12 straight from the Report with the known total. The output therefore
    // has three pages, and the first reads "Pag.: 10/total".
    QVERIFY2(ReportPainter::printReport(f.report, pages, printer, 10, 12, &error), qPrintable(error));
    QCOMPARE(reporttest::pdfPageCount(printed), 3);
    QVERIFY(reporttest::pdfPages(printed).first().contains(QStringLiteral("Pag.: 10/%1").arg(pages)));

    // a web page is written from the whole report
    const QString html = m_dir.filePath(QStringLiteral("longo.html"));
    // The HTML is still written from the whole report while the preview has dropped pages.
    QVERIFY(preview.saveTo(html, ReportExport::Format::Html));
    QFile file(html);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(file.readAll()).contains(QStringLiteral("Pag.: %1/%2").arg(pages - 5).arg(pages)));
}

QTEST_MAIN(TstReportPreview)
#include "tst_reportpreview.moc"
