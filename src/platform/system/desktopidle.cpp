/*
 * Reads the desktop-wide idle time from the X server's screen-saver extension. libX11 and libXss
 * are loaded with dlopen, so neither is a link-time dependency. forThisDesktop builds the reader
 * only for a Qt GUI application on xcb, and only once every symbol, the display connection, the
 * extension and the reply buffer are obtained; otherwise it returns null. idleMilliseconds asks
 * the server on every call, reusing the one buffer. Elsewhere the same interface returns null and
 * has no answer.
 */
#include "platform/system/desktopidle.h"

#include <QGuiApplication>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <dlfcn.h>
// The headers give only types and signatures; the functions themselves are reached through dlsym.
#define RAVERO_HAS_X11_IDLE 1
#endif

namespace ravero {

#ifdef RAVERO_HAS_X11_IDLE

// The two libraries, a connection of our own to the X server and the
// extension's reply buffer; everything is released in the destructor.
struct DesktopIdle::X11 {
    void *libX11 = nullptr;
    void *libXss = nullptr;
    Display *display = nullptr;
    XScreenSaverInfo *info = nullptr;

    decltype(&XOpenDisplay) openDisplay = nullptr;
    decltype(&XCloseDisplay) closeDisplay = nullptr;
    decltype(&XDefaultRootWindow) defaultRootWindow = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XScreenSaverQueryExtension) queryExtension = nullptr;
    decltype(&XScreenSaverAllocInfo) allocInfo = nullptr;
    decltype(&XScreenSaverQueryInfo) queryInfo = nullptr;

    template <typename F> static bool load(void *lib, const char *name, F &f)
    {
        // The void pointer from dlsym is cast to the type taken from the real declaration by
        // decltype, so each call keeps the library's signature.
        f = reinterpret_cast<F>(dlsym(lib, name));
        return f != nullptr;
    }

    bool open()
    {
        // RTLD_NOW resolves every symbol at load time; RTLD_LOCAL keeps them out of the global
        // symbol namespace.
        libX11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        libXss = dlopen("libXss.so.1", RTLD_NOW | RTLD_LOCAL);
        // On any failure open returns false and keeps whatever it got. The destructor releases
        // each handle that is set.
        if (!libX11 || !libXss)
            return false;
        if (!load(libX11, "XOpenDisplay", openDisplay) || !load(libX11, "XCloseDisplay", closeDisplay)
            || !load(libX11, "XDefaultRootWindow", defaultRootWindow) || !load(libX11, "XFree", free)
            || !load(libXss, "XScreenSaverQueryExtension", queryExtension)
            || !load(libXss, "XScreenSaverAllocInfo", allocInfo) || !load(libXss, "XScreenSaverQueryInfo", queryInfo))
            return false;
        // A null name makes Xlib use the DISPLAY environment variable. This connection is separate
        // from Qt's.
        display = openDisplay(nullptr);
        if (!display)
            return false;
        int eventBase = 0;
        int errorBase = 0;
        // A server without the screen-saver extension yields no reader.
        if (!queryExtension(display, &eventBase, &errorBase))
            return false;
        info = allocInfo();
        return info != nullptr;
    }

    ~X11()
    {
        // The buffer and display go first, the libraries last, because the function pointers used
        // here live inside them.
        if (info)
            free(info);
        if (display)
            closeDisplay(display);
        if (libXss)
            dlclose(libXss);
        if (libX11)
            dlclose(libX11);
    }
};

DesktopIdle::DesktopIdle()
    : m_x11(std::make_unique<X11>())
{ }

DesktopIdle::~DesktopIdle() = default;

std::unique_ptr<DesktopIdle> DesktopIdle::forThisDesktop()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    std::unique_ptr<DesktopIdle> reader(new DesktopIdle);
    if (!reader->m_x11->open())
        return nullptr;
    return reader;
}

std::optional<quint32> DesktopIdle::idleMilliseconds() const
{
    X11 &x = *m_x11;
    // The idle field of the reused buffer holds milliseconds since the server last saw input.
    if (!x.queryInfo(x.display, x.defaultRootWindow(x.display), x.info))
        return std::nullopt;
    return quint32(x.info->idle);
}

#else

// An empty struct, so that unique_ptr<X11> has a complete type to destroy.
struct DesktopIdle::X11 { };

DesktopIdle::DesktopIdle() = default;
DesktopIdle::~DesktopIdle() = default;

std::unique_ptr<DesktopIdle> DesktopIdle::forThisDesktop()
{
    return nullptr;
}

std::optional<quint32> DesktopIdle::idleMilliseconds() const
{
    return std::nullopt;
}

#endif

} // namespace ravero
