// Menu bars, pop-up menus and timers; a chosen command or a timer tick becomes an event.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "platform/platform_internal.h"

namespace {

// The menu bar of a window, made with its first menu.
QMenuBar* MenuBarOf(int window) {
  Entry* e = FindEntry(window);
  if (!e || e->kind != kEntryWindow) return nullptr;
  if (!e->menu_bar) {
    auto* bar = new QMenuBar(static_cast<QWidget*>(e->object));
    bar->setNativeMenuBar(false);
    e->menu_bar = bar;
  }
  return static_cast<QMenuBar*>(e->menu_bar);
}

// Puts the bar above the client area once it holds its first menu (an empty bar is lower). A
// window of fixed size grows by the bar's height, so the client area keeps the size it was
// opened with and its controls keep their places. A sizable window was opened with its stored
// size, which counts the bar: it keeps that height and its client area gives the bar its room.
void AttachMenuBar(int window) {
  Entry* e = FindEntry(window);
  if (!e || e->menu_height > 0) return;
  auto* w = static_cast<QWidget*>(e->object);
  int height = e->menu_bar->sizeHint().height();
  QSize client = e->client->size();
  e->menu_height = height;
  if (e->style & kStyleSizable) {
    if (w->minimumHeight() > 0) w->setMinimumHeight(w->minimumHeight() + height);
  } else {
    w->setFixedSize(client.width(), client.height() + height);
  }
  PlaceClientArea(window);
  e->menu_bar->show();
}

QMenu* MenuOf(int id) {
  Entry* e = FindEntry(id);
  return e && e->kind == kEntryMenu ? static_cast<QMenu*>(e->object) : nullptr;
}

}  // namespace

int AddMenu(int id, int window, int parent, const std::string& text) {
  if (FindEntry(id)) return -1;
  QMenu* menu = nullptr;
  if (parent == 0) {
    QMenuBar* bar = MenuBarOf(window);
    if (!bar) return -1;
    menu = bar->addMenu(ToQt(text));
    AttachMenuBar(window);
  } else {
    QMenu* p = MenuOf(parent);
    if (!p) return -1;
    menu = p->addMenu(ToQt(text));
  }
  RegisterEntry(id, {.kind = kEntryMenu, .window = window, .object = menu});
  return 0;
}

int AddMenuCommand(int id, int menu, const std::string& text) {
  QMenu* m = MenuOf(menu);
  if (!m || FindEntry(id)) return -1;
  int window = FindEntry(menu)->window;
  QAction* action = m->addAction(ToQt(text));
  QObject::connect(action, &QAction::triggered, [=] { QueueEvent(kEventMenu, window, id); });
  RegisterEntry(id, {.kind = kEntryCommand, .window = window, .object = action});
  return 0;
}

void AddMenuSeparator(int menu) {
  if (QMenu* m = MenuOf(menu)) m->addSeparator();
}

void SetMenuChecked(int id, bool checked) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryCommand) return;
  auto* action = static_cast<QAction*>(e->object);
  action->setCheckable(true);
  action->setChecked(checked);
}

void SetMenuText(int id, const std::string& text) {
  Entry* e = FindEntry(id);
  if (!e) return;
  if (e->kind == kEntryCommand) static_cast<QAction*>(e->object)->setText(ToQt(text));
  if (e->kind == kEntryMenu) static_cast<QMenu*>(e->object)->setTitle(ToQt(text));
}

void PopUpMenu(int menu) {
  if (QMenu* m = MenuOf(menu)) m->popup(QCursor::pos());
}

int AddPopUpMenu(int id, int window) {
  Entry* owner = FindEntry(window);
  if (!owner || owner->kind != kEntryWindow || FindEntry(id)) return -1;
  auto* menu = new QMenu(static_cast<QWidget*>(owner->object));
  // A chosen command is queued while the menu hides; the close comes one turn later, after it.
  QObject::connect(menu, &QMenu::aboutToHide, [=] {
    QTimer::singleShot(0, menu, [=] { QueueEvent(kEventMenuClosed, window, id); });
  });
  RegisterEntry(id, {.kind = kEntryMenu, .window = window, .object = menu});
  return 0;
}

std::string MenuText(int id) {
  Entry* e = FindEntry(id);
  if (!e) return "";
  if (e->kind == kEntryCommand) return FromQt(static_cast<QAction*>(e->object)->text());
  if (e->kind == kEntryMenu) return FromQt(static_cast<QMenu*>(e->object)->title());
  return "";
}

int StartTimer(int id, int window, int milliseconds) {
  StopTimer(id);
  QWidget* w = FindWidget(window);
  if (!w || FindEntry(id) || FindEntry(window)->kind != kEntryWindow) return -1;
  // A child of its window: closing the window stops and deletes it.
  auto* timer = new QTimer(w);
  timer->setInterval(milliseconds);
  QObject::connect(timer, &QTimer::timeout, [=] { QueueEvent(kEventTimer, window, id); });
  timer->start();
  RegisterEntry(id, {.kind = kEntryTimer, .window = window, .object = timer});
  return 0;
}

void StopTimer(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryTimer) return;
  QObject* timer = e->object;
  ForgetEntry(id);
  delete timer;
}
