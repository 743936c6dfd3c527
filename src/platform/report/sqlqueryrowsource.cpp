#include "sqlqueryrowsource.h"

#include <QSqlQuery>

namespace ravero {

SqlQueryRowSource::SqlQueryRowSource(QSqlQuery &query)
{
    if (!query.isActive() || !query.isSelect())
        return;
    m_fields = query.record();
    // A forward-only query cannot go back to the start once read past it.
    if (query.at() != QSql::BeforeFirstRow && !query.isForwardOnly())
        query.seek(QSql::BeforeFirstRow);
    while (query.next())
        m_rows << query.record();
}

int SqlQueryRowSource::rowCount() const
{
    return int(m_rows.size());
}

QVariant SqlQueryRowSource::value(int row, const QString &fieldName) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    // QSqlRecord looks names up without regard to case.
    const int column = m_rows[row].indexOf(fieldName);
    return column < 0 ? QVariant() : m_rows[row].value(column);
}

bool SqlQueryRowSource::hasField(const QString &fieldName) const
{
    return m_fields.indexOf(fieldName) >= 0;
}

} // namespace ravero
