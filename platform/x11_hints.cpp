// What a window of fixed size asks of an X window manager beyond Qt's window flags: no resizing
// (nor maximising).
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/platform_internal.h"

namespace {

// The Motif hints' fields and the bits they take (the layout window managers read).
struct MotifHints {
  uint32_t flags, functions, decorations;
  int32_t input_mode;
  uint32_t status;
};
constexpr uint32_t kHintsFunctions = 1;
constexpr uint32_t kHintsDecorations = 2;
constexpr uint32_t kFunctionResize = 2;
constexpr uint32_t kFunctionMaximize = 16;
constexpr uint32_t kDecorationResize = 4;
constexpr uint32_t kDecorationMaximize = 64;

xcb_atom_t MotifHintsAtom(xcb_connection_t* connection) {
  static constexpr char kName[] = "_MOTIF_WM_HINTS";
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  free(reply);
  return atom;
}

}  // namespace

void OfferNoResizing(QWidget* window) {
  if (QGuiApplication::platformName() != "xcb") return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  const xcb_window_t id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t atom = MotifHintsAtom(connection);
  if (atom == XCB_ATOM_NONE) return;
  // Qt writes the hints from the window flags and always adds the resize function; openbox
  // then draws a maximise box for every window, one that does nothing on a window of fixed
  // size. The hints Qt wrote are kept but for resizing and maximising.
  MotifHints hints = {};
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, id, atom, atom, 0, 5), nullptr);
  if (reply && xcb_get_property_value_length(reply) == static_cast<int>(sizeof hints))
    std::copy_n(static_cast<const char*>(xcb_get_property_value(reply)), sizeof hints,
                reinterpret_cast<char*>(&hints));
  free(reply);
  if (!(hints.flags & kHintsFunctions)) return;  // no functions asked for: none to take away
  hints.functions &= ~(kFunctionResize | kFunctionMaximize);
  if (hints.flags & kHintsDecorations)
    hints.decorations &= ~(kDecorationResize | kDecorationMaximize);
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, 5, &hints);
  xcb_flush(connection);
}
