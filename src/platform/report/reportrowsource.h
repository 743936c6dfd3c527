#pragma once

#include <QString>
#include <QVariant>

namespace ravero {

// Rows that feed a report: a count and values by field name. Field names are
// matched without regard to case, as the database columns are.
class ReportRowSource
{
public:
    virtual ~ReportRowSource() = default;
    // The rows read so far: all of them unless the source reads them in
    // parts (fetchMore).
    virtual int rowCount() const = 0;
    // Reads more rows for a source that reads them in parts; false when
    // there are no more.
    virtual bool fetchMore() const { return false; }
    // Value of a field in a row; an invalid QVariant when the field is unknown.
    virtual QVariant value(int row, const QString &fieldName) const = 0;
    virtual bool hasField(const QString &fieldName) const = 0;
};

} // namespace ravero
