/*
 * Builds a printout as a list of TextPage grids. Every write lands on the last page, and newPage
 * appends a blank page of the current size. Centred, number and rule writes each work out a column
 * and text, then make a plain write. plainText flattens all pages for saving.
 */
#include "textdocument.h"

#include "platform/text/brformat.h"

#include <algorithm>

namespace ravero {

TextDocument::TextDocument(int linesPerPage, int columns, Pitch pitch)
    : m_lines(std::max(1, linesPerPage)), m_columns(std::max(1, columns)), m_pitch(pitch)
{
    m_pages << TextPage(m_lines, m_columns);
}

void TextDocument::setLinesPerPage(int lines)
{
    m_lines = std::max(1, lines);
    m_pages.last().setLines(m_lines);
}

bool TextDocument::write(int line, int column, const QString &text, TextPage::Style style)
{
    return m_pages.last().write(line, column, text, style);
}

int TextDocument::centeredStart(int column, const QString &text, TextPage::Style style)
{
    // Example: at column 40, "TOTAL" in normal style is 5 wide, so it starts at 40 - 2 = 38.
    // Expanded, it is 10 wide and starts at 40 - 5 = 35.
    return std::max(1, column - TextPage::width(text, style) / 2);
}

bool TextDocument::writeCentered(int line, int column, const QString &text, TextPage::Style style)
{
    return write(line, centeredStart(column, text, style), text, style);
}

bool TextDocument::writeValue(int line, int column, double value, const QString &mask, TextPage::Style style)
{
    return write(line, column, BrFormat::number(value, mask).rightJustified(mask.size(), u' '), style);
}

bool TextDocument::writeRule(int line, QChar character, int column, int length)
{
    // A negative length runs to the right edge. From column 5 on an 80-column page, that is 80 - 5
    // + 1 = 76 characters.
    const int count = length < 0 ? m_columns - std::max(1, column) + 1 : length;
    return write(line, column, QString(std::max(0, count), character));
}

void TextDocument::newPage()
{
    m_pages << TextPage(m_lines, m_columns);
}

QString TextDocument::plainText() const
{
    QStringList pages;
    for (const TextPage &page : m_pages) {
        QStringList lines;
        for (int line = 1; line <= page.lines(); ++line)
            lines << page.lineText(line);
        pages << lines.join(u'\n') + u'\n';
    }
    return pages.join(u'\f');
}

} // namespace ravero
