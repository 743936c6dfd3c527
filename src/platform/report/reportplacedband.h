#pragma once

#include "reportband.h"
#include "reportitem.h"

#include <QList>

namespace ravero {

// A band as printed on a page: its kind, where it went and what it holds.
struct ReportPlacedBand
{
    ReportBandKind kind = ReportBandKind::Detail;
    double top = 0;
    double height = 0;
    QList<ReportItem> items;
};

} // namespace ravero
