#pragma once

#include "reportrowsource.h"

#include <QList>
#include <QStringList>

namespace ravero {

// Rows kept in memory: a list of field names and rows of values in that order.
// Serves headers built by hand (one row of shop data) and tests.
class ListRowSource : public ReportRowSource
{
public:
    ListRowSource() = default;
    explicit ListRowSource(const QStringList &fieldNames, const QList<QVariantList> &rows = {});

    void setFieldNames(const QStringList &fieldNames);
    void addRow(const QVariantList &values);
    void clear();

    int rowCount() const override;
    QVariant value(int row, const QString &fieldName) const override;
    bool hasField(const QString &fieldName) const override;
    QStringList fieldNames() const { return m_fields; }

private:
    int column(const QString &fieldName) const;

    QStringList m_fields;
    QList<QVariantList> m_rows;
};

} // namespace ravero
