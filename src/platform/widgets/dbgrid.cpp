/*
 * Sets up the screens' table view as a single-row-selection grid that starts read-only and turns
 * certain keys into signals instead of table actions. Binding a model goes through the model's own
 * bindView(). After that, the grid switches on in-place editing with a DbGridDelegate only when
 * the model reports editable columns. Ctrl+End on a WindowedListModel that has not read all its
 * rows asks the list for its last row, instead of jumping within the rows already loaded.
 */
#include "platform/widgets/dbgrid.h"

#include "platform/db/datasetmodel.h"
#include "platform/db/windowedlistmodel.h"
#include "platform/widgets/dbgriddelegate.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace ravero {

DbGrid::DbGrid(QWidget *parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(true);
    // Rows are 20 pixels high and no row numbers are shown.
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setHighlightSections(false);
}

void DbGrid::setDatasetModel(DatasetModel *model)
{
    model->bindView(this);
    setEditable(model->hasEditableColumns());
}

void DbGrid::setListModel(WindowedListModel *model)
{
    model->bindView(this);
    setEditable(model->hasEditableColumns());
}

void DbGrid::setEditable(bool editable)
{
    if (editable) {
        // The delegate is parented to the grid. AnyKeyPressed lets typing in a cell open its
        // editor, as double-click and F2 do.
        setItemDelegate(new DbGridDelegate(this));
        setEditTriggers(
            QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    } else {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    // Only the numeric keypad's + and - are reported; the same keys on the main keyboard still
    // reach the table view.
    const bool keypad = event->modifiers() & Qt::KeypadModifier;
    // Ctrl+Delete is accepted and dropped before any other check sees it.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    // Return and Enter never reach the table view; they only emit enterPressed().
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        emit enterPressed();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Insert) {
        emit insertPressed();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier)) {
        // a list read as far as it is shown goes to its real last row
        if (auto *list = qobject_cast<WindowedListModel *>(model()); list && !list->isComplete()) {
            list->last();
            event->accept();
            return;
        }
    }
    if (keypad && (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Minus)) {
        if (event->key() == Qt::Key_Plus)
            emit plusPressed();
        else
            emit minusPressed();
        event->accept();
        return;
    }
    // Every other key gets the table view's normal handling, including Ctrl+End on a list that is
    // complete or on any other model.
    QTableView::keyPressEvent(event);
}

} // namespace ravero
