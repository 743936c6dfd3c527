#pragma once

#include <QFont>
#include <QWidget>

namespace ravero {

class TextPage;

// A text page drawn as continuous printer paper: striped lines, feed holes
// along both edges, a monospaced font; expanded characters are drawn double
// width over their two columns.
class TextPageView : public QWidget
{
    Q_OBJECT

public:
    explicit TextPageView(QWidget *parent = nullptr);

    // The page is not owned and must outlive the view (or be replaced).
    void setPage(const TextPage *page);
    QSize sizeHint() const override;
    // Top-left corner of a column's cell on the widget (for checks).
    QPoint cellPosition(int line, int column) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int cellWidth() const;
    int lineHeight() const;
    int sideStrip() const;

    const TextPage *m_page = nullptr;
    QFont m_font;
};

} // namespace ravero
