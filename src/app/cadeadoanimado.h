#pragma once

#include <QWidget>

class QVariantAnimation;

namespace ravero {

// The small animated picture of the access-denied dialog: a closed padlock
// that pulses gently while it is on screen. Drawn by the program, so it is
// crisp at any size.
class CadeadoAnimado : public QWidget {
    Q_OBJECT
public:
    explicit CadeadoAnimado(QWidget *parent = nullptr);

    // Where the pulse is, from 0 (at rest) to 1 (fully swollen).
    qreal fase() const { return m_fase; }
    void setFase(qreal fase);
    // Runs while the picture is shown, stops when it is hidden.
    QVariantAnimation *animacao() const { return m_animacao; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QVariantAnimation *m_animacao;
    qreal m_fase = 0;
};

} // namespace ravero
