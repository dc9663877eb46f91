// The background worker: tasks run one after the other in the order given, and a ticket awaited
// is a task whose effects are there to read.
#include "common/background.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

TEST(Background, TasksRunInTheirOrderAndAnAwaitedTicketIsDone) {
  std::vector<int> order;  // written by the tasks only, read once their tickets are awaited
  std::vector<int> tickets;
  for (int k = 0; k < 5; ++k)
    tickets.push_back(RunInBackground([&order, k] {
      // The first task takes its time: the later ones still wait their turn.
      if (k == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      order.push_back(k);
    }));
  for (size_t i = 1; i < tickets.size(); ++i) EXPECT_GT(tickets[i], tickets[i - 1]);
  AwaitBackground(tickets.back());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  // Awaiting a ticket already done, or none, returns at once.
  AwaitBackground(tickets.front());
  AwaitBackground(0);
}

TEST(Background, ATaskQueuedFromAnotherTaskRunsAfterIt) {
  int inner_ticket = 0;
  bool outer_done = false, inner_saw_outer = false;
  const int outer = RunInBackground([&] {
    inner_ticket = RunInBackground([&] { inner_saw_outer = outer_done; });
    outer_done = true;
  });
  AwaitBackground(outer);
  AwaitBackground(inner_ticket);
  EXPECT_TRUE(inner_saw_outer);
}
