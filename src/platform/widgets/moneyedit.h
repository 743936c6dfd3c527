#pragma once

#include <QLineEdit>
#include <optional>

namespace ravero {

// An amount edit that takes "." or "," as the decimal separator, at most one
// of them ("12.5" and "12,5" read 12.5; "1.234,50" does not convert, see
// TypedNumber). Empty reads as 0. Leaving the edit with a text that does
// not convert shows why through Dialogs and keeps the focus in the edit.
class MoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MoneyEdit(QWidget *parent = nullptr);

    // The amount typed; 0 when empty or when the text does not convert.
    double value() const;
    // The amount, or nullopt while the text does not convert (empty is 0).
    std::optional<double> checkedValue() const;
    // Shows the amount with two decimals and a decimal comma.
    void setValue(double value);

    // Reads a typed amount; ok is false for text that is not a number.
    static double parse(const QString &text, bool *ok = nullptr);
    // The message for a text that does not convert.
    static QString invalidMessage(const QString &text);

    // Whether leaving the edit with such a text is refused (default true;
    // a grid cell editor checks when it writes the cell instead).
    void setRefuseInvalidOnLeave(bool refuse) { m_refuseOnLeave = refuse; }

signals:
    void valueEdited(double value);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool m_refuseOnLeave = true;
};

} // namespace ravero
