/*
 * A group's key comes from its key function when one is set, else from the named field of the
 * current row.
 */
#include "reportgroup.h"

#include "reportcontext.h"

namespace ravero {

ReportGroup::ReportGroup(const QString &keyField)
    : m_field(keyField)
{
}

ReportGroup::ReportGroup(ReportValueFn key)
    : m_key(std::move(key))
{
}

QVariant ReportGroup::key(const ReportContext &context) const
{
    return m_key ? m_key(context) : context.value(m_field);
}

} // namespace ravero
