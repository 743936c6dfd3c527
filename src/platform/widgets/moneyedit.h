#pragma once

#include <QLineEdit>

namespace ravero {

// An amount edit that takes "." or "," as the decimal separator (and the
// other one, when both are typed, as the thousands separator): "12.5",
// "12,5" and "1.234,50" all read as numbers. Empty reads as 0.
class MoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    double value() const;
    // Shows the amount with two decimals and a decimal comma.
    void setValue(double value);

    // Reads a typed amount; ok is false for text that is not a number.
    static double parse(const QString &text, bool *ok = nullptr);

signals:
    void valueEdited(double value);
};

} // namespace ravero
