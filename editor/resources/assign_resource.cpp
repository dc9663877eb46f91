// Owns the assignment of a resource to the current layer and its after-assignment hook.
#include "editor/resources/assign_resource.h"

#include <cstring>

#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_file.h"

namespace {

// A resource's name, palette, groups, behind flags and colours into the layer; its pixels are
// the caller's (transposed from the resource, or taken from a cache).
void TakeIntoLayer(const std::string& path, const ResourceBuffer& from, LayerRecord* layer) {
  layer->name = FileNamePart(path);
  std::memcpy(layer->groups, from.groups, sizeof layer->groups);
  std::memcpy(layer->palette, from.palette, sizeof layer->palette);
  for (int k = 0; k < kGroupCount; ++k)
    if (layer->current[k] == layer->defaults[k]) layer->current[k] = from.defaults[k];
  layer->behind = from.behind;
  std::memcpy(layer->defaults, from.defaults, sizeof layer->defaults);
}

// Resource pixels are column-major, layer pixels row-major.
void Transpose(const ResourceBuffer& from, uint8_t* rows) {
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y)
      rows[RowMajorIndex(x, y)] = from.pixels[ColumnMajorIndex(x, y)];
}

}  // namespace

int ReadResourceIntoLayer(const std::string& path, LayerRecord* layer) {
  if (path.empty()) return -1;
  if (ReadResource(path, kReadSilent) != 0) return -1;
  Transpose(g_library->transfer_buffer, layer->pixels);
  TakeIntoLayer(path, g_library->transfer_buffer, layer);
  return 0;
}

int ReadResourceIntoLayerCached(const std::string& path, LayerRecord* layer, ResourceCache* cache) {
  if (path.empty()) return -1;
  auto found = cache->files.find(path);
  if (found == cache->files.end()) {
    if (ReadResource(path, kReadSilent) != 0) return -1;
    found = cache->files.emplace(path, CachedResource{}).first;
    found->second.buffer = g_library->transfer_buffer;
    Transpose(g_library->transfer_buffer, found->second.rows);
  }
  std::memcpy(layer->pixels, found->second.rows, kCellPixels);
  TakeIntoLayer(path, found->second.buffer, layer);
  return 0;
}

int AssignResource(const std::string& path) {
  if (ReadResourceIntoLayer(path, &g_composer->layers[g_composer->current_layer]) != 0) return -1;
  LoadWorkingCopy();
  return 0;
}
