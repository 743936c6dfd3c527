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
};

} // namespace ravero
