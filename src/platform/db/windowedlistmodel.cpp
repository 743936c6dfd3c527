/*
 * Shows a query's rows in a table view without holding them all. Rows are read m_pageSize at a
 * time into a cache of at most m_maxPages pages, and the least recently used page is dropped
 * first. In keysOnce mode the ordered keys are read in growing batches and each page is read by an
 * IN list of its keys; otherwise the rows are counted and each page is read by LIMIT and OFFSET.
 * setQuery() then open() must come before any read. One row at a time is edited in place, and
 * post() writes it only while the row still holds what was read.
 */
#include "platform/db/windowedlistmodel.h"

#include "platform/db/sqlutil.h"
#include "platform/dialogs/abort.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QSqlRecord>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace ravero {

WindowedListModel::WindowedListModel(Connection *connection, const QString &name, QObject *parent)
    : QAbstractTableModel(parent)
    , m_conn(connection)
{
    // The name set here opens every error message the model throws.
    setObjectName(name);
}

void WindowedListModel::setColumns(const QList<Column> &columns)
{
    // Only the view's columns change; the query, keys and cached pages are kept.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void WindowedListModel::setQuery(const Query &query)
{
    // Closing first drops the old query's keys and pages; nothing is read until open().
    close();
    m_query = query;
}

QString WindowedListModel::baseSql() const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_query.select, m_query.from);
    if (!m_query.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_query.where;
    return sql;
}

void WindowedListModel::readFields(const QSqlQuery &q) const
{
    if (!m_fields.isEmpty())
        return;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        m_fields << rec.fieldName(i);
        m_index.insert(rec.fieldName(i).toLower(), i);
    }
}

// Reads the next batch of keys in list order, starting after the keys already held.
std::vector<QVariant> WindowedListModel::readKeys(int want) const
{
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_query.key, m_query.from);
    if (!m_query.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_query.where;
    sql += QStringLiteral(" ORDER BY ") + m_query.orderBy.join(QStringLiteral(", "));
    const qlonglong after = qlonglong(m_keys.size());
    qlonglong limit = want < 0 ? -1 : want;
    // Example with a query limit of 50 and 40 keys held: want 20 gives min(20, 10) = 10, and want
    // -1 gives 10. With 50 held the limit is 0 and no statement is run.
    if (m_query.limit > 0)
        limit = std::max<qlonglong>(0, limit < 0 ? m_query.limit - after : std::min<qlonglong>(limit, m_query.limit - after));
    std::vector<QVariant> keys;
    if (limit == 0)
        return keys;
    Params params = m_query.params;
    // the server stops as soon as it has found them: a common pattern is
    // answered after a few index entries, not the whole index
    sql += QStringLiteral(" LIMIT :wl_limit OFFSET :wl_offset");
    // An unbounded read still needs a LIMIT in front of its OFFSET, so the largest count stands
    // in.
    params.insert(QStringLiteral("wl_limit"), limit < 0 ? std::numeric_limits<qlonglong>::max() : limit);
    params.insert(QStringLiteral("wl_offset"), after);
    QSqlQuery q = m_conn->exec(sql, params);
    // A driver that cannot tell the size gives -1, so the vector is reserved only for a positive
    // size.
    if (q.size() > 0)
        keys.reserve(size_t(q.size()));
    while (q.next())
        keys.push_back(q.value(0));
    return keys;
}

void WindowedListModel::appendKeys(std::vector<QVariant> &&keys, int want)
{
    // The keys are complete after an unbounded read, a batch shorter than asked for (100 asked, 37
    // read), or reaching the query limit.
    const bool all = want < 0 || int(keys.size()) < want
        || (m_query.limit > 0 && int(m_keys.size() + keys.size()) >= m_query.limit);
    if (!keys.empty()) {
        beginInsertRows({}, m_count, m_count + int(keys.size()) - 1);
        m_keys.insert(m_keys.end(), std::make_move_iterator(keys.begin()), std::make_move_iterator(keys.end()));
        m_count = int(m_keys.size());
        endInsertRows();
    }
    m_keysComplete = all;
}

bool WindowedListModel::canFetchMore(const QModelIndex &parent) const
{
    // Only keysOnce lists grow as they are scrolled; counted lists know m_count from open(). After
    // a failed key read nothing more is tried until close() or refresh().
    return !parent.isValid() && m_open && m_query.keysOnce && !m_keysComplete && !m_keysFailed;
}

void WindowedListModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        ensureRow(m_count + std::max(m_count, m_pageSize) - 1);
}

bool WindowedListModel::ensureRow(int r)
{
    // Counted lists and failed ones read nothing here; the answer is only whether the row is
    // already in the list.
    if (!m_query.keysOnce || !m_open || m_keysFailed)
        return r < m_count;
    try {
        while (r >= m_count && !m_keysComplete) {
            // twice the keys held each time: reading them again from the
            // start of the index costs no more than the ones read so far
            const int want = r == std::numeric_limits<int>::max() ? -1 : std::max({m_count, m_pageSize, r + 1 - m_count});
            appendKeys(readKeys(want), want);
        }
    } catch (const DbError &e) {
        // A failed read becomes readFailed instead of an exception; the list keeps the keys it has
        // and stops trying until close() or refresh().
        m_keysFailed = true;
        emit readFailed(e.message());
    }
    return r < m_count;
}

void WindowedListModel::fetchAll()
{
    if (!m_query.keysOnce || !m_open || m_keysComplete)
        return;
    // Unlike ensureRow, a DbError here reaches the caller.
    appendKeys(readKeys(-1), -1);
}

void WindowedListModel::last()
{
    if (m_query.keysOnce && m_open && !m_keysComplete && !m_keysFailed) {
        // The reset below would lose the edited row's place, so it is settled first; when it
        // cannot be left, nothing moves.
        if (isEditing() && !leaveEditedRow())
            return;
        // counting the rows reads the index once without sending every key
        // to the program; the list then pages like a counted one, its last
        // page read from the end
        try {
            const int n = countRows();
            beginResetModel();
            // The switch is made in m_query itself, so later open() and refresh() calls also count
            // the rows, until setQuery().
            m_query.keysOnce = false;
            m_query.pageByKey = true;
            m_keys = {};
            m_keysComplete = true;
            m_pages.clear();
            m_count = n;
            endResetModel();
        } catch (const DbError &e) {
            m_keysFailed = true;
            emit readFailed(e.message());
            return;
        }
    }
    // setCurrentRow clamps, and on an empty list nothing happens.
    setCurrentRow(m_count - 1);
}

WindowedListModel::Page WindowedListModel::fetchPageByKeys(int p) const
{
    const int first = p * m_pageSize;
    // Example: pages of 50 over 120 keys, page 2 starts at key 100 with 20 rows; its last 30
    // markers repeat key 100.
    const int n = std::clamp(int(m_keys.size()) - first, 0, m_pageSize);
    Page page;
    if (n == 0)
        return page;
    // always as many markers as a page has rows (a short page repeats its
    // first key): one statement, prepared once, for every page
    QStringList marks;
    Params params;
    QHash<QString, int> at;
    for (int i = 0; i < m_pageSize; ++i) {
        const QString name = QStringLiteral("wl_k") + QString::number(i);
        marks << QLatin1Char(':') + name;
        params.insert(name, m_keys[size_t(first + (i < n ? i : 0))]);
    }
    // at maps each key, as text, to its slot on the page, so rows can be placed whatever order the
    // server sends them in.
    for (int i = 0; i < n; ++i)
        at.insert(m_keys[size_t(first + i)].toString(), i);
    // The list's WHERE is not repeated here: the keys were already chosen under it.
    QSqlQuery q = m_conn->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %2.%3 IN (%4)")
                                   .arg(m_query.select, m_query.from, m_query.key, marks.join(QStringLiteral(", "))),
        params);
    readFields(q);
    const int keyCol = fieldIndex(m_query.key);
    const int width = int(m_fields.size());
    // the rows come in the server's order: each goes where its key is; a
    // row another workstation deleted since stays empty
    page.rows.resize(size_t(n));
    while (q.next()) {
        QVariantList r;
        r.reserve(width);
        for (int i = 0; i < width; ++i)
            r.append(q.value(i));
        // When the key column is not among the selected fields, no row matches and the page stays
        // empty.
        const auto it = at.constFind(keyCol >= 0 ? r.at(keyCol).toString() : QString());
        if (it != at.cend())
            page.rows[size_t(it.value())] = std::move(r);
    }
    return page;
}

WindowedListModel::Page WindowedListModel::fetchPage(int p) const
{
    if (m_query.keysOnce)
        return fetchPageByKeys(p);
    const int first = p * m_pageSize;
    // the rows after the middle are read backwards from the end: the last
    // page costs what the first does
    const bool fromEnd = m_count > 0 && first >= m_count / 2 && m_query.limit <= 0;
    // At open() the count is still 0, so a full page is asked for. With a query limit of 120, the
    // page starting at 100 reads 20 rows.
    int limit = m_count > 0 ? std::min(m_pageSize, m_count - first) : m_pageSize;
    if (m_query.limit > 0)
        limit = std::min(limit, m_query.limit - first);
    const int offset = fromEnd ? m_count - first - limit : first;
    QStringList order;
    for (const QString &o : m_query.orderBy) {
        // read from the end, each entry runs the other way
        const bool desc = o.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive);
        if (!fromEnd)
            order << o;
        else
            order << (desc ? o.chopped(5) : o + QStringLiteral(" DESC"));
    }
    Params params = m_query.params;
    params.insert(QStringLiteral("wl_limit"), qlonglong(limit));
    params.insert(QStringLiteral("wl_offset"), qlonglong(offset));
    const QString orderBy = QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    QString sql;
    // The subquery picks just the window's keys under the WHERE and order; the outer ORDER BY
    // sorts again because the join gives no order of its own.
    if (m_query.pageByKey) {
        const QString where = m_query.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + m_query.where;
        sql = QStringLiteral("SELECT %1 FROM %2 JOIN (SELECT %3 AS wl_key FROM %2%4%5 "
                             "LIMIT :wl_limit OFFSET :wl_offset) wl ON %2.%3 = wl.wl_key%5")
                  .arg(m_query.select, m_query.from, m_query.key, where, orderBy);
    } else {
        sql = baseSql() + orderBy + QStringLiteral(" LIMIT :wl_limit OFFSET :wl_offset");
    }
    QSqlQuery q = m_conn->exec(sql, params);
    readFields(q);
    Page page;
    page.rows.reserve(size_t(limit));
    const int n = int(m_fields.size());
    while (q.next()) {
        QVariantList r;
        r.reserve(n);
        for (int i = 0; i < n; ++i)
            r.append(q.value(i));
        page.rows.push_back(std::move(r));
    }
    if (fromEnd)
        std::reverse(page.rows.begin(), page.rows.end());
    return page;
}

// The returned reference points into the cache, and a later page() may evict that page.
const WindowedListModel::Page &WindowedListModel::page(int p) const
{
    auto it = m_pages.find(p);
    if (it == m_pages.end()) {
        Page fresh = fetchPage(p);
        // Eviction happens only after the fetch succeeded, so a failed read leaves the cache as it
        // was.
        while (m_pages.size() >= m_maxPages) {
            auto oldest = std::min_element(
                m_pages.begin(), m_pages.end(), [](const Page &a, const Page &b) { return a.used < b.used; });
            m_pages.erase(oldest);
        }
        it = m_pages.insert(p, std::move(fresh));
    }
    // Each use stamps the page with the clock; the smallest stamp is evicted first.
    it->used = ++m_clock;
    return it.value();
}

const QVariantList &WindowedListModel::row(int r) const
{
    static const QVariantList none;
    if (!m_open || r < 0 || r >= m_count)
        return none;
    // Example: row 123 with pages of 50 is page 2, slot 23.
    const Page &pg = page(r / m_pageSize);
    const size_t i = size_t(r % m_pageSize);
    // another workstation may have deleted rows since the count
    return i < pg.rows.size() ? pg.rows[i] : none;
}

void WindowedListModel::open()
{
    close();
    m_open = true;
    try {
        m_count = 0;
        // Example: pages of 50 and 37 keys read means the keys are complete; 50 keys read leaves
        // the rest to ensureRow.
        if (m_query.keysOnce) {
            // the first page's keys; the rest as the list is shown
            m_keys = readKeys(m_pageSize);
            m_count = int(m_keys.size());
            m_keysComplete = m_count < m_pageSize || (m_query.limit > 0 && m_count >= m_query.limit);
        }
        Page first = fetchPage(0);
        if (!m_query.keysOnce) {
            // the first page tells the count when it is not full; a page
            // not full, or as long as the list may be, is the whole list
            m_count = int(first.rows.size());
            // Example: pages of 50 and a first page of 37 rows gives a count of 37 with no COUNT
            // query; 50 rows runs countRows().
            if (m_count >= m_pageSize && !(m_query.limit > 0 && m_count >= m_query.limit))
                m_count = countRows();
        }
        first.used = ++m_clock;
        m_pages.insert(0, std::move(first));
    } catch (...) {
        // Every read is undone and the error rethrown; views last saw close()'s reset to no rows.
        m_open = false;
        m_count = 0;
        m_pages.clear();
        m_keys.clear();
        throw;
    }
    // The reset comes only after every read succeeded, so views meet the new count and first page
    // together.
    beginResetModel();
    endResetModel();
    m_current = m_count > 0 ? 0 : -1;
    emit currentRowChanged(m_current);
}

void WindowedListModel::close()
{
    // Typed values not yet posted are dropped unwritten, even when the list was not open.
    endEdit();
    if (!m_open)
        return;
    beginResetModel();
    m_open = false;
    m_count = 0;
    m_pages.clear();
    m_keys = {};
    m_keysComplete = false;
    m_keysFailed = false;
    m_fields.clear();
    m_index.clear();
    endResetModel();
    m_current = -1;
    emit currentRowChanged(-1);
}

void WindowedListModel::refresh()
{
    if (!m_open) {
        open();
        return;
    }
    // An edit in progress is dropped, not posted.
    endEdit();
    const int before = m_current;
    const QVariant key = currentKey();
    beginResetModel();
    m_pages.clear();
    try {
        if (m_query.keysOnce) {
            // as many keys as were shown, at least as far as the current row
            const int want = std::max({m_count, m_pageSize, (before / m_pageSize + 1) * m_pageSize});
            m_keys.clear();
            m_keysFailed = false;
            m_keys = readKeys(want);
            m_count = int(m_keys.size());
            m_keysComplete = m_count < want || (m_query.limit > 0 && m_count >= m_query.limit);
        } else {
            m_count = countRows();
        }
    } catch (...) {
        // m_keys was cleared before the read, so a failed key read leaves the list empty with a
        // count of 0. A counted list keeps its old count, with its pages read again on demand.
        if (m_query.keysOnce)
            m_count = int(m_keys.size());
        endResetModel();
        throw;
    }
    endResetModel();
    // Example: the current row 73 held key K, and a row was inserted above it; K is now row 74 on
    // the same page, so row 74 becomes current. A key that moved to another page leaves the row
    // number as it was.
    int target = before < 0 ? (m_count > 0 ? 0 : -1) : std::min(before, m_count - 1);
    if (target >= 0 && key.isValid() && !m_query.key.isEmpty()) {
        // the row may have moved a little: look for its key on its page
        const int p = target / m_pageSize;
        const Page &pg = page(p);
        const int col = fieldIndex(m_query.key);
        for (size_t i = 0; col >= 0 && i < pg.rows.size(); ++i)
            if (pg.rows[i].at(col) == key)
                target = p * m_pageSize + int(i);
    }
    m_current = target;
    // The signal is sent only when the row number or the key under it changed.
    if (m_current != before || currentKey() != key)
        emit currentRowChanged(m_current);
}

int WindowedListModel::countRows() const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_query.from);
    if (!m_query.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_query.where;
    const qlonglong n = m_conn->scalar(sql, m_query.params).toLongLong();
    // The count is capped by the query limit, and only then narrowed to int.
    return int(m_query.limit > 0 ? std::min<qlonglong>(n, m_query.limit) : n);
}

int WindowedListModel::rowsHeld() const
{
    int n = 0;
    for (const Page &p : m_pages)
        n += int(p.rows.size());
    return n;
}

int WindowedListModel::fieldIndex(const QString &field) const
{
    // Gives -1 for an unknown field, and for every field until the first page has been read.
    return m_index.value(field.toLower(), -1);
}

QVariant WindowedListModel::value(int r, const QString &field) const
{
    if (!m_open || r < 0 || r >= m_count)
        return {};
    const QVariantList &values = row(r);
    const int col = fieldIndex(field);
    // An unknown field throws, while a row out of range gives an invalid value.
    if (col < 0)
        throw DbError(tr("%1: campo '%2' não encontrado.").arg(objectName(), field));
    // The edited row shows its typed values in place of those read.
    if (r == m_editRow) {
        const auto typed = m_typed.constFind(col);
        if (typed != m_typed.cend())
            return typed.value();
    }
    // A row deleted since the count is an empty list, so each field reads as invalid.
    return col < values.size() ? values.at(col) : QVariant();
}

QVariant WindowedListModel::value(const QString &field) const
{
    return value(m_current, field);
}

double WindowedListModel::number(const QString &field) const
{
    return asNumber(value(field));
}

QString WindowedListModel::text(const QString &field) const
{
    return asText(value(field));
}

QVariant WindowedListModel::key(int r) const
{
    // keysOnce lists answer from the key list with no query; counted lists read the key field,
    // which may read a page.
    if (m_query.keysOnce)
        return m_open && r >= 0 && size_t(r) < m_keys.size() ? m_keys[size_t(r)] : QVariant();
    return m_query.key.isEmpty() ? QVariant() : value(r, m_query.key);
}

QVariant WindowedListModel::currentKey() const
{
    return key(m_current);
}

void WindowedListModel::setCurrentRow(int r)
{
    if (!m_open || m_count == 0)
        return;
    // Example: with 10 rows, -5 becomes 0 and 1000 becomes 9.
    const int target = std::clamp(r, 0, m_count - 1);
    // the row being edited is saved before the list leaves it
    if (target != m_editRow && isEditing() && !leaveEditedRow())
        return;
    if (target != m_current) {
        m_current = target;
        emit currentRowChanged(m_current);
    }
}

void WindowedListModel::next()
{
    // At the end of the rows known so far, a keysOnce list reads more keys before moving.
    if (m_current + 1 >= m_count)
        ensureRow(m_current + 1);
    if (m_current + 1 < m_count)
        setCurrentRow(m_current + 1);
}

void WindowedListModel::prior()
{
    if (m_current > 0)
        setCurrentRow(m_current - 1);
}

int WindowedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_count;
}

int WindowedListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant WindowedListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_columns.size() || index.row() >= m_count)
        return {};
    try {
        // rowData is asked first for every role; an invalid answer falls through to the column.
        if (rowData) {
            const QVariant v = rowData(index.row(), role);
            if (v.isValid())
                return v;
        }
        const Column &c = m_columns.at(index.column());
        if (role == Qt::DisplayRole) {
            const QVariant v = value(index.row(), c.field);
            return c.format ? c.format(v) : asText(v);
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(c.alignment);
        // Only editable columns give an edit value, so other cells get no editor data.
        if (role == Qt::EditRole)
            return c.editor == DatasetModel::Editor::None ? QVariant() : value(index.row(), c.field);
        if (role == DatasetModel::EditorRole)
            return int(c.editor);
        if (role == DatasetModel::ChoicesRole) {
            QVariantList list;
            if (c.choices)
                for (const DatasetModel::Choice &ch : c.choices())
                    list.append(QVariant(QVariantList {ch.text, ch.value}));
            return list;
        }
        if (role == DatasetModel::MaxLengthRole)
            return m_updateTable.isEmpty() ? -1 : m_conn->columnWidth(m_updateTable, c.field);
    } catch (const DbError &e) {
        // a view paints: it cannot show a message box here; the screen can
        emit readFailed(e.message());
    }
    return {};
}

QVariant WindowedListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
        return m_columns.at(section).title;
    return QAbstractTableModel::headerData(section, orientation, role);
}

void WindowedListModel::bindView(QTableView *view)
{
    DatasetModel::setUpView(view, this, m_columns);
    QPointer<QTableView> v(view);
    connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this, v](const QModelIndex &current, const QModelIndex &) {
            // A change to the row that is already current is ignored, so the model's own follow()
            // does not loop back into rowChosen.
            if (current.isValid() && current.row() != m_current && v)
                rowChosen(v, current.row());
        });
    auto follow = [this, v](int r) {
        if (!v || !v->selectionModel() || r < 0 || r >= m_count)
            return;
        const QModelIndex cur = v->selectionModel()->currentIndex();
        // The current cell's column is kept and the whole row selected; a view with no current
        // cell starts at column 0.
        if (!cur.isValid() || cur.row() != r) {
            const int col = cur.isValid() ? cur.column() : 0;
            v->selectionModel()->setCurrentIndex(
                index(r, col), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        }
    };
    connect(this, &WindowedListModel::currentRowChanged, view, follow);
    // A reset clears the view's current index, so the model's row is selected again.
    connect(this, &QAbstractItemModel::modelReset, view, [this, follow] { follow(m_current); });
    follow(m_current);
}

void WindowedListModel::rowChosen(QTableView *view, int r)
{
    // A post that is refused or fails keeps the list on the edited row.
    const bool left = leaveEditedRow();
    if (left)
        guarded([&] { setCurrentRow(r); });
    // setCurrentRow may not reach r, in which case the view is also put back.
    if (!left || m_current != r) {
        // back to the list's row; again once the event that moved the view
        // (a click selects after it sets the current row) is done
        selectCurrent(view);
        QPointer<QTableView> v(view);
        QTimer::singleShot(0, this, [this, v] { selectCurrent(v); });
    }
}

void WindowedListModel::selectCurrent(QTableView *view)
{
    if (!view || !view->selectionModel() || m_current < 0 || m_current >= m_count)
        return;
    const QModelIndex cur = view->selectionModel()->currentIndex();
    if (!cur.isValid() || cur.row() != m_current)
        view->selectionModel()->setCurrentIndex(index(m_current, cur.isValid() ? cur.column() : 0),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool WindowedListModel::hasEditableColumns() const
{
    // Columns with an editor stay read-only until an update table is set.
    if (m_updateTable.isEmpty())
        return false;
    for (const Column &c : m_columns)
        if (c.editor != DatasetModel::Editor::None)
            return true;
    return false;
}

Qt::ItemFlags WindowedListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A key column may carry an editor and be flagged editable here, yet setValue refuses to
    // change it.
    if (index.isValid() && index.column() < m_columns.size() && !m_updateTable.isEmpty()
        && m_columns.at(index.column()).editor != DatasetModel::Editor::None)
        f |= Qt::ItemIsEditable;
    return f;
}

bool WindowedListModel::setData(const QModelIndex &index, const QVariant &v, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int r = index.row();
    // Editing another row first has to post the one in edit; when that fails the new value is
    // refused.
    if (isEditing() && m_editRow != r && !leaveEditedRow())
        return false;
    return guarded([&] {
        // setValue works on the current row, so the list moves to the edited cell's row first.
        setCurrentRow(r);
        setValue(m_columns.at(index.column()).field, v);
    });
}

void WindowedListModel::setValue(const QString &field, const QVariant &v)
{
    if (!m_open || m_current < 0)
        throw DbError(tr("%1: não há registro para alterar.").arg(objectName()));
    if (m_updateTable.isEmpty())
        throw DbError(tr("%1: a lista não é editável.").arg(objectName()));
    const int col = fieldIndex(field);
    if (col < 0)
        throw DbError(tr("%1: campo '%2' não encontrado.").arg(objectName(), field));
    // The key is what the UPDATE finds the row by, so it is never changed.
    if (field.compare(m_query.key, Qt::CaseInsensitive) == 0)
        throw DbError(tr("%1: a chave do registro não é alterada.").arg(objectName()));
    if (isEditing() && m_editRow != m_current)
        throw DbError(tr("%1: outro registro está em edição.").arg(objectName()));
    const bool starting = !isEditing();
    if (starting) {
        m_editRow = m_current;
        m_editKey = key(m_current);
    }
    // Only the first value read per column is kept: typing A and then B still compares against
    // what the row held before either. A deleted row reads as invalid.
    if (!m_read.contains(col))
        m_read.insert(col, row(m_editRow).value(col));
    m_typed.insert(col, v);
    if (!m_columns.isEmpty())
        emit dataChanged(index(m_editRow, 0), index(m_editRow, int(m_columns.size()) - 1));
    if (starting)
        emit stateChanged();
}

QVariantList WindowedListModel::rereadRow(int r, const QVariant &k)
{
    // Reads one row by key; a row gone from the table gives an empty list, which then shows as an
    // empty row.
    QSqlQuery q = m_conn->exec(QStringLiteral("SELECT %1 FROM %2 WHERE %2.%3 = :wl_key LIMIT 1")
                                   .arg(m_query.select, m_query.from, m_query.key),
        {{QStringLiteral("wl_key"), k}});
    readFields(q);
    QVariantList fresh;
    if (q.next())
        for (int i = 0; i < m_fields.size(); ++i)
            fresh.append(q.value(i));
    auto it = m_pages.find(r / m_pageSize);
    const size_t i = size_t(r % m_pageSize);
    // Only a page still in the cache is updated; otherwise the next page read fetches it.
    if (it != m_pages.end() && i < it->rows.size())
        it->rows[i] = fresh;
    return fresh;
}

void WindowedListModel::post()
{
    if (!isEditing())
        return;
    if (m_conn->inTransaction())
        throw DbError(tr("%1: gravação pela lista dentro de uma transação não é permitida.").arg(objectName()));
    QStringList sets, same;
    Params params;
    QList<int> cols = m_typed.keys();
    std::sort(cols.begin(), cols.end());
    for (int col : cols) {
        const QVariant read = m_read.value(col);
        QVariant typed = m_typed.value(col);
        // Text is cut to the column's width and the cut kept, so what is written and what is shown
        // match.
        if (typed.typeId() == QMetaType::QString && !typed.isNull()) {
            typed = cutToWidth(typed.toString(), m_conn->columnWidth(m_updateTable, m_fields.at(col)));
            m_typed[col] = typed;
        }
        // A NULL and an empty text differ here, so replacing NULL with empty text is still
        // written.
        if (read.isNull() == typed.isNull() && read == typed)
            continue;
        const QString column = quoteIdentifier(m_fields.at(col));
        // The numbered names pair each new value with its old one: wl_v0 goes with wl_o0.
        const QString n = QString::number(sets.size());
        sets << QStringLiteral("%1 = :wl_v%2").arg(column, n);
        // The <=> test also matches NULL to NULL, so a column read as NULL still finds its row.
        same << QStringLiteral("%1 <=> :wl_o%2").arg(column, n);
        params.insert(QStringLiteral("wl_v") + n, typed);
        params.insert(QStringLiteral("wl_o") + n, read);
    }
    if (!sets.isEmpty()) {
        params.insert(QStringLiteral("wl_key"), m_editKey);
        // the session counts the rows found: a row holding what was read
        // counts even when the values typed are the ones it holds
        const int found = m_conn
                              ->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :wl_key AND %4")
                                         .arg(quoteIdentifier(m_updateTable), sets.join(QStringLiteral(", ")),
                                             quoteIdentifier(m_query.key), same.join(QStringLiteral(" AND "))),
                                  params)
                              .numRowsAffected();
        // Example: price read as 10, typed as 12, while another workstation set 11. No row
        // matches, so m_read becomes 11 and the conflict is thrown; the typed 12 stays in edit,
        // and posting again writes it over 11.
        if (found == 0) {
            // what the table holds now is what the typed values go over
            const QVariantList now = rereadRow(m_editRow, m_editKey);
            for (auto it = m_read.begin(); it != m_read.end(); ++it)
                it.value() = it.key() < now.size() ? now.at(it.key()) : QVariant();
            if (!m_columns.isEmpty())
                emit dataChanged(index(m_editRow, 0), index(m_editRow, int(m_columns.size()) - 1));
            throw DbError::conflict();
        }
    }
    // endEdit clears these, so they are copied first.
    const int r = m_editRow;
    const QVariant k = m_editKey;
    endEdit();
    // the row as written; a failed read leaves it to the next page read
    try {
        // The row is read back as the database now holds it, including values the server sets
        // itself.
        rereadRow(r, k);
    } catch (const DbError &) {
        m_pages.remove(r / m_pageSize);
    }
    if (!m_columns.isEmpty())
        emit dataChanged(index(r, 0), index(r, int(m_columns.size()) - 1));
}

void WindowedListModel::endEdit()
{
    if (!isEditing())
        return;
    // The row number is kept for the repaint after the edit state is cleared.
    const int r = m_editRow;
    m_editRow = -1;
    m_editKey = QVariant();
    m_typed.clear();
    m_read.clear();
    // After a reset the edited row may no longer exist, so only a row still in the list is
    // repainted.
    if (r < m_count && !m_columns.isEmpty())
        emit dataChanged(index(r, 0), index(r, int(m_columns.size()) - 1));
    emit stateChanged();
}

void WindowedListModel::cancel()
{
    endEdit();
}

// Here leaving a row always means posting it. It returns true only when the edit ended; a refused
// or failed post keeps the row in edit.
bool WindowedListModel::leaveEditedRow()
{
    if (!isEditing())
        return true;
    // A second call made while the first is still posting returns false and does not post again.
    if (m_settling)
        return false;
    m_settling = true;
    guarded([this] { post(); });
    m_settling = false;
    return !isEditing();
}

} // namespace ravero
