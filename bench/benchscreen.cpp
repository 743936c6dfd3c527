/*
 * Keeps the list that static RegisterScreen objects add screens to, and closes a modal window from
 * the event loop once that window is open.
 */
#include "bench/benchscreen.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace ravero::bench {

QList<ScreenEntry> &registeredScreens()
{
    // The list is a function-local static, so static registrations in other files find it built,
    // whatever order their initialization runs in.
    static QList<ScreenEntry> screens;
    return screens;
}

RegisterScreen::RegisterScreen(const QString &title, ScreenFactory make)
{
    registeredScreens().append({title, std::move(make)});
}

void closeModalWhenShown()
{
    // A zero-delay timer fires on the next event-loop pass, which runs inside the modal's own loop
    // once it is shown.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
}

} // namespace ravero::bench
