// One worker thread for the work a program can do beside its start-up: reading the font
// configuration, listing the library's folders. Tasks run one after the other, in the order
// given, on the same thread: a second task needs no thread of its own to be started and
// scheduled, which on a busy machine can take longer than the task.
#pragma once

#include <functional>

// Queues the task; returns its ticket (above 0), or 0 when no worker could be started (the
// task then runs here and now).
// Safety contract: the task reads and writes only what nothing else touches until its ticket
// is awaited.
int RunInBackground(std::function<void()> task);
// Returns once the ticket's task has run (at once for 0 or a ticket already done).
void AwaitBackground(int ticket);
