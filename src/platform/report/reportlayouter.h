#pragma once

#include "reportdocument.h"

#include <QHash>
#include <QList>
#include <functional>

namespace ravero {

class Report;
class ReportBand;
class ReportContext;
class ReportElement;
class ReportRowSource;
enum class ReportBandKind;

// Lays a report out into pages: walks the rows, prints the bands in their
// order, breaks pages, keeps the sums and fills the page numbers.
class ReportLayouter
{
public:
    explicit ReportLayouter(const Report &report);
    // Lays the whole report out.
    ReportDocument run();

    // A page at a time, for a preview that shows the first pages while the
    // rest are laid out: advance lays out until the document holds more
    // than the given number of pages (the last of them still open) or the
    // report ends; true once the whole report is laid out. document() is
    // what is laid out so far; it is complete (the page total known) once
    // advance has returned true.
    bool advance(int pages);
    bool isDone() const { return m_done; }
    const ReportDocument &document() const { return m_doc; }
    ReportDocument &document() { return m_doc; }

    // Keeps memory small on a long report: a page the policy does not keep
    // is let go (ReportPage::dropped) once the next page begins, so the
    // last page is always kept. Before it goes, pageDone sees each page
    // whole (to paint it, for instance), also the last one.
    void setKeepPage(std::function<bool(int pageIndex)> keep) { m_keep = std::move(keep); }
    // The page total the document prints (ReportDocument::setPageTotal).
    void setPageTotal(int total) { m_pageTotal = total; }
    const Report &report() const { return m_report; }
    void setPageDone(std::function<void(const ReportDocument &, int pageIndex)> done) { m_pageDone = std::move(done); }

private:
    // Running totals of one sum or count element, by scope.
    struct Accumulator
    {
        int section = 0; // 0: the report's rows; k + 1: sub-detail k
        double page = 0;
        double report = 0;
        QList<double> group;
    };

    void collectAggregates(const ReportBand &band, int section);
    void accumulate(int section, const ReportContext &context);
    void resetPageTotals();
    void resetGroupTotals(int level);
    QVariant aggregateValue(const ReportElement &element, int groupLevel) const;

    ReportPlacedBand evaluate(const ReportBand &band, ReportBandKind kind, const ReportContext &context,
                              int groupLevel);
    ReportContext context(const ReportRowSource *source, int row) const;

    double bodyBottom() const;
    void ensureRoom(double heightMm);
    void breakPage();
    void startPage(bool first);
    void finishPage();
    void place(ReportPlacedBand band);
    void placeBand(const ReportBand &band, ReportBandKind kind, const ReportContext &context, int groupLevel);

    void begin();
    void end();

    const Report &m_report;
    ReportDocument m_doc;
    bool m_begun = false;
    bool m_done = false;
    int m_row = 0; // next row to print
    bool m_detailHasSums = false;
    std::function<bool(int)> m_keep;
    int m_pageTotal = -1;
    std::function<void(const ReportDocument &, int)> m_pageDone;
    QVariantList m_keys; // the groups' keys of the last row printed
    QHash<const ReportElement *, Accumulator> m_totals;
    double m_cursor = 0;
    double m_contentStart = 0;
    int m_lastRow = -1;    // last row printed (page footer)
    int m_currentRow = 0;  // row being printed (page header)
};

} // namespace ravero
