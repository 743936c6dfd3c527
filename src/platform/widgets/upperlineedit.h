#pragma once

#include <QLineEdit>

namespace ravero {

// A line edit whose typed letters become upper case (name, search and
// address fields). Text set by the program is upper-cased as well.
class UpperLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};

} // namespace ravero
