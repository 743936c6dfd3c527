/*
 * Wraps external command-line tools so report tests can read back what the report code produced:
 * the text and page geometry of PDFs, bar codes in images and the cells of spreadsheets. Every
 * helper goes through run, which runs the program synchronously and returns its standard output.
 * The callers then parse that text with regular expressions or splits.
 */
#include "reporttesttools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace reporttest {

QString run(const QString &program, const QStringList &arguments, int *exitCode)
{
    QProcess process;
    process.start(program, arguments);
    // A program that does not start records a failure but still returns an empty string, so the
    // caller goes on with nothing to parse.
    if (!process.waitForStarted(10000)) {
        QTest::qFail(qPrintable(QStringLiteral("%1 did not start").arg(program)), __FILE__, __LINE__);
        return {};
    }
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pdfPages(const QString &pdfPath)
{
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")})
                            .split(u'\f');
    // Pages are separated by form feeds; a form feed after the last page leaves a blank final
    // entry, which is dropped so the count agrees with pdfPageCount.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QSizeF pdfPageSize(const QString &pdfPath, int page)
{
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QString::number(page),
                                                        QStringLiteral("-l"), QString::number(page), pdfPath});
    // Matches pdfinfo's line for the requested page, e.g. "Page    1 size: 209.76 x 150.24 pts";
    // no match gives an empty size.
    const QRegularExpression re(QStringLiteral("Page +%1 size: +([0-9.]+) x ([0-9.]+) pts").arg(page));
    const QRegularExpressionMatch m = re.match(info);
    if (!m.hasMatch())
        return {};
    return QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
}

int pdfPageCount(const QString &pdfPath)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdfPath});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages: +(\\d+)")).match(info);
    // -1 when pdfinfo printed no page count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString scanBarcode(const QString &imagePath)
{
    return run(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), imagePath}).trimmed();
}

QList<XlsxCell> xlsxCells(const QString &xlsxPath)
{
    // The script prints one tab-separated line per cell of sheet1 (reference, type and value),
    // turning shared-string indexes into their text and newlines into spaces.
    static const char *script = R"(
import sys, zipfile, xml.etree.ElementTree as ET
m = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
z = zipfile.ZipFile(sys.argv[1])
strings = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).iter(m + 'si'):
        strings.append(''.join(t.text or '' for t in si.iter(m + 't')))
for c in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter(m + 'c'):
    v = c.find(m + 'v')
    v = v.text if v is not None else ''
    t = c.get('t', 'n')
    if t == 's':
        v = strings[int(v)]
    sys.stdout.write(c.get('r') + '\t' + t + '\t' + v.replace('\n', ' ') + '\n')
)";
    QList<XlsxCell> cells;
    const QString out = run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), xlsxPath});
    static const QRegularExpression ref(QStringLiteral("^([A-Z]+)(\\d+)$"));
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'\t');
        const QRegularExpressionMatch m = ref.match(parts.value(0));
        // Lines with fewer than three fields, or whose reference is not letters followed by
        // digits, are skipped.
        if (parts.size() < 3 || !m.hasMatch())
            continue;
        int column = 0;
        // Column letters count in base 26 with A as 1: "AB" gives 1*26+2 = 28, stored as 27, and
        // row "12" becomes 11, so both are zero-based.
        for (const QChar c : m.captured(1))
            column = column * 26 + (c.unicode() - 'A' + 1);
        cells << XlsxCell{m.captured(2).toInt() - 1, column - 1, parts[1], parts[2]};
    }
    return cells;
}

} // namespace reporttest
