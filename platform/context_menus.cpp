// Right clicks on a control as context requests, greyed commands, further shortcuts of a
// command, and the text of one tab or list entry.
#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QMouseEvent>
#include <QTabBar>

#include "platform/platform_internal.h"
#include "platform/platform_state.h"

namespace {

// A right press on a watched control becomes a context request and goes no further, so the
// window under it does not see a right click of its own.
class ContextFilter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::RightButton) return false;
    QVariant idv = object->property("velmor_id");
    Entry* entry = idv.isValid() ? FindEntry(idv.toInt()) : nullptr;
    if (!entry || entry->kind != kEntryControl) return false;
    const QPoint p = mouse->position().toPoint();
    auto* tabs = qobject_cast<QTabBar*>(object);
    QueueEvent(kEventContextMenu, entry->window, idv.toInt(), tabs ? tabs->tabAt(p) : -1, p.x(),
               p.y());
    return true;
  }
};

QAction* CommandAction(int id) {
  Entry* e = FindEntry(id);
  return e && e->kind == kEntryCommand ? static_cast<QAction*>(e->object) : nullptr;
}

}  // namespace

void ReportContextClicks(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return;
  if (!g_platform->context_filter) g_platform->context_filter = new ContextFilter;
  e->object->installEventFilter(g_platform->context_filter);
}

void EnableMenuCommand(int id, bool enabled) {
  if (QAction* action = CommandAction(id)) action->setEnabled(enabled);
}

bool MenuCommandEnabled(int id) {
  QAction* action = CommandAction(id);
  return action && action->isEnabled();
}

void AddMenuShortcut(int id, const std::string& keys) {
  QAction* action = CommandAction(id);
  if (!action) return;
  QList<QKeySequence> shortcuts = action->shortcuts();
  shortcuts.append(QKeySequence(ToQt(keys)));
  action->setShortcuts(shortcuts);
}

void SetListItemText(int id, int index, const std::string& text) {
  QWidget* w = FindWidget(id);
  if (auto* tabs = qobject_cast<QTabBar*>(w)) {
    if (index >= 0 && index < tabs->count()) tabs->setTabText(index, ToQt(text));
  } else if (auto* list = qobject_cast<QComboBox*>(w)) {
    if (index >= 0 && index < list->count()) list->setItemText(index, ToQt(text));
  }
}

std::string ListItemText(int id, int index) {
  QWidget* w = FindWidget(id);
  if (auto* tabs = qobject_cast<QTabBar*>(w))
    return index >= 0 && index < tabs->count() ? FromQt(tabs->tabText(index)) : "";
  if (auto* list = qobject_cast<QComboBox*>(w))
    return index >= 0 && index < list->count() ? FromQt(list->itemText(index)) : "";
  return "";
}
