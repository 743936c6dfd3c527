#pragma once

#include "platform/report/sqlchunkedrowsource.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ravero {

class Connection;
class DateEdit;

// Options of the quote period report: the first and last dates and the
// state of the quotes; choosing a state lists the plan rows of the period's
// quotes in that state and shows the report TRptOrcamentonoPeriodo. The form
// stays open for another choice.
class TOpRelatorioOrcamentoPeriodo : public QDialog {
    Q_OBJECT
public:
    // The items of "Tipo de Orçamento".
    enum Tipo { Todas = 0, Aberto = 1, Cancelados = 2, Concluidos = 3 };

    explicit TOpRelatorioOrcamentoPeriodo(QWidget *parent = nullptr);

    // The statement of a state: the plan rows of quotes made from :datai
    // to :dataf and generated in the same days, ordered by quote and plan
    // row so that a quote's rows stay together.
    static QString sql(Tipo tipo);
    // The report's title before the dates.
    static QString prefixoDoTitulo(Tipo tipo);
    // "<prefix>01/12/2026 à 31/12/2026"
    static QString titulo(Tipo tipo, const QDate &datai, const QDate &dataf);
    // The rows of a state's statement for a period, read a batch of quotes
    // at a time as the report reaches them.
    static SqlChunkedRowSource AxSaida(
        Connection *connection, Tipo tipo, const QDate &datai, const QDate &dataf, int notasPorLeitura = 200);

    static const QString SemRegistros;
    static const QString TituloMensagem;

    // A click on an item of "Tipo de Orçamento": runs the report.
    void RadioGroup1Click(Tipo tipo);

    QLabel *Panel1;
    QPushButton *Panel2;
    DateEdit *DTI;
    DateEdit *DTF;
    QGroupBox *RadioGroup1;
    QList<QRadioButton *> itens;

private:
    QButtonGroup *m_tipos;
};

} // namespace ravero
