#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <QVariant>

class QPainter;

namespace ravero {

// EAN-13 bar codes of the system's numbers (quote, order and pre-sale
// numbers): the number is left-padded with zeros to 12 digits and the check
// digit is appended, so 123 becomes 0000000001236. Bars come from libzint.
class Ean13
{
public:
    // The 13 digits for a number of 1 to 12 digits. Anything else (empty,
    // more than 12 digits, a non-digit) gives an empty text and the reason.
    static QString code(const QString &number, QString *error = nullptr);
    // The same for a value read from a row: a whole number (a DOUBLE code
    // such as 150.0 counts as 150) or its text. Negative numbers, fractions
    // and NULL are refused.
    static QString codeForValue(const QVariant &value, QString *error = nullptr);
    // Check digit of 12 digits (weights 1 and 3 from the left).
    static int checkDigit(const QString &twelveDigits);

    // Paints the bars of a 13-digit code with its digits under them, filling
    // the rectangle's width (quiet zones included). Returns false, painting
    // nothing, when zint refuses the code.
    static bool paint(QPainter &painter, const QRectF &rect, const QString &code13,
                      const QString &fontFamily = QStringLiteral("Arial"));
};

} // namespace ravero
