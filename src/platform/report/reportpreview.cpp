/*
 * Runs the print preview dialog: a toolbar for pages, zoom, printing and saving above a scroll
 * area that shows one page as a pixmap. Pages come either from a finished ReportDocument or from a
 * ReportLayouter, which keeps laying out in timer turns (layoutMore) until m_ahead pages exist,
 * advances further when setPage asks for a later page, and finishes in completeLayout before the
 * last page, printing or saving. render is the single path to the screen: it lays out again around
 * a page that was let go, refits the zoom, paints through ReportPainter::pageImage, and then
 * updateControls syncs the widgets. The first layout error is shown once, guarded by m_errorShown.
 */
#include "reportpreview.h"

#include "report.h"
#include "reportlayouter.h"
#include "reportpainter.h"

#include "platform/dialogs/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ravero {

namespace {

// Must stay ascending: zoomIn walks it forward, zoomOut walks it backward, and setZoom clamps to
// its first and last entries (25% to 400%).
const QList<double> zoomSteps{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0};
// Row indices of the two fit entries in the zoom box; build adds them before the percent steps, so
// the percent items start at index 2.
constexpr int pageWidthItem = 0;
constexpr int wholePageItem = 1;
// Screen pixels per inch at 100%: a page 210 mm wide is 210 / 25.4 * 96 ≈ 794 px wide at zoom 1.0.
constexpr double screenDpi = 96.0;

} // namespace

ReportPreview::ReportPreview(const ReportDocument &document, QWidget *parent)
    : QDialog(parent), m_document(document)
{
    build();
}

// The dialog owns the layouter; if the first advance did not finish the report, the rest starts on
// the next event-loop turn so the window can appear first.
ReportPreview::ReportPreview(std::unique_ptr<ReportLayouter> layouter, QWidget *parent)
    : QDialog(parent), m_layouter(std::move(layouter))
{
    build();
    if (!m_layouter->isDone())
        QTimer::singleShot(0, this, &ReportPreview::layoutMore);
}

ReportPreview::~ReportPreview() = default;

// With a layouter, the document grows as layout advances, so callers read counts through here each
// time instead of keeping them.
const ReportDocument &ReportPreview::document() const
{
    return m_layouter ? m_layouter->document() : m_document;
}

// While layout goes on, the last page in the document is still open and may still get bands, so it
// is not counted: 5 pages laid out, incomplete, gives 4.
int ReportPreview::pageCount() const
{
    const int laid = document().pageCount();
    return document().isComplete() ? laid : std::max(0, laid - 1);
}

void ReportPreview::layoutMore()
{
    if (!m_layouter || m_layouter->isDone())
        return;
    // a few pages per turn of the event loop: the window keeps answering
    const int before = pageCount();
    // Asks for ten pages past the completed ones in each turn: with 4 complete pages, this is
    // advance(14).
    const bool done = m_layouter->advance(before + 10);
    if (document().hasError() && !m_errorShown) {
        m_errorShown = true;
        showError(document().error());
    }
    if (done)
        render(); // the page total is known now
    else
        updateControls();
    // Schedules itself again only while fewer than m_ahead pages exist; later pages wait for
    // setPage or completeLayout.
    if (!done && pageCount() < m_ahead)
        QTimer::singleShot(0, this, &ReportPreview::layoutMore);
}

// Decides which pages the layouter holds: indices below min(m_ahead, 20) and those within 20 of
// around; a negative around keeps only the first ones. With around 100 and the default m_ahead, it
// keeps 0–19 and 80–120.
bool ReportPreview::keeps(int pageIndex, int around) const
{
    // the first pages and those near the page shown: a few MB
    constexpr int window = 20;
    return pageIndex < std::min(m_ahead, window) || (around >= 0 && std::abs(pageIndex - around) <= window);
}

void ReportPreview::layOutAround(int pageIndex)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A fresh layouter on the same report runs to the end with the window centred on pageIndex,
    // then replaces the old one, so the requested page is held again and pages outside the new
    // window are let go.
    auto again = std::make_unique<ReportLayouter>(m_layouter->report());
    again->setKeepPage([this, pageIndex](int p) { return keeps(p, pageIndex); });
    again->advance(std::numeric_limits<int>::max());
    m_layouter = std::move(again);
    QApplication::restoreOverrideCursor();
}

bool ReportPreview::completeLayout()
{
    // Finishing changes the page total and the enabled buttons, so render runs afterwards.
    if (m_layouter && !m_layouter->isDone()) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // the pages laid out so far stay; of the rest only the last
        m_layouter->setKeepPage([this](int p) { return keeps(p, m_page); });
        m_layouter->advance(std::numeric_limits<int>::max());
        QApplication::restoreOverrideCursor();
        render();
    }
    // On a layout error this gives false, showing the message only if it has not been shown
    // already.
    if (document().hasError()) {
        if (!m_errorShown) {
            m_errorShown = true;
            showError(document().error());
        }
        return false;
    }
    return true;
}

void ReportPreview::build()
{
    const ReportDocument &document = this->document();
    setWindowTitle(document.title().isEmpty() ? QStringLiteral("Visualização de Impressão")
                                              : QStringLiteral("Visualização de Impressão - %1").arg(document.title()));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto *toolbar = new QToolBar(this);
    // Navigation as icons (their names as tooltips); the commands as words.
    toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_first = toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSkipBackward), QStringLiteral("Primeira"),
                                 this, &ReportPreview::firstPage);
    m_previous = toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSeekBackward),
                                    QStringLiteral("Anterior"), this, &ReportPreview::previousPage);
    m_previous->setShortcut(QKeySequence::MoveToPreviousPage);
    m_pageBox = new QSpinBox(this);
    m_pageBox->setAccessibleName(QStringLiteral("Página"));
    // The range reflects what is laid out at this point; updateControls widens it as layout goes
    // on.
    m_pageBox->setRange(1, std::max(1, pageCount()));
    toolbar->addWidget(m_pageBox);
    m_pageTotal = new QLabel(this);
    toolbar->addWidget(m_pageTotal);
    m_next = toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSeekForward), QStringLiteral("Próxima"),
                                this, &ReportPreview::nextPage);
    m_next->setShortcut(QKeySequence::MoveToNextPage);
    m_last = toolbar->addAction(style()->standardIcon(QStyle::SP_MediaSkipForward), QStringLiteral("Última"),
                                this, &ReportPreview::lastPage);
    toolbar->addSeparator();
    QAction *out = toolbar->addAction(QStringLiteral("Reduzir"), this, &ReportPreview::zoomOut);
    out->setShortcut(QKeySequence::ZoomOut);
    m_zoomBox = new QComboBox(this);
    m_zoomBox->setAccessibleName(QStringLiteral("Zoom"));
    m_zoomBox->addItem(QStringLiteral("Largura da página"));
    m_zoomBox->addItem(QStringLiteral("Página inteira"));
    for (double step : zoomSteps)
        m_zoomBox->addItem(QStringLiteral("%1%").arg(qRound(step * 100)), step);
    toolbar->addWidget(m_zoomBox);
    QAction *in = toolbar->addAction(QStringLiteral("Ampliar"), this, &ReportPreview::zoomIn);
    in->setShortcut(QKeySequence::ZoomIn);
    toolbar->addSeparator();
    QAction *printAction = toolbar->addAction(QStringLiteral("Imprimir..."), this, &ReportPreview::print);
    printAction->setShortcut(QKeySequence::Print);
    QAction *saveAction = toolbar->addAction(QStringLiteral("Salvar como..."), this, &ReportPreview::saveAs);
    saveAction->setShortcut(QKeySequence::Save);
    toolbar->addSeparator();
    toolbar->addAction(QStringLiteral("Fechar"), this, &QDialog::reject);

    m_view = new QLabel(this);
    m_view->setAlignment(Qt::AlignCenter);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll, 1);

    // updateControls blocks this box's signals while it sets the value, so programmatic changes do
    // not call setPage back.
    connect(m_pageBox, &QSpinBox::valueChanged, this, &ReportPreview::setPage);
    // activated fires only on a user choice, so setCurrentIndex in updateControls does not change
    // the zoom.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        if (index == pageWidthItem)
            setZoomMode(ZoomMode::PageWidth);
        else if (index == wholePageItem)
            setZoomMode(ZoomMode::WholePage);
        else
            setZoom(m_zoomBox->itemData(index).toDouble());
    });

    resize(900, 700);
    // The first render shows page 1 (m_page starts at 0) at 100%, unless preview switches the zoom
    // mode afterwards.
    render();
}

// Lays out only up to page 1 before showing: an error on the first page is reported here and the
// dialog never opens, while errors on later pages surface from layoutMore, setPage or
// completeLayout.
bool ReportPreview::preview(const Report &report, QWidget *parent, ZoomMode zoom)
{
    auto layouter = std::make_unique<ReportLayouter>(report);
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // the first page, closed by the start of the second: a short report
        // is whole by then
        layouter->advance(1);
        QApplication::restoreOverrideCursor();
    }
    if (layouter->document().hasError()) {
        Dialogs::instance().message(layouter->document().error(), QStringLiteral("Atenção"), Dialogs::Icon::Error);
        return false;
    }
    ReportPreview dialog(std::move(layouter), parent);
    // Fitted modes also maximize the window, so the fit uses the larger viewport.
    if (zoom != ZoomMode::Percent) {
        dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
        dialog.setZoomMode(zoom);
    }
    dialog.exec();
    return true;
}

void ReportPreview::setPage(int page)
{
    // Past the completed pages, the layouter advances as far as the requested page before anything
    // is shown.
    if (m_layouter && !m_layouter->isDone() && page > pageCount()) {
        // a page not laid out yet: as far as it (the next one started)
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_layouter->advance(page);
        QApplication::restoreOverrideCursor();
        if (document().hasError() && !m_errorShown) {
            m_errorShown = true;
            showError(document().error());
        }
    }
    // The index is clamped to the pages that exist: asking for page 50 when the report ends at 30
    // lands on page 30, and with no pages it stays 0.
    const int index = std::clamp(page - 1, 0, std::max(0, pageCount() - 1));
    // A render is skipped only when the index is unchanged and the label already holds a pixmap.
    if (index == m_page && m_view->pixmap().cacheKey() != 0)
        return;
    m_page = index;
    render();
}

void ReportPreview::firstPage()
{
    setPage(1);
}

void ReportPreview::previousPage()
{
    setPage(currentPage() - 1);
}

void ReportPreview::nextPage()
{
    setPage(currentPage() + 1);
}

void ReportPreview::lastPage()
{
    // The total is unknown until layout ends, so layout is completed first; on an error this still
    // goes to the last completed page.
    completeLayout();
    setPage(pageCount());
}

void ReportPreview::setZoom(double factor)
{
    m_mode = ZoomMode::Percent;
    // Switching to percent mode means a later resize no longer refits the page.
    m_zoom = std::clamp(factor, zoomSteps.first(), zoomSteps.last());
    render();
}

void ReportPreview::setZoomMode(ZoomMode mode)
{
    m_mode = mode;
    render();
}

void ReportPreview::zoomIn()
{
    // Goes to the first step above the current zoom; the 0.001 tolerance skips a step equal to it,
    // so 1.0 goes to 1.25 and a fitted 0.9 goes to 1.0. At 4.0 nothing changes.
    for (double step : zoomSteps)
        if (step > m_zoom + 0.001)
            return setZoom(step);
}

void ReportPreview::zoomOut()
{
    // The mirror of zoomIn: 1.0 goes to 0.75, and at 0.25 nothing changes.
    for (auto it = zoomSteps.crbegin(); it != zoomSteps.crend(); ++it)
        if (*it < m_zoom - 0.001)
            return setZoom(*it);
}

double ReportPreview::fitZoom() const
{
    if (pageCount() == 0)
        return 1.0;
    // Page sizes are in millimetres and are converted to screen pixels at 100%. The viewport, less
    // a 24 px margin, is divided by that size: a 210 × 297 mm page is about 794 × 1123 px, so in a
    // 1000 × 700 viewport byWidth = 976 / 794 ≈ 1.23, and the whole page fits at min(1.23, 676 /
    // 1123 ≈ 0.60) = 0.60.
    const QSizeF mm = document().pages()[m_page].size;
    const QSize area = m_scroll->viewport()->size() - QSize(24, 24);
    const double byWidth = area.width() / (mm.width() / 25.4 * screenDpi);
    if (m_mode == ZoomMode::PageWidth)
        return byWidth;
    return std::min(byWidth, area.height() / (mm.height() / 25.4 * screenDpi));
}

void ReportPreview::render()
{
    // A page the layouter has let go holds no bands to paint, so the report is laid out again
    // around it first.
    if (m_layouter && m_page < document().pageCount() && document().pages()[m_page].dropped)
        layOutAround(m_page);
    if (m_mode != ZoomMode::Percent)
        m_zoom = std::clamp(fitZoom(), 0.1, zoomSteps.last());
    if (pageCount() > 0) {
        // Painting at the device pixel ratio and tagging the pixmap with that ratio keeps the page
        // sharp on high-density screens at the same logical size.
        const double ratio = devicePixelRatioF();
        QPixmap pixmap =
            QPixmap::fromImage(ReportPainter::pageImage(document(), m_page, screenDpi * m_zoom * ratio));
        pixmap.setDevicePixelRatio(ratio);
        m_view->setPixmap(pixmap);
    } else {
        m_view->clear();
    }
    updateControls();
}

void ReportPreview::updateControls()
{
    const QSignalBlocker blockPage(m_pageBox);
    m_pageBox->setValue(currentPage());
    const bool whole = document().isComplete();
    m_pageBox->setRange(1, std::max(1, pageCount()));
    // A trailing ellipsis marks a total that may still grow.
    m_pageTotal->setText(whole ? QStringLiteral(" de %1 ").arg(pageCount())
                               : QStringLiteral(" de %1... ").arg(pageCount()));
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page < pageCount() - 1);
    // Last stays enabled while layout is unfinished, since more pages may follow.
    m_last->setEnabled(m_page < pageCount() - 1 || !whole);
    const QSignalBlocker blockZoom(m_zoomBox);
    if (m_mode == ZoomMode::PageWidth) {
        m_zoomBox->setCurrentIndex(pageWidthItem);
    } else if (m_mode == ZoomMode::WholePage) {
        m_zoomBox->setCurrentIndex(wholePageItem);
    } else {
        // findData matches the step values exactly; a zoom off the steps, such as one carried over
        // from a fitted mode, leaves the box on its earlier entry.
        const int index = m_zoomBox->findData(m_zoom);
        if (index >= 0)
            m_zoomBox->setCurrentIndex(index);
    }
}

void ReportPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Only the fitted modes depend on the viewport size, so only they are rendered again.
    if (m_mode != ZoomMode::Percent)
        render();
}

void ReportPreview::print()
{
    // Layout must be finished so that the dialog's page range is the real total.
    if (!completeLayout())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(document().title());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    dialog.setMinMax(1, std::max(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // 0 and 0 ask ReportPainter for all pages; the current-page choice prints that page alone.
    int from = 0;
    int to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = currentPage();
    }
    QString error;
    // When pages were let go, the painter lays the report out again page by page instead of
    // painting the held document, with pageCount as the total printed on the pages.
    const bool ok = document().hasDroppedPages()
        ? ReportPainter::printReport(m_layouter->report(), pageCount(), printer, from, to, &error)
        : ReportPainter::print(document(), printer, from, to, &error);
    if (!ok)
        showError(error);
}

void ReportPreview::saveAs()
{
    QStringList filters;
    for (ReportExport::Format f : ReportExport::formats())
        filters << ReportExport::filter(f);
    QString selected = filters.first();
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como"), folder,
                                                filters.join(QStringLiteral(";;")), &selected);
    if (path.isEmpty())
        return;
    // The format comes from the chosen filter, otherwise from the typed suffix, otherwise PDF. A
    // path whose suffix does not give that format gets a dot and the format's suffix added.
    const ReportExport::Format format =
        ReportExport::formatForFilter(selected).value_or(ReportExport::formatForPath(path).value_or(
            ReportExport::Format::Pdf));
    if (ReportExport::formatForPath(path) != format)
        path += u'.' + ReportExport::suffix(format);
    saveTo(path, format);
}

bool ReportPreview::saveTo(const QString &path, ReportExport::Format format)
{
    if (!completeLayout())
        return false;
    QString error;
    bool saved = false;
    // With every page held, the document is exported as it is.
    if (!document().hasDroppedPages()) {
        saved = ReportExport::save(document(), path, format, &error);
    } else if (format == ReportExport::Format::Pdf) {
        // page by page, as printing
        saved = ReportPainter::writePdfReport(m_layouter->report(), pageCount(), path, &error);
    } else {
        // a web page or a spreadsheet is written from every page at once
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // A second, complete layout from ReportLayouter::run is built for this export only and let
        // go when the function returns.
        const ReportDocument whole = ReportLayouter(m_layouter->report()).run();
        QApplication::restoreOverrideCursor();
        saved = ReportExport::save(whole, path, format, &error);
    }
    if (saved)
        return true;
    showError(error);
    return false;
}

void ReportPreview::showError(const QString &text)
{
    Dialogs::instance().message(text, QStringLiteral("Atenção"), Dialogs::Icon::Error);
}

} // namespace ravero
