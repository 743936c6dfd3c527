#pragma once

#include "reportrowsource.h"

#include <QHash>
#include <QStringList>
#include <vector>

class QSqlQuery;

namespace ravero {

// The rows of an executed SELECT, read once from the first row to the last
// and kept, so the report can walk them as often as it needs whatever the
// query's cursor does afterwards. The values are kept row after row in one
// array and the fields are named once.
class SqlQueryRowSource : public ReportRowSource
{
public:
    SqlQueryRowSource() = default;
    // Reads every row of an active SELECT; an inactive query gives no rows.
    explicit SqlQueryRowSource(QSqlQuery &query);

    int rowCount() const override;
    QVariant value(int row, const QString &fieldName) const override;
    bool hasField(const QString &fieldName) const override;

protected:
    // Names the fields from the query's record (once) and appends the rest
    // of its rows.
    void append(QSqlQuery &query) const;

private:
    int column(const QString &fieldName) const;

    mutable QStringList m_names;
    mutable QHash<QString, int> m_index; // lower-case name -> column
    mutable QHash<QString, int> m_asked; // names as the report spells them
    mutable std::vector<QVariant> m_values;
    mutable int m_rows = 0;
};

} // namespace ravero
