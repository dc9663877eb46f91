// A set of generated layer resources for the benchmarks that load a library: a shaded figure in
// every frame of every resource, varied by a seed, so that thumbnails and composes do real work.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files.h"
#include "editor/image/image_slots.h"
#include "editor/import/import_state.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_from_picture.h"
#include "editor/resources/resource_library.h"

// Imported as the import window would, with the colours spread over the four groups.
inline void MakeBenchResource(int seed, const std::string& path) {
  CreateSlot(kSlotTemp, 72, 128);
  FillSlotBox(kSlotTemp, 0, 0, 72, 128, MakeColor(255, 255, 255));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 24; ++x) {
          int dx = x - 12 + (c - 1), dy = y - 16 + seed % 5;
          int d = dx * dx * 4 + dy * dy;
          if (d > 700 + 10 * (seed % 20)) continue;
          SetSlotPixel(kSlotTemp, 24 * c + x, 32 * r + y,
                       MakeColor((seed * 37 + dx * 4) & 255, (90 + dy * 2) & 255, 60 + d / 40));
        }
  ResourceFromPicture(kSlotTemp, MakeColor(255, 255, 255), &g_import->buffer);
  for (int e = 1; e < kPaletteSize; ++e)
    if (g_import->buffer.palette[e] != kNoColor)
      g_import->buffer.groups[e] = static_cast<ColorGroup>(1 + e % 4);
  if (SaveResource(g_import->buffer, path) != 0) std::abort();
}

// "leer.kfr" and the set folder `set` with `per_category` resources in each category folder,
// below the program folder; `files` gets every path written, "leer.kfr" first.
inline void MakeBenchSet(const std::string& set, int per_category,
                         std::vector<std::string>* files) {
  MakeBenchResource(0, "leer.kfr");
  files->push_back("leer.kfr");
  CreateFolder(set);
  int seed = 1;
  for (int c = 0; c < kCategoryCount; ++c) {
    const std::string folder = set + "\\" + CategoryFolder(c);
    CreateFolder(folder);
    for (int i = 0; i < per_category; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "\\r%04d.kfr", i);
      MakeBenchResource(seed++, folder + name);
      files->push_back(folder + name);
    }
  }
}

// The set folder `set` (with its "head" folder, so that it counts as a set) whose category folder
// holds `count` resources: a few dozen drawn ones repeated under their own names, made far faster
// than as many drawn files and read just the same. `files` gets every path written.
inline void MakeLargeCategory(const std::string& set, int category, int count,
                              std::vector<std::string>* files) {
  constexpr int kDrawn = 40;
  CreateFolder(set);
  CreateFolder(set + "\\head");
  const std::string folder = set + "\\" + CategoryFolder(category);
  CreateFolder(folder);
  std::vector<std::vector<uint8_t>> drawn(kDrawn);
  for (int i = 0; i < kDrawn && i < count; ++i) {
    const std::string path = folder + "\\drawn.kfr";
    MakeBenchResource(1000 + i, path);
    if (ReadWholeFile(path, &drawn[i]) != 0) std::abort();
    DeleteFile(path);
  }
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "\\r%05d.kfr", i);
    const std::vector<uint8_t>& bytes = drawn[i % kDrawn];
    if (WriteFileAtomic(folder + name, bytes.data(), bytes.size()) != 0) std::abort();
    files->push_back(folder + name);
  }
}
