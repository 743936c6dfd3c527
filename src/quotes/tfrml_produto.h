#pragma once

#include "quotes/inclusaoitemorcamento.h"

#include <QDialog>

class QPushButton;

namespace ravero {

class DbGrid;
class HostProduto;
class ListaProdutos;
class TitleBar;
class UpperLineEdit;

// "Localizar Produto": the product search through which a product becomes a
// new item of a quote. The grid narrows as the search text is typed; OK
// asks the quantity (a price when the product has none, the discount, and
// where the host's plan is re-spread the down payment), then writes the
// item with the quote's new totals and plan in one transaction and has the
// host show the quote again.
//
// This class is the quote hub's variant (blue title; the plan re-spread and
// re-dated). TFrmL_Produto01 is the quote entry form's.
//
//   TFrmL_Produto busca(host, contexto, parent);
//   busca.exec();
class TFrmL_Produto : public QDialog {
    Q_OBJECT
public:
    TFrmL_Produto(HostProduto &host, const ContextoItem &contexto, QWidget *parent = nullptr);

    // The search over the text typed (the box's change).
    void edtLocalizarChange();
    // Adds the product under the cursor to the host's quote.
    void BitBtn1Click();

    TitleBar *panel3;
    UpperLineEdit *edtLocalizar;
    DbGrid *DBGrid1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    ListaProdutos *tbProduto;

    // The row under the grid's cursor; -1 when the grid is empty.
    int linhaAtual() const;
    void setLinhaAtual(int row);

protected:
    TFrmL_Produto(HostProduto &host, const ContextoItem &contexto, InclusaoItemOrcamento::Host variante,
        QWidget *parent);
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HostProduto &m_host;
    ContextoItem m_contexto;
    InclusaoItemOrcamento::Host m_variante;
};

} // namespace ravero
