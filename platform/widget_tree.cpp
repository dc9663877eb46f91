// The window tree the programs have made, written out as text: every window with its menus and
// controls, where they are and what they show. The start-up benchmark's plain-Qt reference
// builds the same tree from it, so that reference and editor cannot drift apart.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>
#include <cstdio>
#include <string>

#include "platform/platform_internal.h"
#include "platform/platform_state.h"
#include "platform/testing.h"

namespace {

// Tabs, line breaks and backslashes escaped, so that a field is one tab-free run.
std::string Field(const QString& text) {
  std::string out;
  for (char c : text.toStdString()) {
    if (c == '\t')
      out += "\\t";
    else if (c == '\n')
      out += "\\n";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

void Append(std::string* items, const std::string& item) {
  items->push_back('\t');
  items->append(item);
}

void WriteMenu(std::FILE* f, int window, int depth, QMenu* menu) {
  std::fprintf(f, "menu\t%d\t%d\t%s\n", window, depth, Field(menu->title()).c_str());
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) {
      std::fprintf(f, "separator\t%d\t%d\n", window, depth + 1);
    } else if (a->menu() != nullptr) {
      WriteMenu(f, window, depth + 1, a->menu());
    } else {
      std::fprintf(f, "item\t%d\t%d\t%d\t%d\t%d\t%s\t%s\n", window, depth + 1, a->isCheckable(),
                   a->isChecked(), a->isEnabled(), Field(a->text()).c_str(),
                   Field(a->shortcut().toString()).c_str());
    }
  }
}

// The identifier of a control's parent control, 0 for the client area itself.
int ParentControl(QWidget* w) {
  QWidget* parent = w->parentWidget();
  for (const auto& [id, e] : g_platform->entries)
    if (e.kind == kEntryControl && e.object == parent) return id;
  return 0;
}

}  // namespace

int WriteWidgetTree(const std::string& native_path) {
  std::FILE* f = std::fopen(native_path.c_str(), "w");
  if (f == nullptr) return -1;
  for (const auto& [id, e] : g_platform->entries) {
    if (e.kind != kEntryWindow) continue;
    auto* w = static_cast<QWidget*>(e.object);
    const QRect g = w->geometry();
    const QSize client = e.client ? e.client->size() : QSize();
    std::fprintf(f, "window\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%s\n", id, w->isVisible(), g.x(),
                 g.y(), g.width(), g.height(), client.width(), client.height(), e.menu_height,
                 Field(w->windowTitle()).c_str());
    if (auto* bar = static_cast<QMenuBar*>(e.menu_bar))
      for (QAction* a : bar->actions())
        if (a->menu() != nullptr) WriteMenu(f, id, 0, a->menu());
  }
  for (const auto& [id, e] : g_platform->entries) {
    if (e.kind != kEntryControl) continue;
    auto* w = static_cast<QWidget*>(e.object);
    const QRect g = w->geometry();
    QSize image(0, 0);
    if (e.control_type == kControlPicture) {
      if (ShownPicture* shown = ShownPictureOf(w); shown && !shown->image.isNull())
        image = shown->image.size();
    } else if (e.control_type == kControlPictureButton) {
      if (const QImage i = PictureButtonImage(id); !i.isNull()) image = i.size();
    }
    // What the control lists: a drop-down's items, a tab bar's tabs; a number's or a track's
    // range as two entries.
    std::string text, items;
    int count = 0;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = Field(b->text());
    if (auto* l = qobject_cast<QLabel*>(w)) text = Field(l->text());
    if (auto* l = qobject_cast<QLineEdit*>(w)) text = Field(l->text());
    if (auto* c = qobject_cast<QComboBox*>(w)) {
      count = c->count();
      for (int i = 0; i < count; ++i) Append(&items, Field(c->itemText(i)));
    }
    if (auto* t = qobject_cast<QTabBar*>(w)) {
      count = t->count();
      for (int i = 0; i < count; ++i) Append(&items, Field(t->tabText(i)));
    }
    if (auto* s = qobject_cast<QSlider*>(w)) {
      count = 2;
      Append(&items, std::to_string(s->minimum()));
      Append(&items, std::to_string(s->maximum()));
    }
    if (auto* s = qobject_cast<QSpinBox*>(w)) {
      count = 2;
      Append(&items, std::to_string(s->minimum()));
      Append(&items, std::to_string(s->maximum()));
    }
    if (auto* t = qobject_cast<QTreeWidget*>(w)) count = t->topLevelItemCount();
    std::fprintf(f, "control\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%s%s\n", id,
                 e.window, ParentControl(w), e.control_type, !w->isHidden(), w->isEnabled(), g.x(),
                 g.y(), g.width(), g.height(), image.width(), image.height(), count, text.c_str(),
                 items.c_str());
  }
  return std::fclose(f) == 0 ? 0 : -1;
}
