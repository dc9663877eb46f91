// Owns the background worker: its thread, its queue and the tickets done.
#include "common/background.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace {

// Set once the worker has ended with the program: an owner awaiting its ticket from a
// destructor that runs after the worker's finds its task done.
bool g_worker_ended = false;

// The worker and its queue, guarded by `mutex`. Tickets are handed out in order and the tasks
// run in that order, so a ticket is done once `done` has reached it. The worker ends when the
// program does, after the tasks queued.
struct Worker {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<std::function<void()>> queue;
  int issued = 0;  // the last ticket handed out
  int done = 0;    // the last ticket whose task has run
  bool ending = false;
  std::thread thread;

  void Run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] { return ending || !queue.empty(); });
      if (queue.empty()) return;
      std::function<void()> task = std::move(queue.front());
      queue.pop_front();
      lock.unlock();
      task();
      lock.lock();
      ++done;
      changed.notify_all();
    }
  }

  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      ending = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
    g_worker_ended = true;
  }
};

Worker g_worker;

}  // namespace

int RunInBackground(std::function<void()> task) {
  std::unique_lock<std::mutex> lock(g_worker.mutex);
  if (!g_worker.thread.joinable()) {
    try {
      g_worker.thread = std::thread([] { g_worker.Run(); });
    } catch (const std::system_error&) {
      lock.unlock();
      task();
      return 0;
    }
  }
  g_worker.queue.push_back(std::move(task));
  const int ticket = ++g_worker.issued;
  lock.unlock();
  g_worker.changed.notify_all();
  return ticket;
}

void AwaitBackground(int ticket) {
  if (ticket <= 0 || g_worker_ended) return;
  std::unique_lock<std::mutex> lock(g_worker.mutex);
  g_worker.changed.wait(lock, [ticket] { return g_worker.done >= ticket; });
}
