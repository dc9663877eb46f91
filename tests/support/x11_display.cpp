// Window lists and pings through Xlib: no window manager runs, so the test plays its part in
// asking a window whether its program still serves its events.
#include "tests/support/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "common/program_names.h"

namespace {

// Xlib's default handler ends the process on an error; a window that vanishes between the
// listing and a query is normal here. The last error's code is kept for a caller that asks.
int g_last_x_error = 0;  // error code of the last failed request, 0 after a reset
int IgnoreXError(Display*, XErrorEvent* e) {
  g_last_x_error = e->error_code;
  return 0;
}

Display* OpenSessionDisplay(const X11Session& s) {
  XSetErrorHandler(IgnoreXError);
  return XOpenDisplay(s.display.c_str());
}

// A property's items of the given type as bytes; "" when the window has none.
std::string Property(Display* d, Window w, const char* name, Atom type, long items) {
  Atom got_type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string bytes;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, items, False, type, &got_type,
                         &format, &count, &after, &data) == Success &&
      data != nullptr && got_type == type && count > 0) {
    // Xlib hands 32-bit items over as longs.
    const size_t item = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
    bytes.assign(reinterpret_cast<char*>(data), count * item);
  }
  if (data) XFree(data);
  return bytes;
}

std::string Title(Display* d, Window w) {
  std::string title = Property(d, w, "_NET_WM_NAME", XInternAtom(d, "UTF8_STRING", False), 1024);
  char* name = nullptr;
  if (title.empty() && XFetchName(d, w, &name) && name != nullptr) {
    title = name;
    XFree(name);
  }
  return title;
}

std::string Kind(Display* d, Window w) {
  const std::string bytes = Property(d, w, "_NET_WM_WINDOW_TYPE", XA_ATOM, 1);
  if (bytes.size() < sizeof(long)) return "";
  long atom = 0;
  std::memcpy(&atom, bytes.data(), sizeof atom);
  std::string kind;
  if (char* name = XGetAtomName(d, static_cast<Atom>(atom))) {
    kind = name;
    XFree(name);
  }
  const std::string prefix = "_NET_WM_WINDOW_TYPE_";
  if (kind.compare(0, prefix.size(), prefix) == 0) kind.erase(0, prefix.size());
  return kind;
}

}  // namespace

namespace {

// A child of the root window with what the server says of its mapping.
struct RootChild {
  ScreenWindow window;
  int map_state = IsUnmapped;
  bool override_redirect = false;
};

long WindowPid(Display* d, Window w) {
  const std::string bytes = Property(d, w, "_NET_WM_PID", XA_CARDINAL, 1);
  long pid = 0;
  if (bytes.size() >= sizeof pid) std::memcpy(&pid, bytes.data(), sizeof pid);
  return pid;
}

// The children of the root window, bottom to top; empty when the display does not open.
std::vector<RootChild> RootChildren(const X11Session& s, bool* opened) {
  std::vector<RootChild> list;
  Display* d = OpenSessionDisplay(s);
  *opened = d != nullptr;
  if (d == nullptr) return list;
  Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(d, root, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d, children[i], &a)) continue;
      RootChild c;
      c.window = {children[i], Title(d, children[i]), Kind(d, children[i]), a.x, a.y, a.width,
                  a.height};
      c.window.pid = WindowPid(d, children[i]);
      c.map_state = a.map_state;
      c.override_redirect = a.override_redirect;
      list.push_back(c);
    }
    if (children) XFree(children);
  }
  XCloseDisplay(d);
  return list;
}

}  // namespace

std::vector<ScreenWindow> ListScreenWindows(const X11Session& s) {
  bool opened = false;
  std::vector<ScreenWindow> list;
  for (const RootChild& c : RootChildren(s, &opened))
    if (c.map_state == IsViewable) list.push_back(c.window);
  return list;
}

std::string DescribeScreenWindows(const X11Session& s) {
  bool opened = false;
  const std::vector<RootChild> children = RootChildren(s, &opened);
  if (!opened) return "the display " + s.display + " does not open\n";
  std::string text;
  for (const RootChild& c : children) {
    const ScreenWindow& w = c.window;
    const char* state = c.map_state == IsViewable     ? "viewable"
                        : c.map_state == IsUnviewable ? "unviewable"
                                                      : "unmapped";
    char line[512];
    std::snprintf(line, sizeof line, "0x%lx %s \"%s\" %s %dx%d%+d%+d pid %ld%s\n", w.id, state,
                  w.title.c_str(), w.kind.c_str(), w.width, w.height, w.x, w.y, w.pid,
                  c.override_redirect ? " override-redirect" : "");
    text += line;
  }
  return text;
}

long ProgramAt(const X11Session& s, int x, int y) {
  bool opened = false;
  long pid = 0;
  // Bottom to top: the last window holding the point is the one on top.
  for (const RootChild& c : RootChildren(s, &opened)) {
    const ScreenWindow& w = c.window;
    if (c.map_state == IsViewable && x >= w.x && x < w.x + w.width && y >= w.y &&
        y < w.y + w.height)
      pid = c.window.pid;
  }
  return pid;
}

long ProgramWithFocus(const X11Session& s) {
  Display* d = OpenSessionDisplay(s);
  if (d == nullptr) return 0;
  const Window root = DefaultRootWindow(d);
  Window focus = None;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  if (focus == None || focus == PointerRoot) {
    // Keys go to the window under the pointer.
    Window root_back = None, child = None;
    int rx = 0, ry = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(d, root, &root_back, &child, &rx, &ry, &wx, &wy, &mask);
    focus = child;
  }
  // The top-level window that holds the focus: the child of the root on its way up.
  for (Window w = focus; w != None && w != root;) {
    Window root_back = None, parent = None, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, w, &root_back, &parent, &children, &count)) break;
    if (children) XFree(children);
    if (parent == root) {
      focus = w;
      break;
    }
    w = parent;
  }
  const long pid = focus == None || focus == root ? 0 : WindowPid(d, focus);
  XCloseDisplay(d);
  return pid;
}

namespace {

constexpr int kPingGone = -2;  // the window was destroyed before it answered

// The ping of PingWindow; kPingGone when the window is destroyed before it answers (its
// program ended or closed it), which a destroyed window never will.
int Ping(const X11Session& s, unsigned long window, int ms) {
  Display* d = OpenSessionDisplay(s);
  if (d == nullptr) return -1;
  Window root = DefaultRootWindow(d);
  // The answer is the same message sent back to the root window for its window manager, to
  // every client that selects the root's structure events: the test need not be that window
  // manager. (Taking its part, the test would grant a window mapped while it listens late, after
  // the program may already have hidden it again.)
  XSelectInput(d, root, SubstructureNotifyMask | StructureNotifyMask);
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
  g_last_x_error = 0;
  XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
  int result = g_last_x_error == BadWindow ? kPingGone : -1;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  auto answered = [&](const XEvent& got) {
    if (got.type == ClientMessage && got.xclient.message_type == protocols &&
        static_cast<Atom>(got.xclient.data.l[0]) == ping && got.xclient.data.l[1] == token)
      return true;
    if (got.type == DestroyNotify && got.xdestroywindow.window == window) result = kPingGone;
    return false;
  };
  while (result == -1) {
    while (XPending(d) > 0) {
      XEvent got;
      XNextEvent(d, &got);
      if (answered(got)) result = 0;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          end - std::chrono::steady_clock::now())
                          .count();
    if (result != -1 || left <= 0) break;
    pollfd p = {ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, static_cast<int>(left));
  }
  XCloseDisplay(d);
  return result;
}

}  // namespace

int PingWindow(const X11Session& s, unsigned long window, int ms) {
  return Ping(s, window, ms) == 0 ? 0 : -1;
}

int SendCloseRequest(const X11Session& s, unsigned long window) {
  Display* d = OpenSessionDisplay(s);
  if (d == nullptr) return -1;
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.window = window;
  e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  e.xclient.data.l[1] = CurrentTime;
  g_last_x_error = 0;
  XSendEvent(d, window, False, NoEventMask, &e);
  XSync(d, False);
  const int result = g_last_x_error == 0 ? 0 : -1;
  XCloseDisplay(d);
  return result;
}

int WaitProgramIdle(const X11Session& s, long pid, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  auto left = [&] {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                end - std::chrono::steady_clock::now())
                                .count());
  };
  for (;;) {
    bool opened = false;
    unsigned long target = 0;
    for (const RootChild& c : RootChildren(s, &opened))
      if (c.window.pid == pid && c.map_state == IsViewable) target = c.window.id;
    // A program without a window on the screen (ended, closing, not yet started) has nothing
    // that input could reach.
    if (target == 0) return 0;
    // Input that reached the program before the first answer is taken by the event loop's turn
    // after it; what that input posted (a command, a repaint) by the turn after that.
    int answered = 0;
    int result = 0;
    while (answered < 3 && (result = Ping(s, target, std::max(left(), 1))) == 0) ++answered;
    if (result == -1) return -1;
    if (answered == 3) {
      // A long operation answers from within while it shows its progress; a question it asks
      // meanwhile waits for the user, and the program with it.
      bool progress = false, question = false;
      for (const RootChild& c : RootChildren(s, &opened)) {
        if (c.window.pid != pid || c.map_state != IsViewable) continue;
        progress = progress || (c.window.title == kEditorTitle && c.window.kind == "UTILITY");
        question = question || c.window.kind == "DIALOG";
      }
      if (!progress || question) return 0;
    }
    if (left() <= 0) return -1;
    // The window pinged went away or the progress still shows: another round.
    poll(nullptr, 0, 10);
  }
}

CaptionBoxes WindowCaptionBoxes(const X11Session& s, unsigned long window) {
  CaptionBoxes boxes;
  Display* d = OpenSessionDisplay(s);
  if (d == nullptr) return boxes;
  const Atom hints_atom = XInternAtom(d, "_MOTIF_WM_HINTS", False);
  const std::string bytes = Property(d, window, "_MOTIF_WM_HINTS", hints_atom, 5);
  XCloseDisplay(d);
  if (bytes.size() < 3 * sizeof(long)) return boxes;
  long hints[3];
  std::memcpy(hints, bytes.data(), sizeof hints);
  // flags: 1 functions given, 2 decorations given. In either field bit 0 ("all") turns the other
  // bits into the ones taken away.
  constexpr long kFunctions = 1, kAll = 1, kFuncMinimize = 8, kFuncMaximize = 16, kFuncClose = 32;
  if (hints[0] & kFunctions) {
    const long f = hints[1];
    const bool all = f & kAll;
    boxes.minimize = all != static_cast<bool>(f & kFuncMinimize);
    boxes.maximize = all != static_cast<bool>(f & kFuncMaximize);
    boxes.close = all != static_cast<bool>(f & kFuncClose);
  }
  return boxes;
}
