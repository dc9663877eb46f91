// What a process measured by the start-up benchmark does once its loop first waits, and the bare
// window such a process may open: shared by the benchmark's own children and the bare window's
// program of its own (bench/startup_bare_window.cpp).
#pragma once

#include "bench/startup_report.h"
#include "platform/platform.h"
#include "platform/testing.h"

// Opens one empty window on the platform layer and reports once the loop first waits.
inline int RunBareWindow(int argc, char** argv) {
  if (PlatformStart(argc, argv) != 0) return 1;
  if (OpenWindow(1, "bare", kCentred, kCentred, 800, 600, kStyleCaption) != 0) return 1;
  ShowWindow(1, true);
  CallWhenIdle(ReportAndEnd);
  for (;;) WaitEvent();
}
