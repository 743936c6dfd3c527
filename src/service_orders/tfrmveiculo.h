#pragma once

#include "service_orders/cadastroveiculo.h"

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QTabWidget;
class QToolBar;

namespace ravero {

class CaixaBusca;
class Dataset;
class DbGrid;
class EnterMovesFocus;
class FieldBinder;
class LookupCombo;
class UpperLineEdit;
class WindowedListModel;

// The vehicle registry: find vehicles by plate or make and model, create,
// edit and delete them. Shown modally by the main menu and the
// service-order hub.
class TfrmVeiculo : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVeiculo(QWidget *parent = nullptr);
    ~TfrmVeiculo() override;

    // tbVeiculo holds the vehicle under the list's cursor (read by its key)
    // and the record being edited; MyDsVeiculo is the list the grid shows,
    // read a page at a time as it scrolls
    Dataset *tbVeiculo;
    Dataset *tbFilial;
    WindowedListModel *MyDsVeiculo;
    FieldBinder *binder;

    UpperLineEdit *edtLocalizar;
    QPushButton *btnPlaca;
    QPushButton *btnModelo;

    QToolBar *ToolBar1; // Incluir, Excluir, Atualizar, Fechar
    QToolBar *ToolBar2; // Salvar, Cancelar
    QToolBar *ToolBar3; // Primeiro, Anterior, Próximo, Último
    QAction *actIncluir;
    QAction *actExcluir;
    QAction *actAtualizar;
    QAction *actFechar;
    QAction *actSalvar;
    QAction *actCancelar;
    QAction *actPrimeiro;
    QAction *actAnterior;
    QAction *actProximo;
    QAction *actUltimo;
    QMenuBar *MainMenu1;
    // menu "&Arquivo" and "&Movimentar"
    QAction *Inserir1;
    QAction *Excluir1;
    QAction *Salvar1;
    QAction *Cancelar1;
    QAction *Alterar1;
    QAction *Fechar1;
    QAction *Primeiro1;
    QAction *Anterior1;
    QAction *Proximo1;
    QAction *Ultimo1;

    QTabWidget *PageControl1;
    QWidget *tsListagem;
    QWidget *tsDados;
    DbGrid *DBGrid1;
    QLabel *lblCodigo;
    UpperLineEdit *edtModelo;
    UpperLineEdit *edtPlaca;
    LookupCombo *dblkcbbFilial;
    // the owner, found by name as it is typed; shows the vehicle's
    // nomecliente, also for an owner no longer offered
    CaixaBusca *dblkcbbCliente;

    // user actions; each shows its own messages and never throws
    void buscar(CadastroVeiculo::Busca busca);
    void Incluir();
    void Excluir(); // asks first
    void Atualizar();
    void Salvar();
    void Cancelar();

    bool modoEdicao() const { return m_modoEdicao; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montaTela();
    QWidget *montaDados();
    void mostraRegistro();
    void mostraEdicao(bool editando);
    void abreRegistroVazio();

    bool m_modoEdicao = false;
    EnterMovesFocus *m_enterMovesFocus = nullptr;
};

} // namespace ravero
