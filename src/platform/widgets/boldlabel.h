#pragma once

#include <QLabel>

namespace ravero {

// A caption in the form's own font, bold: the labels beside a form's inputs.
inline QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace ravero
