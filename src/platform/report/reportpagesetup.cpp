/*
 * Builds named paper presets in millimetres, each with 10 mm margins, plus a roll preset that has
 * no margins and is the only one that grows with its content.
 */
#include "reportpagesetup.h"

namespace ravero {

ReportPageSetup::ReportPageSetup(const QSizeF &sizeMm, const QMarginsF &marginsMm)
    : m_size(sizeMm), m_margins(marginsMm)
{
}

ReportPageSetup ReportPageSetup::a4Portrait()
{
    return ReportPageSetup({210, 297}, {10, 10, 10, 10});
}

ReportPageSetup ReportPageSetup::a4Landscape()
{
    return ReportPageSetup({297, 210}, {10, 10, 10, 10});
}

ReportPageSetup ReportPageSetup::a4ExtraLandscape()
{
    return ReportPageSetup({322, 235}, {10, 10, 10, 10});
}

ReportPageSetup ReportPageSetup::square210()
{
    return ReportPageSetup({210, 210}, {10, 10, 10, 10});
}

ReportPageSetup ReportPageSetup::roll(double widthMm, double minimumHeightMm)
{
    // The minimum height is the roll's starting page height; the layouter only grows it.
    ReportPageSetup setup({widthMm, minimumHeightMm}, {0, 0, 0, 0});
    setup.m_grows = true;
    return setup;
}

} // namespace ravero
