/*
 * Measures how long the user has been idle through one application-wide event filter. Every user
 * input event the application sees stamps m_lastInput. On Windows the system's last-input tick is
 * used instead, and elsewhere a DesktopIdle reader may report a later desktop input. All ticks are
 * 32-bit milliseconds compared modulo 2^32. A clock set through setClock switches off the system
 * sources, so the count then depends only on that clock and the filter.
 */
#include "platform/system/idletracker.h"

#include "platform/system/desktopidle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace ravero {

namespace {
bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

QElapsedTimer &processClock()
{
    // Starts on first use, so off Windows the ticks count from the first realTick call.
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
} // namespace

IdleTracker::IdleTracker(QObject *parent)
    : QObject(parent)
{
    m_lastInput = realTick();
    m_desktop = DesktopIdle::forThisDesktop();
}

IdleTracker::~IdleTracker() = default;

IdleTracker &IdleTracker::instance()
{
    // Created once and parented to the application, which deletes it. Without an application it
    // has no parent and no filter, so only system sources or noteInput move it.
    static IdleTracker *tracker = nullptr;
    if (!tracker) {
        tracker = new IdleTracker(QCoreApplication::instance());
        if (QCoreApplication::instance())
            QCoreApplication::instance()->installEventFilter(tracker);
    }
    return *tracker;
}

quint32 IdleTracker::realTick() const
{
#ifdef Q_OS_WIN
    return quint32(GetTickCount());
#else
    return quint32(quint64(processClock().elapsed()));
#endif
}

quint32 IdleTracker::tickCount() const
{
    return m_clock ? m_clock() : realTick();
}

quint32 IdleTracker::lastInputTick() const
{
#ifdef Q_OS_WIN
    if (!m_clock) {
        // the whole desktop's last input, not only this program's
        LASTINPUTINFO info;
        info.cbSize = sizeof(info);
        if (GetLastInputInfo(&info))
            return quint32(info.dwTime);
    }
#endif
    if (!m_clock && m_desktop) {
        // the desktop's last input, unless the program saw a later one
        if (const auto idle = m_desktop->idleMilliseconds()) {
            // Example: tick 5000, idle 3000 gives desktop input at 2000. That is later than an
            // m_lastInput of 1000, so 2000 is returned.
            const quint32 desktop = tickCount() - *idle;
            // The signed difference keeps the order right across the 32-bit wrap.
            if (qint32(desktop - m_lastInput) > 0) // modulo 2^32
                return desktop;
        }
    }
    return m_lastInput;
}

quint32 IdleTracker::idleSeconds() const
{
    // Example: tick 5000, last input 2000 gives 3000 ms, then 3 seconds, truncated.
    const quint32 elapsed = tickCount() - lastInputTick(); // modulo 2^32
    return elapsed / 1000u;
}

void IdleTracker::setClock(Clock clock)
{
    m_clock = std::move(clock);
    // Restamps with the new clock, so ticks from the old one are never compared with it.
    noteInput();
}

void IdleTracker::noteInput()
{
    m_lastInput = tickCount();
}

bool IdleTracker::eventFilter(QObject *watched, QEvent *event)
{
    if (isUserInput(event->type()))
        noteInput();
    return QObject::eventFilter(watched, event);
}

quint32 SegundosOcioso()
{
    return IdleTracker::instance().idleSeconds();
}

} // namespace ravero
