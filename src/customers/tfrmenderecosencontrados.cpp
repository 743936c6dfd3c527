/*
 * A frameless modal picker that lists postal-code lookup results in an in-memory table and returns
 * the row the user chose. Callers fill it with setEnderecos before showing it and read
 * enderecoEscolhido once it is accepted. The address comes back from the displayed cell texts, so
 * its values are upper-cased, passed through cutToWidth, and have the street type merged into the
 * street name. The coloured header drags the box through the event filter, and showEvent centres
 * it on each appearance.
 */
#include "customers/tfrmenderecosencontrados.h"

#include "customers/clienteregras.h"
#include "platform/db/sqlutil.h"
#include "platform/widgets/dbgrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace ravero {

namespace {
// columns of the memory table and their widths
enum Col { Logradouro, Complemento, Bairro, Cidade, CodigoCidade, UF, ColCount };
// Text limits passed to cutToWidth, indexed by Col, so their order must follow the enum; the
// grid's pixel widths are set separately in the constructor.
const int kWidths[ColCount] = {150, 100, 100, 100, 20, 2};
} // namespace

TfrmEnderecosEncontrados::TfrmEnderecosEncontrados(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmEnderecosEncontrados"));
    setWindowTitle(QStringLiteral("Endereços Encontrados"));
    setModal(true);
    resize(640, 300);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 128)); // the navy frame
    setPalette(pal);

    auto *outer = new QVBoxLayout(this);
    // The 3-pixel margin lets the navy window background show around the grey body as a border.
    outer->setContentsMargins(3, 3, 3, 3);
    auto *body = new QWidget(this);
    body->setAutoFillBackground(true);
    QPalette bodyPal = body->palette();
    bodyPal.setColor(QPalette::Window, QColor(240, 240, 240));
    body->setPalette(bodyPal);
    outer->addWidget(body);

    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 6);

    pnlTitulo = new QWidget(body);
    pnlTitulo->setAutoFillBackground(true);
    QPalette headPal = pnlTitulo->palette();
    headPal.setColor(QPalette::Window, QColor(0, 99, 147));
    pnlTitulo->setPalette(headPal);
    pnlTitulo->setCursor(Qt::SizeAllCursor);
    auto *headLayout = new QHBoxLayout(pnlTitulo);
    lblTitulo = new QLabel(QStringLiteral("Endereços Encontrados"), pnlTitulo);
    QFont f(QStringLiteral("Arial"), 12, QFont::Bold);
    lblTitulo->setFont(f);
    QPalette labelPal = lblTitulo->palette();
    labelPal.setColor(QPalette::WindowText, Qt::white);
    lblTitulo->setPalette(labelPal);
    headLayout->addWidget(lblTitulo);
    layout->addWidget(pnlTitulo);
    // Both widgets are filtered, because a press on the label reaches the label and not the panel
    // behind it.
    pnlTitulo->installEventFilter(this);
    lblTitulo->installEventFilter(this);

    VirtualTable1 = new QStandardItemModel(0, ColCount, this);
    VirtualTable1->setHorizontalHeaderLabels({QStringLiteral("Logradouro"), QStringLiteral("Complem."),
                                              QStringLiteral("Bairro"), QStringLiteral("Cidade"),
                                              QStringLiteral("CodigoCidade"), QStringLiteral("UF")});
    dbgrdCEPs = new DbGrid(body);
    dbgrdCEPs->setObjectName(QStringLiteral("dbgrdCEPs"));
    dbgrdCEPs->setFrameShape(QFrame::NoFrame);
    dbgrdCEPs->setModel(VirtualTable1);
    // The municipality code is hidden but kept in the model so enderecoEscolhido can read it back.
    dbgrdCEPs->setColumnHidden(CodigoCidade, true);
    dbgrdCEPs->setColumnWidth(Logradouro, 190);
    dbgrdCEPs->setColumnWidth(Complemento, 120);
    dbgrdCEPs->setColumnWidth(Bairro, 120);
    dbgrdCEPs->setColumnWidth(Cidade, 110);
    dbgrdCEPs->horizontalHeader()->setStretchLastSection(true);
    auto *gridBox = new QVBoxLayout;
    gridBox->setContentsMargins(6, 6, 6, 6);
    gridBox->addWidget(dbgrdCEPs);
    layout->addLayout(gridBox, 1);
    // Double-clicking or pressing Enter in the grid accepts, just like OK.
    connect(dbgrdCEPs, &QAbstractItemView::doubleClicked, this, &QDialog::accept);
    connect(dbgrdCEPs, &DbGrid::enterPressed, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = new QPushButton(QStringLiteral("OK"), body);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), body);
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancelar);
    buttons->addSpacing(6);
    layout->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmEnderecosEncontrados::setEnderecos(const QList<CepAddress> &enderecos)
{
    // Clears earlier results so repeated calls replace the list instead of appending to it.
    VirtualTable1->removeRows(0, VirtualTable1->rowCount());
    for (const CepAddress &e : enderecos) {
        // An ibge of zero is stored as an empty cell, which toLongLong reads back as 0.
        const QString values[ColCount] = {enderecoDaRua(e.tipoLogradouro, e.logradouro).toUpper(),
                                          e.complemento.toUpper(),
                                          e.bairro.toUpper(),
                                          e.municipio.toUpper(),
                                          e.ibge ? QString::number(e.ibge) : QString(),
                                          e.uf.toUpper()};
        QList<QStandardItem *> row;
        for (int c = 0; c < ColCount; ++c)
            row << new QStandardItem(cutToWidth(values[c], kWidths[c]));
        VirtualTable1->appendRow(row);
    }
    // Preselects the first row so OK without a click returns the first result; with no rows there
    // is no current index.
    if (VirtualTable1->rowCount() > 0)
        dbgrdCEPs->setCurrentIndex(VirtualTable1->index(0, 0));
}

CepAddress TfrmEnderecosEncontrados::enderecoEscolhido() const
{
    CepAddress e;
    // Without a current row, a default-constructed CepAddress is returned.
    const int row = dbgrdCEPs->currentIndex().isValid() ? dbgrdCEPs->currentIndex().row() : -1;
    if (row < 0)
        return e;
    // item() is non-null here because every appended row has ColCount items.
    auto cell = [&](int c) { return VirtualTable1->item(row, c)->text(); };
    e.logradouro = cell(Logradouro);
    e.complemento = cell(Complemento);
    e.bairro = cell(Bairro);
    e.municipio = cell(Cidade);
    e.ibge = cell(CodigoCidade).toLongLong();
    e.uf = cell(UF);
    return e;
}

void TfrmEnderecosEncontrados::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Uses the parent's screen when there is one. Example: available area 1920x1040 at the origin
    // has centre (959,519); a 640x300 box has rect centre (319,149), so it moves to (640,370).
    const QScreen *tela = parentWidget() ? parentWidget()->screen() : screen();
    if (tela)
        move(tela->availableGeometry().center() - rect().center());
}

bool TfrmEnderecosEncontrados::eventFilter(QObject *watched, QEvent *event)
{
    // the header drags the borderless box
    if (watched == pnlTitulo || watched == lblTitulo) {
        // only mouse events are read as such
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (auto *me = static_cast<QMouseEvent *>(event); me->button() == Qt::LeftButton) {
                m_dragging = true;
                // Keeps the cursor's offset from the frame corner so the grab point stays under
                // the cursor. Example: cursor (500,400), frame (300,200) gives offset (200,200);
                // moving to (520,410) places the box at (320,210).
                m_dragOffset = me->globalPosition().toPoint() - frameGeometry().topLeft();
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (m_dragging) {
                move(static_cast<QMouseEvent *>(event)->globalPosition().toPoint() - m_dragOffset);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            // Release ends the drag but is not consumed, so it still reaches the base handler.
            m_dragging = false;
            break;
        default:
            break;
        }
    }
    // Events from other objects, and unconsumed ones, go to the base handler.
    return QDialog::eventFilter(watched, event);
}

} // namespace ravero
