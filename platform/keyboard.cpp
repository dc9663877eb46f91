// The keyboard beyond what controls do by themselves: the windows' tab-switching keys, the
// control with the focus, and key presses delivered by tests as the keyboard delivers them.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <set>
#include <string>

#include "platform/platform_internal.h"
#include "platform/platform_state.h"

namespace {

// The identifier of a window of ours that is this top-level widget, or 0.
int WindowIdOf(const QWidget* top) {
  for (int id : g_platform->tab_switch_windows)
    if (FindWidget(id) == top) return id;
  return 0;
}

// Sees every key press before the widget with the focus does: a window's tab-switching keys and
// its Escape are taken wherever the focus is inside it. A drop-down's open list is a window of
// its own, so Escape still closes the list first.
class WindowKeyFilter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !object->isWidgetType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QWidget* top = static_cast<QWidget*>(object)->window();
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
      if (!top->property("velmor_escape_closes").toBool()) return false;
      QueueEvent(kEventClose, top->property("velmor_id").toInt(), 0);
      return true;
    }
    if (!(key->modifiers() & Qt::ControlModifier)) return false;
    if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) return false;
    const int window = WindowIdOf(top);
    if (window == 0) return false;
    const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
    QueueEvent(kEventKey, window, 0, back ? kKeyPreviousTab : kKeyNextTab);
    return true;
  }
};

// Installs the filter at first use. Returns false when the identifier is no window.
bool WatchWindowKeys(int window) {
  if (!FindEntry(window) || FindEntry(window)->kind != kEntryWindow || !qApp) return false;
  if (!g_platform->window_key_filter) {
    auto* filter = new WindowKeyFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
    g_platform->window_key_filter = filter;
  }
  return true;
}

}  // namespace

void ReportTabSwitchKeys(int window) {
  if (WatchWindowKeys(window)) g_platform->tab_switch_windows.insert(window);
}

void CloseOnEscape(int window) {
  if (WatchWindowKeys(window)) FindWidget(window)->setProperty("velmor_escape_closes", true);
}

int FocusedControl() {
  QWidget* w = QApplication::focusWidget();
  if (!w) return 0;
  QVariant id = w->property("velmor_id");
  if (!id.isValid()) return 0;
  Entry* e = FindEntry(id.toInt());
  return e && e->kind == kEntryControl && e->object == w ? id.toInt() : 0;
}

void FocusControl(int id) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return;
  auto* w = static_cast<QWidget*>(e->object);
  w->window()->activateWindow();
  w->setFocus(Qt::OtherFocusReason);
}

int SendKeyPress(const std::string& keys) {
  Qt::KeyboardModifiers modifiers;
  std::string name = keys;
  for (;;) {
    if (name.rfind("Ctrl+", 0) == 0) {
      modifiers |= Qt::ControlModifier;
      name.erase(0, 5);
    } else if (name.rfind("Shift+", 0) == 0) {
      modifiers |= Qt::ShiftModifier;
      name.erase(0, 6);
    } else {
      break;
    }
  }
  static const struct {
    const char* name;
    int key;
  } kKeys[] = {
      {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},       {"Up", Qt::Key_Up},
      {"Down", Qt::Key_Down},     {"Home", Qt::Key_Home},         {"End", Qt::Key_End},
      {"PageUp", Qt::Key_PageUp}, {"PageDown", Qt::Key_PageDown}, {"Return", Qt::Key_Return},
      {"Space", Qt::Key_Space},   {"Tab", Qt::Key_Tab},           {"Escape", Qt::Key_Escape}};
  int key = 0;
  for (const auto& k : kKeys)
    if (name == k.name) key = k.key;
  if (key == 0) return -1;
  // The keyboard sends Shift+Tab as a back-tab, whatever else is held.
  if (key == Qt::Key_Tab && (modifiers & Qt::ShiftModifier)) key = Qt::Key_Backtab;
  QWidget* target = QApplication::focusWidget();
  if (!target) target = QApplication::activeWindow();
  if (!target) return -1;
  const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  if (QWidget* now = QApplication::focusWidget()) target = now;
  QApplication::sendEvent(target, &release);
  return 0;
}
