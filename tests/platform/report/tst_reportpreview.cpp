#include "platform/dialogs/scripteddialogs.h"
#include "platform/report/listrowsource.h"
#include "platform/report/report.h"
#include "platform/report/reportpreview.h"

#include <QApplication>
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
    ListRowSource rows{{QStringLiteral("n")}};
    Report report;
    ThreePages()
    {
        for (int i = 1; i <= 150; ++i)
            rows.addRow({i});
        report.setSource(&rows);
        report.detail().add(ReportElement::field(QStringLiteral("n"), {0, 0, 30, 4.5}));
    }
};

int shownWidth(const ReportPreview &preview)
{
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

private:
    QTemporaryDir m_dir;
};

void TstReportPreview::navigatesWithinPages()
{
    ThreePages f;
    ReportPreview preview(f.report.layout());
    QCOMPARE(preview.pageCount(), 3);
    QCOMPARE(preview.currentPage(), 1);
    preview.nextPage();
    QCOMPARE(preview.currentPage(), 2);
    preview.lastPage();
    QCOMPARE(preview.currentPage(), 3);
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
    preview.zoomIn();
    QCOMPARE(preview.zoom(), 0.75);
    preview.zoomOut();
    preview.zoomOut();
    QCOMPARE(preview.zoom(), 0.25);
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
    report.summary().add(ReportElement::ean13(QStringLiteral("id"), {0, 0, 40, 15}));
    ScriptedDialogs dialogs;
    // Should the preview open anyway, close it so the test fails rather than hangs.
    bool opened = false;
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

QTEST_MAIN(TstReportPreview)
#include "tst_reportpreview.moc"
