#pragma once

#include "reportdocument.h"
#include "reportexport.h"

#include <QDialog>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace ravero {

class Report;
class ReportLayouter;

// Print preview of a report: page navigation, zoom, printing through the
// print dialog and saving as PDF, web page or spreadsheet.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    enum class ZoomMode { Percent, PageWidth, WholePage };

    explicit ReportPreview(const ReportDocument &document, QWidget *parent = nullptr);
    // Shows what the layouter has laid out and lays out more a few pages at
    // a time while the window is open, up to layoutAheadPages; later pages
    // as the user goes to them. The last page, printing and saving wait
    // for the whole report.
    explicit ReportPreview(std::unique_ptr<ReportLayouter> layouter, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Lays the report's first pages out and shows it modally, the rest laid
    // out while it shows. A report that cannot be printed (a value its bar
    // code refuses) shows why instead and gives false.
    static bool preview(const Report &report, QWidget *parent = nullptr, ZoomMode zoom = ZoomMode::Percent);

    const ReportDocument &document() const;
    int currentPage() const { return m_page + 1; }
    // The pages laid out so far (while the layout goes on, the last page it
    // started is not one of them).
    int pageCount() const;
    // Lays out the pages not laid out yet (a busy cursor meanwhile); false
    // when the layout met a value it cannot print (shown to the user).
    bool completeLayout();
    // How far the preview lays out ahead on its own (default 200 pages: a
    // long report's later pages are laid out only when asked). Laying out
    // the whole report (the last page, printing, saving) keeps the first
    // 20 pages, the 20 either side of the page shown and the last; the
    // others are let go and laid out again when shown, and printing and PDF
    // lay the report out again page by page.
    void setLayoutAheadPages(int pages) { m_ahead = pages; }
    double zoom() const { return m_zoom; }
    ZoomMode zoomMode() const { return m_mode; }

    // Saves the document; a failure is shown to the user and gives false.
    bool saveTo(const QString &path, ReportExport::Format format);

public slots:
    void setPage(int page); // 1-based
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void setZoom(double factor); // 1.0 = 100%
    void setZoomMode(ReportPreview::ZoomMode mode);
    void zoomIn();
    void zoomOut();
    void print();
    void saveAs();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void layoutMore();
    // Lays the report out again keeping the pages around pageIndex (one
    // that was let go to keep memory small).
    void layOutAround(int pageIndex);
    bool keeps(int pageIndex, int around) const;
    void render();
    void updateControls();
    double fitZoom() const;
    void showError(const QString &text);

    ReportDocument m_document;
    std::unique_ptr<ReportLayouter> m_layouter; // while pages are still laid out
    bool m_errorShown = false;
    int m_ahead = 200;
    int m_page = 0;
    double m_zoom = 1.0;
    ZoomMode m_mode = ZoomMode::Percent;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_view = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageTotal = nullptr;
    QComboBox *m_zoomBox = nullptr;
    QAction *m_first = nullptr;
    QAction *m_previous = nullptr;
    QAction *m_next = nullptr;
    QAction *m_last = nullptr;
};

} // namespace ravero
