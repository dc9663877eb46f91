// Owns the map of which group shows at each pixel of the composed cell and its neighbours.
#include "editor/image/touching_groups.h"

#include <cstring>

#include "editor/image/colour_vision.h"

namespace {

constexpr uint8_t kOwnerEmpty = 255;
constexpr uint8_t kOwnerFixed = 254;  // a colour that is never recoloured

// The owners one layer's palette entries give: its group number, fixed, a hole, or nothing.
void EntryOwners(const LayerRecord& layer, int l, uint8_t owners[kPaletteSize],
                 uint8_t draws[kPaletteSize]) {
  for (int i = 0; i < kPaletteSize; ++i) {
    const ColorGroup g = layer.groups[i];
    draws[i] = g != kGroupBackground;
    if (g == kGroupDelete)
      owners[i] = kOwnerEmpty;
    else if (g >= 1 && g <= kGroupCount)
      owners[i] = static_cast<uint8_t>(CharacterGroup(l, g));
    else
      owners[i] = kOwnerFixed;
  }
}

enum Pass { kAll, kBehind, kFront };

// The same rows, order and writing rule as compose's layer passes.
void OwnerPass(const LayerRecord& layer, int l, Pass pass, uint8_t* map) {
  uint8_t owners[kPaletteSize];
  uint8_t draws[kPaletteSize];
  EntryOwners(layer, l, owners, draws);
  bool any = false;
  for (uint8_t d : draws) any = any || d;
  if (!any) return;  // an empty layer: every entry is background
  for (int row = 0; row < 4; ++row) {
    const bool behind = (layer.behind >> row) & 1;
    if ((pass == kBehind && !behind) || (pass == kFront && behind)) continue;
    // Without branches: most pixels of a layer are background, in no order a guess would
    // follow.
    const int first = row * kFrameHeight * kCellWidth, end = first + kFrameHeight * kCellWidth;
    for (int i = first; i < end; ++i) {
      const uint8_t entry = layer.pixels[i];
      const uint8_t at = map[i];
      uint8_t writes = draws[entry];
      if (pass == kBehind) writes &= static_cast<uint8_t>(at == kOwnerEmpty);
      const uint8_t mask = static_cast<uint8_t>(-writes);
      map[i] = static_cast<uint8_t>((owners[entry] & mask) | (at & ~mask));
    }
  }
}

inline void Touch(TouchingGroups* out, uint8_t a, uint8_t b) {
  if (a >= kCharacterGroups || b >= kCharacterGroups) return;
  out->touching[a] |= 1u << b;
  out->touching[b] |= 1u << a;
}

}  // namespace

void FindTouchingGroups(const LayerRecord layers[kLayerCount], TouchingGroups* out) {
  std::memset(out, 0, sizeof *out);
  uint8_t map[kCellPixels];
  std::memset(map, kOwnerEmpty, sizeof map);
  for (int l : {0, 1, 3, 2}) OwnerPass(layers[l], l, kAll, map);
  for (int l : {6, 5, 4}) OwnerPass(layers[l], l, kBehind, map);
  for (int l : {4, 5, 6}) OwnerPass(layers[l], l, kFront, map);
  // Four tallies in turn: most pixels are empty, and one tally alone would wait on itself.
  int counts[4][256] = {};
  for (int i = 0; i < kCellPixels; i += 4) {
    ++counts[0][map[i]];
    ++counts[1][map[i + 1]];
    ++counts[2][map[i + 2]];
    ++counts[3][map[i + 3]];
  }
  for (int g = 0; g < kCharacterGroups; ++g)
    out->pixels[g] = counts[0][g] + counts[1][g] + counts[2][g] + counts[3][g];
  // Neighbours within a frame: the next frame's edge belongs to another picture.
  for (int y = 0; y < kCellHeight; ++y) {
    const uint8_t* row = map + y * kCellWidth;
    const uint8_t* below = (y + 1) % kFrameHeight != 0 ? row + kCellWidth : nullptr;
    for (int x = 0; x < kCellWidth; ++x) {
      const uint8_t at = row[x];
      if ((x + 1) % kFrameWidth != 0 && row[x + 1] != at) Touch(out, at, row[x + 1]);
      if (below && below[x] != at) Touch(out, at, below[x]);
    }
  }
}

// [SECTION] Colour-vision check
int FindColourVisionClashes(const LayerRecord layers[kLayerCount], const TouchingGroups& touching,
                            GroupClash* out, int capacity) {
  int found = 0;
  for (int i = 0; i < kCharacterGroups; ++i) {
    const uint32_t later = touching.touching[i] & ~((2u << i) - 1);
    if (!later) continue;
    const Color ci = layers[i / kGroupCount].current[i % kGroupCount];
    for (int j = i + 1; j < kCharacterGroups; ++j) {
      if (!(later & (1u << j))) continue;
      const Color cj = layers[j / kGroupCount].current[j % kGroupCount];
      if (ci == cj || ColourBlindDistance(ci, cj) >= kColourVisionDistance) continue;
      if (found < capacity) out[found] = {i, j};
      ++found;
    }
  }
  return found;
}
