/*
 * Builds the access-denied dialog in code. It has a white header with the animated padlock and a
 * shadowed title, a bold message, and an OK button that accepts. The dialog is modal and fixed to
 * its layout's size. Each time it is shown, it is moved over the centre of the main window when
 * that window is visible.
 */
#include "app/tfrmacessonegado.h"

#include "app/cadeadoanimado.h"
#include "app/tfrmprincipal.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace ravero {

TfrmAcessoNegado::TfrmAcessoNegado(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAcessoNegado"));
    setWindowTitle(QStringLiteral("ZOVIRO - Tecnologia e Informação"));
    setModal(true);

    auto *header = new QWidget(this);
    header->setObjectName(QStringLiteral("pnlCabecalho"));
    // Filling the background with a white Window colour sets the header apart from the rest of the
    // dialog.
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, Qt::white);
    header->setPalette(pal);
    imgCadeado = new CadeadoAnimado(header);
    lblTitulo = new QLabel(QStringLiteral("Acesso Negado"), header);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f(QStringLiteral("Century Gothic"));
    f.setPixelSize(24);
    lblTitulo->setFont(f);
    auto *shadow = new QGraphicsDropShadowEffect(lblTitulo);
    shadow->setColor(QColor(192, 192, 192));
    shadow->setOffset(2, 2);
    // A blur of zero gives a hard grey copy of the title, offset 2 pixels right and 2 down.
    shadow->setBlurRadius(0);
    lblTitulo->setGraphicsEffect(shadow);
    auto *hl = new QHBoxLayout(header);
    hl->addWidget(imgCadeado);
    hl->addWidget(lblTitulo, 1);

    lblMensagem = new QLabel(QStringLiteral("Usuário não possui acesso a este módulo do sistema."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    QFont bold = lblMensagem->font();
    bold.setBold(true);
    lblMensagem->setFont(bold);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 12);
    v->addWidget(header);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 12, 16, 0);
    body->addWidget(lblMensagem);
    body->addWidget(btnOK, 0, Qt::AlignHCenter);
    v->addLayout(body);
    // The size is fixed after the layout is filled, so the size hint covers every widget added
    // above.
    setFixedSize(sizeHint());
}

void TfrmAcessoNegado::showEvent(QShowEvent *event)
{
    // The base class runs first, and the move below overrides wherever the dialog was placed.
    QDialog::showEvent(event);
    // over the middle of the main window, whichever screen asked
    if (FrmPrincipal && FrmPrincipal->isVisible())
        move(FrmPrincipal->frameGeometry().center() - rect().center());
}

} // namespace ravero
