#pragma once

#include "platform/db/dataset.h"

#include <QAbstractTableModel>
#include <functional>

class QTableView;

namespace ravero {

// A read-only table model over a Dataset. Columns show the fields a screen
// asks for, each with its title and formatting; a view bound with
// bindView() keeps its current row and the dataset's current row in step.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString title;
        std::function<QString(const QVariant &)> format; // default: the value as text
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        int width = 0; // pixels; 0 leaves it to the view
        // A calculated column: its value from the row (field may then be empty).
        std::function<QVariant(const Dataset &, int row)> compute = {};
    };

    explicit DatasetModel(Dataset *dataset, QObject *parent = nullptr);

    Dataset *dataset() const { return m_dataset; }
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    void addColumn(const Column &column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Row colours and similar per-row decoration.
    std::function<QVariant(int row, int role)> rowData;

    // Binds a view: selecting a row moves the dataset, moving the dataset
    // selects the row. Applies the columns' widths.
    void bindView(QTableView *view);

private:
    Dataset *m_dataset;
    QList<Column> m_columns;
};

} // namespace ravero
