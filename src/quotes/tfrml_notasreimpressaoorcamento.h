#pragma once

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace ravero {

class CountEdit;
class Dataset;
class DatasetModel;
class DateEdit;
class DbGrid;
class MoneyEdit;
class TitleBar;
class UpperLineEdit;
class WindowedListModel;

// The quote hub "MANUTENÇÃO DE ORÇAMENTO". Page "Listagem" lists the quotes
// (coloured by state) a page at a time, finds them by number or customer
// name, filters them by state, deletes and prints them. The quote under the
// list's cursor is the selected quote: page "Dados" shows its header, its
// payment plan and its items, where the plan is generated, deleted or
// edited, items are added and removed, the total is checked and the quote is
// approved (and billed) or cancelled. Every write goes through the quote
// actions of src/quotes, which refuse changes to a quote that is not open.
class TFrmL_NotasReImpressaoOrcamento : public QDialog {
    Q_OBJECT
public:
    explicit TFrmL_NotasReImpressaoOrcamento(QWidget *parent = nullptr);
    ~TFrmL_NotasReImpressaoOrcamento() override;

    // The first listing: the quotes of today and the 1095 days before it,
    // newest first. Runs once, on the first show.
    void carregaDadosIniciais();
    // "Nº &Controle" and "&Nome": the searches of the text in edtLocalizar.
    void BitBtn3Click();
    void BitBtn4Click();
    // "Visualizar": 0 "Todas", 1 "Aberto", 2 "Cancelados", 3 "Concluidos".
    void RadioGroup1Click(int item);
    // "&Excluir": deletes the selected quote with its items and plan.
    void BitBtn5Click();
    // "&Inclusão ": a new quote in the quote entry form.
    void BitBtnInclusaoClick();
    // "&Imprime Orçamento": prints the selected quote and closes the hub.
    void BitBtn1Click();
    // "Imprime Orçamento" of the "Relatorios" menu: prints, the hub stays.
    void imprimeOrcamento();
    // "Tipos de Relatorios": the period report.
    void relatorioPeriodo();

    // "Dados": "&Grerar", "Excluir Parcelas", "&Inclusão", "&Exclusão",
    // "&Recalcular", "&Confirmar".
    void SpeedButton1Click();
    void ExcluirParcelasClick();
    void BitBtn8Click();
    void BitBtn10Click();
    void BitBtn11Click();
    void BitBtn6Click();

    // The selected quote (0: none), its customer and the items total.
    double notaSelecionada() const { return m_nota; }
    double clienteSelecionado() const { return m_cliente; }
    QString nomeClienteSelecionado() const { return m_nomeCliente; }
    double totalItens() const { return m_totalItens; }

    // Reads the selected quote again into "Dados" (after a change written
    // elsewhere, e.g. by the product search).
    void recarregaOrcamento();

    TitleBar *Panel2;
    UpperLineEdit *edtLocalizar;
    QPushButton *BitBtn3;
    QWidget *dbnvgr1;
    QPushButton *BitBtn4;
    QPushButton *BitBtn5;
    QGroupBox *RadioGroup1;
    QButtonGroup *RadioGroup1Itens;
    QPushButton *BitBtn7;
    QMenu *Relatorios;
    QPushButton *BitBtnInclusao;
    QLabel *Panel6;
    QLabel *Panel7;
    QLabel *Panel8;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QTabWidget *PageControl1;
    QWidget *TabListagem;
    QWidget *TabDados;
    DbGrid *CRDBGrid1;

    // "Dados"
    QLabel *Label7;
    QLabel *Label9;
    QLabel *Label11;
    MoneyEdit *CurrencyEdit1;
    QComboBox *ComboBox1;
    CountEdit *CurrencyEdit2;
    QComboBox *ComboBox2;
    QLabel *LabelValorEntrada;
    MoneyEdit *CurrencyEdit3;
    MoneyEdit *CurrencyEdit5;
    QPushButton *SpeedButton1;
    QPlainTextEdit *Memo1;
    DbGrid *CRDBGrid4;
    QMenu *ExcluirParcelas;
    DbGrid *CRDBGrid5;
    QPushButton *BitBtn8;
    QPushButton *BitBtn10;
    QPushButton *BitBtn11;
    MoneyEdit *CurrencyEdit4;
    // the closing panel's own inputs
    DateEdit *DBDateEdit1;
    DateEdit *DBDateEdit2;
    UpperLineEdit *DBEdit1;
    QPushButton *BitBtn6;

    // the quote list, read a page at a time as the grid scrolls
    WindowedListModel *axSaida;
    // the selected quote's plan and items
    Dataset *tbFaturamento;
    Dataset *tbItensOrcamento;
    DatasetModel *planoModel;
    DatasetModel *itensModel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void montaListagem();
    void montaDados();
    void abreLista(const QString &where, const QStringList &ordem, const QVariantMap &params = {},
        bool semContagem = false);
    void busca(const QString &coluna);
    void selecionaOrcamento();
    void limpaSelecao();
    void carregaPlano();
    void carregaItens();
    void mostraEntrada(bool mostra);
    bool salvaLinhaDoPlano();
    bool temSelecao();
    void aposEscrever();

    bool m_primeiraVez = true;
    double m_nota = 0;
    bool m_aberto = false;
    double m_cliente = 0;
    QString m_nomeCliente;
    double m_totalItens = 0;
};

// The open quote hub, while the menu shows it; null otherwise.
extern TFrmL_NotasReImpressaoOrcamento *FrmL_NotasReImpressaoOrcamento;

} // namespace ravero
