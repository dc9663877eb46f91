// The plain-Qt reference of the editor's start-up (bench/gui_startup_bench.cpp): a program written
// directly against Qt Widgets, as any Qt program would be, that makes the window tree the editor
// made (the same windows, menus and controls at the same places, read from the tree the editor
// wrote with WriteWidgetTree) with Qt's own widgets, shows it, and once its loop first waits
// writes its resident size in kilobytes to descriptor 3 and ends. Pictures are pixmaps of the
// editor's picture sizes; picture buttons are push buttons with such an icon.
// Usage: startup_plain_qt TREE_FILE

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTreeWidget>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "bench/startup_report.h"

namespace {

std::vector<QString> Split(const std::string& line) {
  std::vector<QString> fields;
  std::string field;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      fields.push_back(QString::fromStdString(field));
      field.clear();
    } else if (c == '\\' && i + 1 < line.size()) {
      const char n = line[++i];
      field += n == 't' ? '\t' : n == 'n' ? '\n' : n;
    } else {
      field += c;
    }
  }
  fields.push_back(QString::fromStdString(field));
  return fields;
}

struct Window {
  QWidget* top = nullptr;
  QWidget* client = nullptr;
  QMenuBar* bar = nullptr;
  std::vector<QMenu*> menus;  // the open menu at each depth
};

QPixmap Picture(int w, int h) {
  QPixmap pixmap(w, h);
  pixmap.fill(Qt::darkCyan);
  return pixmap;
}

// A control of the editor's type number, made as a plain Qt program makes it.
QWidget* MakeControl(int type, QWidget* parent, const std::vector<QString>& f) {
  const QString text = f.size() > 14 ? f[14] : QString();
  const int w = f[9].toInt(), h = f[10].toInt();
  const int image_w = f[11].toInt(), image_h = f[12].toInt(), count = f[13].toInt();
  auto item = [&](int i) { return f.size() > size_t(15 + i) ? f[15 + i] : QString(); };
  switch (type) {
    case 1:
      return new QPushButton(text, parent);
    case 2:
      return new QCheckBox(text, parent);
    case 3:
      return new QRadioButton(text, parent);
    case 4:
      return new QLabel(text, parent);
    case 5: {
      auto* c = new QComboBox(parent);
      for (int i = 0; i < count; ++i) c->addItem(item(i));
      return c;
    }
    case 6: {
      auto* s = new QSpinBox(parent);
      if (count == 2) s->setRange(item(0).toInt(), item(1).toInt());
      return s;
    }
    case 7: {
      auto* s = new QSlider(w >= h ? Qt::Horizontal : Qt::Vertical, parent);
      if (count == 2) s->setRange(item(0).toInt(), item(1).toInt());
      return s;
    }
    case 8: {
      auto* t = new QTabBar(parent);
      for (int i = 0; i < count; ++i) t->addTab(item(i));
      return t;
    }
    case 9: {
      auto* l = new QLabel(parent);
      if (image_w > 0 && image_h > 0)
        l->setPixmap(Picture(image_w, image_h));
      else
        l->setText(text);
      return l;
    }
    case 10: {
      auto* t = new QTreeWidget(parent);
      for (int i = 0; i < count; ++i) t->addTopLevelItem(new QTreeWidgetItem({QString::number(i)}));
      return t;
    }
    case 11: {
      auto* frame = new QFrame(parent);
      frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return frame;
    }
    case 12:
      return new QScrollBar(w >= h ? Qt::Horizontal : Qt::Vertical, parent);
    case 13: {
      auto* b = new QPushButton(parent);
      if (image_w > 0 && image_h > 0) {
        b->setIcon(QIcon(Picture(image_w, image_h)));
        b->setIconSize(QSize(image_w, image_h));
      }
      return b;
    }
    case 14:
      return new QLineEdit(text, parent);
  }
  return new QWidget(parent);
}

// Builds the tree; returns the windows to show.
std::vector<QWidget*> Build(const char* path) {
  std::ifstream in(path);
  std::map<int, Window> windows;
  std::map<int, QWidget*> controls;
  std::vector<QWidget*> shown;
  std::string line;
  while (std::getline(in, line)) {
    const std::vector<QString> f = Split(line);
    if (f[0] == "window" && f.size() >= 11) {
      Window& w = windows[f[1].toInt()];
      w.top = new QWidget(nullptr, Qt::Window);
      w.top->setWindowTitle(f[10]);
      w.top->setGeometry(f[3].toInt(), f[4].toInt(), f[5].toInt(), f[6].toInt());
      const int menu_height = f[9].toInt();
      w.client = new QWidget(w.top);
      w.client->setGeometry(0, menu_height, f[7].toInt(), f[8].toInt());
      if (f[2].toInt() != 0) shown.push_back(w.top);
    } else if ((f[0] == "menu" || f[0] == "item" || f[0] == "separator") && f.size() >= 3) {
      Window& w = windows[f[1].toInt()];
      if (w.top == nullptr) continue;
      const int depth = f[2].toInt();
      if (f[0] == "menu") {
        if (w.bar == nullptr) {
          w.bar = new QMenuBar(w.top);
          w.bar->setGeometry(0, 0, w.top->width(), w.client->y());
        }
        w.menus.resize(size_t(depth) + 1);
        w.menus[size_t(depth)] =
            depth == 0 ? w.bar->addMenu(f[3]) : w.menus[size_t(depth) - 1]->addMenu(f[3]);
      } else if (depth >= 1 && size_t(depth) <= w.menus.size()) {
        QMenu* menu = w.menus[size_t(depth) - 1];
        if (f[0] == "separator") {
          menu->addSeparator();
        } else if (f.size() >= 9) {
          QAction* a = menu->addAction(f[7]);
          a->setCheckable(f[3].toInt() != 0);
          a->setChecked(f[4].toInt() != 0);
          a->setEnabled(f[5].toInt() != 0);
          if (!f[8].isEmpty()) a->setShortcut(QKeySequence(f[8]));
        }
      }
    } else if (f[0] == "control" && f.size() >= 14) {
      auto window = windows.find(f[2].toInt());
      if (window == windows.end() || window->second.top == nullptr) continue;
      auto parent = controls.find(f[3].toInt());
      QWidget* w = MakeControl(
          f[4].toInt(), parent != controls.end() ? parent->second : window->second.client, f);
      w->setGeometry(f[7].toInt(), f[8].toInt(), f[9].toInt(), f[10].toInt());
      w->setEnabled(f[6].toInt() != 0);
      w->setVisible(f[5].toInt() != 0);
      controls[f[1].toInt()] = w;
    }
  }
  return shown;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc < 2) return 1;
  QApplication app(argc, argv);
  for (QWidget* w : Build(argv[1])) w->show();
  // As the editor does before its first wait: the paints that showing posted, and what they post.
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  ReportAndEnd();
}
