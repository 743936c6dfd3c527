#pragma once

#include <QByteArray>
#include <QString>

namespace ravero {

// Windows-1252, the 8-bit code page of the suite's Windows programs. The
// five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// map to the control characters of the same number, as MySQL's latin1 does,
// so every byte has exactly one character and back.
QString fromWindows1252(const QByteArray &bytes);
// Characters outside the code page become '?'.
QByteArray toWindows1252(const QString &text);
// The byte of one character, or -1 when the code page lacks it.
int windows1252Byte(QChar c);
QChar windows1252Char(unsigned char byte);

} // namespace ravero
