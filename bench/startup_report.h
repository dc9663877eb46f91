// How a process measured by the start-up benchmark reports once its loop first waits: its resident
// size on a descriptor the benchmark gave it. Free of the platform layer, so that the plain-Qt
// reference (bench/startup_plain_qt.cpp) reports as the editor does.
#pragma once

#include <unistd.h>

#include <cstdio>

#include "bench/resident_size.h"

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
