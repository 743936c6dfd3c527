#pragma once

#include <QDialog>

class QPushButton;
class QLabel;

namespace ravero {

class Dataset;
class DatasetModel;
class WindowedListModel;
class DbGrid;
class UpperLineEdit;

// Finds counter pre-sales by number, shows the lines of the one under the
// cursor and reprints its receipt. Reads only.
class TFrmL_NotasReImpressao : public QDialog {
    Q_OBJECT
public:
    explicit TFrmL_NotasReImpressao(QWidget *parent = nullptr);
    ~TFrmL_NotasReImpressao() override;

    // Runs the search typed in edtLocalizar.
    void BitBtn3Click();
    // Previews the receipt of the pre-sale under the cursor, then closes.
    void BitBtn1Click();

    UpperLineEdit *edtLocalizar;
    QPushButton *BitBtn3;
    QWidget *dbnvgr1;
    DbGrid *CRDBGrid1;
    DbGrid *CRDBGrid2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
    QPushButton *Panel3;

    // the pre-sales found, read a page at a time as the grid scrolls
    WindowedListModel *axSaida;
    Dataset *axItensSaida;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraItensDaPreVenda();
    DatasetModel *m_itens;
};

// The open pre-sale listing, while the menu shows it; null otherwise.
extern TFrmL_NotasReImpressao *FrmL_NotasReImpressao;

} // namespace ravero
