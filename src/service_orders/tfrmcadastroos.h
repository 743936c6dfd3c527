#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace ravero {

class CaixaBusca;
class DbGrid;
class EnterMovesFocus;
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
    // The plate for the new opening: the vehicle chosen, else the plate
    // typed (the opening checks it in the registry).
    QString placaEscolhida() const;
    // Chooses the vehicle of this plate as the user does in "placas".
    void escolhePlaca(const QString &placa);

    // the openings listed, read a page at a time
    WindowedListModel *Myconteos;

    QLabel *lblPlaca;
    // the vehicle, found by plate as it is typed: at most a page of
    // matches per keystroke
    CaixaBusca *placas;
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
