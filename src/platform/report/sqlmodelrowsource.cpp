/*
 * Serves report rows straight from a QSqlQueryModel. A null model acts as an empty source, and
 * rows out of range or unknown fields give an empty QVariant.
 */
#include "sqlmodelrowsource.h"

#include <QSqlQueryModel>
#include <QSqlRecord>

namespace ravero {

SqlModelRowSource::SqlModelRowSource(QSqlQueryModel *model)
    : m_model(model)
{
    // The model fetches in parts; draining canFetchMore makes rowCount the final count.
    while (m_model && m_model->canFetchMore())
        m_model->fetchMore();
}

int SqlModelRowSource::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

QVariant SqlModelRowSource::value(int row, const QString &fieldName) const
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return {};
    const QSqlRecord record = m_model->record(row);
    const int column = record.indexOf(fieldName);
    return column < 0 ? QVariant() : record.value(column);
}

bool SqlModelRowSource::hasField(const QString &fieldName) const
{
    return m_model && m_model->record().indexOf(fieldName) >= 0;
}

} // namespace ravero
