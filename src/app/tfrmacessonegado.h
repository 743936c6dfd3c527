#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ravero {

// "Acesso Negado": told when the user's permission string lacks the right
// for a function.
class TfrmAcessoNegado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcessoNegado(QWidget *parent = nullptr);

    QLabel *lblTitulo;
    QLabel *lblMensagem;
    QPushButton *btnOK;
};

} // namespace ravero
