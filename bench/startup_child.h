// What a process measured by the start-up benchmark does once its loop first waits, and the bare
// window such a process may open: shared by the benchmark's own children and the bare window's
// program of its own (bench/startup_bare_window.cpp).
#pragma once

#include <unistd.h>

#include <cstdio>

#include "bench/resident_size.h"
#include "platform/platform.h"
#include "platform/testing.h"

// Where a measured process writes its resident size once idle.
constexpr int kStartupReportFd = 3;

// Reports the resident size in kilobytes and ends at once: the measurement is over, shutting
// down would only add noise.
inline void ReportAndEnd() {
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%ld\n", ResidentKilobytes());
  if (write(kStartupReportFd, line, static_cast<size_t>(n)) != n) _exit(2);
  _exit(0);
}

// Opens one empty window on the platform layer and reports once the loop first waits.
inline int RunBareWindow(int argc, char** argv) {
  if (PlatformStart(argc, argv) != 0) return 1;
  if (OpenWindow(1, "bare", kCentred, kCentred, 800, 600, kStyleCaption) != 0) return 1;
  ShowWindow(1, true);
  CallWhenIdle(ReportAndEnd);
  for (;;) WaitEvent();
}
