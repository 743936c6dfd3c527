/*
 * Draws a closed padlock that pulses while the widget is visible. A looping QVariantAnimation
 * feeds setFase, which keeps a phase from 0 to 1 and asks for a repaint. paintEvent reads that
 * phase to set the glow's strength and the lock's scale. showEvent starts the animation and
 * hideEvent stops it, so a hidden lock runs no animation.
 */
#include "app/cadeadoanimado.h"

#include <QEasingCurve>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVariantAnimation>

namespace ravero {

CadeadoAnimado::CadeadoAnimado(QWidget *parent)
    : QWidget(parent)
    , m_animacao(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("imgCadeado"));
    // The size is fixed at the 56x56 hint. paintEvent still scales by the smaller side, so every
    // drawing coordinate below lives in a 56-unit box.
    setFixedSize(sizeHint());
    // rest -> swollen -> rest, about once a second and a half
    m_animacao->setStartValue(0.0);
    // The key value at the halfway point makes each loop run 0 -> 1 -> 0, so every loop ends at
    // rest and the restart does not jump.
    m_animacao->setKeyValueAt(0.5, 1.0);
    m_animacao->setEndValue(0.0);
    m_animacao->setDuration(1400);
    m_animacao->setEasingCurve(QEasingCurve::InOutSine);
    // -1 repeats the loop until hideEvent calls stop().
    m_animacao->setLoopCount(-1);
    connect(m_animacao, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setFase(v.toReal()); });
}

QSize CadeadoAnimado::sizeHint() const
{
    return {56, 56};
}

void CadeadoAnimado::setFase(qreal fase)
{
    fase = qBound<qreal>(0, fase, 1);
    // Adding 1 to both sides keeps qFuzzyCompare usable near zero. An unchanged phase returns
    // early and skips the repaint.
    if (qFuzzyCompare(fase + 1, m_fase + 1))
        return;
    m_fase = fase;
    update();
}

void CadeadoAnimado::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_animacao->start();
}

void CadeadoAnimado::hideEvent(QHideEvent *event)
{
    m_animacao->stop();
    QWidget::hideEvent(event);
}

void CadeadoAnimado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal lado = qMin(width(), height());
    p.translate((width() - lado) / 2, (height() - lado) / 2);
    // Example: a 112x80 widget gives lado 80, a shift of (16, 0) and a scale of 80/56, about 1.43.
    p.scale(lado / 56.0, lado / 56.0);

    // a red glow behind the lock, brighter as it swells
    QRadialGradient brilho(QPointF(28, 32), 26);
    brilho.setColorAt(0, QColor(220, 40, 40, int(40 + 70 * m_fase)));
    brilho.setColorAt(1, QColor(220, 40, 40, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(brilho);
    p.drawEllipse(QPointF(28, 32), 26, 26);

    // the lock grows a little around the middle of its body
    const qreal escala = 0.9 + 0.1 * m_fase;
    // Moving to (28,34), scaling and moving back scales around that point, so the lock swells in
    // place instead of sliding towards the corner.
    p.translate(28, 34);
    p.scale(escala, escala);
    p.translate(-28, -34);

    // shackle
    QPainterPath arco;
    arco.moveTo(18, 27);
    arco.lineTo(18, 18);
    // This is the upper half of a circle 20 wide. It starts at 180 degrees and sweeps -180,
    // joining the legs at x 18 and x 38.
    arco.arcTo(QRectF(18, 8, 20, 20), 180, -180);
    arco.lineTo(38, 27);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 126, 134), 5, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arco);

    // body
    QLinearGradient corpo(0, 26, 0, 50);
    corpo.setColorAt(0, QColor(232, 62, 54));
    corpo.setColorAt(1, QColor(168, 24, 24));
    p.setPen(QPen(QColor(120, 16, 16), 1.2));
    p.setBrush(corpo);
    p.drawRoundedRect(QRectF(12, 26, 32, 24), 4, 4);

    // keyhole
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    p.drawEllipse(QPointF(28, 35), 3.5, 3.5);
    p.drawRect(QRectF(26.8, 36, 2.4, 7));
}

} // namespace ravero
