/*
 * Builds a label and a close button in a horizontal layout and paints the bar through its palette.
 * setColor sets the Window colour that autoFillBackground paints, and white WindowText for the
 * title.
 */
#include "platform/widgets/titlebar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace ravero {

const QColor &TitleBar::defaultColor()
{
    // A function-local static, built once on the first call and shared by every bar.
    static const QColor c(0, 128, 192);
    return c;
}

TitleBar::TitleBar(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TitleBar"));
    setAutoFillBackground(true);
    m_label = new QLabel(title, this);
    m_label->setObjectName(QStringLiteral("titulo"));
    QFont f = m_label->font();
    f.setBold(true);
    f.setPixelSize(18);
    m_label->setFont(f);
    m_close = new QPushButton(QStringLiteral("X"), this);
    m_close->setObjectName(QStringLiteral("fechar"));
    m_close->setFixedSize(40, 30);
    m_close->setCursor(Qt::PointingHandCursor);
    // No focus and no auto-default keep the button from becoming a dialog's default, so Enter
    // never closes the form through it.
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setAutoDefault(false);
    m_close->setToolTip(tr("Fechar"));
    m_close->setStyleSheet(QStringLiteral("QPushButton{background:#d00000;color:white;font-weight:bold;border:none;}"));
    auto *lay = new QHBoxLayout(this);
    lay->setContentsMargins(10, 4, 4, 4);
    lay->addWidget(m_label, 1);
    lay->addWidget(m_close);
    setColor(defaultColor());
    connect(m_close, &QPushButton::clicked, this, [this] {
        // closeClicked is emitted before the window closes, so a listener acts while the form is
        // still open; window() is the top-level widget holding the bar.
        emit closeClicked();
        if (m_closesWindow)
            window()->close();
    });
}

void TitleBar::setTitle(const QString &title)
{
    m_label->setText(title);
}

QString TitleBar::title() const
{
    return m_label->text();
}

void TitleBar::setColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, color);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    m_label->setPalette(pal);
}

QColor TitleBar::color() const
{
    // Reads back the Window colour setColor stored.
    return palette().color(QPalette::Window);
}

void TitleBar::setCloseVisible(bool visible)
{
    m_close->setVisible(visible);
}

} // namespace ravero
