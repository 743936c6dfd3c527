#pragma once

#include "reportpage.h"

#include <QList>
#include <QString>

namespace ravero {

// A laid-out report: its pages, ready for any output. A layout that met a
// value it cannot print (a bar code of a non-number) carries the reason in
// error(); the outputs refuse such a document.
class ReportDocument
{
public:
    QList<ReportPage> &pages() { return m_pages; }
    const QList<ReportPage> &pages() const { return m_pages; }
    int pageCount() const { return int(m_pages.size()); }
    // False while a preview is still laying out the later pages: the page
    // total is not known yet.
    bool isComplete() const { return m_complete; }
    void setComplete(bool complete) { m_complete = complete; }
    // The page total to print when it is known beforehand (a report laid
    // out again page by page for an output); -1: the pages laid out.
    void setPageTotal(int total) { m_pageTotal = total; }
    // True when some page was let go (ReportPage::dropped).
    bool hasDroppedPages() const;

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    QString error() const { return m_error; }
    bool hasError() const { return !m_error.isEmpty(); }
    // Keeps the first error met.
    void addError(const QString &error);

    // The text an item prints on a page (page numbers filled in).
    QString itemText(const ReportItem &item, int pageIndex) const;
    // Every text of the document, page by page, band by band, for checks
    // and searches.
    QStringList texts() const;

private:
    QList<ReportPage> m_pages;
    QString m_title;
    QString m_error;
    bool m_complete = true;
    int m_pageTotal = -1;
};

} // namespace ravero
