#pragma once

#include "platform/report/report.h"
#include "platform/report/reportexport.h"
#include "platform/report/reporttesttools.h"

#include <QDebug>
#include <QSizeF>

// A report saved as PDF and read back: its text (pdftotext -layout, pages
// apart by form feeds), its page count and the size of its first page in
// points.
struct PdfDoRelatorio {
    QString texto;
    int paginas = 0;
    QSizeF tamanho;
};

inline PdfDoRelatorio pdfDoRelatorio(const ravero::Report &report, const QString &path)
{
    const ravero::ReportDocument doc = report.layout();
    if (doc.hasError())
        qWarning() << doc.error();
    QString error;
    if (!ravero::ReportExport::save(doc, path, ravero::ReportExport::Format::Pdf, &error))
        qWarning() << error;
    return {reporttest::pdfPages(path).join(QLatin1Char('\f')), reporttest::pdfPageCount(path),
        reporttest::pdfPageSize(path)};
}
