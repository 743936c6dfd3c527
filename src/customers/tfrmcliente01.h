#pragma once

#include "customers/cadastrocliente.h"
#include "platform/postalcode/cepaddress.h"

#include <QDialog>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace ravero {

class CepClient;
class Dataset;
class DatasetModel;
class DateEdit;
class DbGrid;
class UpperLineEdit;
class WindowedListModel;

// The customer registry: find, create, edit and delete customers, look at
// their receivables, cash payments and quoted products, and fill the address
// from the postal code. Shown modally by the main menu.
class TfrmCliente01 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCliente01(QWidget *parent = nullptr);
    ~TfrmCliente01() override;

    // queries: QRY1 holds the customer under the list's cursor (read by its
    // key) and the record being edited; MyDsQry1 is the list the grid shows,
    // read a page at a time as it scrolls
    Dataset *QRY1;
    Dataset *MyReceber;
    Dataset *MyCaixa;
    Dataset *MyVendas;
    Dataset *myqryMyUf;
    Dataset *myqryMyMunicipios;
    WindowedListModel *MyDsQry1;
    DatasetModel *MyDsReceber;
    DatasetModel *dsCaixa;
    DatasetModel *MyDsVendas;
    CepClient *ACBrCEP1;

    // search
    UpperLineEdit *edtLocalizar;
    QPushButton *btnNome;
    QPushButton *btnCpf;
    QPushButton *btnCodigo;
    QPushButton *btnTelefone;

    // toolbars
    QToolBar *ToolBar1;
    QToolBar *ToolBar2;
    QToolBar *ToolBar3;
    QAction *actIncluir;
    QAction *actExcluir;
    QAction *actAtualizar;
    QAction *actRelatorio;
    QAction *actFechar;
    QAction *actPrimeiro;
    QAction *actAnterior;
    QAction *actProximo;
    QAction *actUltimo;
    QAction *actSalvar;
    QAction *actCancelar;

    // pages
    QTabWidget *PageControl1;
    QWidget *tsListagem;
    QWidget *tsDados;
    QWidget *tsHistorico;
    QWidget *tsProdutos;
    DbGrid *DBGrid1;
    DbGrid *CRDBGrid1;
    DbGrid *CRDBGrid2;
    DbGrid *DBGrid2;
    QPlainTextEdit *mmObsProdutos;

    // data fields
    UpperLineEdit *edtNome;
    QLineEdit *edtTel1;
    QLineEdit *edtCep;
    QToolButton *Image1;
    UpperLineEdit *edtEndereco;
    UpperLineEdit *edtComplemento;
    UpperLineEdit *edtBairro;
    QLineEdit *edtNumero;
    QComboBox *dblkcbbufsEstado;
    QComboBox *dblkcbbcodigocidadecodigocidade;
    QButtonGroup *rgSexo;
    DateEdit *edtDatanasc;
    QLineEdit *edtEmail;
    QLineEdit *edtTel2;
    QLineEdit *edtCpf;
    QLineEdit *edtRg;
    QButtonGroup *rgEstcivil;
    QButtonGroup *rgAtivo;
    QLineEdit *edtCgc;
    QLineEdit *edtIe;
    QPlainTextEdit *mmObs;
    QLabel *lblCodigo;

    // user actions; each one shows its own messages and never throws
    void buscar(CadastroCliente::Busca busca);
    void ToolButton1Click(); // F1-Incluir
    void ToolButton6Click(); // F2-Excluir
    void ToolButton2Click(); // F3-Atualizar
    void ToolButton7Click(); // F4-Salvar
    void ToolButton8Click(); // F5-Cancelar
    void Image1Click();      // postal-code lookup
    // Narrows the municipality list to one state.
    void dblkcbbufsEstadoClick(const QString &sigla);

    bool editando() const { return m_modoEdicao; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montaTela();
    QWidget *montaDados();
    QWidget *montaHistorico();
    QWidget *montaProdutos();
    void FormShow();
    void abreListas();
    void abreDetalhes();
    void mostraRegistro();
    void atualizaLista();
    void atualizaDetalhes();
    void atualizaCaixa();
    void carregaCampos();
    void mostraEdicao(bool editando);
    void comecaEdicao();
    void salvaRegistro();
    void altera(const QString &campo, const QVariant &valor);
    void estadoEscolhido(int index);
    void aplicaEndereco(const CepAddress &endereco, bool comCidade);
    void normalizaEstadoCidade(Dataset &ds);
    void mostraCidadeDoCodigo(const QVariant &codigo);

    bool m_mostrado = false;
    bool m_carregando = false;
    bool m_modoEdicao = false;
    bool m_detalhesAbertos = false;
    QString m_ufDaLista; // state the municipality list holds; empty: all
};

// The open customer registry, while the menu shows it; null otherwise.
extern TfrmCliente01 *frmCliente01;

} // namespace ravero
