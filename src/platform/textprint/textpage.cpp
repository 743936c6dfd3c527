/*
 * Keeps a page as rows of cells, one per column, each holding a character, its style and whether
 * it was written. write fills cells left to right and gives an expanded character two cells, the
 * second marked as a continuation. cell, lineText and lastUsedLine read those cells back for
 * drawing and plain text.
 */
#include "textpage.h"

#include <algorithm>

namespace ravero {

TextPage::TextPage(int lines, int columns)
    : m_columns(std::max(1, columns))
{
    setLines(lines);
}

void TextPage::setLines(int lines)
{
    // Rows that are kept keep their cells. New rows are blank rows of the page's width.
    m_cells.resize(std::max(1, lines), QList<Cell>(m_columns));
}

bool TextPage::write(int line, int column, const QString &text, Style style)
{
    if (line < 1 || line > lines())
        return false;
    QList<Cell> &row = m_cells[line - 1];
    const int step = style & Expanded ? 2 : 1;
    int col = std::max(1, column);
    for (const QChar c : text) {
        // Stops at the first character that does not fit. On 80 columns, an expanded character at
        // column 80 would need column 81, so it and the rest are cut, yet write still returns
        // true.
        if (col + step - 1 > m_columns)
            break;
        // Overwriting half of an expanded character blanks its other half.
        auto clearAt = [&](int at) {
            Cell &old = row[at - 1];
            // A continuation's left half sits one cell to the left, and an expanded start's right
            // half one cell to the right. Either is blanked so no half character is left behind.
            if (old.continuation && at > 1)
                row[at - 2] = Cell();
            else if (old.style & Expanded && !old.continuation && at < m_columns)
                row[at] = Cell();
            old = Cell();
        };
        for (int k = 0; k < step; ++k)
            clearAt(col + k);
        Cell &cell = row[col - 1];
        cell.character = c;
        cell.style = style;
        cell.written = true;
        if (step == 2) {
            Cell &right = row[col];
            right.character = u' ';
            right.style = style;
            right.continuation = true;
            right.written = true;
        }
        col += step;
    }
    return true;
}

const TextPage::Cell &TextPage::cell(int line, int column) const
{
    static const Cell blank;
    if (line < 1 || line > lines() || column < 1 || column > m_columns)
        return blank;
    return m_cells[line - 1][column - 1];
}

QString TextPage::lineText(int line) const
{
    if (line < 1 || line > lines())
        return {};
    QString text;
    for (const Cell &c : m_cells[line - 1])
        text += c.continuation ? u' ' : c.character;
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

int TextPage::lastUsedLine() const
{
    for (int line = lines(); line >= 1; --line)
        for (const Cell &c : m_cells[line - 1])
            if (c.written)
                return line;
    return 0;
}

} // namespace ravero
