// The resident size of this process, shared by the benchmarks and the bare window they start.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

// The process's resident size now, in kilobytes (0 when it cannot be read).
inline long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}
