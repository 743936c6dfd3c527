#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace ravero {

class DatasetModel;
class DbGrid;
class DbNavigator;
class FieldBinder;
class UpperLineEdit;

// The opening control: the list of every service-order opening (the data
// module's shared myControleAberturaOs), searchable, with the notes and the
// user editable in place, the vehicle entry sheet print and the door to
// the opening entry. Openings are added only through the entry form and
// deleted only through the opening action (which releases the vehicle); the
// plate of an existing opening is never edited here.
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
    DatasetModel *dsControleAberturaOS;
    FieldBinder *binder;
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
    bool m_timerHabilitado = true;
};

} // namespace ravero
