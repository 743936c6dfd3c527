#include "app/arredonda.h"

#include <QTime>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace ravero {

namespace {
// Text <-> number in the C notation whatever the host's locale (printf and
// strtod would write and read a decimal comma under pt_BR).
std::string scientific17(double value)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 17);
    return std::string(buf, r.ptr);
}

double fromText(const std::string &text)
{
    double r = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), r);
    return r == 0.0 ? 0.0 : r; // no negative zero
}
} // namespace

double ArredondaValor(int decimals, double value)
{
    if (!std::isfinite(value))
        return value;
    if (decimals < 0)
        decimals = 0;
    if (decimals > 30)
        decimals = 30;

    // the value with 18 significant digits: d.ddddddddddddddddde+XX
    const std::string s = scientific17(value);
    const bool negative = s[0] == '-';
    const size_t start = negative ? 1 : 0;
    std::string digits;
    size_t i = start;
    for (; i < s.size() && s[i] != 'e'; ++i)
        if (s[i] >= '0' && s[i] <= '9')
            digits += s[i];
    int exponent = 0;
    const char *e = s.c_str() + i + 1;
    if (*e == '+')
        ++e; // from_chars takes a '-' but no '+'
    std::from_chars(e, s.c_str() + s.size(), exponent);

    // digits[0] stands for 10^exponent; keep those down to 10^-decimals
    const int intDigits = exponent + 1;
    const int keep = intDigits + decimals;
    if (keep <= 0) {
        // nothing kept: the result is 0 or one unit of the last decimal
        const bool up = keep == 0 && digits[0] >= '5';
        const std::string unit = up ? "1" : "0";
        std::string text = negative && up ? "-" : "";
        if (decimals == 0)
            text += unit;
        else
            text += "0." + std::string(size_t(decimals - 1), '0') + unit;
        return fromText(text);
    }
    std::string kept;
    int pointPos = intDigits; // digits before the decimal point in kept
    if (size_t(keep) >= digits.size()) {
        kept = digits + std::string(size_t(keep) - digits.size(), '0');
    } else {
        kept = digits.substr(0, size_t(keep));
        if (digits[size_t(keep)] >= '5') {
            int k = keep - 1;
            while (k >= 0 && kept[size_t(k)] == '9') {
                kept[size_t(k)] = '0';
                --k;
            }
            if (k < 0) {
                kept.insert(kept.begin(), '1');
                ++pointPos;
            } else {
                ++kept[size_t(k)];
            }
        }
    }
    std::string text = negative ? "-" : "";
    if (pointPos <= 0)
        text += "0." + std::string(size_t(-pointPos), '0') + kept;
    else
        text += kept.substr(0, size_t(pointPos)) + (decimals > 0 ? "." + kept.substr(size_t(pointPos)) : "");
    return fromText(text);
}

int ArredondaInteiro(double value)
{
    const double r = ArredondaValor(0, value);
    if (!std::isfinite(r) || r > double(std::numeric_limits<qint32>::max())
        || r < double(std::numeric_limits<qint32>::min())) {
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro válido")
                                  .arg(std::isfinite(r) ? QString::number(r, 'f', 0) : QString::number(r)));
    }
    return int(r);
}

double ArredondaCentavos(double value)
{
    // nearbyint follows the default rounding mode: to nearest, ties to even
    return std::nearbyint(value / 0.01) * 0.01;
}

QString HoraAtual()
{
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace ravero
