#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace ravero {

class Dataset;
class DbGrid;
class EnterMovesFocus;
class LookupCombo;
class UpperLineEdit;
class WindowedListModel;

// The opening entry: lists the openings by owner or plate and opens a new
// service order for the vehicle chosen, through the opening action (which
// refuses a vehicle with an order open).
class TFrmCadastroOs : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCadastroOs(QWidget *parent = nullptr);
    ~TFrmCadastroOs() override;

    enum class Busca { Nome, Placa };
    void buscar(Busca busca);
    void Incluir();
    void Salvar();
    void Cancelar();
    void Atualizar();

    bool modoEdicao() const { return m_modoEdicao; }
    // The plate chosen for the new opening.
    QString placaEscolhida() const;

    // Myconteos: the openings listed, read a page at a time; MyVeiculo:
    // the vehicles offered, read once per screen
    WindowedListModel *Myconteos;
    Dataset *MyVeiculo;

    QLabel *lblPlaca;
    LookupCombo *placas;
    UpperLineEdit *edtLocalizar;
    QPushButton *btnNome;
    QPushButton *btnPlaca;
    QTabWidget *PageControl1;
    QWidget *tsListagem;
    DbGrid *DBGrid1;
    QToolBar *ToolBar1;
    QToolBar *ToolBar2;
    QToolBar *ToolBar3;
    QAction *actIncluir;
    QAction *actAtualizar;
    QAction *actFechar;
    QAction *actSalvar;
    QAction *actCancelar;
    QAction *actPrimeiro;
    QAction *actAnterior;
    QAction *actProximo;
    QAction *actUltimo;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraEdicao(bool editando);
    bool m_modoEdicao = false;
    EnterMovesFocus *m_enterMovesFocus = nullptr;
};

} // namespace ravero
