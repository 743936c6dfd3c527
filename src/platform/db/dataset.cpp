#include "platform/db/dataset.h"

#include "platform/db/sqlutil.h"
#include "platform/text/brformat.h"

#include <QRegularExpression>
#include <QSqlRecord>

namespace ravero {

namespace {

bool sameValue(const QVariant &a, const QVariant &b, Qt::CaseSensitivity cs)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && b.isNull();
    const int ta = a.typeId();
    const int tb = b.typeId();
    if (BrFormat::isNumericValue(a) || BrFormat::isNumericValue(b)) {
        bool okA = false, okB = false;
        const double da = a.toDouble(&okA);
        const double db = b.toDouble(&okB);
        if (okA && okB)
            return da == db;
    }
    if (ta == QMetaType::QDate || tb == QMetaType::QDate)
        return a.toDate() == b.toDate();
    return a.toString().compare(b.toString(), cs) == 0;
}

} // namespace

Dataset::Dataset(Connection *connection, const QString &name, QObject *parent)
    : QObject(parent)
    , m_conn(connection)
{
    setObjectName(name);
}

void Dataset::setSql(const QString &sql)
{
    if (isOpen())
        close();
    m_sql = sql;
}

void Dataset::setTable(const QString &table)
{
    setSql(QStringLiteral("SELECT * FROM ") + quoteIdentifier(table));
    m_updateTable = table;
}

void Dataset::setUpdateTable(const QString &table, const QString &keyField)
{
    m_updateTable = table;
    m_keyField = keyField;
}

QString Dataset::updateTable() const
{
    return resolvedUpdateTable();
}

QString Dataset::resolvedUpdateTable() const
{
    if (!m_updateTable.isEmpty())
        return m_updateTable;
    static const QRegularExpression re(QStringLiteral(R"(\bfrom\s+`?([A-Za-z0-9_]+)`?)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(m_sql);
    return m.hasMatch() ? m.captured(1).toLower() : QString();
}

QString Dataset::resolvedKey()
{
    if (!m_keyField.isEmpty())
        return m_keyField;
    return m_conn->primaryKey(resolvedUpdateTable());
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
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
    return {};
}

void Dataset::setFieldWidth(const QString &field, int width)
{
    m_widths.insert(field.toLower(), width);
}

void Dataset::addLookup(const Lookup &lookup)
{
    m_lookups.push_back(lookup);
    if (isOpen() && !hasField(lookup.name)) {
        m_index.insert(lookup.name.toLower(), int(m_fields.size()));
        m_fields << lookup.name;
        for (auto &row : m_rows)
            row.append(QVariant());
    }
}

void Dataset::load()
{
    QSqlQuery q = m_conn->exec(m_sql, m_params);
    const QSqlRecord rec = q.record();
    QList<int> keep;
    m_fields.clear();
    m_index.clear();
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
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
        keep << i;
    }
    for (const auto &l : m_lookups) {
        if (!m_index.contains(l.name.toLower())) {
            m_index.insert(l.name.toLower(), int(m_fields.size()));
            m_fields << l.name;
        }
    }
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
    m_current = m_rows.empty() ? -1 : 0;
    m_bof = true;
    m_eof = m_rows.empty();
    emit rowsReset();
    emit opened();
    emit stateChanged();
    emit currentRowChanged(m_current);
}

void Dataset::close()
{
    if (!isOpen())
        return;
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
    if (isEditing())
        cancel();
    QString key;
    QVariant keyValue;
    if (m_current >= 0 && !resolvedUpdateTable().isEmpty()) {
        key = resolvedKey();
        if (!key.isEmpty() && hasField(key))
            keyValue = value(key);
    }
    load();
    int row = m_rows.empty() ? -1 : 0;
    if (!keyValue.isNull()) {
        const int found = find(key, keyValue);
        if (found >= 0)
            row = found;
    }
    m_current = row;
    m_bof = row <= 0;
    m_eof = m_rows.empty();
    emit rowsReset();
    emit currentRowChanged(m_current);
}

void Dataset::setCurrentRow(int row)
{
    if (!isOpen())
        return;
    if (isEditing())
        post();
    if (m_rows.empty()) {
        m_current = -1;
        m_bof = m_eof = true;
        return;
    }
    m_bof = row < 0;
    m_eof = row >= rowCount();
    const int target = std::clamp(row, 0, rowCount() - 1);
    if (row == 0)
        m_bof = true;
    if (target != m_current) {
        m_current = target;
        emit currentRowChanged(m_current);
    }
}

void Dataset::next()
{
    if (m_current + 1 >= rowCount()) {
        m_eof = true;
        return;
    }
    setCurrentRow(m_current + 1);
    m_bof = false;
}

void Dataset::prior()
{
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
    if (col < 0)
        return -1;
    const Lookup *lk = findLookup(field);
    for (int r = 0; r < rowCount(); ++r) {
        const QVariant cell = lk ? lookupValue(*lk, r) : m_rows[size_t(r)].at(col);
        if (sameValue(cell, v, cs))
            return r;
    }
    return -1;
}

bool Dataset::locate(const QString &field, const QVariant &v, Qt::CaseSensitivity cs)
{
    requireField(field);
    const int r = find(field, v, cs);
    if (r < 0)
        return false;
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
    if (isOpen() && !hasField(field))
        throw DbError(tr("%1: campo '%2' não encontrado.").arg(objectName(), field));
}

const Dataset::Lookup *Dataset::findLookup(const QString &name) const
{
    for (const auto &l : m_lookups)
        if (l.name.compare(name, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QVariant Dataset::lookupValue(const Lookup &l, int row) const
{
    if (!l.source || !l.source->isOpen())
        return {};
    const QVariant key = (isEditing() && row == m_editRow) ? m_buffer.value(fieldIndex(l.keyField))
                                                          : value(row, l.keyField);
    if (key.isNull())
        return {};
    const int r = l.source->find(l.sourceKey, key);
    return r < 0 ? QVariant() : l.source->value(r, l.resultField);
}

QVariant Dataset::value(int row, const QString &field) const
{
    const int col = fieldIndex(field);
    if (col < 0) {
        requireField(field);
        return {};
    }
    if (const Lookup *l = findLookup(field))
        return lookupValue(*l, row);
    if (isEditing() && row == m_editRow)
        return m_buffer.value(col);
    if (row < 0 || row >= rowCount())
        return {};
    return m_rows[size_t(row)].at(col);
}

QVariant Dataset::value(const QString &field) const
{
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
    const int col = fieldIndex(field);
    if (col < 0) {
        requireField(field);
        return;
    }
    if (findLookup(field))
        throw DbError(tr("%1: o campo '%2' não pode ser alterado.").arg(objectName(), field));
    m_buffer[col] = v;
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
    if (isEditing())
        return;
    if (m_current < 0) {
        append();
        return;
    }
    m_editRow = m_current;
    m_buffer = m_rows[size_t(m_current)];
    m_modified.clear();
    setState(State::Edit);
}

void Dataset::append()
{
    if (!isOpen())
        throw DbError(tr("%1: a tabela não está aberta.").arg(objectName()));
    if (isEditing())
        post();
    m_buffer = QVariantList();
    for (int i = 0; i < m_fields.size(); ++i)
        m_buffer.append(QVariant());
    m_modified.clear();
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
    setState(State::Browse);
    if (inserting) {
        m_rows.erase(m_rows.begin() + row);
        emit rowRemoved(row);
        m_current = std::min(row, rowCount() - 1);
        emit currentRowChanged(m_current);
    } else {
        emit rowChanged(row);
    }
}

int Dataset::widthFor(const QString &table, const QString &field)
{
    auto it = m_widths.constFind(field.toLower());
    const int own = it == m_widths.constEnd() ? -1 : it.value();
    const int column = m_conn->columnWidth(table, field);
    if (own >= 0 && column >= 0)
        return std::min(own, column);
    return own >= 0 ? own : column;
}

QVariantList Dataset::fetchRowByKey(const QString &table, const QString &key, const QVariant &keyValue)
{
    QSqlQuery q = m_conn->exec(QStringLiteral("SELECT * FROM %1 WHERE %2 = :k")
                                   .arg(quoteIdentifier(table), quoteIdentifier(key)),
                               {{QStringLiteral("k"), keyValue}});
    QVariantList row;
    if (!q.next())
        return row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < m_fields.size(); ++i) {
        const int c = rec.indexOf(m_fields.at(i));
        row.append(c >= 0 ? q.value(c) : QVariant());
    }
    return row;
}

void Dataset::post()
{
    if (!isEditing())
        return;
    for (const auto &hook : m_beforePost)
        hook(*this);

    const QString table = resolvedUpdateTable();
    if (table.isEmpty())
        throw DbError(tr("%1: não há tabela para gravar.").arg(objectName()));
    const QString key = resolvedKey();
    const QStringList tableCols = m_conn->tableColumns(table);
    auto tableColumn = [&](const QString &field) -> QString {
        for (const auto &c : tableCols)
            if (c.compare(field, Qt::CaseInsensitive) == 0)
                return c;
        return {};
    };

    QStringList cols;
    Params params;
    QList<int> sorted = m_modified.values();
    std::sort(sorted.begin(), sorted.end());
    for (int col : sorted) {
        const QString field = m_fields.at(col);
        if (findLookup(field))
            continue;
        const QString column = tableColumn(field);
        if (column.isEmpty())
            continue;
        if (m_state == State::Insert && column.compare(key, Qt::CaseInsensitive) == 0 && m_buffer.at(col).isNull())
            continue;
        QVariant v = m_buffer.at(col);
        if (v.typeId() == QMetaType::QString && !v.isNull()) {
            const QString cut = cutToWidth(v.toString(), widthFor(table, column));
            v = cut;
            m_buffer[col] = cut;
        }
        params.insert(QStringLiteral("p%1").arg(cols.size()), v);
        cols << column;
    }

    QVariant keyValue;
    if (m_state == State::Insert) {
        QStringList names, marks;
        for (int i = 0; i < cols.size(); ++i) {
            names << quoteIdentifier(cols.at(i));
            marks << QStringLiteral(":p%1").arg(i);
        }
        const QString sql = cols.isEmpty()
                                ? QStringLiteral("INSERT INTO %1 () VALUES ()").arg(quoteIdentifier(table))
                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                      .arg(quoteIdentifier(table), names.join(QStringLiteral(", ")),
                                           marks.join(QStringLiteral(", ")));
        QSqlQuery q = m_conn->exec(sql, params);
        const int keyCol = fieldIndex(key);
        keyValue = q.lastInsertId();
        if (!keyValue.isValid() || keyValue.isNull() || keyValue.toLongLong() == 0)
            keyValue = keyCol >= 0 ? m_buffer.at(keyCol) : QVariant();
    } else {
        const int keyCol = fieldIndex(key);
        if (key.isEmpty() || keyCol < 0)
            throw DbError(tr("%1: a tabela %2 não tem chave para gravar.").arg(objectName(), table));
        keyValue = m_rows[size_t(m_editRow)].at(keyCol);
        if (!cols.isEmpty()) {
            QStringList sets;
            for (int i = 0; i < cols.size(); ++i)
                sets << QStringLiteral("%1 = :p%2").arg(quoteIdentifier(cols.at(i))).arg(i);
            params.insert(QStringLiteral("key"), keyValue);
            m_conn->exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :key")
                             .arg(quoteIdentifier(table), sets.join(QStringLiteral(", ")), quoteIdentifier(key)),
                         params);
        }
        const int newKeyCol = keyCol;
        if (m_modified.contains(newKeyCol))
            keyValue = m_buffer.at(newKeyCol);
    }

    // read the row back so defaults, keys and server-side changes show
    QVariantList fresh;
    if (!key.isEmpty() && keyValue.isValid() && !keyValue.isNull())
        fresh = fetchRowByKey(table, key, keyValue);
    if (fresh.isEmpty())
        fresh = m_buffer;
    // lookups are computed, keep their slots empty
    m_rows[size_t(m_editRow)] = fresh;
    const int row = m_editRow;
    m_buffer.clear();
    m_modified.clear();
    m_editRow = -1;
    setState(State::Browse);
    emit rowChanged(row);
}

void Dataset::remove()
{
    if (!isOpen() || m_current < 0)
        return;
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (isEditing())
        cancel();
    const QString table = resolvedUpdateTable();
    const QString key = resolvedKey();
    const int keyCol = fieldIndex(key);
    if (table.isEmpty() || keyCol < 0)
        throw DbError(tr("%1: não há chave para excluir o registro.").arg(objectName()));
    m_conn->exec(QStringLiteral("DELETE FROM %1 WHERE %2 = :key").arg(quoteIdentifier(table), quoteIdentifier(key)),
                 {{QStringLiteral("key"), m_rows[size_t(m_current)].at(keyCol)}});
    const int row = m_current;
    m_rows.erase(m_rows.begin() + row);
    emit rowRemoved(row);
    m_current = std::min(row, rowCount() - 1);
    m_eof = m_rows.empty();
    emit currentRowChanged(m_current);
}

} // namespace ravero
