/*
 * Exports a laid-out report to a single sheet through libxlsxwriter. write first gathers the text
 * and bar-code items of each band in print order, keeping only the first page's header, the last
 * page's footer and the first column header. The left edges of all cells are merged into shared
 * columns, and each band's cells are grouped into rows by their tops. Each row and column slot
 * becomes a typed number or date cell when one item with a raw value fills it, and a joined string
 * otherwise. Cell formats are cached by mask, weight and alignment, and column widths come from
 * the gaps between edges.
 */
#include "reportxlsxwriter.h"

#include "reportdocument.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

#include <xlsxwriter.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <locale.h>
#include <map>

namespace ravero {

namespace {

struct Cell
{
    // Points into the document's bands, so the document must outlive the cells; text is the item's
    // text already resolved for its page.
    const ReportItem *item;
    QString text;
    int pageIndex;
};

// libxlsxwriter writes numbers with snprintf, which follows the C library's
// locale: under pt_BR "2000,5" would reach the sheet and Excel would not read
// it. While it lives, this thread formats numbers the C way.
class CNumericLocale {
public:
    // Copies the global locale with only its numeric part set to C and makes it this thread's
    // locale; if newlocale fails, nothing is changed and the destructor does nothing.
    CNumericLocale()
        : m_c(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE)))
        , m_previous(m_c ? uselocale(m_c) : nullptr)
    { }
    ~CNumericLocale()
    {
        if (m_c) {
            // The previous locale is put back before the C one is freed, since a locale still in
            // use must not be freed.
            uselocale(m_previous);
            freelocale(m_c);
        }
    }
    CNumericLocale(const CNumericLocale &) = delete;
    CNumericLocale &operator=(const CNumericLocale &) = delete;

private:
    locale_t m_c;
    locale_t m_previous;
};

// Left edges (mm) of the cells, close ones merged, so a value sits in the
// same column whichever band it comes from.
QList<double> columnEdges(const QList<Cell> &cells)
{
    // Each left edge is compared with the last kept edge, not with its neighbour, so a chain of
    // close edges cannot drift: lefts 10, 11, 11.4 and 30 give edges 10 and 30, while 10, 11 and
    // 12.4 give 10 and 12.4.
    QList<double> lefts;
    for (const Cell &c : cells)
        lefts << c.item->rect.left();
    std::sort(lefts.begin(), lefts.end());
    QList<double> edges;
    for (double x : lefts)
        if (edges.isEmpty() || x - edges.last() > 1.5)
            edges << x;
    return edges;
}

int columnOf(const QList<double> &edges, double x)
{
    // Picks the nearest edge; a tie goes to the lower index, and an empty list gives column 0.
    int best = 0;
    for (int i = 0; i < edges.size(); ++i)
        if (std::fabs(edges[i] - x) < std::fabs(edges[best] - x))
            best = i;
    return best;
}

QString excelMask(const ReportItem &item)
{
    // Date values get fixed day-first masks; every other value keeps the item's own mask.
    if (item.value.typeId() == QMetaType::QDate)
        return QStringLiteral("dd/mm/yyyy");
    if (item.value.typeId() == QMetaType::QDateTime)
        return QStringLiteral("dd/mm/yyyy hh:mm:ss");
    // The report masks use Excel's own notation for numbers.
    return item.mask;
}

QString sheetName(const QString &title)
{
    // Excel allows none of these characters in sheet names and at most 31 characters, so the
    // characters become spaces and the name is cut; a name left blank falls back to the default.
    QString name = title.isEmpty() ? QStringLiteral("Relatório") : title;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.replace(c, u' ');
    return name.left(31).trimmed().isEmpty() ? QStringLiteral("Relatório") : name.left(31).trimmed();
}

} // namespace

bool ReportXlsxWriter::write(const ReportDocument &document, const QString &path, QString *error)
{
    // A document whose layout failed gives its own error and writes no file.
    if (document.hasError()) {
        if (error)
            *error = document.error();
        return false;
    }
    // Bands in print order, with the repeating ones kept once.
    QList<QList<Cell>> bands;
    bool columnHeaderDone = false;
    for (int p = 0; p < document.pageCount(); ++p) {
        for (const ReportPlacedBand &band : document.pages()[p].bands) {
            // Page headers and footers repeat on every page, so only the first page's header and
            // the last page's footer are kept.
            if (band.kind == ReportBandKind::PageHeader && p > 0)
                continue;
            if (band.kind == ReportBandKind::PageFooter && p < document.pageCount() - 1)
                continue;
            if (band.kind == ReportBandKind::ColumnHeader) {
                if (columnHeaderDone)
                    continue;
                columnHeaderDone = true;
            }
            QList<Cell> cells;
            for (const ReportItem &item : band.items) {
                if (item.kind != ReportItem::Kind::Text && item.kind != ReportItem::Kind::Ean13)
                    continue;
                // itemText gets the page index so that text depending on the page is resolved for
                // the page the item was printed on.
                const QString text = document.itemText(item, p);
                if (!text.trimmed().isEmpty())
                    cells << Cell{&item, text, p};
            }
            if (!cells.isEmpty())
                bands << cells;
        }
    }
    QList<Cell> all;
    for (const QList<Cell> &b : bands)
        all << b;
    // Edges come from all bands together, so a value lines up with its column header.
    const QList<double> edges = columnEdges(all);

    // Created before the workbook and alive until write returns, so it covers workbook_close.
    const CNumericLocale cNumbers;
    lxw_workbook *workbook = workbook_new(path.toUtf8().constData());
    if (!workbook) {
        if (error)
            *error = QStringLiteral("Não foi possível criar a planilha %1.").arg(path);
        return false;
    }
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, sheetName(document.title()).toUtf8().constData());

    QHash<QString, lxw_format *> formats;
    // Formats belong to the workbook and are shared by key; string cells ask with typed false, so
    // they never get a number mask.
    auto formatFor = [&](const ReportItem &item, bool typed) -> lxw_format * {
        const QString mask = typed ? excelMask(item) : QString();
        const Qt::Alignment h = item.alignment & Qt::AlignHorizontal_Mask;
        const QString key = QStringLiteral("%1|%2|%3").arg(mask).arg(item.font.bold()).arg(int(h));
        if (lxw_format *f = formats.value(key))
            return f;
        lxw_format *f = workbook_add_format(workbook);
        if (!mask.isEmpty())
            format_set_num_format(f, mask.toUtf8().constData());
        if (item.font.bold())
            format_set_bold(f);
        if (h & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (h & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        formats.insert(key, f);
        return f;
    };

    lxw_row_t row = 0;
    for (QList<Cell> &cells : bands) {
        // stable_sort keeps the document order of cells whose tops are equal.
        std::stable_sort(cells.begin(), cells.end(),
                         [](const Cell &a, const Cell &b) { return a.item->rect.top() < b.item->rect.top(); });
        // Cells whose tops are within half a line of each other form a row.
        QList<QList<Cell>> lines;
        double lineTop = -1e9;
        double lineHeight = 0;
        for (const Cell &c : cells) {
            // A cell starts a new row when its top is at least half the row's first height below
            // that row's top: after a 5 mm cell at 20, a cell at 22 joins and one at 22.5 starts a
            // row. The 1 mm floor stops items of zero height from splitting every cell.
            if (lines.isEmpty() || c.item->rect.top() >= lineTop + lineHeight / 2) {
                lines << QList<Cell>();
                lineTop = c.item->rect.top();
                lineHeight = std::max(1.0, c.item->rect.height());
            }
            lines.last() << c;
        }
        for (QList<Cell> &line : lines) {
            // The map orders slots by column index; several cells that fall on the same column are
            // joined left to right into one string.
            std::map<int, QList<Cell>> byColumn;
            for (const Cell &c : line)
                byColumn[columnOf(edges, c.item->rect.left())] << c;
            for (auto &[column, group] : byColumn) {
                std::stable_sort(group.begin(), group.end(), [](const Cell &a, const Cell &b) {
                    return a.item->rect.left() < b.item->rect.left();
                });
                const ReportItem &item = *group.first().item;
                const auto col = lxw_col_t(column);
                // A non-empty pageFormat, or a slot shared by several cells, forces the string
                // path.
                if (group.size() == 1 && item.value.isValid() && item.pageFormat.isEmpty()) {
                    const QVariant &v = item.value;
                    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
                        // A plain date becomes midnight of that day; seconds are passed as whole
                        // seconds.
                        const QDateTime dt = v.typeId() == QMetaType::QDate ? v.toDate().startOfDay()
                                                                           : v.toDateTime();
                        lxw_datetime when{dt.date().year(), dt.date().month(), dt.date().day(),
                                          dt.time().hour(), dt.time().minute(), double(dt.time().second())};
                        worksheet_write_datetime(sheet, row, col, &when, formatFor(item, true));
                    } else {
                        worksheet_write_number(sheet, row, col, v.toDouble(), formatFor(item, true));
                    }
                    continue;
                }
                QStringList texts;
                for (const Cell &c : group)
                    texts << c.text;
                worksheet_write_string(sheet, row, col, texts.join(u' ').toUtf8().constData(),
                                       formatFor(item, false));
            }
            ++row;
        }
    }
    // Column widths from the distance between column edges (about 2 mm a
    // character in the sheet's default font).
    for (int i = 0; i < edges.size(); ++i) {
        // Each column is as wide as the gap to the next edge; the last one takes its widest cell,
        // at least 20 mm. Widths go to Excel as mm / 2 characters, clamped to 2–80: a 30 mm gap
        // gives 15.
        double widthMm = 20;
        if (i + 1 < edges.size())
            widthMm = edges[i + 1] - edges[i];
        else
            for (const Cell &c : all)
                if (columnOf(edges, c.item->rect.left()) == i)
                    widthMm = std::max(widthMm, c.item->rect.width());
        worksheet_set_column(sheet, lxw_col_t(i), lxw_col_t(i), std::clamp(widthMm / 2.0, 2.0, 80.0), nullptr);
    }

    // workbook_close writes the file, and a failure is reported with libxlsxwriter's own message.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QStringLiteral("Não foi possível gravar a planilha %1: %2")
                         .arg(path, QString::fromUtf8(lxw_strerror(result)));
        return false;
    }
    return true;
}

} // namespace ravero
