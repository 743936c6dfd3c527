/*
 * Builds, fills and reads back the in-place editors of a DbGrid, choosing each one by the Editor
 * value the model gives under DatasetModel::EditorRole. The choice list and the text width come
 * from ChoicesRole and MaxLengthRole on the same index. Money and date editors are told not to
 * refuse leaving, because setModelData checks their text instead: an invalid entry shows a warning
 * and returns without calling setData. Apart from that and a drop-down with nothing chosen, every
 * path ends in setData with the editor's value, or a null QVariant for an empty editor.
 */
#include "platform/widgets/dbgriddelegate.h"

#include "platform/db/datasetmodel.h"
#include "platform/dialogs/dialogs.h"
#include "platform/widgets/countedit.h"
#include "platform/widgets/dateedit.h"
#include "platform/widgets/lookupcombo.h"
#include "platform/widgets/moneyedit.h"
#include "platform/widgets/upperlineedit.h"

namespace ravero {

namespace {

using Editor = DatasetModel::Editor;

Editor editorOf(const QModelIndex &index)
{
    // The role's int is cast to the enum without a check; an index with no such role gives toInt()
    // 0.
    return Editor(index.data(DatasetModel::EditorRole).toInt());
}

} // namespace

DbGridDelegate::DbGridDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{ }

QWidget *DbGridDelegate::createEditor(
    QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    switch (editorOf(index)) {
    case Editor::None:
        // With no editor, the cell cannot be edited.
        return nullptr;
    case Editor::Money: {
        auto *e = new MoneyEdit(parent);
        e->setRefuseInvalidOnLeave(false);
        return e;
    }
    case Editor::Date: {
        auto *e = new DateEdit(parent);
        e->setRefuseInvalidOnLeave(false);
        return e;
    }
    case Editor::Count: {
        auto *e = new CountEdit(parent);
        // Counts in the grid are held to 0..999999, so a minus sign cannot be typed.
        e->setRange(0, 999999);
        return e;
    }
    case Editor::Choice: {
        auto *box = new LookupCombo(parent);
        QList<std::pair<QString, QVariant>> entries;
        // Each choice arrives as a two-item list, shown text first and stored key second; value()
        // gives empty values for a shorter list.
        for (const QVariant &entry : index.data(DatasetModel::ChoicesRole).toList()) {
            const QVariantList pair = entry.toList();
            entries.append({pair.value(0).toString(), pair.value(1)});
        }
        box->setEntries(entries);
        return box;
    }
    case Editor::Text:
    case Editor::UpperText: {
        QLineEdit *e = editorOf(index) == Editor::UpperText ? new UpperLineEdit(parent) : new QLineEdit(parent);
        const int width = index.data(DatasetModel::MaxLengthRole).toInt();
        // A width of 0 or less keeps the line edit's default maximum length.
        if (width > 0)
            e->setMaxLength(width);
        return e;
    }
    }
    // Reached only for an Editor value that none of the cases names.
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void DbGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QVariant v = index.data(Qt::EditRole);
    switch (editorOf(index)) {
    case Editor::Money:
        if (v.isNull())
            static_cast<MoneyEdit *>(editor)->clear();
        else
            static_cast<MoneyEdit *>(editor)->setValue(v.toDouble());
        return;
    case Editor::Date:
        // A null or non-date value gives an invalid QDate, which setDate turns into an empty edit.
        static_cast<DateEdit *>(editor)->setDate(v.toDate());
        return;
    case Editor::Count:
        if (v.isNull())
            static_cast<CountEdit *>(editor)->clear();
        else
            static_cast<CountEdit *>(editor)->setValue(int(v.toDouble()));
        return;
    case Editor::Choice: {
        static_cast<LookupCombo *>(editor)->setKey(v);
        return;
    }
    case Editor::Text:
    case Editor::UpperText:
        static_cast<QLineEdit *>(editor)->setText(v.toString());
        return;
    case Editor::None:
        return;
    }
}

void DbGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QVariant v;
    switch (editorOf(index)) {
    case Editor::Money: {
        auto *e = static_cast<MoneyEdit *>(editor);
        // A blank amount skips the check and leaves v null, so the cell stores NULL.
        if (e->text().trimmed().isEmpty())
            break;
        const std::optional<double> amount = e->checkedValue();
        if (!amount) {
            Dialogs::instance().warning(MoneyEdit::invalidMessage(e->text()));
            // Returning before setData leaves the cell's value untouched after the warning.
            return;
        }
        v = *amount;
        break;
    }
    case Editor::Date: {
        auto *e = static_cast<DateEdit *>(editor);
        if (e->isInvalid()) {
            Dialogs::instance().warning(DateEdit::invalidMessage(e->displayText()));
            return;
        }
        // Only a complete, valid date reaches here as non-empty, and it is stored as a QDate; an
        // empty edit stores NULL.
        if (!e->isEmpty())
            v = e->date();
        break;
    }
    case Editor::Count: {
        auto *e = static_cast<CountEdit *>(editor);
        // A blank count stores NULL; otherwise value() gives the typed number.
        if (!e->text().trimmed().isEmpty())
            v = e->value();
        break;
    }
    case Editor::Choice: {
        auto *box = static_cast<LookupCombo *>(editor);
        // With no entry chosen, nothing is written and the cell keeps its value.
        if (box->currentIndex() < 0)
            return;
        v = box->key();
        break;
    }
    case Editor::Text:
    case Editor::UpperText: {
        const QString t = static_cast<QLineEdit *>(editor)->text();
        // Text is stored as typed, without trimming; only a fully empty text becomes NULL, so a
        // single space is kept.
        if (!t.isEmpty())
            v = t;
        break;
    }
    case Editor::None:
        return;
    }
    model->setData(index, v, Qt::EditRole);
}

} // namespace ravero
