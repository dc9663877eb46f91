// The event queue, WaitEvent and the conversion of window-system events into queued events.
#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QTranslator>
#include <QThread>

#include <csignal>
#include <deque>
#include <fcntl.h>
#include <map>
#include <unistd.h>
#include <utility>

#include "common/session_bus.h"
#include "common/text_encoding.h"
#include "platform/platform_internal.h"
#include "platform/platform_state.h"

namespace {

PlatformState g_program_platform;  // the one platform state of the program

// What the signal handler reaches, apart from PlatformState: a C handler may touch nothing but
// a flag and a pipe, and both outlive PlatformStop, which must neither close the pipe the
// handler writes (it is installed once per process) nor forget a signal that came.
struct SignalPipe {
  int fds[2] = {-1, -1};  // written by the signal handler, read in the event loop
  // Set by the signal handler and kept: modal loops that drop other windows' events, and waits
  // that queue nothing, still see that the program is to end.
  volatile sig_atomic_t requested = 0;
} g_signal;

// Close requests and layout of our windows, mouse events of their client areas and pictures.
class Filter : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    QVariant idv = object->property("velmor_id");
    if (!idv.isValid()) return false;
    int id = idv.toInt();
    Entry* entry = FindEntry(id);
    if (!entry) return false;
    int window = entry->kind == kEntryWindow ? id : entry->window;
    if (entry->kind == kEntryWindow && object == entry->object) {
      // The window around the client area: mouse events that the client area passes on to it
      // were reported there already.
      // A resize always tells the program the client size, changed or not (the first showing).
      if (event->type() == QEvent::Resize && !PlaceClientArea(id)) QueueClientSize(id);
      // Sent before the window is mapped, when Qt has written its hints for the window manager.
      if (event->type() == QEvent::Show && !(entry->style & kStyleSizable))
        OfferNoResizing(static_cast<QWidget*>(object));
      if (object->property("velmor_watched").toBool()) QueueWindowChange(window, event->type());
      if (event->type() != QEvent::Close || object->property("velmor_closing").toBool())
        return false;
      QueueEvent(kEventClose, window, 0);
      event->ignore();
      return true;
    }
    int control = entry->kind == kEntryWindow ? 0 : id;
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QPoint p = mouse->position().toPoint();
        int kind = mouse->button() == Qt::RightButton ? kEventRightDown : kEventLeftDown;
        QueueEvent(kind, window, control, 0, p.x(), p.y());
        if (entry->kind == kEntryControl && mouse->button() == Qt::LeftButton &&
            object->property("velmor_picture").toBool())
          QueueEvent(kEventControl, window, id, kSubClicked);
        return false;
      }
      case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QPoint p = mouse->position().toPoint();
        if (mouse->button() == Qt::LeftButton)
          QueueEvent(kEventLeftUp, window, control, 0, p.x(), p.y());
        return false;
      }
      case QEvent::Leave:
        if (entry->kind == kEntryControl && object->property("velmor_picture").toBool())
          QueueEvent(kEventMouseLeave, window, id);
        return false;
      case QEvent::MouseMove: {
        QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
        QueueEvent(kEventMouseMove, window, control, 0, p.x(), p.y());
        return false;
      }
      default:
        return false;
    }
  }
};

// Reads the signal pipe from the event loop: a termination queues a close request of the
// termination window and ends a dialog that runs its own modal loop (message box, file or
// colour dialog) as its close box would, so that the program reaches its shutdown.
void WatchSignalPipe() {
  auto* notifier = new QSocketNotifier(g_signal.fds[0], QSocketNotifier::Read, g_platform->app);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char buffer[16];
    while (read(g_signal.fds[0], buffer, sizeof buffer) > 0) {
    }
    QueueEvent(kEventClose, g_platform->termination_window, 0);
    if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
  });
  g_platform->signal_notifier = notifier;
}

void OnSignal(int) {
  g_signal.requested = 1;
  char c = 1;
  ssize_t ignored = write(g_signal.fds[1], &c, 1);
  (void)ignored;
}

}  // namespace

PlatformState* g_platform = &g_program_platform;

// [SECTION] Registry

Entry* FindEntry(int id) {
  auto it = g_platform->entries.find(id);
  return it == g_platform->entries.end() ? nullptr : &it->second;
}

QWidget* FindWidget(int id) {
  Entry* e = FindEntry(id);
  if (!e || (e->kind != kEntryWindow && e->kind != kEntryControl)) return nullptr;
  return static_cast<QWidget*>(e->object);
}

QWidget* ClientOf(int window) {
  Entry* e = FindEntry(window);
  return e && e->kind == kEntryWindow ? e->client : nullptr;
}

void RegisterEntry(int id, const Entry& entry) {
  g_platform->entries[id] = entry;
  QObject* object = entry.object;
  if (!object) return;
  object->setProperty("velmor_id", id);
  // However Qt comes to destroy the object (its window or parent control going, say), its
  // identifier goes with it.
  QObject::connect(object, &QObject::destroyed, [id, object] {
    auto it = g_platform->entries.find(id);
    if (it != g_platform->entries.end() && it->second.object == object)
      g_platform->entries.erase(it);
  });
}

void ForgetEntry(int id) {
  g_platform->entries.erase(id);
}

void ForgetEntriesOfWindow(int window) {
  std::erase_if(g_platform->entries, [window](const auto& item) {
    return item.second.kind != kEntryWindow && item.second.window == window;
  });
}

int RegisterControl(int id, int window, QWidget* widget, int type, int x, int y, int w, int h) {
  widget->setGeometry(x, y, w, h);
  widget->show();
  RegisterEntry(id,
                {.kind = kEntryControl, .window = window, .object = widget, .control_type = type});
  return 0;
}

QObject* WindowEventFilter() {
  return g_platform->window_filter;
}

// A carriage return is the system's line break inside a text ("|" in the language files).
QString ToQt(const std::string& text) {
  QString q = QString::fromStdString(TextToUtf8(text));
  q.replace("\r\n", "\n");
  q.replace('\r', '\n');
  return q;
}
std::string FromQt(const QString& text) {
  return text.toStdString();
}

// [SECTION] Queue

void QueueEvent(int kind, int window, int id, int sub, int x, int y, int value) {
  Event e;
  e.kind = kind;
  e.window = window;
  e.id = id;
  e.sub = sub;
  e.x = x;
  e.y = y;
  e.value = value;
  g_platform->queue.push_back(e);
}

void DropEventsOfWindow(int window) {
  std::erase_if(g_platform->queue, [window](const Event& e) { return e.window == window; });
}

void PostEvent(const Event& event) {
  g_platform->queue.push_back(event);
}

Event WaitEvent(bool (*idle_work)()) {
  if (g_platform->idle_hook != nullptr && g_platform->queue.empty()) {
    // Showing a window posts its paint; two passes let the paint and what it posts run.
    ProcessMessages();
    ProcessMessages();
    if (g_platform->queue.empty()) TakeIdleHook()();
  }
  while (g_platform->queue.empty()) {
    if (idle_work != nullptr) {
      // Idle work runs only when nothing waits, neither here nor in the window system.
      ProcessMessages();
      if (!g_platform->queue.empty()) break;
      if (idle_work()) continue;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  Event e = g_platform->queue.front();
  g_platform->queue.pop_front();
  return e;
}

void CallWhenIdle(void (*idle)()) {
  g_platform->idle_hook = idle;
}

void (*TakeIdleHook())() {
  return std::exchange(g_platform->idle_hook, nullptr);
}

bool PollEvent(Event* event) {
  ProcessMessages();
  if (g_platform->queue.empty()) return false;
  *event = g_platform->queue.front();
  g_platform->queue.pop_front();
  return true;
}

void QueueClientSize(int window) {
  Entry* e = FindEntry(window);
  if (!e || e->kind != kEntryWindow) return;
  // Only the latest size matters to a program that lays out its window again.
  std::erase_if(g_platform->queue,
                [window](const Event& q) { return q.kind == kEventSize && q.window == window; });
  const QSize client = e->client->size();
  QueueEvent(kEventSize, window, 0, 0, client.width(), client.height());
}

void ProcessMessages() {
  if (g_platform->app) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DiscardEvents() {
  g_platform->queue.clear();
}

// [SECTION] Start and stop

int PlatformStart(int argc, char** argv) {
  PlatformState& p = *g_platform;
  if (p.started) return 0;
  if (!p.app) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
      return -1;
    // Qt's accessibility bridge and its menus ask the session bus in calls that block until it
    // answers; without one that answers they are told at once that there is none.
    DisableMissingSessionBus();
    p.argc = argc;
    p.app = new QApplication(p.argc, argv);
    p.app->setQuitOnLastWindowClosed(false);
  }
  if (p.testing.left_by_run) p.testing = {};
  p.started = true;
  p.window_filter = new Filter;
  // A signal that came before the application existed waits in the pipe.
  if (g_signal.fds[0] >= 0) WatchSignalPipe();
  return 0;
}

void PlatformStop() {
  AwaitFontsAhead();
  EndHelpViewer();
  std::vector<int> windows;
  for (auto& [id, entry] : g_platform->entries)
    if (entry.kind == kEntryWindow) windows.push_back(id);
  for (int id : windows) CloseWindow(id);
  // What the platform made beside the windows goes with them; the translator takes the
  // toolkit's words back to English as it goes.
  PlatformState& p = *g_platform;
  delete p.window_filter;
  delete p.signal_notifier;
  delete p.window_key_filter;
  delete p.context_filter;
  delete p.drop_filter;
  delete p.translator;
  ResetPlatformState();
}

void ResetPlatformState() {
  PlatformState& p = *g_platform;
  PlatformState fresh;
  fresh.app = p.app;
  fresh.argc = p.argc;
  if (p.testing.set_while_stopped) {
    fresh.testing = std::move(p.testing);
    if (p.started) {
      fresh.testing.set_while_stopped = false;
      fresh.testing.left_by_run = true;
    }
  }
  p = std::move(fresh);
}

void BeginTestingChange() {
  PlatformTesting& t = g_platform->testing;
  if (g_platform->started) return;
  if (t.left_by_run) t = {};
  t.set_while_stopped = true;
}

std::vector<std::string> PlatformLeftovers() {
  const PlatformState& p = *g_platform;
  const PlatformTesting& t = p.testing;
  std::vector<std::string> left;
  auto note = [&left](bool held, const char* what) {
    if (held) left.push_back(what);
  };
  note(!p.queue.empty(), "queue");
  note(!p.entries.empty(), "identifiers");
  note(p.idle_hook != nullptr, "idle call");
  note(p.termination_window != 0, "termination window");
  note(!p.tab_switch_windows.empty(), "tab-switching windows");
  note(!p.window_key_filter.isNull(), "window key filter");
  note(p.context_filter != nullptr, "context click filter");
  note(!p.dropped.empty() || p.next_drop != 1, "drops");
  note(p.drop_filter != nullptr, "drop filter");
  note(p.fonts_ahead.ticket != 0, "font configuration");
  note(!p.translator.isNull(), "translator");
  note(p.viewer != nullptr, "help viewer");
  note(t.boxes_scripted || !t.box_answers.empty(), "box script");
  note(!t.shown_boxes.empty(), "box record");
  note(t.files_scripted || !t.file_answers.empty(), "file dialog script");
  note(!t.filter_answers.empty(), "file dialog filter script");
  note(!t.shown_files.empty(), "file dialog record");
  note(t.colors_scripted || !t.color_answers.empty(), "colour dialog script");
  note(t.recording_openings || !t.openings.empty(), "desktop openings record");
  note(t.noting_starts || !t.started.empty(), "started programs note");
  note(t.set_while_stopped || t.left_by_run, "scripts of a run");
  return left;
}

void CloseOnTermination(int window) {
  g_platform->termination_window = window;
  if (g_signal.fds[0] >= 0) return;
  if (pipe2(g_signal.fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  if (g_platform->started) WatchSignalPipe();
}

bool TerminationRequested() {
  return g_signal.requested != 0;
}

void ClearTerminationRequest() {
  g_signal.requested = 0;
  char buffer[16];
  while (g_signal.fds[0] >= 0 && read(g_signal.fds[0], buffer, sizeof buffer) > 0) {
  }
}

void SleepMilliseconds(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

int DeliverLeftClick(int id, int x, int y) {
  Entry* e = FindEntry(id);
  if (!e || e->kind != kEntryControl) return -1;
  auto* w = static_cast<QWidget*>(e->object);
  const QPointF local(x, y);
  const QPointF global = w->mapToGlobal(local);
  // A press of the window system gives the focus to the innermost control around the point that
  // takes it by clicks; the application does so only for the window system's own events.
  for (QWidget* f = w; f; f = f->isWindow() ? nullptr : f->parentWidget()) {
    if (f->isEnabled() && (f->focusPolicy() & Qt::ClickFocus)) {
      f->setFocus(Qt::MouseFocusReason);
      break;
    }
  }
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
  return 0;
}
