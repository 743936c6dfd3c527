#pragma once

#include <QByteArray>
#include <QString>

namespace ravero {

// The bytes a dot-matrix printer gets for a text: plain ASCII with the
// accents taken off (á -> a, ç -> c, º -> o) for printers set to ASCII only,
// or code page 850, which has the Portuguese letters.
class TextCharset
{
public:
    enum class Encoding { Ascii, Cp850 };

    // Letters without their accents; other characters outside ASCII become
    // their nearest ASCII form, or '?' when there is none.
    static QString transliterate(const QString &text);
    // Control characters (below a blank, and DEL) become blanks, so a text
    // never carries a command to the printer.
    static QByteArray encode(const QString &text, Encoding encoding);
    // The code-page-850 byte of a character, or -1 when the page lacks it.
    static int cp850Byte(QChar c);
};

} // namespace ravero
