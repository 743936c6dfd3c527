#pragma once

#include <QString>

namespace ravero {

class ReportDocument;

// The report as a web page: one white sheet per page with every cell placed
// where it prints, styled with CSS; pictures and bar codes embedded as PNG.
class ReportHtmlWriter
{
public:
    static QString html(const ReportDocument &document);
    static bool write(const ReportDocument &document, const QString &path, QString *error = nullptr);
};

} // namespace ravero
