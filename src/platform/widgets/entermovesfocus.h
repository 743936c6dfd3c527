#pragma once

#include <QObject>

class QWidget;

namespace ravero {

// Enter moves the focus to the next control of a form, in every control
// (the key itself is discarded): the forms that are filled in field by
// field. Install once the form's controls exist; it is owned by the form.
class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    static EnterMovesFocus *install(QWidget *form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit EnterMovesFocus(QWidget *form);
    QWidget *m_form;
};

} // namespace ravero
