// Menu bars, pop-up menus and timers; a chosen command or a timer tick becomes an event.
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/platform_internal.h"

namespace {

QMenuBar* MenuBarOf(int window) {
  QWidget* w = FindWidget(window);
  if (!w) return nullptr;
  auto* bar = w->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
  if (!bar) {
    bar = new QMenuBar(w);
    // The bar sits above the client area; the window grows by its height so that the client
    // area keeps its size.
    bar->adjustSize();
    bar->show();
  }
  return bar;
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
  } else {
    QMenu* p = MenuOf(parent);
    if (!p) return -1;
    menu = p->addMenu(ToQt(text));
  }
  Entry entry;
  entry.kind = kEntryMenu;
  entry.window = window;
  entry.object = menu;
  RegisterEntry(id, entry);
  return 0;
}

int AddMenuCommand(int id, int menu, const std::string& text) {
  QMenu* m = MenuOf(menu);
  if (!m || FindEntry(id)) return -1;
  int window = FindEntry(menu)->window;
  QAction* action = m->addAction(ToQt(text));
  QObject::connect(action, &QAction::triggered, [=] { QueueEvent(kEventMenu, window, id); });
  Entry entry;
  entry.kind = kEntryCommand;
  entry.window = window;
  entry.object = action;
  RegisterEntry(id, entry);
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

void StartTimer(int id, int window, int milliseconds) {
  StopTimer(id);
  auto* timer = new QTimer;
  timer->setInterval(milliseconds);
  QObject::connect(timer, &QTimer::timeout, [=] { QueueEvent(kEventTimer, window, id); });
  timer->start();
  Entry entry;
  entry.kind = kEntryTimer;
  entry.window = window;
  entry.object = timer;
  RegisterEntry(id, entry);
}

void StopTimer(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryTimer) return;
  auto* timer = static_cast<QTimer*>(e->object);
  timer->stop();
  timer->deleteLater();
  ForgetEntry(id);
}
