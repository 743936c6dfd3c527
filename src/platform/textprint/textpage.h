#pragma once

#include <QFlags>
#include <QList>
#include <QString>

namespace ravero {

// One page of a dot-matrix printout: a grid of lines and columns (both
// counted from 1). A character in the page's own pitch takes one column; an
// expanded one (printed double width) takes two.
class TextPage
{
public:
    enum StyleFlag { Normal = 0x0, Expanded = 0x1, Bold = 0x2 };
    Q_DECLARE_FLAGS(Style, StyleFlag)

    struct Cell
    {
        QChar character = u' ';
        Style style;
        // The right half of an expanded character.
        bool continuation = false;
        bool written = false;
    };

    TextPage(int lines, int columns);

    int lines() const { return int(m_cells.size()); }
    int columns() const { return m_columns; }
    // Grows or shrinks the page; lines beyond the new length are dropped.
    void setLines(int lines);

    // Writes text from (line, column). What passes the right edge is cut
    // (a printer would otherwise wrap it onto the next line); a column
    // before 1 starts at 1. False when the line is not on the page.
    bool write(int line, int column, const QString &text, Style style = Normal);

    const Cell &cell(int line, int column) const;
    // A line as plain text: each character at its column, the right half of
    // an expanded character blank; trailing blanks removed.
    QString lineText(int line) const;
    // Last line with something written on it; 0 for a blank page.
    int lastUsedLine() const;

    // Columns a text takes in a style.
    static int width(const QString &text, Style style) { return int(text.size()) * (style & Expanded ? 2 : 1); }

private:
    int m_columns;
    QList<QList<Cell>> m_cells;
};

} // namespace ravero

Q_DECLARE_OPERATORS_FOR_FLAGS(ravero::TextPage::Style)
