#pragma once

#include <QStyledItemDelegate>

namespace ravero {

// Cell editors of an editable DbGrid, chosen by the column's
// DatasetModel::Editor: a line edit cut to the column's width (upper case
// for UpperText), MoneyEdit, DateEdit (with its calendar), CountEdit, or a
// drop-down of the column's choices. An amount that does not convert or a
// day that does not exist is refused with a message and the cell keeps its
// value; an emptied cell stores NULL.
class DbGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit DbGridDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace ravero
