/*
 * Converts between characters and Windows-1252 bytes: bytes below 0x80 and from 0xA0 up stand for
 * the character of the same number, and the 32 bytes between go through a table both ways. The
 * upper-case and encoding helpers rely on windows1252Byte to decide whether a character fits.
 */
#include "platform/text/windows1252.h"

namespace ravero {

namespace {
// 0x80..0x9F
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
} // namespace

QChar windows1252Char(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

int windows1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    // Linear search of the 32-entry table; a character not found has no byte.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

QString windows1252Upper(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isNull())
            continue;
        if (c.isSurrogate()) {
            out += c; // outside the code page, whatever its case
            continue;
        }
        const QString up = QString(c).toUpper();
        // Keeps the upper form only when it is one character with a byte; otherwise keeps the
        // original.
        out += up.size() == 1 && windows1252Byte(up.at(0)) >= 0 ? up.at(0) : c;
    }
    return out;
}

QString fromWindows1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out += windows1252Char(static_cast<unsigned char>(b));
    return out;
}

QByteArray toWindows1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int b = windows1252Byte(c);
        // A missing character becomes '?'; a high surrogate with a following unit consumes that
        // unit too.
        if (b < 0 && c.isHighSurrogate() && i + 1 < text.size())
            ++i; // one '?' for the whole pair
        out += b < 0 ? '?' : char(b);
    }
    return out;
}

} // namespace ravero
