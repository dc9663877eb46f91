// Owns the assignment of a resource to the current layer and its after-assignment hook.
#include "editor/resources/assign_resource.h"

#include <cstring>

#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"
#include "editor/resources/resource_file.h"

// Refresh of the colour controls and compose after an assignment; installed by the composer.

int ReadResourceIntoLayer(const std::string& path, LayerRecord* layer) {
  if (path.empty()) return -1;
  if (ReadResource(path, kReadSilent) != 0) return -1;
  const ResourceBuffer& from = g_transfer_buffer;
  layer->name = FileNamePart(path);
  // Resource pixels are column-major, layer pixels row-major.
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y)
      layer->pixels[RowMajorIndex(x, y)] = from.pixels[ColumnMajorIndex(x, y)];
  std::memcpy(layer->groups, from.groups, sizeof layer->groups);
  std::memcpy(layer->palette, from.palette, sizeof layer->palette);
  for (int k = 0; k < kGroupCount; ++k)
    if (layer->current[k] == layer->defaults[k]) layer->current[k] = from.defaults[k];
  layer->behind = from.behind;
  std::memcpy(layer->defaults, from.defaults, sizeof layer->defaults);
  return 0;
}

int AssignResource(const std::string& path) {
  if (ReadResourceIntoLayer(path, &g_composer->layers[g_composer->current_layer]) != 0) return -1;
  LoadWorkingCopy();
  return 0;
}
