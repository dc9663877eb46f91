// Seed corpora that the fuzz targets write for themselves.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// When VELMOR_MAKE_SEEDS names a folder, writes the seeds there and ends the process.
inline void FuzzWriteSeedsAndExit(const std::vector<std::vector<uint8_t>>& seeds) {
  const char* folder = std::getenv("VELMOR_MAKE_SEEDS");
  if (!folder) return;
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::string path = std::string(folder) + "/seed" + std::to_string(i);
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      if (!seeds[i].empty()) std::fwrite(seeds[i].data(), 1, seeds[i].size(), f);
      std::fclose(f);
    }
  }
  std::exit(0);
}
