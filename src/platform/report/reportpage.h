#pragma once

#include "reportplacedband.h"

#include <QList>
#include <QSizeF>

namespace ravero {

// One laid-out page: its paper size, its bands in print order and the
// rules drawn along its borders.
struct ReportPage
{
    QSizeF size;
    QList<ReportPlacedBand> bands;
    QList<ReportItem> decorations;
    // Laid out and then let go to keep memory small (a long report's pages
    // far from what is shown): lay the report out again to draw it.
    bool dropped = false;
};

} // namespace ravero
