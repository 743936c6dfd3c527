#pragma once

#include "reportband.h"

namespace ravero {

// Rows that share a key: the header prints before the first row of each key,
// the footer after its last row, with the group's sums.
class ReportGroup
{
public:
    explicit ReportGroup(const QString &keyField);
    explicit ReportGroup(ReportValueFn key);

    QVariant key(const ReportContext &context) const;

    ReportBand &header() { return m_header; }
    ReportBand &footer() { return m_footer; }
    const ReportBand &header() const { return m_header; }
    const ReportBand &footer() const { return m_footer; }

    // Each group (after the first) starts on a new page.
    void setStartOnNewPage(bool newPage) { m_newPage = newPage; }
    bool startsOnNewPage() const { return m_newPage; }

private:
    QString m_field;
    ReportValueFn m_key;
    ReportBand m_header;
    ReportBand m_footer;
    bool m_newPage = false;
};

} // namespace ravero
