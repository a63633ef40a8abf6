/*
 * The X11 side of DesktopShadow. It checks whether a compositing manager owns the default screen's
 * selection, and it writes a single 32-bit cardinal property on a window's native handle.
 */
#include "appearance/ui/DesktopShadow.h"
#include <QGuiApplication>
#include <QWidget>
// Xlib last: its macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {
Display* display()
{
    // Null when there is no application or it is not running on X11; both functions then report no
    // compositing or do nothing.
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}
}

bool DesktopShadow::compositing()
{
    Display* dpy = display();
    if (!dpy)
        return false;
    // On default screen 0, for example, the selection is named _NET_WM_CM_S0.
    const QByteArray name = "_NET_WM_CM_S" + QByteArray::number(DefaultScreen(dpy));
    const Atom selection = XInternAtom(dpy, name.constData(), False);
    return XGetSelectionOwner(dpy, selection) != 0;
}

void DesktopShadow::setWindowShadow(QWidget* window, bool shown)
{
    Display* dpy = display();
    if (!dpy)
        return;
    const Atom shadow = XInternAtom(dpy, "_COMPTON_SHADOW", False);
    // Xlib takes format-32 property data as an array of long, hence unsigned long.
    const unsigned long value = shown ? 1 : 0;
    XChangeProperty(dpy, static_cast<Window>(window->winId()), shadow, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    // Flushed so the property reaches the server without waiting for the next request.
    XFlush(dpy);
}
