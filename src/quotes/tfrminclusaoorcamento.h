#pragma once

#include "quotes/hostproduto.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ravero {

class CaixaCliente;
class CountEdit;
class Dataset;
class DatasetModel;
class DbGrid;
class MoneyEdit;
class TitleBar;

// "Inclusão de Orçamento": a new quote. The customer, the total, the
// instalment count and the down payment are typed; "&Gerar Parcelas" writes
// the quote with its payment plan (once: the button stays disabled after
// that). Products are then added through the product search and removed
// here, each re-spreading the plan, and the quote can be printed.
//
//   TFrmInclusaoOrcamento form(parent);
//   form.exec();
//   form.nota(); // the quote written, 0 when none
class TFrmInclusaoOrcamento : public QDialog, public HostProduto {
    Q_OBJECT
public:
    explicit TFrmInclusaoOrcamento(QWidget *parent = nullptr);

    // The quote written by "&Gerar Parcelas"; 0 until then.
    double nota() const { return m_nota; }

    void ComboBox2Change();
    void SpeedButton1Click();
    void BitBtninclusao01Click();
    void BitBtnExclusaoProdutoClick();
    void BitBtnImprimirOrcamentoClick();
    // Whether the form may close (asks while the quote has no items).
    bool FormCloseQuery();

    // HostProduto
    double notaDoOrcamento() const override { return m_nota; }
    void produtoIncluido() override;

    TitleBar *Panel1;
    CaixaCliente *DBLookupComboBox1;
    QLabel *Label7;
    MoneyEdit *CurrencyEdit1;
    QComboBox *ComboBox1;
    CountEdit *CurrencyEdit2;
    QComboBox *ComboBox2;
    QLabel *Label4;
    MoneyEdit *CurrencyEdit3;
    QPushButton *SpeedButton1;
    MoneyEdit *CurrencyEdit5;
    DbGrid *CRDBGrid4;
    DbGrid *CRDBGrid5;
    QPushButton *BitBtninclusao01;
    MoneyEdit *CurrencyEdit4;
    QPushButton *BitBtnExclusaoProduto;
    QPushButton *BitBtnImprimirOrcamento;
    QPlainTextEdit *Memo1;

    Dataset *tbItensOrcamento;
    Dataset *tbFaturamento;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void releOrcamento();
    void mostraTotais();
    void focaRecusa(const QString &recusa);

    DatasetModel *m_itens;
    DatasetModel *m_parcelas;
    double m_nota = 0;
};

} // namespace ravero
