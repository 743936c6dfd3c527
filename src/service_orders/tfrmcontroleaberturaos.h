#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace ravero {

class DbGrid;
class DbNavigator;
class UpperLineEdit;
class WindowedListModel;

// The opening control: the list of the service-order openings, read a page
// at a time and searchable (the last search stays for the whole run), with
// the notes and the user editable in place and saved row by row, the
// vehicle entry sheet print and the door to the opening entry. Openings are
// added only through the entry form and deleted only through the opening
// action (which releases the vehicle); the plate of an existing opening is
// never edited here, and editing does not stamp the opening moment again.
class TFrmControleAberturaOS : public QDialog {
    Q_OBJECT
public:
    enum class Busca { Controle, Placa, Modelo, Cliente };

    explicit TFrmControleAberturaOS(QWidget *parent = nullptr);
    ~TFrmControleAberturaOS() override;

    // A second after the form is shown the timer opens the entry form,
    // once per showing, while it is enabled (the default).
    void setTimerHabilitado(bool habilitado) { m_timerHabilitado = habilitado; }

    void buscar(Busca busca);
    void InclusaoOSClick(); // "Inclusão OS": the entry form, modally
    void ImprimirClick(); // the vehicle entry sheet of the current opening
    void ExcluirClick(); // deletes the current opening through the opening action

    DbNavigator *DBNavigator1;
    DbGrid *DBGrid1;
    // the openings listed; its columns usuario (in the grid) and obs (the
    // memo) are edited
    WindowedListModel *dsControleAberturaOS;
    QPlainTextEdit *DBMemo1;
    UpperLineEdit *edtLocalizar;
    QPushButton *btnControle;
    QPushButton *btnPlaca;
    QPushButton *btnModelo;
    QPushButton *btnCliente;
    QPushButton *btnImprimir;
    QPushButton *btnInclusaoOS;
    QPushButton *btnExcluir;
    QTimer *Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void mostraObs();
    bool m_timerHabilitado = true;
    bool m_mostrandoObs = false;
};

} // namespace ravero
