/*
 * Shows a Dataset in a QTableView: model rows are dataset rows and model columns are Column
 * entries, each reading a field or a computed value and possibly offering an editor. Dataset
 * signals reset the model or repaint one row, while bindView() keeps the view's current row and
 * the dataset's in step both ways through rowChosen() and selectCurrent(). A cell edit moves the
 * dataset to that row and starts an edit; leaving that row, by choosing another or by focus
 * leaving the view, goes through leaveEditedRow(), which applies the leave policy. Dataset calls
 * run inside guarded(), whose result the code takes as whether the call succeeded.
 */
#include "platform/db/datasetmodel.h"

#include "platform/db/sqlutil.h"
#include "platform/dialogs/abort.h"
#include "platform/dialogs/dialogs.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>
#include <QTimer>

namespace ravero {

namespace {

// Title of the confirm and warning dialogs below.
const QString kAtencao = QStringLiteral("Atenção");

// Lets setData() spot an unchanged commit; a null matches only a null.
bool sameCell(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    return a == b;
}

} // namespace

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
{
    // The dataset has already inserted or removed the row when it signals, too late for
    // beginInsertRows() or beginRemoveRows(), so those changes reset the whole model.
    auto reset = [this] {
        beginResetModel();
        endResetModel();
    };
    connect(dataset, &Dataset::rowsReset, this, reset);
    // A changed row repaints across every column; rows outside the model are ignored.
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataset, &Dataset::rowInserted, this, reset);
    connect(dataset, &Dataset::rowRemoved, this, reset);
    // Any path that ends the edit clears the flag the focus handler in bindView() checks.
    connect(dataset, &Dataset::stateChanged, this, [this] {
        if (!m_dataset->isEditing())
            m_editedHere = false;
    });
}

void DatasetModel::setColumns(const QList<Column> &columns)
{
    // The column count changes, so the model resets.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void DatasetModel::addColumn(const Column &column)
{
    beginResetModel();
    m_columns << column;
    endResetModel();
}

bool DatasetModel::hasEditableColumns() const
{
    // bindView() installs its focus handler only when this is true.
    for (const auto &c : m_columns)
        if (c.editor != Editor::None)
            return true;
    return false;
}

std::function<QList<DatasetModel::Choice>()> DatasetModel::fixedChoices(const QStringList &texts)
{
    // Each text is both what shows and what is stored.
    return [texts] {
        QList<Choice> list;
        for (const auto &t : texts)
            list.append({t, t});
        return list;
    };
}

std::function<QList<DatasetModel::Choice>()> DatasetModel::datasetChoices(
    Dataset *source, const QString &keyField, const QString &textField)
{
    // A destroyed source gives an empty list; its rows are read each time the choices are asked
    // for.
    QPointer<Dataset> src(source);
    return [src, keyField, textField] {
        QList<Choice> list;
        if (!src || !src->isOpen())
            return list;
        for (int r = 0; r < src->rowCount(); ++r)
            list.append({asText(src->value(r, textField)), src->value(r, keyField)});
        return list;
    };
}

void DatasetModel::setLeavePolicy(LeavePolicy policy, std::function<bool()> save)
{
    m_policy = policy;
    // The save function is used only by the Save policy; without one, Save posts.
    m_save = std::move(save);
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataset->rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size())
        return {};
    // The rowData hook answers first for any role; an invalid result falls through to the column.
    if (rowData) {
        const QVariant v = rowData(index.row(), role);
        if (v.isValid())
            return v;
    }
    const Column &c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole: {
        // A plain field is read through value(row), which shows the edit buffer on the row being
        // edited.
        const QVariant v = c.compute ? c.compute(*m_dataset, index.row()) : m_dataset->value(index.row(), c.field);
        return c.format ? c.format(v) : asText(v);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment);
    case Qt::EditRole:
        // Computed or non-editable cells give no edit value.
        if (c.editor == Editor::None || c.compute)
            return {};
        return m_dataset->value(index.row(), editField(c));
    case EditorRole:
        return int(c.editor);
    case ChoicesRole: {
        QVariantList list;
        if (c.choices)
            for (const Choice &ch : c.choices())
                list.append(QVariant(QVariantList {ch.text, ch.value}));
        return list;
    }
    case MaxLengthRole: {
        const QString table = m_dataset->updateTable();
        // -1 means no known limit; the connection is asked on every call, and a failure there also
        // leaves -1.
        if (table.isEmpty() || c.editor == Editor::None)
            return -1;
        int width = -1;
        guarded([&] { width = m_dataset->connection()->columnWidth(table, editField(c)); });
        return width;
    }
    default:
        return {};
    }
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < m_columns.size()) {
        const Column &c = m_columns.at(index.column());
        // A computed column is never editable, even with an editor.
        if (c.editor != Editor::None && !c.compute)
            f |= Qt::ItemIsEditable;
    }
    return f;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString field = editField(m_columns.at(index.column()));
    const int row = index.row();
    // Comparing first means committing the shown value starts no edit.
    if (sameCell(m_dataset->value(row, field), value))
        return true; // nothing changed: no edit is started
    // Another row being edited must be left first under the leave policy; if it stays in editing,
    // the new value is refused.
    if (m_dataset->isEditing() && m_dataset->currentRow() != row && !leaveEditedRow())
        return false;
    return guarded([&] {
        if (m_dataset->currentRow() != row)
            m_dataset->setCurrentRow(row);
        if (!m_dataset->isEditing()) {
            m_dataset->edit();
            // Marks the edit as started here, so only such edits are left when focus leaves the
            // view.
            m_editedHere = true;
        }
        m_dataset->setValue(field, value);
    });
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool DatasetModel::postEditedRow()
{
    // Success needs the post to run without error and the dataset to be out of editing.
    return guarded([this] { m_dataset->post(); }) && !m_dataset->isEditing();
}

bool DatasetModel::leaveEditedRow()
{
    if (!m_dataset->isEditing())
        return true;
    // While a leave is under way, a nested call from a dialog's focus or selection changes refuses
    // instead of starting another.
    if (m_settling)
        return false;
    m_settling = true;
    bool left = false;
    // guarded: a scripted or failing dialog must not escape either
    guarded([&] {
        switch (m_policy) {
        case LeavePolicy::Post:
            left = postEditedRow();
            break;
        case LeavePolicy::Ask:
            // A confirmed dialog posts; a declined one discards the edit.
            if (Dialogs::instance().confirm(tr("Deseja gravar as alterações do registro?"), kAtencao))
                left = postEditedRow();
            else
                left = guarded([this] { m_dataset->cancel(); });
            break;
        case LeavePolicy::Save:
            if (m_save) {
                bool saved = false;
                // The save function reports success itself; false or an error keeps the row in
                // editing.
                left = guarded([&] { saved = m_save(); }) && saved;
            } else {
                left = postEditedRow();
            }
            break;
        case LeavePolicy::Block:
            // Block only warns, so the row stays in editing and leaving fails.
            Dialogs::instance().warning(
                tr("Grave ou cancele as alterações do registro antes de mudar de linha."), kAtencao);
            break;
        }
    });
    m_settling = false;
    // Left only when the dataset is out of editing, whatever the policy reported.
    return left && !m_dataset->isEditing();
}

void DatasetModel::selectCurrent(QTableView *view)
{
    if (!view || !view->selectionModel())
        return;
    const int row = m_dataset->currentRow();
    if (row < 0 || row >= rowCount())
        return;
    const QModelIndex cur = view->selectionModel()->currentIndex();
    // The view's column is kept, so only the row moves.
    const int col = cur.isValid() ? cur.column() : 0;
    // The selection is set only when it differs, so the currentRowChanged it fires reaches
    // rowChosen() with the dataset's own row and stops there.
    if (!cur.isValid() || cur.row() != row || !view->selectionModel()->isRowSelected(row, {}))
        view->selectionModel()->setCurrentIndex(
            index(row, col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DatasetModel::rowChosen(QTableView *view, int row)
{
    // The dataset's own row returns at once, which ends the round trip started by selectCurrent().
    if (row == m_dataset->currentRow())
        return;
    // The edited row is left under the policy before the dataset moves; a refusal keeps the
    // dataset where it is.
    bool moved = leaveEditedRow();
    if (moved)
        moved = guarded([&] { m_dataset->setCurrentRow(row); });
    if (!moved || m_dataset->currentRow() != row) {
        // back to the row the dataset is on; again once the event that moved
        // the view (a click selects after it sets the current row) is done
        selectCurrent(view);
        QPointer<QTableView> v(view);
        QTimer::singleShot(0, this, [this, v] { selectCurrent(v); });
    }
}

void DatasetModel::setUpView(QTableView *view, QAbstractItemModel *model, const QList<Column> &columns)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Widths apply only to columns that declare a positive one; the model is passed apart, so a
    // view can be set up over another model with the same columns.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).width > 0)
            view->setColumnWidth(i, columns.at(i).width);
}

void DatasetModel::bindView(QTableView *view)
{
    setUpView(view, this, m_columns);
    QPointer<QTableView> v(view);
    // The view choosing a row drives the dataset through rowChosen().
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this, v](const QModelIndex &current, const QModelIndex &) {
            if (current.isValid() && v)
                rowChosen(v, current.row());
        });
    // the model is the context: a view destroyed first is only skipped
    connect(m_dataset, &Dataset::currentRowChanged, this, [this, v] { selectCurrent(v); });
    // A reset clears the view's selection, so the current row is selected again.
    connect(this, &QAbstractItemModel::modelReset, this, [this, v] { selectCurrent(v); });
    if (hasEditableColumns()) {
        // the focus leaving the view (not to one of its cell editors, nor to
        // another window such as a message box) leaves the row it edited
        connect(qApp, &QApplication::focusChanged, this, [this, v](QWidget *old, QWidget *now) {
            // Only edits started in this model are acted on.
            if (!v || !old || !now || !m_editedHere)
                return;
            const bool wasInside = old == v || v->isAncestorOf(old);
            const bool isInside = now == v || v->isAncestorOf(now);
            if (wasInside && !isInside && now->window() == v->window())
                QTimer::singleShot(0, this, [this, v] {
                    // A row that cannot be left gets focus back in its still visible view, so the
                    // edit can be finished or cancelled.
                    if (m_editedHere && !leaveEditedRow() && v && v->isVisible())
                        v->setFocus(Qt::OtherFocusReason);
                });
        });
    }
    // Selects the dataset's current row once at binding.
    selectCurrent(view);
}

} // namespace ravero
