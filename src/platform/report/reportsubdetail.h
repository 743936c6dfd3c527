#pragma once

#include "reportband.h"

namespace ravero {

class ReportRowSource;

// A second list printed after the report's rows and before its summary, fed
// by rows of its own (the payment plan under a quote's items). Sums placed
// in its bands run over its own rows.
class ReportSubDetail
{
public:
    explicit ReportSubDetail(const ReportRowSource *source);

    const ReportRowSource *source() const { return m_source; }
    ReportBand &header() { return m_header; }
    ReportBand &detail() { return m_detail; }
    ReportBand &footer() { return m_footer; }
    const ReportBand &header() const { return m_header; }
    const ReportBand &detail() const { return m_detail; }
    const ReportBand &footer() const { return m_footer; }

    // Print the header and footer even with no rows (off by default).
    void setPrintWhenEmpty(bool print) { m_printEmpty = print; }
    bool printWhenEmpty() const { return m_printEmpty; }

private:
    const ReportRowSource *m_source;
    ReportBand m_header;
    ReportBand m_detail;
    ReportBand m_footer;
    bool m_printEmpty = false;
};

} // namespace ravero
