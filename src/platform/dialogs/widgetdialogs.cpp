/*
 * Implements Dialogs with real modal Qt boxes. message and confirm build a QMessageBox, and input
 * uses QInputDialog::getText. Each box is parented by parentWindow() to the active modal widget,
 * or else to the active window.
 */
#include "platform/dialogs/widgetdialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

namespace ravero {

namespace {

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Error: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    // None falls through to NoIcon.
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

QWidget *parentWindow()
{
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

} // namespace

void WidgetDialogs::message(const QString &text, const QString &caption, Icon icon)
{
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, parentWindow());
    box.exec();
}

bool WidgetDialogs::confirm(const QString &text, const QString &caption, Icon icon)
{
    QMessageBox box(toQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parentWindow());
    box.setDefaultButton(QMessageBox::No);
    // Escape and the default button both mean No, so only an explicit Yes returns true.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> WidgetDialogs::input(const QString &caption, const QString &prompt,
                                            const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), caption, prompt, QLineEdit::Normal,
                                               initial, &ok);
    // Cancel gives nullopt, which stays distinct from an accepted empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

} // namespace ravero
