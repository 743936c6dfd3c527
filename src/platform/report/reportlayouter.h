#pragma once

#include "reportdocument.h"

#include <QHash>
#include <QList>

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
    ReportDocument run();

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

    const Report &m_report;
    ReportDocument m_doc;
    QHash<const ReportElement *, Accumulator> m_totals;
    double m_cursor = 0;
    double m_contentStart = 0;
    int m_lastRow = -1;    // last row printed (page footer)
    int m_currentRow = 0;  // row being printed (page header)
};

} // namespace ravero
