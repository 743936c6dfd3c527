/*
 * Keeps the result of one statement in memory as rows of values, with a case-insensitive
 * name-to-column index, a current row with bof/eof flags, and a buffer for the one row being
 * edited or appended. load() runs the statement and builds the columns, and open(), refresh() and
 * close() wrap it and tell views through signals. An edit goes through edit() or append(), then
 * setValue() into the buffer while m_modified marks changed columns, then post(), which builds the
 * statement with prepareWrite(), runs it with runWrite() and passes the key to written() to read
 * the row back. Lookup fields hold a column slot, but their value is computed from the source
 * dataset on every read.
 */
#include "platform/db/dataset.h"

#include "platform/db/sqlutil.h"
#include "platform/text/brformat.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace ravero {

namespace {

// Compares a cell with a searched value for find(). A null matches only a null, so an empty cell
// never matches 0 or an empty text.
bool sameValue(const QVariant &a, const QVariant &b, Qt::CaseSensitivity cs)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const int ta = a.typeId();
    const int tb = b.typeId();
    // When either side counts as numeric and both convert, they compare as doubles, so 5 against
    // 5.0 is equal; if a conversion fails, the checks below decide.
    if (BrFormat::isNumericValue(a) || BrFormat::isNumericValue(b)) {
        bool okA = false, okB = false;
        const double da = a.toDouble(&okA);
        const double db = b.toDouble(&okB);
        if (okA && okB)
            return da == db;
    }
    // With a date on either side both are read as dates, so a date matches a text that converts to
    // the same day.
    if (ta == QMetaType::QDate || tb == QMetaType::QDate)
        return a.toDate() == b.toDate();
    // Everything else compares as text under cs.
    return a.toString().compare(b.toString(), cs) == 0;
}

} // namespace

Dataset::Dataset(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent)
    , m_conn(connection)
{
    // The name set here is the %1 prefix in most of the errors thrown below.
    setObjectName(name);
}

void Dataset::setSql(const QString &sql)
{
    // Closing first keeps rows, columns and any pending edit from outliving the statement they
    // came from; an unsaved edit is discarded, not posted.
    if (isOpen())
        close();
    m_sql = sql;
}

void Dataset::setTable(const QString &table)
{
    // The name is quoted only inside the statement; the update table keeps it as given, and the
    // key field is left as it was.
    setSql(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table));
    m_updateTable = table;
}

void Dataset::setUpdateTable(const QString &table, const QString &keyField)
{
    // An empty table here brings back the guess from the statement in resolvedUpdateTable(); an
    // empty key brings back the connection's primary key.
    m_updateTable = table;
    m_keyField = keyField;
}

QString Dataset::updateTable() const
{
    return resolvedUpdateTable();
}

QString Dataset::resolvedUpdateTable() const
{
    // An explicit update table wins; otherwise the first name after FROM, without backticks and
    // lower-cased, e.g. "select * from Items i" gives "items". Empty when nothing matches.
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    // Static, so the pattern is compiled once for every dataset; it takes only letters, digits and
    // underscores, so a name ends at its first other character.
    static const QRegularExpression re(QStringLiteral(R"(\bfrom\s+`?([A-Za-z0-9_]+)`?)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(m_sql);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString Dataset::resolvedKey()
{
    // An explicit key wins; otherwise the connection is asked, on each call, for the primary key
    // of the resolved table.
    if (!m_keyField.isEmpty())
        return m_keyField;
    return m_conn->primaryKey(resolvedUpdateTable());
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    // Names match without regard to case: setting "Id" after "ID" replaces the value and keeps the
    // first spelling; a new name is stored as given.
    for (auto it = m_params.begin(); it != m_params.end(); ++it) {
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) {
            it.value() = value;
            return;
        }
    }
    m_params.insert(name, value);
}

QVariant Dataset::param(const QString &name) const
{
    for (auto it = m_params.constBegin(); it != m_params.constEnd(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0)
            return it.value();
    // An unknown name gives an invalid QVariant, not an error.
    return {};
}

void Dataset::setFieldWidth(const QString &field, int width)
{
    // Stored lower-cased, as widthFor() looks it up.
    m_widths.insert(field.toLower(), width);
}

void Dataset::addLookup(const Lookup &lookup)
{
    // Kept in order; findLookup() returns the first lookup of a name.
    m_lookups.push_back(lookup);
    // On an open dataset the lookup gets its column now, at the end, and every row gains a null
    // slot so rows stay as long as m_fields; on a closed one load() adds it. A name the statement
    // already returns gets no new column, yet reads then go through the lookup.
    if (isOpen() && !hasField(lookup.name)) {
        m_index.insert(lookup.name.toLower(), int(m_fields.size()));
        m_fields << lookup.name;
        for (auto &row : m_rows)
            row.append(QVariant());
    }
}

void Dataset::load()
{
    // The statement runs before the old columns are cleared.
    QSqlQuery q = m_conn->exec(m_sql, m_params);
    const QSqlRecord rec = q.record();
    QList<int> keep;
    m_fields.clear();
    m_index.clear();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        // With declared fields, only record columns whose name matches one of them without regard
        // to case are kept; a declared name the statement lacks is simply absent.
        if (!m_declared.isEmpty()) {
            bool declared = false;
            for (const auto &d : m_declared)
                declared = declared || d.compare(name, Qt::CaseInsensitive) == 0;
            if (!declared)
                continue;
        }
        if (m_index.contains(name.toLower()))
            continue; // the first of two same-named columns wins
        m_index.insert(name.toLower(), int(m_fields.size()));
        m_fields << name;
        // keep maps each kept column to its record position, e.g. a record (a, b, c) with b not
        // declared gives fields a, c and keep 0, 2.
        keep << i;
    }
    // Lookup columns follow the record columns, which is why each row is padded with nulls below.
    for (const auto &l : m_lookups) {
        if (!m_index.contains(l.name.toLower())) {
            m_index.insert(l.name.toLower(), int(m_fields.size()));
            m_fields << l.name;
        }
    }
    // Rows are built apart and moved in only at the end.
    std::vector<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(m_fields.size());
        for (int i : keep)
            row.append(q.value(i));
        while (row.size() < m_fields.size())
            row.append(QVariant());
        rows.push_back(std::move(row));
    }
    m_rows = std::move(rows);
}

void Dataset::open()
{
    if (isOpen())
        return;
    load();
    m_state = State::Browse;
    // Starts on the first row, or -1 with none; bof is set either way, eof only when there are no
    // rows.
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    // rowsReset goes before currentRowChanged so a model has reset before a view selects the
    // current row.
    emit rowsReset();
    emit opened();
    emit stateChanged();
    emit currentRowChanged(m_current);
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // Rows and any pending edit are dropped without writing anything.
    m_rows.clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_buffer.clear();
    m_modified.clear();
    m_state = State::Inactive;
    emit rowsReset();
    emit closed();
    emit stateChanged();
    emit currentRowChanged(-1);
}

void Dataset::refresh()
{
    if (!isOpen()) {
        open();
        return;
    }
    // A pending edit is discarded, not posted, before the reload.
    if (isEditing())
        cancel();
    QString key;
    QVariant keyValue;
    // The current row is remembered by its key, only when an update table resolves and its key is
    // among the columns.
    if (m_current >= 0 && !resolvedUpdateTable().isEmpty()) {
        key = resolvedKey();
        if (!key.isEmpty() && hasField(key))
            keyValue = value(key);
    }
    load();
    int row = m_rows.empty() ? -1 : 0;
    // A null key, or one the reloaded rows no longer hold, falls back to the first row; the search
    // is case-sensitive.
    if (!keyValue.isNull()) {
        const int found = find(key, keyValue);
        if (found >= 0)
            row = found;
    }
    m_current = row;
    // bof is set on the first row; eof only when there are no rows.
    m_bof = row <= 0;
    m_eof = m_rows.empty();
    emit rowsReset();
    emit currentRowChanged(m_current);
}

void Dataset::setCurrentRow(int row)
{
    if (!isOpen())
        return;
    // A pending edit is posted before moving; if the post throws, the current row stays.
    if (isEditing())
        post();
    if (m_rows.empty()) {
        m_current = -1;
        m_bof = m_eof = true;
        return;
    }
    // An out-of-range row is clamped and raises the flag of the end it passed, e.g. with 5 rows, 7
    // sets eof and lands on row 4, and -1 sets bof and lands on row 0; row 0 also sets bof.
    m_bof = row < 0;
    m_eof = row >= rowCount();
    const int target = std::clamp(row, 0, rowCount() - 1);
    if (row == 0)
        m_bof = true;
    // Only a real move emits currentRowChanged.
    if (target != m_current) {
        m_current = target;
        emit currentRowChanged(m_current);
    }
}

void Dataset::next()
{
    // On the last row, or with no rows, next() only sets eof and does not move.
    if (m_current + 1 >= rowCount()) {
        m_eof = true;
        return;
    }
    setCurrentRow(m_current + 1);
    // Clears the bof that setCurrentRow() sets when the move lands on row 0.
    m_bof = false;
}

void Dataset::prior()
{
    // On the first row, or with no current row, prior() only sets bof and does not move.
    if (m_current <= 0) {
        m_bof = true;
        return;
    }
    setCurrentRow(m_current - 1);
    m_eof = false;
}

int Dataset::find(const QString &field, const QVariant &v, Qt::CaseSensitivity cs) const
{
    const int col = fieldIndex(field);
    // An unknown field finds nothing here; locate() is where it throws.
    if (col < 0)
        return -1;
    const Lookup *lk = findLookup(field);
    // Rows are scanned from the top and the first match wins; a lookup field is compared by its
    // computed value, one source search per row.
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant cell = lk ? lookupValue(*lk, r) : m_rows[size_t(r)].at(col);
        if (sameValue(cell, v, cs))
            return r;
    }
    return -1;
}

bool Dataset::locate(const QString &field, const QVariant &v, Qt::CaseSensitivity cs)
{
    // Throws for an unknown field only while open; a closed dataset finds nothing and returns
    // false.
    requireField(field);
    const int r = find(field, v, cs);
    if (r < 0)
        return false;
    // setCurrentRow() may post a pending edit first, and that post may throw.
    setCurrentRow(r);
    m_eof = false;
    return true;
}

bool Dataset::hasField(const QString &name) const
{
    return m_index.contains(name.toLower());
}

int Dataset::fieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

void Dataset::requireField(const QString &field) const
{
    // A closed dataset has no columns, so the check is skipped and unknown fields read as empty
    // there.
    if (isOpen() && !hasField(field))
        throw DbError(tr("%1: campo '%2' não encontrado.").arg(objectName(), field));
}

const Dataset::Lookup *Dataset::findLookup(const QString &name) const
{
    // The returned pointer points into m_lookups and holds only until the next addLookup(), whose
    // push_back may reallocate.
    for (const auto &l : m_lookups)
        if (l.name.compare(name, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QVariant Dataset::lookupValue(const Lookup &l, int row) const
{
    if (!l.source || !l.source->isOpen())
        return {};
    // On the row being edited the key comes from the buffer, so the lookup follows a key as it is
    // typed.
    const QVariant key = (isEditing() && row == m_editRow) ? m_buffer.value(fieldIndex(l.keyField))
                                                          : value(row, l.keyField);
    if (key.isNull())
        return {};
    // E.g. a keyField of 7 finds the first source row whose sourceKey is 7 and gives its
    // resultField; no such row gives empty.
    const int r = l.source->find(l.sourceKey, key);
    return r < 0 ? QVariant() : l.source->value(r, l.resultField);
}

QVariant Dataset::value(int row, const QString &field) const
{
    const int col = fieldIndex(field);
    // requireField() throws when open; a closed dataset reads empty.
    if (col < 0) {
        requireField(field);
        return {};
    }
    if (const Lookup *l = findLookup(field))
        return lookupValue(*l, row);
    // The row being edited reads its buffer, so views show typed values before the post.
    if (isEditing() && row == m_editRow)
        return m_buffer.value(col);
    // A row out of range, such as -1 with no current row, reads empty.
    if (row < 0 || row >= rowCount())
        return {};
    return m_rows[size_t(row)].at(col);
}

QVariant Dataset::value(const QString &field) const
{
    // While editing, the buffer is read whatever m_current says; otherwise the current row.
    if (isEditing()) {
        const int col = fieldIndex(field);
        if (col < 0) {
            requireField(field);
            return {};
        }
        if (const Lookup *l = findLookup(field))
            return lookupValue(*l, m_editRow);
        return m_buffer.value(col);
    }
    return value(m_current, field);
}

QString Dataset::text(const QString &field) const
{
    return asText(value(field));
}

double Dataset::number(const QString &field) const
{
    return asNumber(value(field));
}

int Dataset::integer(const QString &field) const
{
    // The double is truncated toward zero, so 2.9 gives 2 and -2.9 gives -2.
    return int(asNumber(value(field)));
}

QDate Dataset::date(const QString &field) const
{
    return value(field).toDate();
}

bool Dataset::isNull(const QString &field) const
{
    return value(field).isNull();
}

void Dataset::setValue(const QString &field, const QVariant &v)
{
    if (!isEditing())
        throw DbError(tr("%1: o registro não está em edição.").arg(objectName()));
    // Editing implies an open dataset, so an unknown field always throws in requireField().
    const int col = fieldIndex(field);
    if (col < 0) {
        requireField(field);
        return;
    }
    // Lookup values are computed, never stored, so writing one is refused.
    if (findLookup(field))
        throw DbError(tr("%1: o campo '%2' não pode ser alterado.").arg(objectName(), field));
    m_buffer[col] = v;
    // The column is marked even when the value is unchanged; prepareWrite() writes exactly the
    // marked columns.
    m_modified.insert(col);
    emit rowChanged(m_editRow);
}

void Dataset::setState(State s)
{
    if (m_state != s) {
        m_state = s;
        emit stateChanged();
    }
}

void Dataset::edit()
{
    if (!isOpen())
        throw DbError(tr("%1: a tabela não está aberta.").arg(objectName()));
    // Already editing is a no-op that keeps the typed values; moving to another row would have
    // posted first.
    if (isEditing())
        return;
    if (m_current < 0 || m_current >= rowCount())
        throw DbError(tr("Não há registro selecionado para alterar."));
    m_editRow = m_current;
    // The buffer is a full copy of the row, indexed like m_fields, so unchanged columns still read
    // right.
    m_buffer = m_rows[size_t(m_current)];
    m_modified.clear();
    setState(State::Edit);
}

void Dataset::append()
{
    if (!isOpen())
        throw DbError(tr("%1: a tabela não está aberta.").arg(objectName()));
    // A pending edit is posted first; if that throws, no row is added.
    if (isEditing())
        post();
    m_buffer = QVariantList();
    for (int i = 0; i < m_fields.size(); ++i)
        m_buffer.append(QVariant());
    m_modified.clear();
    // The empty row joins m_rows at once so views show it; cancel() takes it out again and
    // written() replaces it.
    m_rows.push_back(m_buffer);
    m_editRow = rowCount() - 1;
    m_current = m_editRow;
    setState(State::Insert);
    emit rowInserted(m_editRow);
    emit currentRowChanged(m_current);
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const bool inserting = m_state == State::Insert;
    const int row = m_editRow;
    m_buffer.clear();
    m_modified.clear();
    m_editRow = -1;
    // The state is Browse before the signals, so their handlers already see no edit.
    setState(State::Browse);
    if (inserting) {
        m_rows.erase(m_rows.begin() + row);
        emit rowRemoved(row);
        // The current row keeps its index or becomes the new last row, e.g. 3 rows plus a
        // cancelled new row 3 gives row 2; with no rows left it is -1.
        m_current = std::min(row, rowCount() - 1);
        emit currentRowChanged(m_current);
    } else {
        // An edited row never changed in m_rows, so rowChanged repaints it from its stored values.
        emit rowChanged(row);
    }
}

int Dataset::widthFor(const QString &table, const QString &field)
{
    auto it = m_widths.constFind(field.toLower());
    const int own = it == m_widths.constEnd() ? -1 : it.value();
    const int column = m_conn->columnWidth(table, field);
    // -1 means no width; the smaller known width wins, e.g. own 30 and column 50 give 30, own -1
    // and column 50 give 50, both unknown give -1.
    if (own >= 0 && column >= 0)
        return std::min(own, column);
    return own >= 0 ? own : column;
}

QVariantList Dataset::fetchRowByKey(const QString &table, const QString &key, const QVariant &keyValue)
{
    // The key value is bound as a parameter; only the quoted names go into the text.
    QSqlQuery q = m_conn->exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = :k")
                                   .arg(quoteIdentifier(table), quoteIdentifier(key)),
                               {{QStringLiteral("k"), keyValue}});
    QVariantList row;
    // No row gives an empty list, which callers take as the table no longer holding it.
    if (!q.next())
        return row;
    const QSqlRecord rec = q.record();
    // Laid out by m_fields so it can replace an m_rows entry directly; lookup slots and columns
    // the table lacks come back null.
    for (int i = 0; i < m_fields.size(); ++i) {
        const int c = rec.indexOf(m_fields.at(i));
        row.append(c >= 0 ? q.value(c) : QVariant());
    }
    return row;
}

void Dataset::refuseInTransaction() const
{
    // a rollback, or the body run again after a lost session, would leave
    // the rows on screen different from the database
    if (m_conn->inTransaction())
        throw DbError(tr("%1: gravação pelo conjunto de dados dentro de uma transação não é permitida; "
                         "a transação deve conter apenas comandos.")
                          .arg(objectName()));
}

Dataset::Write Dataset::prepareWrite()
{
    if (!isEditing())
        throw DbError(tr("%1: o registro não está em edição.").arg(objectName()));
    // Hooks run before anything is read, so a value a hook sets is written; a hook that throws
    // leaves the record in editing.
    for (const auto &hook : m_beforePost)
        hook(*this);

    Write w;
    w.table = resolvedUpdateTable();
    if (w.table.isEmpty())
        throw DbError(tr("%1: não há tabela para gravar.").arg(objectName()));
    w.key = resolvedKey();
    w.insert = m_state == State::Insert;
    const QStringList tableCols = m_conn->tableColumns(w.table);
    auto tableColumn = [&](const QString &field) -> QString {
        for (const auto &c : tableCols)
            if (c.compare(field, Qt::CaseInsensitive) == 0)
                return c;
        return {};
    };

    QStringList cols;
    // Sorted so columns, and the p0, p1 names bound to them, follow field order, e.g. changed
    // columns {4, 1} bind column 1 as p0 and column 4 as p1.
    QList<int> sorted = m_modified.values();
    std::sort(sorted.begin(), sorted.end());
    for (int col : sorted) {
        const QString field = m_fields.at(col);
        if (findLookup(field))
            continue;
        // Fields the update table lacks are not written; the table's own spelling of the column
        // name is used.
        const QString column = tableColumn(field);
        if (column.isEmpty())
            continue;
        // On an insert a null key is left out so the column takes the table's default, and
        // runWrite() then reads lastInsertId().
        if (w.insert && column.compare(w.key, Qt::CaseInsensitive) == 0 && m_buffer.at(col).isNull())
            continue;
        QVariant v = m_buffer.at(col);
        // Text is cut to widthFor(), and the cut value is kept in the buffer so a failed read-back
        // in written() shows what was written.
        if (v.typeId() == QMetaType::QString && !v.isNull()) {
            const QString cut = cutToWidth(v.toString(), widthFor(w.table, column));
            v = cut;
            m_buffer[col] = cut;
        }
        w.params.insert(QStringLiteral("p%1").arg(cols.size()), v);
        cols << column;
    }

    const int keyCol = fieldIndex(w.key);
    if (w.insert) {
        QStringList names, marks;
        for (int i = 0; i < cols.size(); ++i) {
            names << quoteIdentifier(cols.at(i));
            marks << QStringLiteral(":p%1").arg(i);
        }
        // With no changed column the insert names none and every column takes its default.
        w.sql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(quoteIdentifier(w.table))
                               : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(quoteIdentifier(w.table), names.join(QStringLiteral(", ")),
                                          marks.join(QStringLiteral(", ")));
        // The typed key, possibly null, is what runWrite() returns when the database gives no
        // insert id.
        w.newKey = keyCol >= 0 ? m_buffer.at(keyCol) : QVariant();
        return w;
    }
    if (w.key.isEmpty() || keyCol < 0)
        throw DbError(tr("%1: a tabela %2 não tem chave para gravar.").arg(objectName(), w.table));
    // The WHERE uses the key as loaded, not as typed, so a row whose key is being changed is still
    // found; newKey follows the typed key only when that column changed.
    w.whereKey = m_rows[size_t(m_editRow)].at(keyCol);
    w.newKey = m_modified.contains(keyCol) ? m_buffer.at(keyCol) : w.whereKey;
    // With no changed column sql stays empty and runWrite() only checks that the row is still
    // there.
    if (!cols.isEmpty()) {
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i)
            sets << QStringLiteral("%1 = :p%2").arg(quoteIdentifier(cols.at(i))).arg(i);
        w.params.insert(QStringLiteral("key"), w.whereKey);
        w.sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :key")
                    .arg(quoteIdentifier(w.table), sets.join(QStringLiteral(", ")), quoteIdentifier(w.key));
    }
    return w;
}

QVariant Dataset::runWrite(Connection &c, const Write &w)
{
    if (w.insert) {
        QSqlQuery q = c.exec(w.sql, w.params);
        const QVariant id = q.lastInsertId();
        // An id of 0 or null counts as none, so a table with a typed key returns newKey.
        if (id.isValid() && !id.isNull() && id.toLongLong() != 0)
            return id;
        return w.newKey;
    }
    if (w.sql.isEmpty()) {
        // nothing changed: the row must still be there all the same
        const QVariant found = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :key")
                                            .arg(quoteIdentifier(w.table), quoteIdentifier(w.key)),
                                        {{QStringLiteral("key"), w.whereKey}});
        if (found.toLongLong() == 0)
            throw DbError::conflict();
        return w.newKey;
    }
    // the session counts the rows found, so an UPDATE that sets the values
    // the row already has still counts it
    if (c.exec(w.sql, w.params).numRowsAffected() == 0)
        throw DbError::conflict();
    return w.newKey;
}

void Dataset::written(const QVariant &keyValue)
{
    if (!isEditing())
        return;
    const QString table = resolvedUpdateTable();
    const QString key = resolvedKey();
    // read the row back so defaults, keys and server-side changes show;
    // the write has landed, so a failed read shows what was written
    QVariantList fresh;
    // The row is fetched by the key runWrite() returned, e.g. a generated 42, so a new record
    // shows its key and column defaults; a null key skips the read.
    if (!key.isEmpty() && keyValue.isValid() && !keyValue.isNull()) {
        try {
            fresh = fetchRowByKey(table, key, keyValue);
        } catch (const DbError &) {
            fresh.clear();
        }
    }
    if (fresh.isEmpty()) {
        fresh = m_buffer;
        const int keyCol = fieldIndex(key);
        // The returned key still replaces the buffer's, so a generated key shows even without the
        // read-back.
        if (keyCol >= 0 && keyValue.isValid() && !keyValue.isNull())
            fresh[keyCol] = keyValue;
    }
    // lookups are computed, keep their slots empty
    m_rows[size_t(m_editRow)] = fresh;
    const int row = m_editRow;
    m_buffer.clear();
    m_modified.clear();
    m_editRow = -1;
    setState(State::Browse);
    emit rowChanged(row);
}

void Dataset::post()
{
    if (!isEditing())
        return;
    // The transaction check comes before the hooks and the statement, so a refused post runs
    // nothing and keeps the record in editing.
    refuseInTransaction();
    const Write w = prepareWrite();
    QVariant key;
    try {
        key = runWrite(*m_conn, w);
    } catch (const DbError &e) {
        // A conflict rereads the current row, which also cancels the edit and drops a row the
        // table no longer holds; other errors keep the editing state and typed values.
        if (e.isConflict()) {
            try {
                rereadCurrent();
            } catch (const DbError &) {
                // the conflict is the message to show
            }
        }
        throw;
    }
    // Only reached once runWrite() returned, so the dataset leaves editing only after a write.
    written(key);
}

void Dataset::dropRow(int row)
{
    m_rows.erase(m_rows.begin() + row);
    emit rowRemoved(row);
    // The next row takes its index, or the new last row; -1 when the list is empty.
    m_current = std::min(row, rowCount() - 1);
    m_eof = m_rows.empty();
    emit currentRowChanged(m_current);
}

void Dataset::rereadCurrent()
{
    if (!isOpen())
        return;
    // An edit is dropped first, so the row is read by its stored key; a new record is removed by
    // that cancel.
    if (isEditing())
        cancel();
    if (m_current < 0)
        return;
    const QString table = resolvedUpdateTable();
    const QString key = resolvedKey();
    const int keyCol = fieldIndex(key);
    // Without an update table or a key column nothing is reread and no error is raised.
    if (table.isEmpty() || keyCol < 0)
        return;
    const int row = m_current;
    const QVariantList fresh = fetchRowByKey(table, key, m_rows[size_t(row)].at(keyCol));
    if (fresh.isEmpty()) {
        dropRow(row);
        return;
    }
    m_rows[size_t(row)] = fresh;
    emit rowChanged(row);
}

void Dataset::remove()
{
    if (!isOpen() || m_current < 0)
        return;
    // An unsaved new record is only discarded: the table holds no row to delete.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    refuseInTransaction();
    // An edit of the row is dropped before deleting it, losing typed values.
    if (isEditing())
        cancel();
    const QString table = resolvedUpdateTable();
    const QString key = resolvedKey();
    const int keyCol = fieldIndex(key);
    if (table.isEmpty() || keyCol < 0)
        throw DbError(tr("%1: não há chave para excluir o registro.").arg(objectName()));
    const QSqlQuery q = m_conn->exec(
        QStringLiteral("DELETE FROM %1 WHERE %2 = :key").arg(quoteIdentifier(table), quoteIdentifier(key)),
        {{QStringLiteral("key"), m_rows[size_t(m_current)].at(keyCol)}});
    // A DELETE that matched nothing means the row was already gone; the conflict is thrown only
    // after the row leaves the list.
    const bool found = q.numRowsAffected() > 0;
    // either way the table no longer holds the row
    dropRow(m_current);
    if (!found)
        throw DbError::conflict();
}

} // namespace ravero
