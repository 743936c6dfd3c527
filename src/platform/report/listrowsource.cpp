/*
 * Keeps rows in memory under field names that match without regard to case. Each added row is
 * fitted to the field count, and value() finds a name's column by linear search.
 */
#include "listrowsource.h"

namespace ravero {

ListRowSource::ListRowSource(const QStringList &fieldNames, const QList<QVariantList> &rows)
    : m_fields(fieldNames)
{
    for (const QVariantList &row : rows)
        addRow(row);
}

void ListRowSource::setFieldNames(const QStringList &fieldNames)
{
    m_fields = fieldNames;
}

void ListRowSource::addRow(const QVariantList &values)
{
    QVariantList row = values;
    // Short rows are padded with invalid QVariants and long ones are cut. For example, with fields
    // A, B and C, the row {1} is stored as {1, invalid, invalid}.
    row.resize(m_fields.size());
    m_rows << row;
}

void ListRowSource::clear()
{
    m_rows.clear();
}

int ListRowSource::rowCount() const
{
    return int(m_rows.size());
}

int ListRowSource::column(const QString &fieldName) const
{
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant ListRowSource::value(int row, const QString &fieldName) const
{
    const int c = column(fieldName);
    // An unknown field or an out-of-range row gives an invalid QVariant.
    if (row < 0 || row >= m_rows.size() || c < 0)
        return {};
    return m_rows[row][c];
}

bool ListRowSource::hasField(const QString &fieldName) const
{
    return column(fieldName) >= 0;
}

} // namespace ravero
