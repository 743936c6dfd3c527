#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace ravero::test {

// Runs fn on the next modal window that opens, then closes it whatever fn
// did, so a failed check cannot leave the test waiting on the window. The
// watch is returned: deleting it drops a window that never came.
inline QPointer<QTimer> quandoModal(std::function<void(QWidget *)> fn)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w)
            return;
        timer->stop();
        timer->deleteLater();
        struct Fecha {
            QWidget *w;
            ~Fecha()
            {
                if (auto *d = qobject_cast<QDialog *>(w); d && d->isVisible())
                    d->reject();
            }
        } fecha {w};
        fn(w);
    });
    timer->start();
    return timer;
}

} // namespace ravero::test
