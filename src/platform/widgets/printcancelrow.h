#pragma once

#include <QHBoxLayout>

class QDialog;
class QPushButton;

namespace ravero {

// The foot of a search hub, at the right: the print button ("BitBtn1", the
// dialog's default button, so Enter prints) and "Cancelar" ("BitBtn2"),
// which closes the dialog rejected. What print does is the hub's.
class PrintCancelRow : public QHBoxLayout {
public:
    PrintCancelRow(const QString &printText, QDialog *dialog);

    QPushButton *print() const { return m_print; }
    QPushButton *cancel() const { return m_cancel; }
    // Another button of the hub, left of print.
    void addBeforePrint(QWidget *button);

private:
    QPushButton *m_print;
    QPushButton *m_cancel;
};

} // namespace ravero
