/*
 * Report owns its groups and sub-details through unique_ptr, so the references that addGroup() and
 * addSubDetail() return stay valid as more are added. layout() hands the whole report to
 * ReportLayouter.
 */
#include "report.h"

#include "reportlayouter.h"

namespace ravero {

Report::Report() = default;
Report::~Report() = default;

ReportGroup &Report::addGroup(const QString &keyField)
{
    m_groups.push_back(std::make_unique<ReportGroup>(keyField));
    return *m_groups.back();
}

ReportGroup &Report::addGroup(ReportValueFn key)
{
    m_groups.push_back(std::make_unique<ReportGroup>(std::move(key)));
    return *m_groups.back();
}

ReportSubDetail &Report::addSubDetail(const ReportRowSource *source)
{
    m_subDetails.push_back(std::make_unique<ReportSubDetail>(source));
    return *m_subDetails.back();
}

ReportDocument Report::layout() const
{
    return ReportLayouter(*this).run();
}

} // namespace ravero
