#pragma once

#include "platform/postalcode/cepaddress.h"

#include <QDialog>
#include <QList>
#include <QPoint>

class QLabel;
class QPushButton;
class QStandardItemModel;

namespace ravero {

class DbGrid;

// "Endereços Encontrados": the choice among several addresses of one postal
// code. A borderless box framed in navy, centred on the screen, whose header
// can be dragged.
class TfrmEnderecosEncontrados : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEnderecosEncontrados(QWidget *parent = nullptr);

    // Empties the table and appends one row per address, in upper case.
    void setEnderecos(const QList<CepAddress> &enderecos);
    // The highlighted row, as the table holds it.
    CepAddress enderecoEscolhido() const;

    QWidget *pnlTitulo;
    QLabel *lblTitulo;
    DbGrid *dbgrdCEPs;
    QStandardItemModel *VirtualTable1;
    QPushButton *btnOK;
    QPushButton *btnCancelar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The box opens in the middle of the screen, not of its owner.
    void showEvent(QShowEvent *event) override;

private:
    QPoint m_dragOffset;
    bool m_dragging = false;
};

} // namespace ravero
