// Window lists and pings through Xlib: no window manager runs, so the test plays its part in
// asking a window whether its program still serves its events.
#include "tests/support/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>

namespace {

// Xlib's default handler ends the process on an error; a window that vanishes between the
// listing and a query is normal here.
int IgnoreXError(Display*, XErrorEvent*) {
  return 0;
}

Display* OpenSessionDisplay(const X11Session& s) {
  XSetErrorHandler(IgnoreXError);
  return XOpenDisplay(s.display.c_str());
}

std::string Title(Display* d, Window w) {
  Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
  Atom net_name = XInternAtom(d, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(d, w, net_name, 0, 1024, False, utf8, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && type == utf8) {
    title.assign(reinterpret_cast<char*>(data), count);
  } else {
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) {
      title = name;
      XFree(name);
    }
  }
  if (data) XFree(data);
  return title;
}

std::string Kind(Display* d, Window w) {
  Atom property = XInternAtom(d, "_NET_WM_WINDOW_TYPE", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string kind;
  if (XGetWindowProperty(d, w, property, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && count == 1) {
    if (char* name = XGetAtomName(d, *reinterpret_cast<Atom*>(data))) {
      kind = name;
      XFree(name);
      const std::string prefix = "_NET_WM_WINDOW_TYPE_";
      if (kind.compare(0, prefix.size(), prefix) == 0) kind.erase(0, prefix.size());
    }
  }
  if (data) XFree(data);
  return kind;
}

}  // namespace

std::vector<ScreenWindow> ListScreenWindows(const X11Session& s) {
  std::vector<ScreenWindow> list;
  Display* d = OpenSessionDisplay(s);
  if (d == nullptr) return list;
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable) continue;
      ScreenWindow w;
      w.id = children[i];
      w.title = Title(d, children[i]);
      w.kind = Kind(d, children[i]);
      w.x = a.x;
      w.y = a.y;
      w.width = a.width;
      w.height = a.height;
      list.push_back(w);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return list;
}

int PingWindow(const X11Session& s, unsigned long window, int ms) {
  Display* d = OpenSessionDisplay(s);
  if (d == nullptr) return -1;
  Window root = DefaultRootWindow(d);
  // The answer is the same message sent back to the root window for its window manager, and
  // the server gives such messages only to the client that redirects the root's children: for
  // the moment of the ping the test is that window manager, and grants every request at once.
  XSelectInput(d, root, SubstructureNotifyMask | SubstructureRedirectMask);
  const Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  const Atom ping = XInternAtom(d, "_NET_WM_PING", False);
  static long stamp = 1;
  const long token = ++stamp;
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(ping);
  e.xclient.data.l[1] = token;
  e.xclient.data.l[2] = static_cast<long>(window);
  XSendEvent(d, window, False, NoEventMask, &e);
  XFlush(d);
  int result = -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (result != 0) {
    while (XPending(d) > 0) {
      XEvent got;
      XNextEvent(d, &got);
      if (got.type == ClientMessage && got.xclient.message_type == protocols &&
          static_cast<Atom>(got.xclient.data.l[0]) == ping && got.xclient.data.l[1] == token) {
        result = 0;
      } else if (got.type == MapRequest) {
        XMapWindow(d, got.xmaprequest.window);
      } else if (got.type == ConfigureRequest) {
        const XConfigureRequestEvent& r = got.xconfigurerequest;
        XWindowChanges changes = {r.x, r.y, r.width, r.height, r.border_width, r.above, r.detail};
        XConfigureWindow(d, r.window, static_cast<unsigned int>(r.value_mask), &changes);
      } else if (got.type == CirculateRequest) {
        const XCirculateRequestEvent& r = got.xcirculaterequest;
        XCirculateSubwindows(d, r.parent, r.place == PlaceOnTop ? RaiseLowest : LowerHighest);
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (result == 0 || left <= 0) break;
    pollfd p = {ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
  XCloseDisplay(d);
  return result;
}
