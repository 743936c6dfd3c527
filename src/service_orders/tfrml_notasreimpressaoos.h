#pragma once

#include <QDialog>

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace ravero {

class Dataset;
class DatasetModel;
class DbGrid;
class UpperLineEdit;
class WindowedListModel;

// The service-order hub: finds orders by control number or plate, shows
// the items and notes of the order under the cursor, prints its receipt
// and reports, and opens the vehicle registry, the opening screens and the
// sibling customer program. Writes nothing itself.
class TFrmL_NotasReImpressaoOS : public QDialog {
    Q_OBJECT
public:
    enum class Busca { Controle, Placa };

    explicit TFrmL_NotasReImpressaoOS(QWidget *parent = nullptr);
    ~TFrmL_NotasReImpressaoOS() override;

    void buscar(Busca busca);
    void VeiculoClick();
    void ClienteClick();
    void FechamentoClick();
    void AberturaClick();
    void ImprimeIndivClick(); // closes the hub after the print
    void ImprimeGeralClick();
    void AbertoClick();
    void BaixadaClick();


    UpperLineEdit *edtLocalizar;
    QPushButton *btnControle;
    QPushButton *btnPlaca;
    QPushButton *btnVeiculo;
    QPushButton *btnCliente;
    QPushButton *btnFechamento;
    QPushButton *btnAbertura;
    DbGrid *CRDBGrid1;
    DbGrid *CRDBGrid2;
    QPlainTextEdit *DBMemo1;
    QPushButton *BitBtn1; // "&Imprime Indiv."
    QPushButton *BitBtn2; // "Cancelar"
    QPushButton *BitBtn3; // "Imprime &Geral"
    QMenu *PopupMenu1; // "Aberto", "Baixada"

    // the orders found, read a page at a time as the grid scrolls
    WindowedListModel *axSaida;
    Dataset *axItensSaida;
    DatasetModel *dsItensSaida;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void mostraItensDaOs();
    QString notaAtual() const;
};

} // namespace ravero
