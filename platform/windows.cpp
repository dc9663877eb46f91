// Top-level windows: opening, closing, showing, placement and the cursor's position.
#include <QApplication>
#include <QGuiApplication>
#include <QCursor>
#include <QFont>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/platform_internal.h"

namespace {

// Whether a window at (left, top) keeps enough of its top edge on some screen to be grabbed and
// moved: a stored position may lie anywhere, also beyond a screen that is no longer attached.
bool TitleReachable(int left, int top, int width) {
  constexpr int kGrip = 48;      // pixels of the top edge that must be on a screen
  constexpr int kFar = 1 << 20;  // beyond any screen; also keeps the rectangle's sums in range
  if (left < -kFar || left > kFar || top < -kFar || top > kFar) return false;
  const QRect strip(left, top, std::max(width, 1), 24);
  for (const QScreen* screen : QGuiApplication::screens()) {
    const QRect free = screen->availableGeometry().intersected(strip);
    if (free.width() >= std::min(kGrip, width) && free.height() > 0) return true;
  }
  return QGuiApplication::screens().isEmpty();
}

}  // namespace

int OpenWindow(int id, const std::string& title, int x, int y, int width, int height, int style) {
  if (FindEntry(id)) return -1;
  Qt::WindowFlags flags = (style & kStyleTool) ? Qt::Tool : Qt::Window;
  flags |= Qt::CustomizeWindowHint;
  if (style & kStyleCaption) flags |= Qt::WindowTitleHint;
  if (style & kStyleCloseBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & kStyleMinMax) flags |= Qt::WindowMinMaxButtonsHint;
  if (style & kStyleTopmost) flags |= Qt::WindowStaysOnTopHint;
  if (style & kStyleBorderless) flags |= Qt::FramelessWindowHint;
  if (style & kStyleMinimize) flags |= Qt::WindowMinimizeButtonHint;
  if (style & kStyleNoActivate) flags |= Qt::WindowDoesNotAcceptFocus;
  auto* window = new QWidget(nullptr, flags);
  window->setWindowTitle(ToQt(title));
  if (style & kStyleNoActivate) window->setAttribute(Qt::WA_ShowWithoutActivating);
  window->installEventFilter(WindowEventFilter());
  // Mouse events are the client area's, in its coordinates; the window itself only reports close
  // requests and keeps the client area laid out.
  auto* client = new QWidget(window);
  client->setMouseTracking(true);
  client->setProperty("velmor_id", id);
  client->setProperty("velmor_client", true);
  client->installEventFilter(WindowEventFilter());
  QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                               : QRect(0, 0, 1024, 768);
  // A stored size may be anything: a sizable window never grows beyond the screen's free area.
  if (style & kStyleSizable) {
    width = std::clamp(width, 1, std::max(1, screen.width()));
    height = std::clamp(height, 1, std::max(1, screen.height()));
  }
  // A narrow tool window is widened, its client area centred, so that a window manager's caption
  // does not cut its title; its client area keeps the size the program asked for. (The other
  // windows are wide enough for their titles.)
  const int margin = (style & kStyleTool) && (style & kStyleCaption) &&
                             !(style & (kStyleSizable | kStyleBorderless))
                         ? TitleMargin(title, width)
                         : 0;
  client->setGeometry(margin, 0, width, height);
  if (style & kStyleSizable)
    window->resize(width, height);
  else
    window->setFixedSize(width + 2 * margin, height);
  width += 2 * margin;
  int left = x == kCentred ? screen.x() + (screen.width() - width) / 2 : x;
  int top = y == kCentred ? screen.y() + (screen.height() - height) / 2 : y;
  if (!TitleReachable(left, top, width)) {
    left = screen.x() + (screen.width() - width) / 2;
    top = screen.y() + std::max(0, (screen.height() - height) / 2);
  }
  window->move(left, top);
  RegisterEntry(id, {.kind = kEntryWindow,
                     .object = window,
                     .client = client,
                     .style = style,
                     .title_margin = margin});
  return 0;
}

void CloseWindow(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryWindow) return;
  auto* window = static_cast<QWidget*>(e->object);
  window->setProperty("velmor_closing", true);
  window->close();
  // Controls, menus, timers and option groups are Qt children of the window and go with it.
  // Their identifiers are forgotten first, so that an identifier opened again at once is the new
  // object's; the programs never run inside a Qt handler, so the window can go at once.
  ForgetEntriesOfWindow(id);
  ForgetEntry(id);
  delete window;
  DropEventsOfWindow(id);
}

bool PlaceClientArea(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryWindow) return false;
  auto* window = static_cast<QWidget*>(e->object);
  const QSize before = e->client->size();
  if (e->menu_bar) e->menu_bar->setGeometry(0, 0, window->width(), e->menu_height);
  e->client->setGeometry(e->title_margin, e->menu_height, window->width() - 2 * e->title_margin,
                         window->height() - e->menu_height);
  // A size event already queued told the size before; the program lays out for this one.
  if (e->client->size() == before) return false;
  QueueClientSize(id);
  return true;
}

bool WindowExists(int id) {
  Entry* e = FindEntry(id);
  return e && e->kind == kEntryWindow;
}

void ShowWindow(int id, bool visible) {
  if (!WindowExists(id)) return;
  QWidget* w = FindWidget(id);
  // Only a window that comes onto the screen needs the pending events processed (its mapping
  // and first paint before the work that follows); one already shown would only repaint the
  // others halfway through that work.
  const bool appears = visible && !w->isVisible();
  if (appears) AwaitFontsAhead();
  w->setVisible(visible);
  if (appears) ProcessMessages();
}

void ShowWindowUnpainted(int id) {
  if (WindowExists(id)) FindWidget(id)->setVisible(true);
}

bool WindowVisible(int id) {
  return WindowExists(id) && FindWidget(id)->isVisible();
}

void SetWindowTitle(int id, const std::string& title) {
  if (WindowExists(id)) FindWidget(id)->setWindowTitle(ToQt(title));
}

std::string WindowTitle(int id) {
  return WindowExists(id) ? FromQt(FindWidget(id)->windowTitle()) : std::string();
}

void ActivateWindow(int id) {
  if (!WindowExists(id)) return;
  QWidget* w = FindWidget(id);
  // The offscreen platform of the tests has no stacking order and complains about raise().
  if (QGuiApplication::platformName() != "offscreen") w->raise();
  w->activateWindow();
}

int ActiveWindow() {
  QWidget* active = QApplication::activeWindow();
  if (!active) return 0;
  QVariant v = active->property("velmor_id");
  return v.isValid() ? v.toInt() : 0;
}

void MaximizeWindow(int id) {
  if (WindowExists(id)) FindWidget(id)->showMaximized();
}

bool WindowMaximized(int id) {
  return WindowExists(id) && FindWidget(id)->isMaximized();
}

void WindowPlacement(int id, int* x, int* y, int* width, int* height) {
  if (!WindowExists(id)) return;
  QRect frame = FindWidget(id)->frameGeometry();
  QWidget* client = ClientOf(id);
  *x = frame.x();
  *y = frame.y();
  *width = client->width();
  *height = client->height();
}

int MenuBarHeight(int id) {
  Entry* e = FindEntry(id);
  return e && e->kind == kEntryWindow ? e->menu_height : 0;
}

void SetMinimumClientSize(int id, int width, int height) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryWindow) return;
  static_cast<QWidget*>(e->object)->setMinimumSize(width, height + e->menu_height);
}

void SetWindowModal(int id) {
  if (WindowExists(id)) FindWidget(id)->setWindowModality(Qt::ApplicationModal);
}

void CursorPosition(int* x, int* y) {
  QPoint p = QCursor::pos();
  *x = p.x();
  *y = p.y();
}

// [SECTION] Frame, moves and activation

void WindowFrame(int id, int* x, int* y, int* width, int* height) {
  if (!WindowExists(id)) return;
  QRect frame = FindWidget(id)->frameGeometry();
  *x = frame.x();
  *y = frame.y();
  *width = frame.width();
  *height = frame.height();
}

void MoveWindow(int id, int x, int y) {
  if (WindowExists(id)) FindWidget(id)->move(x, y);
}

void WatchWindow(int id) {
  if (WindowExists(id)) FindWidget(id)->setProperty("velmor_watched", true);
}

void UseSmallFont(int id) {
  QWidget* client = ClientOf(id);
  if (!client) return;
  QFont font = client->font();
  font.setPixelSize(11);
  font.setStretch(QFont::SemiCondensed);
  client->setFont(font);
  for (QWidget* control : client->findChildren<QWidget*>()) FitTextToWidth(control);
}

void QueueWindowChange(int window, int qt_event_type) {
  if (qt_event_type == QEvent::Move) QueueEvent(kEventMove, window, 0);
  if (qt_event_type == QEvent::WindowActivate) QueueEvent(kEventActivate, window, 0);
}
