/*
 * Asks for an amount and, on OK, writes it into the Valorpg field of the dataset passed in,
 * putting that dataset into edit first when it is not already editing, and then accepts the
 * dialog. The amount is checked only when OK is pressed, and a text that does not convert keeps
 * the dialog open.
 */
#include "service_orders/tfrmvalpagar.h"

#include "platform/db/dataset.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/moneyedit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ravero {

Tfrmvalpagar::Tfrmvalpagar(Dataset *receber, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_receber(receber)
{
    setObjectName(QStringLiteral("frmvalpagar"));
    setWindowTitle(QStringLiteral("Valor a Pagar"));
    edtValor = new MoneyEdit(this);
    edtValor->setObjectName(QStringLiteral("edtValor"));
    // the amount is checked when OK is pressed; closing the box drops it
    edtValor->setRefuseInvalidOnLeave(false);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);

    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Valor R$ :"), this));
    linha->addWidget(edtValor, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha);
    v->addWidget(btnOK, 0, Qt::AlignRight);
    resize(300, 100);

    connect(btnOK, &QPushButton::clicked, this, [this] { guarded([this] { btnOKClick(); }); });
}

void Tfrmvalpagar::btnOKClick()
{
    const auto valor = edtValor->checkedValue();
    // An empty result means the text did not convert; the warning shows the text as typed and
    // focus returns to the field so the user can correct it.
    if (!valor) {
        Dialogs::instance().warning(MoneyEdit::invalidMessage(edtValor->text()));
        edtValor->setFocus();
        return;
    }
    // With the dataset closed or empty, nothing is stored, yet the dialog still accepts.
    if (m_receber->isOpen() && !m_receber->isEmpty()) {
        if (!m_receber->isEditing())
            m_receber->edit();
        m_receber->setValue(QStringLiteral("Valorpg"), *valor);
    }
    accept();
}

} // namespace ravero
