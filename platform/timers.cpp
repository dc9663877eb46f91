// Timers of windows; a tick becomes an event.
#include <QTimer>
#include <QWidget>

#include "platform/platform_internal.h"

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
