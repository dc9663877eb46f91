// Owns the map of which group shows at each pixel of the composed cell and its neighbours.
#include "editor/image/touching_groups.h"

#include <cstring>

#include "editor/image/colour_vision.h"

namespace {

constexpr uint8_t kOwnerEmpty = 255;
constexpr uint8_t kOwnerFixed = 254;  // a colour that is never recoloured

// The owners one layer's palette entries give: its group number, fixed, a hole, or nothing.
void EntryOwners(const LayerRecord& layer, int l, uint8_t owners[kPaletteSize],
                 bool draws[kPaletteSize]) {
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
  bool draws[kPaletteSize];
  EntryOwners(layer, l, owners, draws);
  for (int row = 0; row < 4; ++row) {
    const bool behind = (layer.behind >> row) & 1;
    if ((pass == kBehind && !behind) || (pass == kFront && behind)) continue;
    for (int y = row * kFrameHeight; y < (row + 1) * kFrameHeight; ++y)
      for (int x = 0; x < kCellWidth; ++x) {
        const uint8_t entry = layer.pixels[y * kCellWidth + x];
        if (!draws[entry]) continue;
        uint8_t& at = map[y * kCellWidth + x];
        if (pass == kBehind && at != kOwnerEmpty) continue;
        at = owners[entry];
      }
  }
}

void Touch(TouchingGroups* out, uint8_t a, uint8_t b) {
  if (a == b || a >= kCharacterGroups || b >= kCharacterGroups) return;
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
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const uint8_t at = map[y * kCellWidth + x];
      if (at < kCharacterGroups) ++out->pixels[at];
      // Neighbours within the frame: the next frame's edge is another picture.
      if ((x + 1) % kFrameWidth != 0) Touch(out, at, map[y * kCellWidth + x + 1]);
      if ((y + 1) % kFrameHeight != 0) Touch(out, at, map[(y + 1) * kCellWidth + x]);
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
