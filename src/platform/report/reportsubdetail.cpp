/*
 * Only stores the row source the sub-detail's bands are fed from.
 */
#include "reportsubdetail.h"

namespace ravero {

ReportSubDetail::ReportSubDetail(const ReportRowSource *source)
    : m_source(source)
{
}

} // namespace ravero
