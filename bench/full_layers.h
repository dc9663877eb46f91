// The character the compose benchmarks measure: seven full layers of random pixels (seed 1),
// every group recoloured, automatic background.
#pragma once

#include <random>

#include "editor/image/composer_state.h"
#include "editor/image/layers.h"

inline void FullLayers() {
  InitImageModel();
  std::mt19937 rng(1);
  for (int l = 0; l < kLayerCount; ++l) {
    LayerRecord& layer = g_composer->layers[l];
    for (int i = 0; i < kPaletteSize; ++i) {
      layer.palette[i] = static_cast<Color>(rng() & 0xFFFFFF);
      // Mostly the four groups, some fixed colours, holes and background.
      const int kind = static_cast<int>(rng() % 10);
      layer.groups[i] = static_cast<ColorGroup>(kind < 6 ? 1 + kind % 4 : kind - 8);
    }
    for (uint8_t& p : layer.pixels) p = static_cast<uint8_t>(rng());
    for (int k = 0; k < kGroupCount; ++k) {
      layer.defaults[k] = static_cast<Color>(rng() & 0xFFFFFF);
      layer.current[k] = layer.defaults[k] ^ 0x102030;
    }
    layer.method = static_cast<RecolorMethod>(l % 4);
    layer.behind = l >= 4 ? 0x5 : 0;
  }
  g_composer->current_layer = 0;
  LoadWorkingCopy();
  g_composer->auto_background = true;
}
