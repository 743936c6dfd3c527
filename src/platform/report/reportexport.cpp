/*
 * Maps each export format to its file-dialog filter and file suffix, and back again. save hands a
 * document to the writer for its format. A caller can find the format from the filter picked in a
 * dialog or from a path's extension, and then call save.
 */
#include "reportexport.h"

#include "reportdocument.h"
#include "reporthtmlwriter.h"
#include "reportpainter.h"
#include "reportxlsxwriter.h"

#include <QFileInfo>

namespace ravero {

QList<ReportExport::Format> ReportExport::formats()
{
    return {Format::Pdf, Format::Html, Format::Xlsx};
}

QString ReportExport::filter(Format format)
{
    switch (format) {
    case Format::Pdf:
        return QStringLiteral("Documento PDF (*.pdf)");
    case Format::Html:
        return QStringLiteral("Página da Web (*.html)");
    case Format::Xlsx:
        return QStringLiteral("Planilha Excel (*.xlsx)");
    }
    // Reached only with a value outside the enum, and gives an empty string.
    return {};
}

QString ReportExport::suffix(Format format)
{
    switch (format) {
    case Format::Pdf:
        return QStringLiteral("pdf");
    case Format::Html:
        return QStringLiteral("html");
    case Format::Xlsx:
        return QStringLiteral("xlsx");
    }
    return {};
}

std::optional<ReportExport::Format> ReportExport::formatForFilter(const QString &filter)
{
    // Compares the whole filter text, so the string must match filter() exactly.
    for (Format f : formats())
        if (ReportExport::filter(f) == filter)
            return f;
    return std::nullopt;
}

std::optional<ReportExport::Format> ReportExport::formatForPath(const QString &path)
{
    // Lower-cased, so ".PDF" matches. A path without an extension gives an empty suffix and so no
    // format.
    const QString ext = QFileInfo(path).suffix().toLower();
    // "htm" is taken as HTML as well as the "html" suffix.
    if (ext == QLatin1String("htm"))
        return Format::Html;
    for (Format f : formats())
        if (suffix(f) == ext)
            return f;
    return std::nullopt;
}

bool ReportExport::save(const ReportDocument &document, const QString &path, Format format, QString *error)
{
    switch (format) {
    case Format::Pdf:
        return ReportPainter::writePdf(document, path, error);
    case Format::Html:
        return ReportHtmlWriter::write(document, path, error);
    case Format::Xlsx:
        return ReportXlsxWriter::write(document, path, error);
    }
    return false;
}

} // namespace ravero
