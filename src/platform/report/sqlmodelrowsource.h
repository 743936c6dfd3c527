#pragma once

#include "reportrowsource.h"

class QSqlQueryModel;

namespace ravero {

// Rows of a query model, read through the model (so the rows a screen shows
// are the rows the report prints). The model must outlive the source.
class SqlModelRowSource : public ReportRowSource
{
public:
    // Fetches every row of the model so the count is the real one.
    explicit SqlModelRowSource(QSqlQueryModel *model);

    int rowCount() const override;
    QVariant value(int row, const QString &fieldName) const override;
    bool hasField(const QString &fieldName) const override;

private:
    QSqlQueryModel *m_model;
};

} // namespace ravero
