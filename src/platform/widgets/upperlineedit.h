#pragma once

#include <QLineEdit>

namespace ravero {

// A line edit whose letters become upper case (name, search and address
// fields): typed, pasted, committed by an input method or set by the
// program, before textEdited or textChanged report them. The upper case is
// the one the suite's Windows-1252 programs can store (windows1252Upper):
// "ß" and "µ" stay as typed, and a NUL is dropped. The edit does this with a
// validator of its own; do not replace it with setValidator.
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget *parent = nullptr);
};

} // namespace ravero
