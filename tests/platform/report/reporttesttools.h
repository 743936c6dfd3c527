#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>

// The command-line tools the report tests read their output back with:
// poppler's pdftotext and pdfinfo, zbar's zbarimg and python3's zipfile.
namespace reporttest {

// Runs a program, failing the current test when it cannot start; gives its
// standard output and its exit code.
QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr);

// pdftotext -layout, one entry per page.
QStringList pdfPages(const QString &pdfPath);
// Page size in points as pdfinfo gives it.
QSizeF pdfPageSize(const QString &pdfPath, int page = 1);
int pdfPageCount(const QString &pdfPath);
// Digits zbarimg reads from an image; empty when it finds no bar code.
QString scanBarcode(const QString &imagePath);
// Cells of the first sheet of an .xlsx: "A1" -> {"n" or "s", value}.
struct XlsxCell
{
    int row;
    int column;
    QString type;
    QString value;
};
QList<XlsxCell> xlsxCells(const QString &xlsxPath);

} // namespace reporttest
