/*
 * Paints laid-out pages onto images, printers and PDF writers. Item rects are in mm and become
 * dots through dotsPerMm; on paged devices the painter is also scaled from report dots per inch to
 * the device's resolution. paintPages paints a document already held in memory. paintLaidOutPages
 * lays the report out again and paints each page from the pageDone callback as it finishes,
 * dropping every page afterwards. printable refuses documents with an error or without pages, and
 * writePdfWith checks the path can be written before the PDF writer opens it.
 */
#include "reportpainter.h"

#include "ean13.h"
#include "reportdocument.h"
#include "report.h"
#include "reportlayouter.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <cmath>
#include <functional>

namespace ravero {

namespace {

constexpr double k = ReportFont::dotsPerMm;

QRectF toDots(const QRectF &mm)
{
    return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
}

void paintItem(QPainter &painter, const ReportDocument &document, int pageIndex, const ReportItem &item)
{
    const QRectF r = toDots(item.rect);
    switch (item.kind) {
    case ReportItem::Kind::Text: {
        // The document gives the text to draw on this page, with page numbers filled in; an empty
        // text draws nothing.
        const QString text = document.itemText(item, pageIndex);
        if (text.isEmpty())
            return;
        painter.save();
        if (item.clip)
            painter.setClipRect(r.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
        painter.setFont(item.font.qfont());
        painter.setPen(item.color);
        int flags = int(item.alignment);
        if (item.wordWrap)
            flags |= Qt::TextWordWrap;
        painter.drawText(r, flags, text);
        painter.restore();
        break;
    }
    case ReportItem::Kind::Line: {
        painter.save();
        // At least one dot wide, so hairlines stay visible. Flat caps keep the line within its
        // ends. The line runs corner to corner: a zero-width rect gives a vertical rule, a
        // zero-height rect a horizontal one.
        QPen pen(item.color, std::max(1.0, item.thickness * k));
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.drawLine(r.topLeft(), r.bottomRight());
        painter.restore();
        break;
    }
    case ReportItem::Kind::Frame: {
        painter.save();
        // Fill only with a visible colour; zero thickness draws no border.
        painter.setBrush(item.fill.alpha() > 0 ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        if (item.thickness > 0)
            painter.setPen(QPen(item.color, item.thickness * k));
        else
            painter.setPen(Qt::NoPen);
        painter.drawRect(r);
        painter.restore();
        break;
    }
    case ReportItem::Kind::Image: {
        if (item.image.isNull())
            return;
        QSizeF size = item.image.size();
        // Fitted inside keeping its aspect and centred: a 200×100 image in a 50×50 box becomes
        // 50×25, offset 12.5 down.
        size.scale(r.size(), Qt::KeepAspectRatio);
        const QRectF target(r.x() + (r.width() - size.width()) / 2, r.y() + (r.height() - size.height()) / 2,
                            size.width(), size.height());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, item.image);
        painter.restore();
        break;
    }
    case ReportItem::Kind::Ean13:
        Ean13::paint(painter, r, item.text, item.font.family());
        break;
    }
}

QPageLayout layoutFor(const QSizeF &sizeMm)
{
    // Exact millimetre size with zero margins, so device coordinates start at the paper's corner
    // like the report's.
    const QPageSize size(sizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Paints the pages on a paged device (printer or PDF writer), switching the
// paper size page by page.
// A document with an error (a value it could not print) is never output.
bool printable(const ReportDocument &document, QString *error)
{
    if (document.hasError()) {
        if (error)
            *error = document.error();
        return false;
    }
    if (document.pageCount() == 0) {
        if (error)
            *error = QStringLiteral("O relatório não tem páginas.");
        return false;
    }
    return true;
}

bool paintPages(const ReportDocument &document, QPagedPaintDevice &device, int resolution, int first, int last,
                QString *error)
{
    if (!printable(document, error))
        return false;
    // The first page's layout must be set before begin opens that page; later pages set theirs
    // before newPage, so each page keeps its own size.
    device.setPageLayout(layoutFor(document.pages()[first].size));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("Não foi possível iniciar a impressão.");
        return false;
    }
    // Report dots are scaled to device dots; when the device resolution equals dotsPerInch the
    // scale is 1.
    const double scale = resolution / ReportFont::dotsPerInch;
    for (int p = first; p <= last; ++p) {
        if (p > first) {
            device.setPageLayout(layoutFor(document.pages()[p].size));
            device.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        ReportPainter::paintPage(painter, document, p);
        painter.restore();
    }
    return painter.end();
}

// Lays the report out again and paints pages first..last (0-based) as each
// is done; every page is let go once painted.
bool paintLaidOutPages(const Report &report, int pageTotal, QPagedPaintDevice &device, int resolution, int first,
                       int last, QString *error)
{
    ReportLayouter layouter(report);
    layouter.setPageTotal(pageTotal);
    QPainter painter;
    bool begun = false;
    bool failed = false;
    const double scale = resolution / ReportFont::dotsPerInch;
    // Every page is let go once the next begins. The painter begins lazily on the first page in
    // range, after that page's layout is set.
    layouter.setKeepPage([](int) { return false; });
    layouter.setPageDone([&](const ReportDocument &document, int p) {
        if (failed || p < first || p > last)
            return;
        device.setPageLayout(layoutFor(document.pages()[p].size));
        if (!begun) {
            if (!painter.begin(&device)) {
                failed = true;
                return;
            }
            begun = true;
        } else {
            device.newPage();
        }
        painter.save();
        painter.scale(scale, scale);
        ReportPainter::paintPage(painter, document, p);
        painter.restore();
    });
    // past the last page wanted there is nothing to paint
    layouter.advance(last + 1);
    if (!printable(layouter.document(), error))
        failed = true;
    if (begun && !painter.end())
        failed = true;
    // The generic message is used only when nothing more specific was set.
    if ((failed || !begun) && error && error->isEmpty())
        *error = QStringLiteral("Não foi possível iniciar a impressão.");
    return !failed && begun;
}

// A PDF at report resolution at path, its pages painted by paint; the
// reason in error when the file cannot be written.
bool writePdfWith(const QString &path, const QString &title, QString *error,
                  const std::function<bool(QPdfWriter &)> &paint)
{
    {
        // QPdfWriter only says that it could not begin; find out why first.
        QFile probe(path);
        // Opening for writing creates or empties the file; the probe closes at the end of the
        // block, before the writer opens it.
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error)
                *error = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, probe.errorString());
            return false;
        }
    }
    QPdfWriter writer(path);
    writer.setResolution(int(ReportFont::dotsPerInch));
    writer.setCreator(QStringLiteral("Ravero"));
    writer.setTitle(title);
    if (!paint(writer)) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(path);
        return false;
    }
    return true;
}

} // namespace

bool ReportPainter::printReport(const Report &report, int pageTotal, QPrinter &printer, int fromPage, int toPage,
                                QString *error)
{
    // Page numbers are 1-based, and 0 or less means from the first or to the last page; toPage is
    // clamped to pageTotal. From 2 to 5 with 3 pages gives indexes 1 to 2.
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, pageTotal) - 1 : pageTotal - 1;
    if (first > last) {
        if (error)
            *error = QStringLiteral("Intervalo de páginas inválido.");
        return false;
    }
    printer.setFullPage(true);
    return paintLaidOutPages(report, pageTotal, printer, printer.resolution(), first, last, error);
}

bool ReportPainter::writePdfReport(const Report &report, int pageTotal, const QString &path, QString *error)
{
    // The layout's own reason in why is not passed on; writePdfWith reports a message naming the
    // path.
    return writePdfWith(path, report.title(), error, [&](QPdfWriter &writer) {
        QString why;
        return paintLaidOutPages(report, pageTotal, writer, int(ReportFont::dotsPerInch), 0, pageTotal - 1, &why);
    });
}

void ReportPainter::paintPage(QPainter &painter, const ReportDocument &document, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= document.pageCount())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ReportPage &page = document.pages()[pageIndex];
    // Decorations paint first, so band items lie over the border rules.
    for (const ReportItem &item : page.decorations)
        paintItem(painter, document, pageIndex, item);
    for (const ReportPlacedBand &band : page.bands)
        for (const ReportItem &item : band.items)
            paintItem(painter, document, pageIndex, item);
}

QImage ReportPainter::pageImage(const ReportDocument &document, int pageIndex, double dpi)
{
    if (pageIndex < 0 || pageIndex >= document.pageCount())
        return {};
    const QSizeF mm = document.pages()[pageIndex].size;
    // Pixels are mm / 25.4 * dpi rounded, at least 1: 210 mm at 96 dpi gives 794.
    const QSize pixels(std::max(1, int(std::lround(mm.width() / 25.4 * dpi))),
                       std::max(1, int(std::lround(mm.height() / 25.4 * dpi))));
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // dpi / 0.0254 gives dots per metre: 96 dpi gives 3780.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    QPainter painter(&image);
    const double scale = dpi / ReportFont::dotsPerInch;
    painter.scale(scale, scale);
    paintPage(painter, document, pageIndex);
    return image;
}

bool ReportPainter::print(const ReportDocument &document, QPrinter &printer, int fromPage, int toPage,
                          QString *error)
{
    const int first = fromPage > 0 ? fromPage - 1 : 0;
    const int last = toPage > 0 ? std::min(toPage, document.pageCount()) - 1 : document.pageCount() - 1;
    // An empty document is let through here; paintPages then reports that it has no pages.
    if (first > last && document.pageCount() > 0) {
        if (error)
            *error = QStringLiteral("Intervalo de páginas inválido.");
        return false;
    }
    printer.setFullPage(true);
    return paintPages(document, printer, printer.resolution(), first, last, error);
}

bool ReportPainter::writePdf(const ReportDocument &document, const QString &path, QString *error)
{
    if (!printable(document, error))
        return false;
    return writePdfWith(path, document.title(), error, [&](QPdfWriter &writer) {
        // The PDF is written at report resolution, so the scale is 1.
        return paintPages(document, writer, int(ReportFont::dotsPerInch), 0, document.pageCount() - 1, error);
    });
}

} // namespace ravero
