#pragma once

#include <QMarginsF>
#include <QSizeF>

namespace ravero {

// Paper size and margins in millimetres. A roll page has a fixed width and a
// height that grows with what is printed on it: the report is one long page.
class ReportPageSetup
{
public:
    ReportPageSetup() = default;
    ReportPageSetup(const QSizeF &sizeMm, const QMarginsF &marginsMm);

    static ReportPageSetup a4Portrait();
    static ReportPageSetup a4Landscape();
    // A4 Extra (235 x 322 mm) turned on its side.
    static ReportPageSetup a4ExtraLandscape();
    static ReportPageSetup square210();
    // Receipt printer roll, no margins, height grown to the content (never
    // less than minimumHeightMm).
    static ReportPageSetup roll(double widthMm = 74, double minimumHeightMm = 0);

    QSizeF size() const { return m_size; }
    QMarginsF margins() const { return m_margins; }
    void setMargins(const QMarginsF &marginsMm) { m_margins = marginsMm; }
    bool growsWithContent() const { return m_grows; }
    // Width available to the bands.
    double contentWidth() const { return m_size.width() - m_margins.left() - m_margins.right(); }

    // Rules drawn on every page along the margins.
    void setBorders(Qt::Edges edges) { m_borders = edges; }
    Qt::Edges borders() const { return m_borders; }

private:
    QSizeF m_size{210, 297};
    QMarginsF m_margins{10, 10, 10, 10};
    bool m_grows = false;
    Qt::Edges m_borders;
};

} // namespace ravero
