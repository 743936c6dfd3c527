#pragma once

#include <QString>
#include <optional>

namespace ravero {

// A number the user typed into an amount, quantity or input box. "." and ","
// are both the decimal separator, so a text holds at most one of them:
// "12,5" and "12.5" read 12.5, while "1.234,5" and "1,234.5" do not convert
// (a thousands separator cannot be told from a decimal one). An optional
// sign, digits, at most one separator; no exponent, no NaN or infinity, and
// nothing beyond the largest amount the shop can hold.
class TypedNumber {
public:
    // Largest magnitude accepted: a thousand million, with room for cents
    // in whole-cent arithmetic.
    static constexpr double kLimit = 1e9;

    // The number, or nullopt when the text does not convert (empty text
    // included).
    static std::optional<double> parse(const QString &text, double limit = kLimit);
};

} // namespace ravero
