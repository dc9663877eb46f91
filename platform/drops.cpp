// Files dropped on a window: the window system's drag and drop of local files becomes a queued
// drop event; the program takes the file's path by the drop's number.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <map>

#include "platform/platform_internal.h"
#include "platform/platform_state.h"

namespace {

constexpr int kDropsKept = 16;  // drops whose paths are kept

// The first local file a drag carries, as the file system names it; "" for none.
std::string FirstLocalFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return "";
  for (const QUrl& url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty())
      return QFile::encodeName(url.toLocalFile()).toStdString();
  return "";
}

// Accepts drags of local files over a window that takes drops and turns the drop into an event
// at the point of the client area it landed on; other drags are refused.
class DropFilter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
    QVariant idv = object->property("velmor_id");
    Entry* entry = idv.isValid() ? FindEntry(idv.toInt()) : nullptr;
    if (!entry || entry->kind != kEntryWindow || !entry->client) return false;
    auto* drag = static_cast<QDropEvent*>(event);
    const std::string path = FirstLocalFile(drag->mimeData());
    if (path.empty()) {
      drag->ignore();
      return true;
    }
    drag->setDropAction(Qt::CopyAction);
    drag->accept();
    if (type != QEvent::Drop) return true;
    const QPoint at =
        entry->client->mapFrom(static_cast<QWidget*>(object), drag->position().toPoint());
    std::map<int, std::string>& dropped = g_platform->dropped;
    const int number = g_platform->next_drop++;
    dropped[number] = path;
    while (dropped.size() > static_cast<size_t>(kDropsKept)) dropped.erase(dropped.begin());
    QueueEvent(kEventDrop, idv.toInt(), 0, number, at.x(), at.y());
    return true;
  }
};

}  // namespace

void AcceptFileDrops(int window) {
  Entry* e = FindEntry(window);
  if (!e || e->kind != kEntryWindow) return;
  if (!g_platform->drop_filter) g_platform->drop_filter = new DropFilter;
  auto* widget = static_cast<QWidget*>(e->object);
  widget->setAcceptDrops(true);
  widget->installEventFilter(g_platform->drop_filter);
}

std::string DroppedFile(int number) {
  auto it = g_platform->dropped.find(number);
  return it == g_platform->dropped.end() ? "" : it->second;
}

int DeliverFileDrop(int window, const std::string& path, int x, int y) {
  Entry* e = FindEntry(window);
  if (!e || e->kind != kEntryWindow || !e->client) return -1;
  auto* widget = static_cast<QWidget*>(e->object);
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QFile::decodeName(path.c_str()))});
  const QPointF at = e->client->mapTo(widget, QPoint(x, y));
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &enter);
  if (!enter.isAccepted()) return -1;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &drop);
  return drop.isAccepted() ? 0 : -1;
}
