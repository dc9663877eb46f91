// What only tests use of the undo history: the clock of its pause rule.
#pragma once

#include <cstdint>

// Replaces the steady clock of the pause rule with a clock in milliseconds; null gives the
// steady clock back. The editor never sets it.
void SetHistoryClock(int64_t (*clock)());
