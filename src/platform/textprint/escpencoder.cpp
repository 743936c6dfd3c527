#include "escpencoder.h"

#include "textdocument.h"

#include <algorithm>

namespace ravero {

namespace {

constexpr char ESC = 0x1B;
constexpr char SI = 0x0F;  // condensed on
constexpr char DC2 = 0x12; // condensed off
constexpr char CR = 0x0D;
constexpr char LF = 0x0A;
constexpr char FF = 0x0C;

QByteArray seq(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

QByteArray pitchCommands(TextDocument::Pitch pitch)
{
    switch (pitch) {
    case TextDocument::Pitch::Cpi10:
        return seq({ESC, 'P', DC2});
    case TextDocument::Pitch::Cpi12:
        return seq({ESC, 'M', DC2});
    case TextDocument::Pitch::Cpi17:
        return seq({ESC, 'P', SI});
    case TextDocument::Pitch::Cpi20:
        return seq({ESC, 'M', SI});
    }
    return {};
}

QByteArray styleChange(TextPage::Style from, TextPage::Style to)
{
    QByteArray out;
    if ((from & TextPage::Expanded) != (to & TextPage::Expanded))
        out += seq({ESC, 'W', char(to & TextPage::Expanded ? 1 : 0)});
    if ((from & TextPage::Bold) != (to & TextPage::Bold))
        out += seq({ESC, char(to & TextPage::Bold ? 'E' : 'F')});
    return out;
}

QByteArray encodeLine(const TextPage &page, int line, TextCharset::Encoding encoding)
{
    int last = page.columns();
    while (last >= 1 && !page.cell(line, last).written)
        --last;
    QByteArray out;
    TextPage::Style current = TextPage::Normal;
    for (int col = 1; col <= last; ++col) {
        const TextPage::Cell &cell = page.cell(line, col);
        if (cell.continuation)
            continue; // the expanded character already covers this column
        const TextPage::Style style = cell.written ? cell.style : TextPage::Style(TextPage::Normal);
        out += styleChange(current, style);
        current = style;
        out += TextCharset::encode(QString(cell.character), encoding);
    }
    out += styleChange(current, TextPage::Normal);
    return out;
}

} // namespace

QByteArray EscPEncoder::encode(const TextDocument &document, TextCharset::Encoding encoding)
{
    QByteArray out = seq({ESC, '@'});
    if (encoding == TextCharset::Encoding::Cp850) {
        // Code page 850 into character table 1, then select table 1.
        out += seq({ESC, '(', 't', 3, 0, 1, 3, 0});
        out += seq({ESC, 't', 1});
    }
    out += seq({ESC, '2'});
    out += pitchCommands(document.pitch());
    for (const TextPage &page : document.pages()) {
        out += seq({ESC, 'C', char(std::clamp(page.lines(), 1, 127))});
        // Lines up to the last written one; the form feed moves the paper to
        // the top of the next page (a line feed after the page's last line
        // would already be there, and the form feed would waste a page).
        const int last = page.lastUsedLine();
        for (int line = 1; line <= last; ++line) {
            out += encodeLine(page, line, encoding);
            out += CR;
            if (line < last)
                out += LF;
        }
        out += FF;
    }
    return out;
}

} // namespace ravero
