#include "platform/db/datasetmodel.h"

#include "platform/db/sqlutil.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace ravero {

DatasetModel::DatasetModel(Dataset *dataset, QObject *parent)
    : QAbstractTableModel(parent)
    , m_dataset(dataset)
{
    connect(dataset, &Dataset::rowsReset, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(dataset, &Dataset::rowChanged, this, [this](int row) {
        if (row >= 0 && row < rowCount() && columnCount() > 0)
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    connect(dataset, &Dataset::rowInserted, this, [this](int) {
        beginResetModel();
        endResetModel();
    });
    connect(dataset, &Dataset::rowRemoved, this, [this](int) {
        beginResetModel();
        endResetModel();
    });
}

void DatasetModel::setColumns(const QList<Column> &columns)
{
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
    if (rowData) {
        const QVariant v = rowData(index.row(), role);
        if (v.isValid())
            return v;
    }
    const Column &c = m_columns.at(index.column());
    if (role == Qt::DisplayRole) {
        const QVariant v = c.compute ? c.compute(*m_dataset, index.row()) : m_dataset->value(index.row(), c.field);
        return c.format ? c.format(v) : asText(v);
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.alignment);
    return {};
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void DatasetModel::bindView(QTableView *view)
{
    view->setModel(this);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).width > 0)
            view->setColumnWidth(i, m_columns.at(i).width);
    QPointer<QTableView> v(view);
    Dataset *ds = m_dataset;
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [ds](const QModelIndex &current, const QModelIndex &) {
                if (current.isValid() && current.row() != ds->currentRow())
                    ds->setCurrentRow(current.row());
            });
    auto follow = [this, v, ds](int row) {
        if (!v || !v->selectionModel())
            return;
        const QModelIndex cur = v->selectionModel()->currentIndex();
        if (row < 0 || row >= rowCount()) {
            return;
        }
        if (!cur.isValid() || cur.row() != row) {
            const int col = cur.isValid() ? cur.column() : 0;
            v->selectionModel()->setCurrentIndex(index(row, col),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
        Q_UNUSED(ds);
    };
    connect(ds, &Dataset::currentRowChanged, view, follow);
    connect(this, &QAbstractItemModel::modelReset, view, [follow, ds] { follow(ds->currentRow()); });
    follow(ds->currentRow());
}

} // namespace ravero
