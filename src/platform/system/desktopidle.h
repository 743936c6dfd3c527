#pragma once

#include <QtGlobal>
#include <memory>
#include <optional>

namespace ravero {

// How long the whole desktop has gone without keyboard or mouse input, in
// milliseconds, whichever program received it. On X11 it is the server's
// own count (the MIT-SCREEN-SAVER extension of libXss); libX11 and libXss
// are loaded at run time, so the program still starts where they or an X
// server are missing, and idleMilliseconds() then has no answer.
class DesktopIdle {
public:
    // The reader for the running application's platform: only under "xcb".
    static std::unique_ptr<DesktopIdle> forThisDesktop();

    ~DesktopIdle();
    DesktopIdle(const DesktopIdle &) = delete;
    DesktopIdle &operator=(const DesktopIdle &) = delete;

    std::optional<quint32> idleMilliseconds() const;

private:
    DesktopIdle();
    struct X11;
    std::unique_ptr<X11> m_x11;
};

} // namespace ravero
