#pragma once

#include "reportelement.h"

#include <QList>

namespace ravero {

// Where a band prints: once per page (page header and footer), once at the
// start (title) or end (summary), on every page under the header (column
// header), on a change of group key (group header and footer), once per row
// (detail), and the same three for a second list printed after the rows
// (sub-header, sub-detail, sub-footer).
enum class ReportBandKind {
    PageHeader,
    Title,
    ColumnHeader,
    GroupHeader,
    Detail,
    GroupFooter,
    SubHeader,
    SubDetail,
    SubFooter,
    Summary,
    PageFooter
};

// A horizontal strip of the page holding elements. It is as high as its
// designed height, or more when a wrapped text needs it. An empty band
// (no height, no elements) is not printed.
class ReportBand
{
public:
    explicit ReportBand(double heightMm = 0);

    void setHeight(double heightMm) { m_height = heightMm; }
    double height() const { return m_height; }

    // Adds an element; the band's height grows to hold it.
    void add(const ReportElement &element);
    const QList<ReportElement> &elements() const { return m_elements; }

    bool isEmpty() const { return m_elements.isEmpty() && m_height <= 0; }

    // The column header prints on every page by default; off, only on the first.
    void setRepeatOnEveryPage(bool repeat) { m_repeat = repeat; }
    bool repeatOnEveryPage() const { return m_repeat; }

private:
    double m_height = 0;
    bool m_repeat = true;
    QList<ReportElement> m_elements;
};

} // namespace ravero
