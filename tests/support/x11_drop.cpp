// Owns the test's XDND source: one unmapped window that owns the XdndSelection for the drop.
#include "tests/support/x11_drop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <cctype>
#include <chrono>
#include <cstring>

namespace {

// The highest version this source speaks; the enter message carries the lower of this and the
// window's own.
constexpr long kXdndVersion = 5;
// Applies to each wait on its own, so a drop that waits for both status and finish can take nearly
// twice this.
constexpr int kAnswerMs = 5000;

struct Atoms {
  Atom aware, enter, position, status, drop, finished, selection, action_copy, uri_list;
};

Atoms InternAtoms(Display* d) {
  // False makes the server create a name it does not know yet, so a missing atom is not reported
  // as None. The list below fills Atoms by position and must keep the order of its fields.
  auto atom = [d](const char* name) { return XInternAtom(d, name, False); };
  return {atom("XdndAware"),     atom("XdndEnter"),      atom("XdndPosition"),
          atom("XdndStatus"),    atom("XdndDrop"),       atom("XdndFinished"),
          atom("XdndSelection"), atom("XdndActionCopy"), atom("text/uri-list")};
}

// The XDND version the window announces, or 0 when it takes no drops.
long AwareVersion(Display* d, Window window, Atom aware) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long version = 0;
  // Xlib hands format 32 items over as C longs, even where a long has 64 bits, hence the cast to
  // long below.
  if (XGetWindowProperty(d, window, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                         &data) == Success &&
      type == XA_ATOM && format == 32 && count == 1)
    version = *reinterpret_cast<long*>(data);
  // Freed outside the check, because Xlib may return a buffer even when type, format or count do
  // not match.
  if (data) XFree(data);
  return version;
}

void SendMessage(Display* d, Window target, Atom type, const long (&l)[5]) {
  XEvent e = {};
  e.xclient.type = ClientMessage;
  e.xclient.display = d;
  e.xclient.window = target;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  for (int i = 0; i < 5; ++i) e.xclient.data.l[i] = l[i];
  // With an empty event mask the server delivers the event to the client that created the target
  // window, whatever events it selected.
  XSendEvent(d, target, False, NoEventMask, &e);
  XFlush(d);
}

// The RFC 3986 form of a path in a file URI: unreserved bytes as they are, the rest as %XX.
std::string FileUri(const std::string& path) {
  std::string uri = "file://";
  const char* hex = "0123456789ABCDEF";
  // Unsigned, so that bytes from 0x80 up stay valid for isalnum and as an index into hex: 0xC3
  // gives hex[12] and hex[3], "%C3".
  for (unsigned char c : path) {
    if (std::isalnum(c) || std::strchr("/-._~", c)) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += hex[c >> 4];
      uri += hex[c & 15];
    }
  }
  return uri;
}

// Hands the URI list to a program that asks for the selection's text/uri-list.
void AnswerSelectionRequest(Display* d, const XSelectionRequestEvent& r, const Atoms& a,
                            const std::string& uri_list) {
  XEvent reply = {};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = d;
  reply.xselection.requestor = r.requestor;
  reply.xselection.selection = r.selection;
  reply.xselection.target = r.target;
  reply.xselection.time = r.time;
  // None tells the requestor it was refused; it is replaced only once the data has been written.
  reply.xselection.property = None;
  if (r.selection == a.selection && r.target == a.uri_list && r.property != None) {
    // The data has to be in place before the notify goes out, since the requestor reads the
    // property on receiving it.
    XChangeProperty(d, r.requestor, r.property, a.uri_list, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uri_list.data()),
                    static_cast<int>(uri_list.size()));
    reply.xselection.property = r.property;
  }
  XSendEvent(d, r.requestor, False, NoEventMask, &reply);
  XFlush(d);
}

// Waits for the client message of the type sent to the source window, answering selection
// requests meanwhile. True with the message in *e, false on a timeout.
bool WaitMessage(Display* d, Window source, Atom type, const Atoms& a, const std::string& uri_list,
                 XEvent* e) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerMs);
  while (std::chrono::steady_clock::now() < end) {
    // Drained before polling, because events Xlib has already queued no longer wake a poll on the
    // socket. Events that match neither case are dropped.
    while (XPending(d) > 0) {
      XNextEvent(d, e);
      if (e->type == SelectionRequest)
        AnswerSelectionRequest(d, e->xselectionrequest, a, uri_list);
      else if (e->type == ClientMessage && e->xclient.window == source &&
               e->xclient.message_type == type)
        return true;
    }
    pollfd p = {ConnectionNumber(d), POLLIN, 0};
    // Short slices let the outer loop check the deadline again even when nothing arrives.
    poll(&p, 1, 50);
  }
  return false;
}

}  // namespace

int DropFileOnWindow(const X11Session& s, unsigned long window, int x, int y,
                     const std::string& path, std::string* why) {
  Display* d = XOpenDisplay(s.display.c_str());
  if (!d) {
    *why = "cannot open display " + s.display;
    return -1;
  }
  const Atoms a = InternAtoms(d);
  // Stays -1 until the finish is accepted; the failing branches only set the reason.
  int result = -1;
  const long version = AwareVersion(d, window, a.aware);
  const Window source = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
  const std::string uri_list = FileUri(path) + "\r\n";
  XEvent e;
  if (version < 3) {
    *why = "the window announces no XDND";
  } else {
    // Ownership comes before the enter message, since the program may ask for the data as soon as
    // it knows of the drag.
    XSetSelectionOwner(d, a.selection, source, CurrentTime);
    const long v = version < kXdndVersion ? version : kXdndVersion;
    // The version sits in the top byte (5 << 24 is 0x05000000); the clear lowest bit says the
    // types all fit in the last three slots.
    SendMessage(d, window, a.enter,
                {static_cast<long>(source), v << 24, static_cast<long>(a.uri_list), 0, 0});
    // The root coordinates share one long: x 300, y 200 gives 300 * 65536 + 200 = 19661000. A
    // negative y would overwrite the half that holds x.
    SendMessage(d, window, a.position,
                {static_cast<long>(source), 0, static_cast<long>(x) << 16 | y, CurrentTime,
                 static_cast<long>(a.action_copy)});
    if (!WaitMessage(d, source, a.status, a, uri_list, &e)) {
      *why = "no XdndStatus";
    } else if ((e.xclient.data.l[1] & 1) == 0) {
      *why = "the window refused the drag";
      SendMessage(d, window, XInternAtom(d, "XdndLeave", False),
                  {static_cast<long>(source), 0, 0, 0, 0});
    } else {
      SendMessage(d, window, a.drop, {static_cast<long>(source), 0, CurrentTime, 0, 0});
      // This wait also serves the program's request for the URI list. The accept bit checked below
      // counts only from version 5; for 3 and 4 the message alone means success.
      if (!WaitMessage(d, source, a.finished, a, uri_list, &e))
        *why = "no XdndFinished";
      else if (v >= 5 && (e.xclient.data.l[1] & 1) == 0)
        *why = "the drop was not taken";
      else
        result = 0;
    }
  }
  XDestroyWindow(d, source);
  XCloseDisplay(d);
  return result;
}
