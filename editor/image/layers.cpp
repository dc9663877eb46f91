// Clears layers and moves the working copy in and out of the current layer of the composer's
// state.
#include "editor/image/layers.h"

#include <cstring>

#include "editor/image/composer_state.h"

void ClearLayer(LayerRecord* layer) {
  for (int k = 0; k < kGroupCount; ++k) layer->current[k] = layer->defaults[k] = 0;
  layer->method = 0;
  std::memset(layer->pixels, 0, sizeof layer->pixels);
  for (Color& c : layer->palette) c = g_composer->background_color;
  std::memset(layer->groups, 0, sizeof layer->groups);
  layer->behind = 0;
  layer->name.clear();
}

void InitImageModel() {
  for (LayerRecord& layer : g_composer->layers) ClearLayer(&layer);
  for (Color& c : g_composer->composite) c = kNoColor;
  g_composer->current_layer = 0;
  LoadWorkingCopy();
}

void LoadWorkingCopy() {
  const LayerRecord& layer = g_composer->layers[g_composer->current_layer];
  std::memcpy(g_composer->working_copy.current, layer.current, sizeof layer.current);
  std::memcpy(g_composer->working_copy.defaults, layer.defaults, sizeof layer.defaults);
  g_composer->working_copy.method = layer.method;
}

void StoreWorkingCopy() {
  LayerRecord& layer = g_composer->layers[g_composer->current_layer];
  std::memcpy(layer.current, g_composer->working_copy.current, sizeof layer.current);
  std::memcpy(layer.defaults, g_composer->working_copy.defaults, sizeof layer.defaults);
  layer.method = g_composer->working_copy.method;
}
