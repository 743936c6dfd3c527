#pragma once

#include "reportfont.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QVariant>

namespace ravero {

// One thing placed on a laid-out page, in millimetres from the page's
// top-left corner. What every output (screen, printer, PDF, PNG, web page,
// spreadsheet) draws or writes.
struct ReportItem
{
    enum class Kind { Text, Line, Frame, Image, Ean13 };

    Kind kind = Kind::Text;
    QRectF rect;
    // Text as printed; for Ean13 the 13 digits.
    QString text;
    // The value behind a text that shows nothing but the formatted value, so
    // a spreadsheet gets a number or a date rather than its text.
    QVariant value;
    QString mask;
    // Page-number format ("%1" page, "%2" pages): the text is set when the
    // page count is known.
    QString pageFormat;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    bool clip = true;
    double thickness = 0.25;
    QColor fill = Qt::transparent;
    QColor color = Qt::black;
    QImage image;
};

} // namespace ravero
