// The window table's start-up check: no two rows may share identifiers or image slots.
#include <gtest/gtest.h>

#include "editor/shell/window_table.h"

namespace {

WindowRow Row(const char* name, int first_id, int last_id, int first_slot, int last_slot) {
  return {name,    first_id, last_id, first_slot, last_slot,
          nullptr, nullptr,  nullptr, nullptr,    nullptr};
}

struct Case {
  const char* name;
  WindowRow a, b;
  bool clash;
};

TEST(WindowTable, RowsMustNotShareIdentifiersOrSlots) {
  const Case cases[] = {
      {"apart", Row("a", 1, 10, 1, 5), Row("b", 11, 20, 6, 9), false},
      {"identifier blocks touch", Row("a", 1, 10, 1, 5), Row("b", 10, 20, 6, 9), true},
      {"one block inside the other", Row("a", 1, 100, 1, 5), Row("b", 40, 50, 6, 9), true},
      {"slot ranges overlap", Row("a", 1, 10, 1, 5), Row("b", 11, 20, 5, 9), true},
      {"a row without slots never clashes by slots", Row("a", 1, 10, 1, 0), Row("b", 11, 20, 0, 9),
       false},
  };
  for (const Case& c : cases) {
    const WindowRow* rows[] = {&c.a, &c.b, nullptr};
    const char* first = nullptr;
    const char* second = nullptr;
    EXPECT_EQ(CheckWindowTable(rows, &first, &second), c.clash ? -1 : 0) << c.name;
    if (c.clash) {
      EXPECT_STREQ(first, "a") << c.name;
      EXPECT_STREQ(second, "b") << c.name;
    }
  }
}

TEST(WindowTable, CoreAloneHasNoRowsAndNoOwner) {
  // The core links without any window: the table is empty and every event goes to the composer
  // branch.
  EXPECT_EQ(WindowTable()[0], nullptr);
  EXPECT_EQ(WindowRowFor(1), nullptr);
}

}  // namespace
