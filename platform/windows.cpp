// Top-level windows: opening, closing, showing, placement and the window under the cursor.
#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QWidget>

#include "platform/platform_internal.h"

int OpenWindow(int id, const std::string& title, int x, int y, int width, int height, int style) {
  if (FindEntry(id)) return -1;
  Qt::WindowFlags flags = (style & kStyleTool) ? Qt::Tool : Qt::Window;
  flags |= Qt::CustomizeWindowHint;
  if (style & kStyleCaption) flags |= Qt::WindowTitleHint;
  if (style & kStyleCloseBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (style & kStyleMinMax) flags |= Qt::WindowMinMaxButtonsHint;
  if (style & kStyleTopmost) flags |= Qt::WindowStaysOnTopHint;
  auto* window = new QWidget(nullptr, flags);
  window->setWindowTitle(ToQt(title));
  window->setMouseTracking(true);
  window->installEventFilter(WindowEventFilter());
  if (style & kStyleSizable)
    window->resize(width, height);
  else
    window->setFixedSize(width, height);
  QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry()
                                               : QRect(0, 0, 1024, 768);
  int left = x == kCentred ? screen.x() + (screen.width() - width) / 2 : x;
  int top = y == kCentred ? screen.y() + (screen.height() - height) / 2 : y;
  window->move(left, top);
  Entry entry;
  entry.kind = kEntryWindow;
  entry.object = window;
  RegisterEntry(id, entry);
  return 0;
}

void CloseWindow(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryWindow) return;
  auto* window = static_cast<QWidget*>(e->object);
  window->setProperty("velmor_closing", true);
  window->close();
  window->deleteLater();
  ForgetEntriesOfWindow(id);
  ForgetEntry(id);
}

bool WindowExists(int id) {
  Entry* e = FindEntry(id);
  return e && e->kind == kEntryWindow;
}

void ShowWindow(int id, bool visible) {
  if (!WindowExists(id)) return;
  QWidget* w = FindWidget(id);
  w->setVisible(visible);
  if (visible) ProcessMessages();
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
  QWidget* w = FindWidget(id);
  QRect frame = w->frameGeometry();
  *x = frame.x();
  *y = frame.y();
  *width = w->width();
  *height = w->height();
}

void SetMinimumClientSize(int id, int width, int height) {
  if (WindowExists(id)) FindWidget(id)->setMinimumSize(width, height);
}

int WindowUnderCursor() {
  QWidget* w = QApplication::widgetAt(QCursor::pos());
  if (!w) return 0;
  w = w->window();
  QVariant v = w->property("velmor_id");
  return v.isValid() ? v.toInt() : 0;
}

void CursorPosition(int* x, int* y) {
  QPoint p = QCursor::pos();
  *x = p.x();
  *y = p.y();
}
