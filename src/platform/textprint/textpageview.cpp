/*
 * Paints a TextPage as continuous paper sized from the font: one 'M' advance per column, the font
 * height plus two pixels per line, and a three-column strip on each side for feed holes. sizeHint,
 * cellPosition and paintEvent share this geometry, so each character is drawn where cellPosition
 * says.
 */
#include "textpageview.h"

#include "textpage.h"

#include <QFontMetrics>
#include <QPainter>

namespace ravero {

namespace {
constexpr int topMargin = 8;
}

TextPageView::TextPageView(QWidget *parent)
    : QWidget(parent), m_font(QStringLiteral("Courier New"))
{
    m_font.setStyleHint(QFont::Monospace);
    m_font.setPointSize(10);
    setFont(m_font);
}

void TextPageView::setPage(const TextPage *page)
{
    m_page = page;
    updateGeometry();
    // The view is resized to its new hint because a scroll area keeps its widget's own size
    // instead of following the hint.
    resize(sizeHint());
    update();
}

int TextPageView::cellWidth() const
{
    return QFontMetrics(m_font).horizontalAdvance(u'M');
}

int TextPageView::lineHeight() const
{
    return QFontMetrics(m_font).height() + 2;
}

int TextPageView::sideStrip() const
{
    return 3 * cellWidth();
}

QSize TextPageView::sizeHint() const
{
    if (!m_page)
        return {200, 200};
    return {2 * sideStrip() + m_page->columns() * cellWidth(), 2 * topMargin + m_page->lines() * lineHeight()};
}

QPoint TextPageView::cellPosition(int line, int column) const
{
    return {sideStrip() + (column - 1) * cellWidth(), topMargin + (line - 1) * lineHeight()};
}

void TextPageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Dark));
    if (!m_page)
        return;
    const QSize paper = sizeHint();
    painter.fillRect(QRect(QPoint(0, 0), paper), Qt::white);
    const int cw = cellWidth();
    const int lh = lineHeight();
    // Green bars every three lines, as on continuous forms.
    for (int line = 1; line <= m_page->lines(); ++line)
        if ((line - 1) / 3 % 2 == 1)
            painter.fillRect(QRect(sideStrip(), topMargin + (line - 1) * lh, m_page->columns() * cw, lh),
                             QColor(225, 242, 225));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(190, 190, 190));
    painter.setBrush(palette().color(QPalette::Dark));
    const int hole = cw;
    // Puts a hole every two lines, starting half a line below the top margin. Each hole is one
    // column wide and centred in its side strip.
    for (int y = topMargin + lh / 2; y < paper.height(); y += 2 * lh) {
        painter.drawEllipse(QPoint(sideStrip() / 2, y), hole / 2, hole / 2);
        painter.drawEllipse(QPoint(paper.width() - sideStrip() / 2, y), hole / 2, hole / 2);
    }
    painter.setPen(QColor(200, 200, 200));
    painter.drawLine(sideStrip() - 2, 0, sideStrip() - 2, paper.height());
    painter.drawLine(paper.width() - sideStrip() + 2, 0, paper.width() - sideStrip() + 2, paper.height());

    painter.setPen(Qt::black);
    const QFontMetrics metrics(m_font);
    for (int line = 1; line <= m_page->lines(); ++line) {
        for (int col = 1; col <= m_page->columns(); ++col) {
            const TextPage::Cell &cell = m_page->cell(line, col);
            // Unwritten cells, blanks and the right halves of expanded characters draw nothing.
            // The left half draws the whole doubled glyph.
            if (!cell.written || cell.continuation || cell.character == u' ')
                continue;
            QFont font = m_font;
            font.setBold(cell.style & TextPage::Bold);
            painter.setFont(font);
            const QPoint at = cellPosition(line, col);
            // Centres the font's height in the taller line. With the two extra pixels, the
            // baseline sits one pixel below the cell top plus the ascent.
            const int baseline = at.y() + (lh - metrics.height()) / 2 + metrics.ascent();
            painter.save();
            painter.translate(at.x(), baseline);
            // Scaling after the translate widens the glyph from the cell's left edge, so it covers
            // its two columns. restore undoes both before the next cell.
            if (cell.style & TextPage::Expanded)
                painter.scale(2.0, 1.0);
            painter.drawText(QPoint(0, 0), QString(cell.character));
            painter.restore();
        }
    }
}

} // namespace ravero
