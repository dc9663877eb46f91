// Menu bars and pop-up menus, rebuilding a bar in place, keyboard shortcuts of commands, and what
// a menu holds; a chosen command becomes an event.
#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <vector>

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
    w->setFixedSize(w->width(), client.height() + height);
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
  AwaitFontsAhead();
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

bool MenuChecked(int id) {
  Entry* e = FindEntry(id);
  return e && e->kind == kEntryCommand && static_cast<QAction*>(e->object)->isChecked();
}

namespace {

QMenuBar* ExistingMenuBar(int window) {
  Entry* e = FindEntry(window);
  return e && e->kind == kEntryWindow ? static_cast<QMenuBar*>(e->menu_bar) : nullptr;
}

int IdOf(const QObject* object) {
  QVariant v = object->property("velmor_id");
  return v.isValid() ? v.toInt() : 0;
}

std::vector<MenuItemInfo> ItemsOf(const QList<QAction*>& actions) {
  std::vector<MenuItemInfo> items;
  for (QAction* action : actions) {
    MenuItemInfo item{0, "", false, false, "", ""};
    if (!action->isSeparator()) {
      item.text = FromQt(action->text());
      item.submenu = action->menu() != nullptr;
      item.id = item.submenu ? IdOf(action->menu()) : IdOf(action);
      item.checked = action->isChecked();
      item.shortcut = FromQt(action->shortcut().toString(QKeySequence::PortableText));
      item.shortcut_shown = FromQt(action->shortcut().toString(QKeySequence::NativeText));
    }
    items.push_back(item);
  }
  return items;
}

}  // namespace

// Deleting a menu deletes its commands and submenus, and their identifiers go with them.
void ClearMenuBar(int window) {
  QMenuBar* bar = ExistingMenuBar(window);
  if (!bar) return;
  for (QMenu* menu : bar->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) delete menu;
  bar->clear();
}

void SetMenuShortcut(int id, const std::string& keys) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryCommand) return;
  static_cast<QAction*>(e->object)->setShortcut(QKeySequence(ToQt(keys)));
}

std::vector<MenuItemInfo> MenuItems(int menu) {
  Entry* e = FindEntry(menu);
  if (!e || e->kind != kEntryMenu) return {};
  return ItemsOf(static_cast<QMenu*>(e->object)->actions());
}

std::vector<MenuItemInfo> MenuBarItems(int window) {
  QMenuBar* bar = ExistingMenuBar(window);
  return bar ? ItemsOf(bar->actions()) : std::vector<MenuItemInfo>{};
}
