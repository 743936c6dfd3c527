#pragma once

#include "reportdocument.h"
#include "reportexport.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;
class QSpinBox;

namespace ravero {

class Report;

// Print preview of a report: page navigation, zoom, printing through the
// print dialog and saving as PDF, web page or spreadsheet.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    enum class ZoomMode { Percent, PageWidth, WholePage };

    explicit ReportPreview(const ReportDocument &document, QWidget *parent = nullptr);

    // Lays the report out and shows it modally. A report that cannot be
    // printed (a value its bar code refuses) shows why instead and gives false.
    static bool preview(const Report &report, QWidget *parent = nullptr, ZoomMode zoom = ZoomMode::Percent);

    const ReportDocument &document() const { return m_document; }
    int currentPage() const { return m_page + 1; }
    int pageCount() const { return m_document.pageCount(); }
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
    void render();
    void updateControls();
    double fitZoom() const;
    void showError(const QString &text);

    ReportDocument m_document;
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
