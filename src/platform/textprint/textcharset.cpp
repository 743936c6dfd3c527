/*
 * Turns text into printer bytes. With code page 850, each character found in its table gets that
 * byte; any other encoding passes only ASCII directly. Characters the encoding lacks go through
 * transliterate, which maps a fixed set of symbols and ligatures to ASCII spellings. Otherwise
 * transliterate keeps the ASCII part of the canonical decomposition and falls back to '?'. Control
 * characters become blanks before any lookup, so text cannot act as printer commands.
 */
#include "textcharset.h"

#include <QHash>

namespace ravero {

namespace {

// Characters of bytes 0x80..0xFF of code page 850.
constexpr char16_t cp850High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Characters that lose more than an accent on the way to ASCII.
const QHash<char16_t, QString> &asciiForms()
{
    // Built once on first use and looked up before decomposition, because these characters have no
    // canonical decomposition with an ASCII base; 'ß' or 'º' would otherwise end as '?'.
    static const QHash<char16_t, QString> forms{
        {u'º', QStringLiteral("o")},  {u'ª', QStringLiteral("a")},  {u'°', QStringLiteral("o")},
        {u'ß', QStringLiteral("ss")}, {u'æ', QStringLiteral("ae")}, {u'Æ', QStringLiteral("AE")},
        {u'ø', QStringLiteral("o")},  {u'Ø', QStringLiteral("O")},  {u'œ', QStringLiteral("oe")},
        {u'Œ', QStringLiteral("OE")}, {u'đ', QStringLiteral("d")},  {u'Đ', QStringLiteral("D")},
        {u'ł', QStringLiteral("l")},  {u'Ł', QStringLiteral("L")},  {u'€', QStringLiteral("E")},
        {u'£', QStringLiteral("L")},  {u'¹', QStringLiteral("1")},  {u'²', QStringLiteral("2")},
        {u'³', QStringLiteral("3")},  {u'«', QStringLiteral("<<")}, {u'»', QStringLiteral(">>")},
        {u'‘', QStringLiteral("'")},  {u'’', QStringLiteral("'")},  {u'“', QStringLiteral("\"")},
        {u'”', QStringLiteral("\"")}, {u'–', QStringLiteral("-")},  {u'—', QStringLiteral("-")},
        {u'…', QStringLiteral("...")}, {u'·', QStringLiteral(".")}, {u'×', QStringLiteral("x")},
        {u'\u00A0', QStringLiteral(" ")}};
    return forms;
}

} // namespace

QString TextCharset::transliterate(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // ASCII passes through unchanged, control characters included; encode blanks controls
        // before calling.
        if (c.unicode() < 0x80) {
            out += c;
            continue;
        }
        const auto form = asciiForms().constFind(c.unicode());
        if (form != asciiForms().constEnd()) {
            out += *form;
            continue;
        }
        // The letter without its combining marks (á -> a + acute).
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        // Keeps only the ASCII parts of the decomposition: 'é' gives 'e' and 'ç' gives 'c'; when
        // nothing is left, '?' is used.
        QString base;
        for (const QChar d : decomposed)
            if (d.unicode() < 0x80)
                base += d;
        out += base.isEmpty() ? QStringLiteral("?") : base;
    }
    return out;
}

int TextCharset::cp850Byte(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    // Linear search of the table for bytes 0x80..0xFF; -1 when code page 850 lacks the character.
    for (int i = 0; i < 128; ++i)
        if (cp850High[i] == c.unicode())
            return 0x80 + i;
    return -1;
}

QByteArray TextCharset::encode(const QString &text, Encoding encoding)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // a control character in a text (a tab, a line break, ESC) would be a
        // command to the printer: it prints as a blank
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += ' ';
            continue;
        }
        // Code page 850 uses its table; any other encoding takes only ASCII as it is.
        const int byte = encoding == Encoding::Cp850 ? cp850Byte(c) : (c.unicode() < 0x80 ? c.unicode() : -1);
        if (byte >= 0) {
            out += char(byte);
            continue;
        }
        // Missing characters fall back to their ASCII spelling; with an encoding other than Cp850,
        // 'ã' prints as 'a' and 'ß' as "ss".
        const QString ascii = transliterate(QString(c));
        for (const QChar a : ascii)
            out += a.unicode() < 0x80 ? char(a.unicode()) : '?';
    }
    return out;
}

} // namespace ravero
