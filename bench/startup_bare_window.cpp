// The bare window the editor's start-up is measured against (bench/gui_startup_bench.cpp): a
// program of its own on the platform layer alone, so that it loads only what any program with a
// window on that layer loads. It opens one empty window and, once its loop first waits, writes
// its resident size in kilobytes to descriptor 3 and ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "bench/resident_size.h"
#include "platform/platform.h"
#include "platform/testing.h"

namespace {

constexpr int kReportFd = 3;

// Ends at once: the measurement is over, shutting down would only add noise.
void ReportAndEnd() {
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%ld\n", ResidentKilobytes());
  if (write(kReportFd, line, static_cast<size_t>(n)) != n) _exit(2);
  _exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (PlatformStart(argc, argv) != 0) return 1;
  if (OpenWindow(1, "bare", kCentred, kCentred, 800, 600, kStyleCaption) != 0) return 1;
  ShowWindow(1, true);
  CallWhenIdle(ReportAndEnd);
  for (;;) WaitEvent();
}
