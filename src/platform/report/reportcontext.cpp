/*
 * Gives computed cells the fields of the row being printed. number and text build on value, so a
 * missing row or a NULL column reads as 0 or as an empty string.
 */
#include "reportcontext.h"

#include "reportrowsource.h"

namespace ravero {

ReportContext::ReportContext(const ReportRowSource *source, int row, int pageNumber)
    : m_source(source), m_row(row), m_page(pageNumber)
{
}

QVariant ReportContext::value(const QString &fieldName) const
{
    // Covers the default context and an empty report, whose row is -1, as well as a source that
    // has fewer rows.
    if (!m_source || m_row < 0 || m_row >= m_source->rowCount())
        return {};
    return m_source->value(m_row, fieldName);
}

double ReportContext::number(const QString &fieldName) const
{
    const QVariant v = value(fieldName);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString ReportContext::text(const QString &fieldName) const
{
    const QVariant v = value(fieldName);
    return v.isNull() ? QString() : v.toString();
}

} // namespace ravero
