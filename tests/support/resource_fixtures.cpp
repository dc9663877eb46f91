// Sample resources, layers and containers for the resource and character file tests.
#include "tests/support/resource_fixtures.h"

#include <algorithm>
#include <cstring>

#include "common/block_container.h"
#include "common/files.h"
#include "editor/import/import_state.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/resource_file.h"
#include "tests/support/test_support.h"

void StartResourceTest() {
  OpenImageLibrary();
  InitImageModel();
  ResetImportState();
  RecordHooks();
}

void MakeSampleResource(int seed, ResourceBuffer* buffer) {
  std::memset(buffer, 0, sizeof *buffer);
  static const ColorGroup kGroups[] = {0, -1, -2, 1, 2, 3, 4};
  for (int i = 0; i < kPaletteSize; ++i) {
    buffer->palette[i] = i < 20 ? MakeColor(10 * i + seed, 255 - 7 * i, (i * 40 + seed) & 255) : 0;
    buffer->groups[i] = i < 20 ? kGroups[i % 7] : 0;
  }
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y)
      buffer->pixels[ColumnMajorIndex(x, y)] = static_cast<uint8_t>((x * 7 + y * 3 + seed) % 20);
  for (int k = 0; k < kGroupCount; ++k) buffer->defaults[k] = MakeColor(40 * k + seed, 9, 200);
  buffer->behind = 0x0009;
}

void MakeSampleLayer(int seed, const std::string& name, LayerRecord* layer) {
  for (int k = 0; k < kGroupCount; ++k) {
    layer->current[k] = MakeColor(seed, k, 77);
    layer->defaults[k] = k == 2 ? kNoColor : MakeColor(k, seed, 5);
  }
  layer->method = static_cast<RecolorMethod>(seed % 4);
  for (int i = 0; i < kCellPixels; ++i)
    layer->pixels[i] = static_cast<uint8_t>((i * 31 + seed) % 256);
  for (int i = 0; i < kPaletteSize; ++i) {
    layer->palette[i] = i == 255 ? kNoColor : MakeColor(i, 255 - i, seed);
    layer->groups[i] = static_cast<ColorGroup>((i + seed) % 7 - 2);
  }
  layer->behind = static_cast<BehindFlags>(seed * 0x1111);
  layer->name = name;
}

int WriteSampleResourceFile(const std::string& path, int seed) {
  // Each missing folder of the path, from the outermost.
  for (size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
    if (!FolderExists(path.substr(0, at))) CreateFolder(path.substr(0, at));
  MakeSampleResource(seed, &g_import->buffer);
  return SaveResource(g_import->buffer, path);
}

int WriteContainer(const std::string& path, const std::vector<std::vector<uint8_t>>& blocks) {
  if (BlockWriterCreate(path) != 0) return -1;
  for (const auto& b : blocks)
    if (BlockWriterAddBlock(b.data(), b.size(), 9) != 0) {
      BlockWriterClose();
      return -1;
    }
  return BlockWriterClose();
}

std::vector<uint8_t> StoredBlock(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(8 + data.size());
  for (int i = 0; i < 4; ++i) out[i] = out[4 + i] = static_cast<uint8_t>(data.size() >> (8 * i));
  std::copy(data.begin(), data.end(), out.begin() + 8);
  return out;
}

bool SameResource(const ResourceBuffer& a, const ResourceBuffer& b) {
  return std::memcmp(a.defaults, b.defaults, sizeof a.defaults) == 0 &&
         std::memcmp(a.pixels, b.pixels, sizeof a.pixels) == 0 &&
         std::memcmp(a.groups, b.groups, sizeof a.groups) == 0 &&
         std::memcmp(a.palette, b.palette, sizeof a.palette) == 0 && a.behind == b.behind;
}

bool SameLayer(const LayerRecord& a, const LayerRecord& b) {
  return std::memcmp(a.current, b.current, sizeof a.current) == 0 &&
         std::memcmp(a.defaults, b.defaults, sizeof a.defaults) == 0 && a.method == b.method &&
         std::memcmp(a.pixels, b.pixels, sizeof a.pixels) == 0 &&
         std::memcmp(a.palette, b.palette, sizeof a.palette) == 0 &&
         std::memcmp(a.groups, b.groups, sizeof a.groups) == 0 && a.behind == b.behind &&
         a.name == b.name;
}
