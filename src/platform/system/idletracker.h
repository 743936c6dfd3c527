#pragma once

#include <QObject>
#include <functional>
#include <memory>

namespace ravero {

class DesktopIdle;

// Seconds since the last keyboard or mouse input of the user anywhere on the
// desktop. On Windows the system's own last-input tick is read; on X11 the
// server's idle time (DesktopIdle); elsewhere, and when those cannot be read,
// an application-wide event filter notes the tick of the program's own key
// and mouse events.
//
// Ticks are unsigned 32-bit milliseconds, like the Windows tick count, so
// the difference stays right when the counter wraps around.
class IdleTracker : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<quint32()>;

    // The tracker of the running application, installed on first use.
    static IdleTracker &instance();

    quint32 tickCount() const;
    quint32 lastInputTick() const;
    quint32 idleSeconds() const;

    // Replaces the millisecond clock (tests drive time by hand); an empty
    // function restores the real one. The last input becomes "now".
    void setClock(Clock clock);
    // Notes an input at the current tick.
    void noteInput();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit IdleTracker(QObject *parent);
    ~IdleTracker() override;
    quint32 realTick() const;

    Clock m_clock;
    quint32 m_lastInput = 0;
    std::unique_ptr<DesktopIdle> m_desktop;
};

// Whole seconds without keyboard or mouse input.
quint32 SegundosOcioso();

} // namespace ravero
