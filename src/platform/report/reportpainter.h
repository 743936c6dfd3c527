#pragma once

#include <QImage>
#include <QString>

class QPainter;
class QPrinter;

namespace ravero {
class Report;
class ReportDocument;

// Draws laid-out pages: on any painter, into an image, onto a printer or
// into a PDF file. The screen preview, the printer and the PDF export go
// through paintPage, so they show the same thing.
class ReportPainter
{
public:
    // Paints a page with the painter's origin at the paper's top-left corner
    // and the painter scaled to report dots (1200 per inch).
    static void paintPage(QPainter &painter, const ReportDocument &document, int pageIndex);

    // The page as a white image at the given resolution.
    static QImage pageImage(const ReportDocument &document, int pageIndex, double dpi);

    // Prints pages fromPage..toPage (1-based, 0 = all) on a printer set up
    // by the caller (or a print dialog), each page with its own paper size.
    static bool print(const ReportDocument &document, QPrinter &printer, int fromPage = 0, int toPage = 0,
                      QString *error = nullptr);

    static bool writePdf(const ReportDocument &document, const QString &path, QString *error = nullptr);

    // The same for a report laid out again page by page, each page painted
    // as soon as it is laid out and let go afterwards: a long report goes to
    // paper or PDF without holding all its pages. pageTotal: the page count
    // known from an earlier layout (printed where a page shows the total).
    static bool printReport(const Report &report, int pageTotal, QPrinter &printer, int fromPage = 0,
                            int toPage = 0, QString *error = nullptr);
    static bool writePdfReport(const Report &report, int pageTotal, const QString &path, QString *error = nullptr);
};

} // namespace ravero
