#include "host/x11desktop.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace host {

namespace {

// The window a property of the window names, or 0.
::Window WindowProperty(Display* display, ::Window of, Atom property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  ::Window found = 0;
  if (XGetWindowProperty(display, of, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    found = *reinterpret_cast<::Window*>(data);
  if (data) XFree(data);
  return found;
}

// A stale property names a window that is gone: the error is expected.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

Display* DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!window || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

}  // namespace

DisplayWait WaitOnX11Display(SDL_Window* window, int timeoutMs) {
  Display* display = DisplayOf(window);
  if (!display) return DisplayWait::NotX11;
  // Requests still in the library's buffer go out first (none usually: SDL
  // sends what it asks as it asks), and anything already read is taken at
  // once.
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) > 0) return DisplayWait::Came;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  return poll(&connection, 1, timeoutMs < 0 ? 0 : timeoutMs) == 0 ? DisplayWait::TimedOut : DisplayWait::Came;
}

bool XWindowManagerRunning() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return true;
  bool running = true;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == 0) {
    running = false;  // no window manager has announced itself since the server started
  } else {
    // The root names the manager's check window, which names itself while
    // the manager lives.
    auto previous = XSetErrorHandler(IgnoreError);
    const ::Window wm = WindowProperty(display, DefaultRootWindow(display), check);
    running = wm != 0 && WindowProperty(display, wm, check) == wm;
    XSync(display, False);
    XSetErrorHandler(previous);
  }
  XCloseDisplay(display);
  return running;
}

}  // namespace host
