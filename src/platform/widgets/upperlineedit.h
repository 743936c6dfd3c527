#pragma once

#include <QLineEdit>

namespace ravero {

// A line edit whose typed letters become upper case (name, search and
// address fields). Text set by the program or pasted is upper-cased as
// well. The upper case is the one the suite's Windows-1252 programs can
// store (windows1252Upper): "ß" and "µ" stay as typed, and a NUL is dropped.
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};

} // namespace ravero
