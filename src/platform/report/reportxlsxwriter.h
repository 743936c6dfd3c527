#pragma once

#include <QString>

namespace ravero {

class ReportDocument;

// The report as a spreadsheet (.xlsx): band by band, each line of cells in a
// row, cells that sit one above the other in the same column; numbers and
// dates are written as such with their display mask. The page header is
// written once, the column header once and the page footer of the last page
// only, so the sheet reads as one list.
class ReportXlsxWriter
{
public:
    static bool write(const ReportDocument &document, const QString &path, QString *error = nullptr);
};

} // namespace ravero
