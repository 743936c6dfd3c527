#pragma once

#include <QDialog>

class QPushButton;

namespace ravero {

class Dataset;
class MoneyEdit;

// "Valor a Pagar": the amount to charge for the closing form's current
// order, for instance with interest added. OK (Enter) puts the order in
// edit mode and writes the amount into its Valorpg without posting it; the
// closing form posts it with its next marking or "&Recalcular".
class Tfrmvalpagar : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmvalpagar(Dataset *receber, QWidget *parent = nullptr);

    MoneyEdit *edtValor;
    QPushButton *btnOK;

    // Writes the typed amount into the current order; refuses (with the
    // money edit's message) a text that does not convert.
    void btnOKClick();

private:
    Dataset *m_receber;
};

} // namespace ravero
