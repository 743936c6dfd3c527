#include "reportsubdetail.h"

ReportSubDetail::ReportSubDetail(const ReportRowSource *source)
    : m_source(source)
{
}
