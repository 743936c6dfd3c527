#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace ravero {

class ReportDocument;

// The file formats a report is saved as, with the names the preview offers.
class ReportExport
{
public:
    enum class Format { Pdf, Html, Xlsx };

    static QList<Format> formats();
    // File-dialog filter: "Documento PDF (*.pdf)", "Página da Web (*.html)",
    // "Planilha Excel (*.xlsx)".
    static QString filter(Format format);
    static QString suffix(Format format);
    static std::optional<Format> formatForFilter(const QString &filter);
    static std::optional<Format> formatForPath(const QString &path);

    static bool save(const ReportDocument &document, const QString &path, Format format,
                     QString *error = nullptr);
};

} // namespace ravero
