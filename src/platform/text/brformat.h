#pragma once

#include <QString>
#include <QVariant>

namespace ravero {

// Brazilian display of numbers and dates, driven by the masks the reports and
// grids use: "#,##0.00" gives 1.234,50, "0.00" gives 1234,50, "dd/MM/yyyy"
// gives 09/12/2026. A mask may carry literal text around the digits
// ("R$ #,##0.00") and up to three sections "positive;negative;zero".
class BrFormat
{
public:
    // Formats a number with a mask. Rounding is half away from zero on the
    // number as it reads in decimal (1.005 -> "1,01"), so what the user sees
    // is what a hand calculation gives.
    static QString number(double value, const QString &mask);

    // Formats any value: dates and times with a date mask, numbers with a
    // numeric mask, everything else as text. NULL gives an empty text.
    // Without a mask, numbers print in the shortest form with a decimal comma
    // and whole numbers without decimals ("150", "2,5").
    static QString value(const QVariant &value, const QString &mask = {});

    // An amount for grids and receipts: "#,##0.00", or empty for NULL.
    static QString money(const QVariant &value);
    // A date for grids: "dd/MM/yyyy", or empty for NULL.
    static QString date(const QVariant &value);

    // True when the mask is a numeric one (holds '0' or '#').
    static bool isNumericMask(const QString &mask);

    // True for a value held as a number of any width (not text that looks
    // like one).
    static bool isNumericValue(const QVariant &value);
};

} // namespace ravero
