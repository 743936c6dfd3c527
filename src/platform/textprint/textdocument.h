#pragma once

#include "textpage.h"

#include <QList>
#include <QString>

namespace ravero {

// A printout for a dot-matrix printer, page by page: text placed at a line
// and column, centred on a column, numbers lined up on the right, rules.
// Lines and columns count from 1. The grid column is one character of the
// document's pitch; an expanded character takes two.
class TextDocument
{
public:
    // Characters per inch of the page's own font, which sets the grid.
    enum class Pitch { Cpi10, Cpi12, Cpi17, Cpi20 };

    TextDocument(int linesPerPage, int columns, Pitch pitch = Pitch::Cpi10);

    int linesPerPage() const { return m_lines; }
    int columns() const { return m_columns; }
    Pitch pitch() const { return m_pitch; }
    // Changes the length of the current page and of the pages after it.
    void setLinesPerPage(int lines);

    QString title() const { return m_title; }
    void setTitle(const QString &title) { m_title = title; }

    // Writes on the current page; false (nothing written) when the line is
    // not on the page.
    bool write(int line, int column, const QString &text, TextPage::Style style = TextPage::Normal);
    // Centres text on a column: it starts at the column less half its width
    // in columns (a half column dropped), never before column 1.
    bool writeCentered(int line, int column, const QString &text, TextPage::Style style = TextPage::Normal);
    // A number in a mask ("###,###,##0.00" gives 1.234,50), left-padded with
    // blanks to the mask's length so that numbers line up on the right.
    bool writeValue(int line, int column, double value, const QString &mask = QStringLiteral("###,###,##0.00"),
                    TextPage::Style style = TextPage::Normal);
    // A rule of the character from the column to the right edge, or of the
    // given length.
    bool writeRule(int line, QChar character = u'-', int column = 1, int length = -1);

    // Starts a new page, which becomes the current one.
    void newPage();

    int pageCount() const { return int(m_pages.size()); }
    const TextPage &page(int index) const { return m_pages[index]; }
    const QList<TextPage> &pages() const { return m_pages; }

    // The printout as plain text: every page with all its lines, each
    // character at its column, pages separated by a form feed.
    QString plainText() const;

    // Centring rule, for callers that lay text out themselves.
    static int centeredStart(int column, const QString &text, TextPage::Style style);

private:
    int m_lines;
    int m_columns;
    Pitch m_pitch;
    QString m_title;
    QList<TextPage> m_pages;
};

} // namespace ravero
