#pragma once

#include "reportrowsource.h"

#include <QList>
#include <QSqlRecord>

class QSqlQuery;

namespace ravero {

// The rows of an executed SELECT, read once from the first row to the last
// and kept, so the report can walk them as often as it needs whatever the
// query's cursor does afterwards.
class SqlQueryRowSource : public ReportRowSource
{
public:
    // Reads every row of an active SELECT; an inactive query gives no rows.
    explicit SqlQueryRowSource(QSqlQuery &query);

    int rowCount() const override;
    QVariant value(int row, const QString &fieldName) const override;
    bool hasField(const QString &fieldName) const override;

private:
    QSqlRecord m_fields;
    QList<QSqlRecord> m_rows;
};

} // namespace ravero
