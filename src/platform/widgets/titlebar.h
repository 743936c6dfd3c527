#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace ravero {

// The coloured bar across the top of a form: its title in bold white and,
// at the right, a red "X" that closes the form (or only reports the click,
// see setClosesWindow).
class TitleBar : public QWidget {
    Q_OBJECT
public:
    static const QColor &defaultColor();

    explicit TitleBar(const QString &title, QWidget *parent = nullptr);

    void setTitle(const QString &title);
    QString title() const;
    void setColor(const QColor &color);
    QColor color() const;

    QLabel *titleLabel() const { return m_label; }
    QPushButton *closeButton() const { return m_close; }
    void setCloseVisible(bool visible);
    // Whether the "X" closes the window it sits in (default: yes).
    void setClosesWindow(bool closes) { m_closesWindow = closes; }

signals:
    void closeClicked();

private:
    QLabel *m_label;
    QPushButton *m_close;
    bool m_closesWindow = true;
};

} // namespace ravero
