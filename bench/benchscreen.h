#pragma once

#include "bench/shopgenerator.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace ravero::bench {

// One timed user action of a screen.
struct Action {
    QString name;
    std::function<void()> prepare; // before every run, not timed (may be empty)
    std::function<void()> run; // what the user does; timed with the painting that follows
    std::function<qint64()> rowsHeld; // rows the screen keeps in memory after it
};

// A screen under the benchmark: built once on the shop, shown offscreen,
// driven through its actions.
class Screen {
public:
    virtual ~Screen() = default;
    virtual QList<Action> actions() = 0;
    // Every list at its largest, for the memory reading with every screen open.
    virtual void fillLargest() = 0;
};

using ScreenFactory = std::function<std::unique_ptr<Screen>(const ShopGenerator::Counts &)>;

struct ScreenEntry {
    QString title;
    ScreenFactory make;
};

// Screens add themselves with a static RegisterScreen in their own file of
// bench/screens; the runner measures them in the order registered.
QList<ScreenEntry> &registeredScreens();

struct RegisterScreen {
    RegisterScreen(const QString &title, ScreenFactory make);
};

// Closes the modal window a action opens (a preview) as soon as it shows.
void closeModalWhenShown();

} // namespace ravero::bench
