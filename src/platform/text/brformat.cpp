/*
 * Formats values for Brazilian display. A numeric mask is split into up to three ';' sections, and
 * the chosen section is parsed into a literal prefix and suffix and a digit shape. The magnitude
 * is rounded on its shortest decimal text before zero padding, '.' grouping and a ',' decimal mark
 * are applied. value() dispatches on the QVariant type: dates and times go to a pt-BR locale,
 * numbers and numeric-looking text go to number(), and ISO-dated text goes to the locale with the
 * mask. Quote characters mark literal text everywhere, so digits inside quotes never count as
 * placeholders.
 */
#include "platform/text/brformat.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace ravero {

namespace {

// One section of a numeric mask, split into its literal text and the shape
// of the digits.
struct NumberSection
{
    // Unquoted text before the digit run; a section with no '0' or '#' puts all its text here.
    QString prefix;
    QString suffix;
    // Count of '0' in the integer part: the integer is padded with leading zeros to this width,
    // while '#' adds none.
    int minIntegerDigits = 0;
    int minDecimals = 0;
    // minDecimals plus the '#' after the point; rounding happens at this many places.
    int maxDecimals = 0;
    // Set by any ',' in the integer part; the integer digits are then grouped by three with '.'.
    bool grouping = false;
};

// Splits at ';' outside quoted literals.
QStringList splitSections(const QString &mask)
{
    QStringList parts;
    QString current;
    QChar quote;
    // Quote characters stay in each section so parseSection can still tell literal text apart; a
    // trailing ';' yields an empty section, which number() treats as absent.
    for (const QChar c : mask) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

QString unquote(const QString &text)
{
    // Drops the quote marks and keeps what they enclose; a quote left open runs to the end of the
    // text.
    QString out;
    QChar quote;
    for (const QChar c : text) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                out += c;
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out += c;
        }
    }
    return out;
}

// Positions outside quotes, so literal text such as "'Nº 0'" is left alone.
QList<bool> literalMap(const QString &text)
{
    QList<bool> literal(text.size(), false);
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!quote.isNull()) {
            // Both the quote marks and everything between them are literal; an unclosed quote
            // makes the rest literal.
            literal[i] = true;
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            literal[i] = true;
            quote = c;
        }
    }
    return literal;
}

NumberSection parseSection(const QString &text)
{
    NumberSection s;
    const QList<bool> literal = literalMap(text);
    // Finds the last unquoted placeholder, then extends left over '0', '#', ',' and '.' until a
    // literal or other character. For example, "R$ #,##0.00" gives prefix "R$ ", digits
    // "#,##0.00", one minimum integer digit, grouping and two decimals.
    qsizetype last = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!literal[i] && (text[i] == u'0' || text[i] == u'#'))
            last = i;
    // No placeholder: the whole unquoted section becomes the prefix, and with the default shape
    // zero prints no digits, so a zero section "'-'" shows just "-".
    if (last < 0) {
        s.prefix = unquote(text);
        return s;
    }
    qsizetype first = last;
    for (qsizetype i = last; i >= 0; --i) {
        if (literal[i])
            break;
        const QChar c = text[i];
        if (c == u'0' || c == u'#' || c == u',' || c == u'.')
            first = i;
        else
            break;
    }
    s.prefix = unquote(text.left(first));
    s.suffix = unquote(text.mid(last + 1));
    const QString digits = text.mid(first, last - first + 1);
    const qsizetype dot = digits.indexOf(u'.');
    const QString integerPart = dot < 0 ? digits : digits.left(dot);
    const QString decimalPart = dot < 0 ? QString() : digits.mid(dot + 1);
    s.minIntegerDigits = int(integerPart.count(u'0'));
    s.grouping = integerPart.contains(u',');
    s.minDecimals = int(decimalPart.count(u'0'));
    s.maxDecimals = s.minDecimals + int(decimalPart.count(u'#'));
    return s;
}

// Rounds the decimal text of a non-negative number to `decimals` places,
// half away from zero. Returns the integer and fraction digits.
std::pair<QString, QString> roundDecimal(double magnitude, int decimals)
{
    // Works on the shortest decimal text that reads back as the same double, so 1.005 rounds as
    // the digits 1.005. For example, 9.995 at two places carries through "999" to "1000", giving
    // "10" and "00".
    const QString text = QString::number(magnitude, 'f', QLocale::FloatingPointShortest);
    const qsizetype dot = text.indexOf(u'.');
    QString integerDigits = dot < 0 ? text : text.left(dot);
    QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
    // A fraction already short enough is returned as it is, possibly with fewer digits than asked;
    // formatMagnitude pads it.
    if (fraction.size() > decimals) {
        const bool up = fraction.at(decimals) >= u'5';
        fraction.truncate(decimals);
        if (up) {
            QString all = integerDigits + fraction;
            qsizetype i = all.size() - 1;
            for (; i >= 0; --i) {
                if (all[i] == u'9') {
                    all[i] = u'0';
                } else {
                    all[i] = QChar(all[i].unicode() + 1);
                    break;
                }
            }
            // Every digit was 9, so the carry adds a new leading 1.
            if (i < 0)
                all.prepend(u'1');
            // The last `decimals` digits go back to the fraction and the rest form the integer.
            integerDigits = all.left(all.size() - decimals);
            fraction = all.right(decimals);
        }
    }
    return {integerDigits, fraction};
}

QString formatMagnitude(double magnitude, const NumberSection &s)
{
    auto [integerDigits, fraction] = roundDecimal(magnitude, s.maxDecimals);
    // Trailing zeros beyond the '0' places are dropped, so "0.0#" prints 2.5 as "2,5" and 2.25 as
    // "2,25".
    while (fraction.size() > s.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (fraction.size() < s.minDecimals)
        fraction += u'0';
    // Leading zeros are stripped and only the '0' count is restored, so "#.##" prints 0.5 as ",5"
    // while "0.00" prints "0,50".
    while (integerDigits.startsWith(u'0'))
        integerDigits.remove(0, 1);
    while (integerDigits.size() < s.minIntegerDigits)
        integerDigits.prepend(u'0');
    if (s.grouping) {
        // Inserts '.' every three digits from the right, so "1234567" becomes "1.234.567";
        // positions left of each insert do not move, so the falling index stays valid.
        for (qsizetype i = integerDigits.size() - 3; i > 0; i -= 3)
            integerDigits.insert(i, u'.');
    }
    QString out = integerDigits;
    if (!fraction.isEmpty())
        out += u',' + fraction;
    return out;
}

bool allZero(const QString &digits)
{
    // Looks only at digits and skips separators, so a negative value that rounds to "0,00" prints
    // without a minus.
    for (const QChar c : digits)
        if (c.isDigit() && c != u'0')
            return false;
    return true;
}

const QLocale &brazil()
{
    // The pt-BR locale used by every date and time mask in value().
    static const QLocale locale(QLocale::Portuguese, QLocale::Brazil);
    return locale;
}

QString shortestNumber(double value)
{
    if (std::isnan(value) || std::isinf(value))
        return {};
    // Whole values below 1e15 print with no decimals (150.0 gives "150"); others use the shortest
    // decimal text with the point turned into a comma (2.5 gives "2,5"), without grouping.
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(value, 'f', 0);
    QString text = QString::number(value, 'f', QLocale::FloatingPointShortest);
    return text.replace(u'.', u',');
}

} // namespace

QString BrFormat::number(double value, const QString &mask)
{
    if (std::isnan(value) || std::isinf(value))
        return {};
    if (mask.isEmpty())
        return shortestNumber(value);
    const QStringList sections = splitSections(mask);
    // The third section applies only to an exact zero (-0.0 included) and only when present and
    // not empty; a value that merely rounds to zero uses the first or second section.
    if (value == 0 && sections.size() >= 3 && !sections[2].isEmpty()) {
        const NumberSection zero = parseSection(sections[2]);
        return zero.prefix + formatMagnitude(0, zero) + zero.suffix;
    }
    const bool negative = value < 0;
    // A non-empty second section carries its own sign text, so no '-' is added. Otherwise the
    // first section is used with a minus before its prefix, e.g. -1234.5 with "R$ #,##0.00" gives
    // "-R$ 1.234,50".
    const bool ownNegative = negative && sections.size() >= 2 && !sections[1].isEmpty();
    const NumberSection s = parseSection(ownNegative ? sections[1] : sections[0]);
    const QString digits = formatMagnitude(std::fabs(value), s);
    const bool showSign = negative && !ownNegative && !allZero(digits);
    return (showSign ? QStringLiteral("-") : QString()) + s.prefix + digits + s.suffix;
}

bool BrFormat::isNumericMask(const QString &mask)
{
    // Only unquoted '0' or '#' count, so date masks and quoted text are not numeric.
    const QList<bool> literal = literalMap(mask);
    for (qsizetype i = 0; i < mask.size(); ++i)
        if (!literal[i] && (mask[i] == u'0' || mask[i] == u'#'))
            return true;
    return false;
}

QString BrFormat::value(const QVariant &value, const QString &mask)
{
    // Invalid and null variants both give an empty text.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        // Date and time types use the mask whatever it holds, with a default pattern only when it
        // is empty.
        return brazil().toString(value.toDate(), mask.isEmpty() ? QStringLiteral("dd/MM/yyyy") : mask);
    case QMetaType::QDateTime:
        return brazil().toString(value.toDateTime(),
                                 mask.isEmpty() ? QStringLiteral("dd/MM/yyyy hh:mm:ss") : mask);
    case QMetaType::QTime:
        return brazil().toString(value.toTime(), mask.isEmpty() ? QStringLiteral("hh:mm:ss") : mask);
    default:
        break;
    }
    if (isNumericValue(value)) {
        if (isNumericMask(mask))
            return number(value.toDouble(), mask);
        // whole-number types print as they are; fractions in the shortest form
        const bool fraction = value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float;
        // Integer types without a numeric mask keep QVariant's plain text, so 1234567 prints
        // without grouping.
        return fraction ? number(value.toDouble(), QString()) : value.toString();
    }
    const QString text = value.toString();
    if (!mask.isEmpty() && isNumericMask(mask)) {
        bool ok = false;
        // Text is read with QString's C-locale parser, so "12.5" is formatted while "12,5" falls
        // through and is returned unchanged.
        const double number = text.trimmed().toDouble(&ok);
        if (ok)
            return BrFormat::number(number, mask);
    } else if (!mask.isEmpty()) {
        // Only the first ten characters are tried as an ISO date, so a yyyy-MM-dd text with a time
        // after it still prints with the date mask.
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        if (date.isValid())
            return brazil().toString(date, mask);
    }
    return text;
}

bool BrFormat::isNumericValue(const QVariant &value)
{
    // Bool and character types are not listed, so they go through the text path.
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

QString BrFormat::money(const QVariant &value)
{
    // 1234.5 gives "1.234,50"; a negative amount gets a leading '-'.
    return BrFormat::value(value, QStringLiteral("#,##0.00"));
}

QString BrFormat::date(const QVariant &value)
{
    return BrFormat::value(value, QStringLiteral("dd/MM/yyyy"));
}

} // namespace ravero
