/*
 * Holds the laid-out pages and fills page numbers into text items as they are output. texts walks
 * every page's bands in order and collects both text and bar code items.
 */
#include "reportdocument.h"

#include <QStringList>

#include <algorithm>

namespace ravero {

void ReportDocument::addError(const QString &error)
{
    // Later errors are dropped, so the first cause is the one reported.
    if (m_error.isEmpty())
        m_error = error;
}

QString ReportDocument::itemText(const ReportItem &item, int pageIndex) const
{
    if (item.pageFormat.isEmpty())
        return item.text;
    QString text = item.pageFormat;
    // "%2" becomes the total set beforehand, then the page count once layout is complete, else
    // "..." while a preview is still running. For example, "Pag.: %1/%2" on index 0 of 3 pages
    // gives "Pag.: 1/3".
    return text.replace(QStringLiteral("%1"), QString::number(pageIndex + 1))
        .replace(QStringLiteral("%2"), m_pageTotal >= 0 ? QString::number(m_pageTotal)
                                           : m_complete  ? QString::number(pageCount())
                                                         : QStringLiteral("..."));
}

bool ReportDocument::hasDroppedPages() const
{
    return std::any_of(m_pages.cbegin(), m_pages.cend(), [](const ReportPage &p) { return p.dropped; });
}

QStringList ReportDocument::texts() const
{
    QStringList out;
    for (int p = 0; p < m_pages.size(); ++p)
        for (const ReportPlacedBand &band : m_pages[p].bands)
            for (const ReportItem &item : band.items)
                if (item.kind == ReportItem::Kind::Text || item.kind == ReportItem::Kind::Ean13)
                    out << itemText(item, p);
    return out;
}

} // namespace ravero
