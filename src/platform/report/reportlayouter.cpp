/*
 * Lays a report out into pages of placed bands, in millimetres. begin resets all state, registers
 * one Accumulator per sum or count element, opens the first page and places the title and column
 * header. advance then walks the rows: on a key change it prints group footers and headers,
 * measures each detail band and breaks the page when the band does not fit. end prints the last
 * group footers, the sub-details and the summary, and closes the last page. evaluate turns a band
 * into items placed relative to the band's top, and place stacks them at m_cursor. startPage and
 * finishPage add the headers, footer and borders, and let go of pages the keep policy rejects.
 */
#include "reportlayouter.h"

#include "platform/text/brformat.h"
#include "ean13.h"
#include "report.h"
#include "reportcontext.h"
#include "reportrowsource.h"

#include <QFontMetricsF>

#include <algorithm>
#include <limits>
#include <numeric>

namespace ravero {

namespace {

// Tolerance for comparing positions, so a band ending exactly on the body bottom, or an element
// touching another's top, still counts despite rounding.
constexpr double epsilon = 0.01; // mm

// Height in mm that a wrapped text needs in a cell of the given width.
double wrappedHeight(const ReportFont &font, double widthMm, const QString &text, Qt::Alignment align)
{
    // Measured in dots in a box 1e7 dots tall, so the height never limits the wrap; only the
    // horizontal part of the alignment matters. For example, 50 mm is 50 * dotsPerMm dots wide,
    // and the resulting height is converted back to mm.
    const QFontMetricsF metrics(font.qfont());
    const double widthDots = widthMm * ReportFont::dotsPerMm;
    const QRectF box = metrics.boundingRect(QRectF(0, 0, widthDots, 1e7),
                                            int(align & Qt::AlignHorizontal_Mask) | Qt::TextWordWrap, text);
    return box.height() / ReportFont::dotsPerMm;
}


// The value a spreadsheet should hold for a cell that prints only its value:
// numbers as numbers, dates as dates; nothing for plain text.
QVariant typedValue(const QVariant &v, const QString &mask)
{
    // A null or invalid value leaves the cell as text only.
    if (v.isNull() || !v.isValid())
        return {};
    // Every numeric type becomes a double.
    if (BrFormat::isNumericValue(v))
        return v.toDouble();
    const int type = v.typeId();
    if (type == QMetaType::QDate || type == QMetaType::QDateTime)
        return v;
    // A string printed with a numeric mask is parsed after trimming; if it does not parse, the
    // cell stays text.
    if (type == QMetaType::QString && BrFormat::isNumericMask(mask)) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    return {};
}

} // namespace

ReportLayouter::ReportLayouter(const Report &report)
    : m_report(report)
{
}

void ReportLayouter::collectAggregates(const ReportBand &band, int section)
{
    // Group totals exist only for the report's own rows (section 0). Sub-detail accumulators get
    // an empty group list, so group resets and group scope leave them alone. Each accumulator is
    // keyed by the element's address, so the report's bands must not change while laying out.
    const int groups = section == 0 ? m_report.groupCount() : 0;
    for (const ReportElement &e : band.elements()) {
        if (e.kind() != ReportElement::Kind::Aggregate)
            continue;
        Accumulator a;
        a.section = section;
        a.group = QList<double>(groups, 0.0);
        m_totals.insert(&e, a);
    }
}

// Adds the current row to every accumulator of the given section: Count adds 1, Sum adds the field
// or computed value. The amount goes into the page, report and every group level together. Sum
// over the values 3, null and 5 gives 8; Count over the same rows gives 3.
void ReportLayouter::accumulate(int section, const ReportContext &context)
{
    for (auto it = m_totals.begin(); it != m_totals.end(); ++it) {
        Accumulator &a = it.value();
        if (a.section != section)
            continue;
        const ReportElement &e = *it.key();
        double amount = 1;
        if (e.aggregate() == ReportElement::Aggregate::Sum) {
            const QVariant v = e.valueFn() ? e.valueFn()(context) : context.value(e.fieldName());
            amount = v.isNull() ? 0.0 : v.toDouble(); // an empty column counts as 0
        }
        a.page += amount;
        a.report += amount;
        for (double &g : a.group)
            g += amount;
    }
}

void ReportLayouter::resetPageTotals()
{
    for (Accumulator &a : m_totals)
        a.page = 0;
}

// Clears only one level; advance calls this for each level from the innermost up to the level that
// changed.
void ReportLayouter::resetGroupTotals(int level)
{
    for (Accumulator &a : m_totals)
        if (level < a.group.size())
            a.group[level] = 0;
}

// The report total is the default. Group scope uses the band's level, or the innermost level when
// none is given (-1, as for a page footer): with two groups, -1 reads level 1. A Count comes back
// as an integer. An element that was never collected yields an empty variant.
QVariant ReportLayouter::aggregateValue(const ReportElement &element, int groupLevel) const
{
    const auto it = m_totals.constFind(&element);
    if (it == m_totals.constEnd())
        return {};
    const Accumulator &a = it.value();
    double total = a.report;
    if (element.scope() == ReportScope::Page) {
        total = a.page;
    } else if (element.scope() == ReportScope::Group) {
        const int level = groupLevel >= 0 ? groupLevel : int(a.group.size()) - 1;
        if (level >= 0 && level < a.group.size())
            total = a.group[level];
    }
    if (element.aggregate() == ReportElement::Aggregate::Count)
        return qlonglong(total);
    return total;
}

// The page number is the count of pages opened so far, which is the number of the page being
// filled.
ReportContext ReportLayouter::context(const ReportRowSource *source, int row) const
{
    return ReportContext(source, row, int(m_doc.pages().size()));
}

// Builds the band's items, each shifted right by the left margin; place adds the vertical page
// position later. Word-wrapped texts grow, and elements wholly below a grown one are pushed down.
ReportPlacedBand ReportLayouter::evaluate(const ReportBand &band, ReportBandKind kind,
                                          const ReportContext &context, int groupLevel)
{
    // designed is the rect from the band, growth the extra height the text needs, shift the push
    // from grown elements above, and stretch whether the element extends to the band's grown
    // bottom.
    struct Placed
    {
        ReportItem item;
        QRectF designed;
        double growth = 0;
        double shift = 0;
        bool stretch = false;
    };
    const double left = m_report.pageSetup().margins().left();
    QList<Placed> placed;
    for (const ReportElement &e : band.elements()) {
        Placed p;
        p.designed = e.rect();
        p.stretch = e.isStretched();
        ReportItem &item = p.item;
        item.font = e.resolvedFont(m_report.defaultFont());
        item.alignment = e.alignment();
        item.wordWrap = e.isWordWrap();
        item.clip = e.isClipped();
        item.thickness = e.thickness();
        item.fill = e.fill();
        item.color = e.colorValue();
        switch (e.kind()) {
        case ReportElement::Kind::Line:
            item.kind = ReportItem::Kind::Line;
            break;
        case ReportElement::Kind::Frame:
            item.kind = ReportItem::Kind::Frame;
            break;
        case ReportElement::Kind::Image:
            item.kind = ReportItem::Kind::Image;
            item.image = e.picture();
            break;
        case ReportElement::Kind::Ean13: {
            const QVariant v = e.valueFn() ? e.valueFn()(context) : context.value(e.fieldName());
            QString error;
            item.kind = ReportItem::Kind::Ean13;
            item.text = Ean13::codeForValue(v, &error);
            // An unprintable barcode value records an error in the document and leaves the element
            // out, since continue skips adding it; the painters refuse a document with an error.
            if (item.text.isEmpty()) {
                m_doc.addError(error);
                continue;
            }
            break;
        }
        default: {
            item.kind = ReportItem::Kind::Text;
            QVariant v;
            switch (e.kind()) {
            case ReportElement::Kind::Text:
                item.text = e.text();
                break;
            case ReportElement::Kind::PageNumber:
                item.pageFormat = e.text();
                // Wide enough a stand-in to measure; the real numbers come
                // once the page count is known.
                item.text = QString(e.text()).replace(QStringLiteral("%1"), QStringLiteral("999"))
                                .replace(QStringLiteral("%2"), QStringLiteral("999"));
                break;
            case ReportElement::Kind::Field:
                v = context.value(e.fieldName());
                break;
            case ReportElement::Kind::Computed:
                v = e.valueFn() ? e.valueFn()(context) : QVariant();
                break;
            case ReportElement::Kind::Aggregate:
                v = aggregateValue(e, groupLevel);
                break;
            default:
                break;
            }
            // Fields, computed values and aggregates are formatted with the mask. The typed value
            // is kept only when no prefix or suffix surrounds it, so the text is the value alone.
            if (e.kind() != ReportElement::Kind::Text && e.kind() != ReportElement::Kind::PageNumber) {
                item.mask = e.maskText();
                item.text = e.prefixText() + BrFormat::value(v, e.maskText()) + e.suffixText();
                if (e.prefixText().isEmpty() && e.suffixText().isEmpty())
                    item.value = typedValue(v, e.maskText());
            }
            // An element with no designed height gets one line of its font.
            if (p.designed.height() <= 0)
                p.designed.setHeight(item.font.lineHeightMm());
            // Only wrapped, non-empty text can grow: designed 5 mm high and needing 12 mm gives a
            // growth of 7.
            if (item.wordWrap && !item.text.isEmpty()) {
                const double needed = wrappedHeight(item.font, p.designed.width(), item.text, item.alignment);
                p.growth = std::max(0.0, needed - p.designed.height());
            }
            break;
        }
        }
        placed << p;
    }

    // A text that grew pushes down what lies wholly below it.
    QList<int> order(placed.size());
    // Elements are taken in order of their top, so any element above i already has its final shift
    // when i is reached. An element j that ends at or above i's top pushes i by j's shift plus
    // growth, and the largest push wins. Example: A at 0–5 mm grows 7, so B at 6 mm shifts 7; if B
    // grows 2, C below B shifts 9. Elements overlapping i vertically do not push it.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return placed[a].designed.top() < placed[b].designed.top(); });
    for (int i : order) {
        for (int j : order) {
            if (j == i || placed[j].designed.top() >= placed[i].designed.top())
                continue;
            if (placed[j].designed.bottom() <= placed[i].designed.top() + epsilon)
                placed[i].shift = std::max(placed[i].shift, placed[j].shift + placed[j].growth);
        }
    }
    // The band grows to its lowest element after shift and growth, but never below its designed
    // height.
    double height = band.height();
    for (const Placed &p : placed)
        height = std::max(height, p.designed.bottom() + p.shift + p.growth);
    const double bandGrowth = height - band.height();

    ReportPlacedBand out;
    out.kind = kind;
    out.height = height;
    for (Placed &p : placed) {
        QRectF r = p.designed.translated(left, p.shift);
        r.setHeight(r.height() + p.growth);
        // A stretched element that ends at the band's designed bottom and has no growth of its own
        // then ends exactly at the grown bottom.
        if (p.stretch && bandGrowth > 0)
            r.setHeight(r.height() + bandGrowth - p.shift);
        p.item.rect = r;
        out.items << p.item;
    }
    return out;
}

// Uses the page footer's designed height, not its grown height.
double ReportLayouter::bodyBottom() const
{
    const ReportPageSetup &setup = m_report.pageSetup();
    return setup.size().height() - setup.margins().bottom() - m_report.pageFooter().height();
}

// Roll pages never break. Example: with page height 297, bottom margin 10 and footer 15, the body
// ends at 272; at cursor 265, an 8 mm band reaches 273 and breaks the page. The check against
// m_contentStart keeps an empty body from breaking again and again.
void ReportLayouter::ensureRoom(double heightMm)
{
    if (m_report.pageSetup().growsWithContent())
        return;
    // A band taller than a whole page goes on a page of its own.
    if (m_cursor + heightMm > bodyBottom() + epsilon && m_cursor > m_contentStart + epsilon)
        breakPage();
}

void ReportLayouter::breakPage()
{
    // The footer must close the old page before the new page is appended.
    finishPage();
    startPage(false);
}

// The page just finished (already reported to pageDone) is emptied here if the keep policy rejects
// it; its size stays. The first page gets its column header from begin, after the title.
void ReportLayouter::startPage(bool first)
{
    if (m_keep && !m_doc.pages().isEmpty()) {
        ReportPage &done = m_doc.pages().last();
        const int index = int(m_doc.pages().size()) - 1;
        if (!m_keep(index)) {
            done.bands = {};
            done.decorations = {};
            done.dropped = true;
        }
    }
    ReportPage page;
    page.size = m_report.pageSetup().size();
    m_doc.pages() << page;
    m_cursor = m_report.pageSetup().margins().top();
    // The page header reads the row about to be printed.
    const ReportContext ctx = context(m_report.source(), m_currentRow);
    placeBand(m_report.pageHeader(), ReportBandKind::PageHeader, ctx, -1);
    if (!first && m_report.columnHeader().repeatOnEveryPage())
        placeBand(m_report.columnHeader(), ReportBandKind::ColumnHeader, ctx, -1);
    // Bands placed from here on are body content; ensureRoom and group page breaks compare against
    // this point.
    m_contentStart = m_cursor;
}

// On fixed pages the footer is pinned so its evaluated, possibly grown, height ends at the bottom
// margin. On a roll it follows the content, and the page height becomes the larger of the setup
// height and the cursor plus the bottom margin.
void ReportLayouter::finishPage()
{
    const ReportPageSetup &setup = m_report.pageSetup();
    ReportPage &page = m_doc.pages().last();
    // The page footer reads the last row printed (a seller's name, a date).
    const ReportContext ctx = context(m_report.source(), m_lastRow);
    if (!m_report.pageFooter().isEmpty()) {
        ReportPlacedBand footer = evaluate(m_report.pageFooter(), ReportBandKind::PageFooter, ctx, -1);
        if (setup.growsWithContent()) {
            place(footer);
        } else {
            m_cursor = setup.size().height() - setup.margins().bottom() - footer.height;
            place(footer);
        }
    }
    if (setup.growsWithContent())
        page.size.setHeight(std::max(setup.size().height(), m_cursor + setup.margins().bottom()));
    // Reset only after the footer is evaluated, so the footer shows this page's totals.
    resetPageTotals();

    const Qt::Edges edges = setup.borders();
    // Border rules follow the margin box; on a roll the box takes the grown page height.
    if (edges) {
        const QRectF box(setup.margins().left(), setup.margins().top(), setup.contentWidth(),
                         page.size.height() - setup.margins().top() - setup.margins().bottom());
        auto rule = [&](const QRectF &r) {
            ReportItem item;
            item.kind = ReportItem::Kind::Line;
            item.rect = r;
            page.decorations << item;
        };
        if (edges & Qt::LeftEdge)
            rule(QRectF(box.left(), box.top(), 0, box.height()));
        if (edges & Qt::RightEdge)
            rule(QRectF(box.right(), box.top(), 0, box.height()));
        if (edges & Qt::TopEdge)
            rule(QRectF(box.left(), box.top(), box.width(), 0));
        if (edges & Qt::BottomEdge)
            rule(QRectF(box.left(), box.bottom(), box.width(), 0));
    }
    // Called last, once the footer and borders are on the page, so the callback sees the page
    // whole.
    if (m_pageDone)
        m_pageDone(m_doc, int(m_doc.pages().size()) - 1);
}

void ReportLayouter::place(ReportPlacedBand band)
{
    // The band's items move from band-relative to page coordinates at the cursor, and the cursor
    // then passes the band.
    band.top = m_cursor;
    for (ReportItem &item : band.items)
        item.rect.translate(0, m_cursor);
    m_cursor += band.height;
    m_doc.pages().last().bands << std::move(band);
}

void ReportLayouter::placeBand(const ReportBand &band, ReportBandKind kind, const ReportContext &context,
                               int groupLevel)
{
    if (band.isEmpty())
        return;
    ReportPlacedBand placed = evaluate(band, kind, context, groupLevel);
    ensureRoom(placed.height);
    // After a page break the band is evaluated again for its new page.
    if (context.pageNumber() != m_doc.pageCount())
        placed = evaluate(band, kind, this->context(context.source(), context.row()), groupLevel);
    place(placed);
}

ReportDocument ReportLayouter::run()
{
    // Clearing m_begun makes advance call begin, so each run lays the report out from scratch.
    m_begun = false;
    advance(std::numeric_limits<int>::max());
    return m_doc;
}

void ReportLayouter::begin()
{
    m_doc = ReportDocument();
    m_doc.setTitle(m_report.title());
    m_doc.setComplete(false);
    m_doc.setPageTotal(m_pageTotal);
    m_totals.clear();
    m_lastRow = -1;
    m_currentRow = 0;
    m_row = 0;
    m_done = false;
    m_begun = true;

    // Report bands count rows of section 0; sub-detail k's bands count its own rows as section k +
    // 1.
    collectAggregates(m_report.pageHeader(), 0);
    collectAggregates(m_report.titleBand(), 0);
    collectAggregates(m_report.columnHeader(), 0);
    collectAggregates(m_report.detail(), 0);
    collectAggregates(m_report.summary(), 0);
    collectAggregates(m_report.pageFooter(), 0);
    for (int g = 0; g < m_report.groupCount(); ++g) {
        collectAggregates(m_report.group(g).header(), 0);
        collectAggregates(m_report.group(g).footer(), 0);
    }
    for (int s = 0; s < m_report.subDetailCount(); ++s) {
        collectAggregates(m_report.subDetail(s).header(), s + 1);
        collectAggregates(m_report.subDetail(s).detail(), s + 1);
        collectAggregates(m_report.subDetail(s).footer(), s + 1);
    }

    // A detail band with aggregates shows running sums, so advance evaluates it again after the
    // row is counted rather than reuse its measured preview.
    m_detailHasSums = std::any_of(m_report.detail().elements().cbegin(), m_report.detail().elements().cend(),
        [](const ReportElement &e) { return e.kind() == ReportElement::Kind::Aggregate; });
    const ReportRowSource *source = m_report.source();
    // the title reads the first row: a source read in parts reads it now
    if (source && source->rowCount() == 0)
        source->fetchMore();
    const int rows = source ? source->rowCount() : 0;
    m_keys = QVariantList(m_report.groupCount());

    startPage(true);
    // With no rows, the title and column header read row -1.
    placeBand(m_report.titleBand(), ReportBandKind::Title, context(source, rows > 0 ? 0 : -1), -1);
    placeBand(m_report.columnHeader(), ReportBandKind::ColumnHeader, context(source, rows > 0 ? 0 : -1), -1);
    m_contentStart = m_cursor;
}

bool ReportLayouter::advance(int pages)
{
    if (!m_begun)
        begin();
    if (m_done)
        return true;
    const ReportRowSource *source = m_report.source();
    const int groups = m_report.groupCount();
    // Stops once the document holds more pages than asked: advance(2) returns when a third page
    // opens.
    while (m_doc.pageCount() <= pages) {
        // A source read in parts is asked for more rows before the report ends.
        if (!source || m_row >= source->rowCount()) {
            if (source && source->fetchMore())
                continue;
            end();
            return true;
        }
        const int r = m_row++;
        m_currentRow = r;
        const ReportContext ctx = context(source, r);
        int changed = -1;
        // The outermost group whose key differs is the level that changed; row 0 counts as a
        // change at level 0, so every header prints.
        for (int g = 0; g < groups && changed < 0; ++g)
            if (r == 0 || m_report.group(g).key(ctx) != m_keys[g])
                changed = g;
        // Footers close from the innermost level out to the changed one and read the previous row.
        // Their totals are reset only after they print.
        if (changed >= 0 && r > 0) {
            for (int g = groups - 1; g >= changed; --g) {
                placeBand(m_report.group(g).footer(), ReportBandKind::GroupFooter, context(source, r - 1), g);
                resetGroupTotals(g);
            }
        }
        const int pagesBefore = m_doc.pageCount();
        // Measured before the headers, so a header is kept on the same page as its first row.
        ReportPlacedBand detailPreview = evaluate(m_report.detail(), ReportBandKind::Detail, ctx, groups - 1);
        if (changed >= 0) {
            for (int g = changed; g < groups; ++g) {
                const ReportGroup &group = m_report.group(g);
                m_keys[g] = group.key(ctx);
                // A group starting a new page breaks only if the body already holds something.
                if (group.startsOnNewPage() && r > 0 && m_cursor > m_contentStart + epsilon)
                    breakPage();
                if (group.header().isEmpty())
                    continue;
                // A group header never ends a page alone: it goes with its
                // first row.
                const ReportPlacedBand header =
                    evaluate(group.header(), ReportBandKind::GroupHeader, context(source, r), g);
                ensureRoom(header.height + (m_report.detail().isEmpty() ? 0 : detailPreview.height));
                placeBand(group.header(), ReportBandKind::GroupHeader, context(source, r), g);
            }
        }
        if (!m_report.detail().isEmpty())
            ensureRoom(detailPreview.height);
        accumulate(0, ctx);
        m_lastRow = r;
        if (!m_report.detail().isEmpty()) {
            // the band measured above is the band to print unless a page
            // began since (its page number) or it shows running sums
            if (m_doc.pageCount() == pagesBefore && !m_detailHasSums)
                place(std::move(detailPreview));
            else
                place(evaluate(m_report.detail(), ReportBandKind::Detail, context(source, r), groups - 1));
        }
    }
    return false;
}

void ReportLayouter::end()
{
    const ReportRowSource *source = m_report.source();
    const int rows = source ? source->rowCount() : 0;
    // The last footers read the last row and go innermost first; their totals are not reset after.
    if (rows > 0)
        for (int g = m_report.groupCount() - 1; g >= 0; --g)
            placeBand(m_report.group(g).footer(), ReportBandKind::GroupFooter, context(source, rows - 1), g);

    for (int s = 0; s < m_report.subDetailCount(); ++s) {
        const ReportSubDetail &sub = m_report.subDetail(s);
        const int subRows = sub.source() ? sub.source()->rowCount() : 0;
        // An empty sub-detail prints only if it asks to; its header and footer then read row -1.
        if (subRows == 0 && !sub.printWhenEmpty())
            continue;
        placeBand(sub.header(), ReportBandKind::SubHeader, context(sub.source(), subRows > 0 ? 0 : -1), -1);
        for (int r = 0; r < subRows; ++r) {
            const ReportContext ctx = context(sub.source(), r);
            // Each sub row is measured, counted, and then evaluated again, so its running sums
            // include the row.
            if (!sub.detail().isEmpty())
                ensureRoom(evaluate(sub.detail(), ReportBandKind::SubDetail, ctx, -1).height);
            accumulate(s + 1, ctx);
            if (!sub.detail().isEmpty())
                place(evaluate(sub.detail(), ReportBandKind::SubDetail, context(sub.source(), r), -1));
        }
        placeBand(sub.footer(), ReportBandKind::SubFooter, context(sub.source(), subRows - 1), -1);
    }

    // The summary reads the last row, or -1 with no rows; the document is complete only after the
    // last page closes.
    placeBand(m_report.summary(), ReportBandKind::Summary, context(source, rows - 1), -1);
    finishPage();
    m_doc.setComplete(true);
    m_done = true;
}

} // namespace ravero
