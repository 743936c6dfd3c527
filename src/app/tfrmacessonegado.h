#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ravero {

class CadeadoAnimado;

// "Acesso Negado": told when the user's permission string lacks the right
// for a function.
class TfrmAcessoNegado : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAcessoNegado(QWidget *parent = nullptr);

    CadeadoAnimado *imgCadeado;
    QLabel *lblTitulo;
    QLabel *lblMensagem;
    QPushButton *btnOK;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace ravero
