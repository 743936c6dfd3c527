/*
 * A leading stretch keeps the buttons at the right; both buttons are the dialog's children, and
 * Cancelar is wired to reject().
 */
#include "platform/widgets/printcancelrow.h"

#include <QDialog>
#include <QPushButton>
#include <QStyle>

namespace ravero {

PrintCancelRow::PrintCancelRow(const QString &printText, QDialog *dialog)
    : m_print(new QPushButton(dialog->style()->standardIcon(QStyle::SP_DialogApplyButton), printText, dialog))
    , m_cancel(new QPushButton(
          dialog->style()->standardIcon(QStyle::SP_DialogCancelButton), QStringLiteral("Cancelar"), dialog))
{
    m_print->setObjectName(QStringLiteral("BitBtn1"));
    m_print->setDefault(true);
    m_cancel->setObjectName(QStringLiteral("BitBtn2"));
    // Not auto-default, so focus on Cancelar does not take the default from print and Enter still
    // prints.
    m_cancel->setAutoDefault(false);
    QObject::connect(m_cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    addStretch(1);
    addWidget(m_print);
    addWidget(m_cancel);
}

void PrintCancelRow::addBeforePrint(QWidget *button)
{
    // Inserting at print's index puts the new button just left of it, after the stretch.
    insertWidget(indexOf(m_print), button);
}

} // namespace ravero
