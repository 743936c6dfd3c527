#pragma once

#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace ravero {

class Dataset;
class DatasetModel;
class DateEdit;
class DbGrid;
class MoneyEdit;
class TitleBar;
class UpperLineEdit;

// "Fechamento de Ordem de Serviço": charges the service orders of one
// vehicle. The user searches the plate's orders waiting for payment, marks
// the ones paid (Ins, the keypad's "+" and "-", or an amount typed through
// "Valor para Baixar"), each mark stored at once in os.Valorpg; takes a
// discount, a payment date and a payment type; "&Recalcular" shows the
// amount to receive and "&OK" records the payment (BaixaOrdemServico) and
// prints one receipt per paid order.
class TFrmFechamentoOS : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFechamentoOS(QWidget *parent = nullptr);
    ~TFrmFechamentoOS() override;

    // What the hub's "&Fechamento" does: creates the form, shows it
    // modally, trims the working set and frees it.
    static void executa(QWidget *parent = nullptr);

    static const QString Titulo;
    static const QString PlacaEmBranco;

    // "&Placa": the plate's orders waiting for payment (plates that begin
    // with the text typed).
    void btnPlacaClick();
    // The search box received the focus holding text: the orders waiting
    // for payment of the customers whose name begins with it, unmarked.
    void buscaPorNome();
    void marcaDesmarca(); // Ins
    void marcaTodos(); // keypad "+"
    void desmarcaTodos(); // keypad "-"
    void valorParaBaixar(); // the grid's right-click menu
    void btnRecalcularClick();
    void btnOKClick();
    void btnCancelarClick();

    int quantidade() const { return m_quantidade; }
    double selecionados() const { return m_selecionados; }

    TitleBar *Panel1;
    UpperLineEdit *edtPlaca;
    QPushButton *btnPlaca;
    DbGrid *DBGrid1;
    DbGrid *CRDBGrid1;
    QMenu *PopupMenu1;
    QLabel *lblQuantidade;
    QLabel *lblSelecionados;
    MoneyEdit *edtValorSemJuros;
    MoneyEdit *edtDesconto;
    QLabel *lblValorReceber;
    MoneyEdit *edtValorReceber;
    QLabel *lblDataPagamento;
    DateEdit *dtPagamento;
    QLabel *lblTipoPagamento;
    QComboBox *cbTipoPagamento;
    QPushButton *btnRecalcular;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

    Dataset *MyReceber; // the orders being charged
    Dataset *tbItensos; // the items of the current order

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void mostraItens();
    void marca(bool soma, double valor);
    void mostraSelecao();
    void marcaListadas(bool marcar); // "+" marks every listed order, "-" none
    void habilitaPagamento(bool sim);
    // Whether the discount typed is an amount; a text that is not one is
    // refused with the money edit's message, never taken as no discount.
    bool descontoLegivel();
    // Posts an amount typed through "Valor para Baixar" and not yet posted.
    void gravaPendente();
    // Runs a marking over the list and returns to the row the user was on.
    void naPosicao(const std::function<void()> &marcacao);
    // Clears the marks of the listed orders (and, when given, of the
    // plate's other orders waiting for payment) in one statement.
    void limpaMarcas(const QString &placa);
    QList<qint64> listadas() const;

    DatasetModel *m_receber;
    DatasetModel *m_itens;
    int m_quantidade = 0;
    double m_selecionados = 0;
    double m_recalculado = 0;
    bool m_emLote = false; // a marking runs over the list
};

// The open closing form, while it is shown; null otherwise.
extern TFrmFechamentoOS *FrmFechamentoOS;

} // namespace ravero
