#pragma once

#include "platform/db/connection.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTime>
#include <QVariant>
#include <functional>
#include <vector>

namespace ravero {

// A small dataset: a statement with named parameters whose rows are held in
// memory, a current row that every screen using the dataset shares, fields
// by name without regard to case, and edit / append / post / delete written
// back to one table by its key.
//
// The rows only ever show what the database holds: a post or delete that
// fails leaves the dataset as it was (a record being edited stays in its
// editing state with the values typed); a write by key that finds its row
// gone (another workstation deleted it or changed its key) reads the row
// again and throws DbError::conflict(). Posts and deletes are refused
// inside Connection::transaction: a rollback, or the body run again after a
// lost session, would leave rows on screen the database does not hold. A
// save that must write more than the record builds its statement with
// prepareWrite(), runs it with runWrite() among the other statements of the
// transaction and calls written() after the commit.
class Dataset : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // A field whose value is read from another dataset: the row of source
    // whose sourceKey equals this row's keyField gives resultField.
    struct Lookup {
        QString name;
        QString keyField;
        Dataset *source = nullptr;
        QString sourceKey;
        QString resultField;
    };

    explicit Dataset(Connection *connection, const QString &name = {}, QObject *parent = nullptr);

    Connection *connection() const { return m_conn; }
    void setConnection(Connection *connection) { m_conn = connection; }

    // The statement. Changing it closes the dataset.
    void setSql(const QString &sql);
    QString sql() const { return m_sql; }
    // Whole table: SELECT * FROM table, written back to it.
    void setTable(const QString &table);
    // Where posts go; by default the first table after FROM, keyed by its
    // primary key.
    void setUpdateTable(const QString &table, const QString &keyField = {});
    QString updateTable() const;

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    const Params &params() const { return m_params; }

    // Only these columns are kept when the dataset opens (empty: all).
    void setDeclaredFields(const QStringList &fields) { m_declared = fields; }
    // Width a screen declares for a text field; writes are cut to it.
    void setFieldWidth(const QString &field, int width);
    void addLookup(const Lookup &lookup);

    // Called before every post, insert or edit, with the dataset in its
    // editing state; may set values or throw to refuse the post.
    void addBeforePost(const std::function<void(Dataset &)> &hook) { m_beforePost.push_back(hook); }

    void open();
    void close();
    // Runs the statement again and keeps the current row on the same key
    // when it is still there.
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    int rowCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void last() { setCurrentRow(rowCount() - 1); }
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    // Moves to the first row whose field equals value; false (and the
    // current row unchanged) when there is none. Text compares exactly
    // unless cs says otherwise.
    bool locate(const QString &field, const QVariant &value, Qt::CaseSensitivity cs = Qt::CaseSensitive);
    // Finds without moving; -1 when there is none.
    int find(const QString &field, const QVariant &value, Qt::CaseSensitivity cs = Qt::CaseSensitive) const;

    QStringList fieldNames() const { return m_fields; }
    bool hasField(const QString &name) const;
    int fieldIndex(const QString &name) const; // -1 when unknown

    // Values of the current row (or the edit buffer while editing). Unknown
    // fields throw DbError; a closed dataset or no current row reads empty.
    QVariant value(const QString &field) const;
    QVariant value(int row, const QString &field) const;
    QString text(const QString &field) const;
    double number(const QString &field) const; // NULL as 0
    int integer(const QString &field) const;   // NULL as 0
    QDate date(const QString &field) const;
    bool isNull(const QString &field) const;

    void setValue(const QString &field, const QVariant &value);

    // Starts editing the current row; without one it is an error, never an
    // insert (append() starts a new record).
    void edit();
    void append();
    void post();
    void cancel();
    void remove();

    // The statement that saves the record being edited: an INSERT for a new
    // record, an UPDATE by key of the changed columns for an edited one
    // (empty sql when no column changed). The before-post hooks run first
    // and texts are cut to their column's width.
    struct Write {
        QString table;
        QString key;       // key column
        bool insert = false;
        QVariant whereKey; // the edited row's key (UPDATE)
        QVariant newKey;   // the key after the write, when known before it
        QString sql;
        Params params;
    };
    Write prepareWrite();
    // Runs a prepared write and returns the key of the written row. An
    // UPDATE that finds no row throws DbError::conflict(). Only statements:
    // it may run inside a transaction, and nothing in the dataset changes.
    static QVariant runWrite(Connection &connection, const Write &write);
    // After the write landed (its transaction committed): the row is read
    // back by key so defaults and server-side changes show, and the
    // dataset leaves its editing state.
    void written(const QVariant &key);
    // Drops an edit and reads the current row again by key; a row the table
    // no longer holds leaves the list.
    void rereadCurrent();

signals:
    void opened();
    void closed();
    void rowsReset();
    void currentRowChanged(int row);
    void rowChanged(int row);
    void rowInserted(int row);
    void rowRemoved(int row);
    void stateChanged();

private:
    QVariant lookupValue(const Lookup &l, int row) const;
    const Lookup *findLookup(const QString &name) const;
    QString resolvedUpdateTable() const;
    QString resolvedKey();
    int widthFor(const QString &table, const QString &field);
    void requireField(const QString &field) const;
    QVariantList fetchRowByKey(const QString &table, const QString &key, const QVariant &keyValue);
    void refuseInTransaction() const;
    void dropRow(int row);
    void setState(State s);
    void load();

    Connection *m_conn;
    QString m_sql;
    QString m_updateTable;
    QString m_keyField;
    Params m_params;
    QStringList m_declared;
    QHash<QString, int> m_widths;
    std::vector<Lookup> m_lookups;
    std::vector<std::function<void(Dataset &)>> m_beforePost;

    QStringList m_fields;
    QHash<QString, int> m_index; // lower-case name -> column
    std::vector<QVariantList> m_rows;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;

    State m_state = State::Inactive;
    QVariantList m_buffer;
    QSet<int> m_modified;
    int m_editRow = -1;
};

} // namespace ravero
