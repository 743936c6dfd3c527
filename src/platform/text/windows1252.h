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

// Upper case that the Windows-1252 programs store and compare alike: each
// letter whose upper case is one Windows-1252 character becomes it; one
// whose upper case is longer or outside the code page stays as it is
// ("ß", not "SS"; "µ", not Greek "Μ"). NUL characters are dropped.
QString windows1252Upper(const QString &text);

} // namespace ravero
