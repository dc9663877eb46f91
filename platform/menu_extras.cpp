// Rebuilding a menu bar in place, keyboard shortcuts of commands, and what a menu holds.
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <vector>

#include "platform/platform_internal.h"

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
    MenuItemInfo item{0, "", false, false, ""};
    if (!action->isSeparator()) {
      item.text = FromQt(action->text());
      item.submenu = action->menu() != nullptr;
      item.id = item.submenu ? IdOf(action->menu()) : IdOf(action);
      item.checked = action->isChecked();
      item.shortcut = FromQt(action->shortcut().toString(QKeySequence::PortableText));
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
