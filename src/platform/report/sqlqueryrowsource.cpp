#include "sqlqueryrowsource.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ravero {

SqlQueryRowSource::SqlQueryRowSource(QSqlQuery &query)
{
    if (!query.isActive() || !query.isSelect())
        return;
    // A forward-only query cannot go back to the start once read past it.
    if (query.at() != QSql::BeforeFirstRow && !query.isForwardOnly())
        query.seek(QSql::BeforeFirstRow);
    append(query);
}

void SqlQueryRowSource::append(QSqlQuery &query) const
{
    if (m_names.isEmpty()) {
        const QSqlRecord rec = query.record();
        for (int i = 0; i < rec.count(); ++i) {
            m_names << rec.fieldName(i);
            // the first of two fields of the same name wins, as in a record
            m_index.insert(rec.fieldName(i).toLower(), int(m_index.value(rec.fieldName(i).toLower(), i)));
        }
    }
    const int width = int(m_names.size());
    if (width == 0)
        return;
    // the first part sizes the array; later parts let it grow by doubling
    // (an exact reserve each time would copy every row kept on each part)
    if (query.size() > 0 && m_values.empty())
        m_values.reserve(size_t(query.size()) * size_t(width));
    while (query.next()) {
        for (int i = 0; i < width; ++i)
            m_values.push_back(query.value(i));
        ++m_rows;
    }
}

int SqlQueryRowSource::rowCount() const
{
    return m_rows;
}

int SqlQueryRowSource::column(const QString &fieldName) const
{
    // a report asks for the same few names over and over: each spelling is
    // looked up without regard to case once
    auto it = m_asked.constFind(fieldName);
    if (it == m_asked.cend())
        it = m_asked.insert(fieldName, m_index.value(fieldName.toLower(), -1));
    return it.value();
}

QVariant SqlQueryRowSource::value(int row, const QString &fieldName) const
{
    if (row < 0 || row >= m_rows)
        return {};
    const int c = column(fieldName);
    return c < 0 ? QVariant() : m_values[size_t(row) * size_t(m_names.size()) + size_t(c)];
}

bool SqlQueryRowSource::hasField(const QString &fieldName) const
{
    return column(fieldName) >= 0;
}

} // namespace ravero
