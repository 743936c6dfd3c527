#pragma once

#include <QLineEdit>
#include <optional>

namespace ravero {

// A count typed as a whole number (instalments, quantities counted in
// units): digits only, a minus sign only when the range allows negative
// counts, and nothing outside the range can be typed. Empty reads as 0.
class CountEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CountEdit(QWidget *parent = nullptr);

    void setRange(int minimum, int maximum);
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }

    int value() const;
    // Shows the count, held to the range.
    void setValue(int value);

    // The count a text holds, if it is a whole number inside the range.
    static std::optional<int> parse(const QString &text, int minimum, int maximum);

signals:
    void valueEdited(int value);

private:
    int m_min = 0;
    int m_max = 999;
};

} // namespace ravero
