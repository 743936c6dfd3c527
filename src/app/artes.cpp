/*
 * Paints two pictures with QPainter at any requested size: a street scene and a gear crossed by a
 * key on a transparent background. The street scene shows a building with a blue sign, a red car
 * in its open door, a closed door and a gear. Every coordinate and length is a fraction of the
 * image's width and height, or of its shorter side, so the layout holds at any size. Both pictures
 * share the gear painter and the two blues, while the car painter serves only the scene.
 */
#include "app/artes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace ravero {

namespace {

const QColor kAzul(0, 128, 192);
const QColor kAzulEscuro(0, 64, 128);

// Walks 2×dentes arcs of π/dentes radians each, at the full radius for even ones and 0.78×raio for
// odd ones, drawn as chords. Joining each chord's start to the previous chord's end gives the
// radial flanks; 10 teeth make 20 steps of 18°. The centre hole, 0.35×raio, is cut from the path,
// so whatever lies beneath shows through.
void desenhaEngrenagem(QPainter &p, const QPointF &centro, qreal raio, int dentes, const QColor &cor)
{
    QPainterPath path;
    const qreal interno = raio * 0.78;
    for (int i = 0; i < dentes * 2; ++i) {
        const qreal a0 = (M_PI * i) / dentes;
        const qreal a1 = (M_PI * (i + 1)) / dentes;
        const qreal r = (i % 2 == 0) ? raio : interno;
        const QPointF p0 = centro + QPointF(qCos(a0) * r, qSin(a0) * r);
        const QPointF p1 = centro + QPointF(qCos(a1) * r, qSin(a1) * r);
        if (i == 0)
            path.moveTo(p0);
        else
            path.lineTo(p0);
        path.lineTo(p1);
    }
    path.closeSubpath();
    QPainterPath furo;
    furo.addEllipse(centro, raio * 0.35, raio * 0.35);
    p.fillPath(path.subtracted(furo), cor);
}

// Places every shape as a fraction of r's width and height. It leaves the painter's pen off and
// the headlight colour as the brush.
void desenhaCarro(QPainter &p, const QRectF &r)
{
    // body
    QPainterPath corpo;
    const qreal w = r.width(), h = r.height();
    corpo.moveTo(r.left() + w * 0.02, r.top() + h * 0.72);
    corpo.lineTo(r.left() + w * 0.04, r.top() + h * 0.50);
    corpo.quadTo(r.left() + w * 0.10, r.top() + h * 0.42, r.left() + w * 0.24, r.top() + h * 0.40);
    corpo.lineTo(r.left() + w * 0.36, r.top() + h * 0.12);
    corpo.quadTo(r.left() + w * 0.40, r.top() + h * 0.05, r.left() + w * 0.48, r.top() + h * 0.05);
    corpo.lineTo(r.left() + w * 0.70, r.top() + h * 0.05);
    corpo.quadTo(r.left() + w * 0.76, r.top() + h * 0.06, r.left() + w * 0.80, r.top() + h * 0.14);
    corpo.lineTo(r.left() + w * 0.90, r.top() + h * 0.40);
    corpo.quadTo(r.left() + w * 0.98, r.top() + h * 0.44, r.left() + w * 0.98, r.top() + h * 0.56);
    corpo.lineTo(r.left() + w * 0.98, r.top() + h * 0.72);
    corpo.closeSubpath();
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(214, 40, 40));
    g.setColorAt(1, QColor(150, 20, 20));
    p.setPen(QPen(QColor(90, 10, 10), 2));
    p.setBrush(g);
    p.drawPath(corpo);
    // windows
    QPainterPath janelas;
    janelas.moveTo(r.left() + w * 0.28, r.top() + h * 0.40);
    janelas.lineTo(r.left() + w * 0.38, r.top() + h * 0.14);
    janelas.lineTo(r.left() + w * 0.57, r.top() + h * 0.14);
    janelas.lineTo(r.left() + w * 0.57, r.top() + h * 0.40);
    janelas.closeSubpath();
    janelas.moveTo(r.left() + w * 0.60, r.top() + h * 0.14);
    janelas.lineTo(r.left() + w * 0.75, r.top() + h * 0.14);
    janelas.lineTo(r.left() + w * 0.84, r.top() + h * 0.40);
    janelas.lineTo(r.left() + w * 0.60, r.top() + h * 0.40);
    janelas.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 225, 245));
    p.drawPath(janelas);
    // wheels
    for (qreal cx : {0.22, 0.78}) {
        const QPointF c(r.left() + w * cx, r.top() + h * 0.74);
        p.setBrush(QColor(30, 30, 30));
        // Wheels centred at 74% of the height with radius 20% reach down to 94%. They are drawn
        // after the body, so they cover its lower edge at 72%.
        p.drawEllipse(c, h * 0.20, h * 0.20);
        p.setBrush(QColor(190, 190, 190));
        p.drawEllipse(c, h * 0.10, h * 0.10);
    }
    // lights
    p.setBrush(QColor(255, 230, 120));
    p.drawRoundedRect(QRectF(r.left() + w * 0.93, r.top() + h * 0.48, w * 0.04, h * 0.07), 2, 2);
}

} // namespace

QImage ArteOficina(const QSize &tamanho)
{
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal W = tamanho.width(), H = tamanho.height();

    // sky and ground
    QLinearGradient ceu(0, 0, 0, H * 0.7);
    ceu.setColorAt(0, QColor(226, 240, 250));
    ceu.setColorAt(1, Qt::white);
    p.fillRect(QRectF(0, 0, W, H * 0.78), ceu);
    p.fillRect(QRectF(0, H * 0.78, W, H * 0.22), QColor(205, 210, 215));
    p.fillRect(QRectF(0, H * 0.78, W, H * 0.012), QColor(160, 168, 175));

    // building
    const QRectF predio(W * 0.12, H * 0.22, W * 0.76, H * 0.56);
    p.fillRect(predio, QColor(245, 247, 249));
    p.setPen(QPen(QColor(180, 188, 196), 2));
    p.drawRect(predio);
    const QRectF letreiro(predio.left(), predio.top() - H * 0.10, predio.width(), H * 0.10);
    p.fillRect(letreiro, kAzul);
    p.fillRect(QRectF(letreiro.left(), letreiro.bottom() - H * 0.012, letreiro.width(), H * 0.012), kAzulEscuro);
    QFont f(QStringLiteral("Arial"));
    f.setBold(true);
    f.setPixelSize(int(H * 0.06));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(letreiro, Qt::AlignCenter, QStringLiteral("OFICINA  •  PEÇAS  •  SERVIÇOS"));

    // two service doors, one open with a car, one closed
    const qreal portaW = predio.width() * 0.36, portaH = predio.height() * 0.70;
    const QRectF aberta(predio.left() + predio.width() * 0.08, predio.bottom() - portaH, portaW, portaH);
    const QRectF fechada(predio.right() - predio.width() * 0.08 - portaW, predio.bottom() - portaH, portaW, portaH);
    p.fillRect(aberta, QColor(70, 78, 88));
    p.fillRect(QRectF(aberta.left(), aberta.top(), aberta.width(), aberta.height() * 0.14), QColor(200, 206, 212));
    p.fillRect(fechada, QColor(200, 206, 212));
    p.setPen(QPen(QColor(170, 176, 184), 1.5));
    for (int i = 1; i < 10; ++i) {
        const qreal y = fechada.top() + fechada.height() * i / 10.0;
        p.drawLine(QPointF(fechada.left(), y), QPointF(fechada.right(), y));
    }
    // The car spans 88% of the door's width and sits in its lower 55%, ending 3% of the door's
    // height above the floor.
    desenhaCarro(p, QRectF(aberta.left() + aberta.width() * 0.06, aberta.bottom() - aberta.height() * 0.55,
                           aberta.width() * 0.88, aberta.height() * 0.52));

    // gear emblem between the doors
    const QPointF centro(predio.center().x(), predio.top() + predio.height() * 0.45);
    desenhaEngrenagem(p, centro, predio.width() * 0.07, 10, kAzul);
    // Painting ends here rather than in the painter's destructor, which would run only after the
    // image is handed back.
    p.end();
    return img;
}

QImage ArteLogin(const QSize &tamanho)
{
    QImage img(tamanho, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = qMin(tamanho.width(), tamanho.height());
    const QPointF c(tamanho.width() / 2.0, tamanho.height() / 2.0);
    QRadialGradient halo(c, s / 2);
    halo.setColorAt(0, QColor(255, 255, 255, 70));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(c, s / 2, s / 2);
    desenhaEngrenagem(p, c, s * 0.36, 12, QColor(255, 255, 255, 220));
    // key across the gear
    p.save();
    p.translate(c);
    p.rotate(-35);
    p.setBrush(QColor(255, 200, 40));
    // The bow sits on the left, the shaft runs from -0.14s to 0.28s, two bits hang below it and a
    // dark hole sits in the bow. The pen is still off from the glow, so none of these shapes has
    // an outline.
    p.drawEllipse(QPointF(-s * 0.22, 0), s * 0.11, s * 0.11);
    p.drawRect(QRectF(-s * 0.14, -s * 0.03, s * 0.42, s * 0.06));
    p.drawRect(QRectF(s * 0.16, s * 0.03, s * 0.04, s * 0.07));
    p.drawRect(QRectF(s * 0.23, s * 0.03, s * 0.04, s * 0.05));
    p.setBrush(kAzulEscuro);
    p.drawEllipse(QPointF(-s * 0.24, 0), s * 0.04, s * 0.04);
    p.restore();
    p.end();
    return img;
}

} // namespace ravero
