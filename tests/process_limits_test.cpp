// The limits a windowed program needs at start: each one below its need is named with the
// shell's option that set it; what is enough, or not checked, passes.
#include <gtest/gtest.h>

#include "common/process_limits.h"

namespace {

TEST(ProcessLimits, ALimitBelowTheNeedIsNamedWithItsOption) {
  constexpr uint64_t kMiB = uint64_t{1} << 20;
  const ProgramNeeds needs = {64, 256 * kMiB};
  struct Case {
    const char* what;
    ProcessLimits limits;
    ProgramNeeds needs;
    const char* reason;
  } cases[] = {
      {"no limits", {}, needs, ""},
      {"just enough", {64, 256 * kMiB, 256 * kMiB}, needs, ""},
      {"few descriptors",
       {16, kNoLimit, kNoLimit},
       needs,
       "P cannot run: it needs 64 open files at least, and the limit is 16 (ulimit -n)."},
      {"little address space",
       {kNoLimit, 100 * kMiB, kNoLimit},
       needs,
       "P cannot run: it needs 256 MiB of address space at least, and the limit is 100 MiB "
       "(ulimit -v)."},
      {"little data memory",
       {kNoLimit, kNoLimit, 97 * kMiB},
       needs,
       "P cannot run: it needs 256 MiB of data memory at least, and the limit is 97 MiB "
       "(ulimit -d)."},
      {"memory not checked", {kNoLimit, 1, 1}, {64, 0}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LimitShortfall("P", c.limits, c.needs), c.reason) << c.what;
}

}  // namespace
