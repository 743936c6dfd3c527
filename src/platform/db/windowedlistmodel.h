#pragma once

#include "platform/db/connection.h"
#include "platform/db/datasetmodel.h"

#include <QAbstractTableModel>
#include <QHash>
#include <functional>
#include <vector>

class QSqlQuery;
class QTableView;

namespace ravero {

// A read-only list over a large table that holds only what is shown. It
// knows how many rows the statement gives (one COUNT) and reads them a page
// at a time, in the list's own order, when a view or the program asks for a
// row: LIMIT/OFFSET counted from the nearer end of the list, so the first
// and the last page cost the same. A few pages are kept; the ones used
// longest ago are dropped. The current row is the list's own, shared by
// every view bound to it.
//
// Columns with an editor are edited in place once the list knows the
// table its rows come from (setUpdateTable): one row at a time, the typed
// values held over the row read. Leaving the row, post() or
// leaveEditedRow() saves them with one UPDATE by key of the changed columns
// that also requires those columns to hold what was read, so a row another
// workstation changed or deleted since is a conflict, not overwritten. A
// refused save keeps the typed values; after a conflict the row shows what
// the table holds now under the typed values, and saving again writes them.
class WindowedListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // As a dataset's grid columns; a calculated column (compute) is not
    // read here.
    using Column = DatasetModel::Column;

    // SELECT <select> FROM <from> [WHERE <where>] ORDER BY <orderBy>. The
    // order must be total (end it with the key), so that pages never overlap;
    // each entry is a column or expression, ascending unless it ends with
    // " DESC".
    struct Query {
        QString select;
        QString from;
        QString where;
        QStringList orderBy;
        QString key; // a column of select naming the row
        Params params;
        int limit = 0; // at most this many rows (0: all)
        // Find a page's keys first (an index alone can answer that), then
        // read its rows by key; from must then be one table.
        bool pageByKey = false;
        // Read the matching keys in the list's order only as far as the
        // list is shown (a page's worth first, then twice as many each time
        // the view scrolls past them), and a page's rows by key. Going to
        // the last row counts the rows instead (one scan, no key sent) and
        // the list then pages as a counted one (pageByKey). For a condition no index range serves (a
        // pattern starting with "%"): counting would read a whole index,
        // while the index that holds the order columns and the key finds the
        // first matches after reading only as far as they are. The count is
        // then the keys read so far until the last of them is read. The
        // keys are held (a few MB for 200,000), the rows a page at a time;
        // from must be one table.
        bool keysOnce = false;
    };

    explicit WindowedListModel(Connection *connection, const QString &name = {}, QObject *parent = nullptr);

    Connection *connection() const { return m_conn; }
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }

    // The table edits are written to, keyed by the query's key (from must
    // be that one table); without it the list is read-only.
    void setUpdateTable(const QString &table) { m_updateTable = table; }
    const QString &updateTable() const { return m_updateTable; }

    // Changing the statement closes the list.
    void setQuery(const Query &query);
    const Query &query() const { return m_query; }
    void setPageSize(int rows) { m_pageSize = std::max(1, rows); }
    int pageSize() const { return m_pageSize; }
    void setMaxPages(int pages) { m_maxPages = std::max(2, pages); }

    // Counts the rows and reads the first page; the current row is the
    // first (or none). Throws DbError.
    void open();
    void close();
    // Counts again and drops the pages read; the current row stays on the
    // same key when it is still within the page it was on, else on the same
    // position (currentRowChanged only when the row or its key changed).
    // Throws DbError.
    void refresh();
    bool isOpen() const { return m_open; }
    // The rows known: every row of the list, or with keysOnce the rows
    // whose keys were read so far (isComplete tells).
    int count() const { return m_count; }
    bool isComplete() const { return !m_query.keysOnce || m_keysComplete; }
    // Reads the keys not read yet (keysOnce); the count is then the whole
    // list's. Throws DbError.
    void fetchAll();
    bool isEmpty() const { return m_count == 0; }
    // Rows kept in memory now.
    int rowsHeld() const;
    // Keys kept in memory now (every key of the list when keysOnce, else
    // none); a key is not a row.
    int keysHeld() const { return int(m_keys.size()); }

    // Fields of the statement, by name without regard to case.
    int fieldIndex(const QString &field) const;
    QStringList fieldNames() const { return m_fields; }
    // A value of any row, read with its page when needed. Throws DbError
    // for an unknown field or a failed read.
    QVariant value(int row, const QString &field) const;
    // The same for the current row (empty without one).
    QVariant value(const QString &field) const;
    double number(const QString &field) const; // NULL as 0
    QString text(const QString &field) const;
    QVariant key(int row) const;
    QVariant currentKey() const;

    int currentRow() const { return m_current; }
    // Moving off the row being edited saves it first; a refused save
    // (shown through Dialogs) keeps the list on it.
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void last();
    void next();
    void prior();

    // Editing the current row. setValue starts the edit (the list must be
    // on a row and have an update table); the edited row's values read as
    // typed. post() throws DbError (conflict() when the row changed or went
    // away since it was read) and keeps the typed values when it fails;
    // cancel() drops them.
    bool isEditing() const { return m_editRow >= 0; }
    int editRow() const { return m_editRow; }
    void setValue(const QString &field, const QVariant &value);
    void post();
    void cancel();
    // Saves the edited row; a refusal is shown through Dialogs. True when
    // no row is being edited any more and the user may move on.
    bool leaveEditedRow();

    // QAbstractTableModel; rowCount is the whole count
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // keysOnce: the view asks for the next keys as it scrolls past the last
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool hasEditableColumns() const;

    // Row colours and similar per-row decoration.
    std::function<QVariant(int row, int role)> rowData;

    // Binds a view: selecting a row moves the list (saving the row being
    // edited first; a refused save keeps the view on it), moving the list
    // selects the row. Applies the columns' widths.
    void bindView(QTableView *view);

signals:
    void currentRowChanged(int row);
    // An edit started, was saved or was dropped.
    void stateChanged();
    // A page the views asked for could not be read.
    void readFailed(const QString &message) const;

private:
    struct Page {
        std::vector<QVariantList> rows;
        quint64 used = 0;
    };
    const QVariantList &row(int r) const;
    const Page &page(int p) const;
    Page fetchPage(int p) const;
    Page fetchPageByKeys(int p) const;
    void readFields(const QSqlQuery &q) const;
    QString baseSql() const;
    int countRows() const;
    // keysOnce: the next keys of the list, in its order (want < 0: all the
    // rest); read after the keys already held
    std::vector<QVariant> readKeys(int want) const;
    // keysOnce: appends keys read to the list as rows the views are told of
    void appendKeys(std::vector<QVariant> &&keys, int want);
    // keysOnce: reads keys until row r is known; false when a read failed
    // (the views were told through readFailed)
    bool ensureRow(int r);
    // The row of the key as the table holds it now (empty when gone); the
    // held page showing it takes it too.
    QVariantList rereadRow(int row, const QVariant &key);
    void endEdit();
    void rowChosen(QTableView *view, int row);
    void selectCurrent(QTableView *view);

    Connection *m_conn;
    QList<Column> m_columns;
    Query m_query;
    int m_pageSize = 100;
    int m_maxPages = 6;
    bool m_open = false;
    int m_count = 0;
    int m_current = -1;
    // known from the first page read
    mutable QStringList m_fields;
    mutable QHash<QString, int> m_index; // lower-case name -> column
    mutable QHash<int, Page> m_pages;
    mutable quint64 m_clock = 0;
    std::vector<QVariant> m_keys;
    bool m_keysComplete = false;
    bool m_keysFailed = false; // no more reads from the views until reopened
    // editing
    QString m_updateTable;
    int m_editRow = -1;
    QVariant m_editKey;
    QHash<int, QVariant> m_typed; // column -> value typed
    QHash<int, QVariant> m_read; // column -> value read when the edit started
    bool m_settling = false;
};

} // namespace ravero
