#pragma once

#include "reportband.h"
#include "reportdocument.h"
#include "reportfont.h"
#include "reportgroup.h"
#include "reportpagesetup.h"
#include "reportsubdetail.h"

#include <memory>
#include <vector>

namespace ravero {

class ReportRowSource;

// A banded report: the page, the bands and the rows that feed them.
//
// Print order: page header (every page), title (first page), column header
// (every page), then for each row the group headers whose key changed, the
// detail band, and the group footers when the key is about to change; then
// the sub-detail lists, the summary, and the page footer at the foot of every
// page. Laying out gives a ReportDocument that the preview, the printer and
// the exports share.
class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    void setPageSetup(const ReportPageSetup &setup) { m_page = setup; }
    const ReportPageSetup &pageSetup() const { return m_page; }
    ReportPageSetup &pageSetup() { return m_page; }

    // The rows of the detail band; not owned. No source prints no rows.
    void setSource(const ReportRowSource *source) { m_source = source; }
    const ReportRowSource *source() const { return m_source; }

    void setDefaultFont(const ReportFont &font) { m_font = font; }
    const ReportFont &defaultFont() const { return m_font; }

    // Name of the document (PDF title, web page title, preview caption).
    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }

    ReportBand &pageHeader() { return m_pageHeader; }
    ReportBand &title() { return m_titleBand; }
    ReportBand &columnHeader() { return m_columnHeader; }
    ReportBand &detail() { return m_detail; }
    ReportBand &summary() { return m_summary; }
    ReportBand &pageFooter() { return m_pageFooter; }
    const ReportBand &pageHeader() const { return m_pageHeader; }
    const ReportBand &titleBand() const { return m_titleBand; }
    const ReportBand &columnHeader() const { return m_columnHeader; }
    const ReportBand &detail() const { return m_detail; }
    const ReportBand &summary() const { return m_summary; }
    const ReportBand &pageFooter() const { return m_pageFooter; }

    // Groups nest in the order they are added: the first is the outermost.
    ReportGroup &addGroup(const QString &keyField);
    ReportGroup &addGroup(ReportValueFn key);
    int groupCount() const { return int(m_groups.size()); }
    const ReportGroup &group(int level) const { return *m_groups[level]; }

    ReportSubDetail &addSubDetail(const ReportRowSource *source);
    int subDetailCount() const { return int(m_subDetails.size()); }
    const ReportSubDetail &subDetail(int index) const { return *m_subDetails[index]; }

    // Lays the report out into pages.
    ReportDocument layout() const;

private:
    ReportPageSetup m_page;
    const ReportRowSource *m_source = nullptr;
    ReportFont m_font;
    QString m_title;
    ReportBand m_pageHeader;
    ReportBand m_titleBand;
    ReportBand m_columnHeader;
    ReportBand m_detail;
    ReportBand m_summary;
    ReportBand m_pageFooter;
    std::vector<std::unique_ptr<ReportGroup>> m_groups;
    std::vector<std::unique_ptr<ReportSubDetail>> m_subDetails;
};

} // namespace ravero
