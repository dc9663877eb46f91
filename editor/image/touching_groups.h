// Which recolourable groups of the seven layers touch in the composed character: pixels of two
// groups that are 4-neighbours within one frame, after the layers are drawn in the compositing
// order (holes, items behind and in front as compose draws them).
#pragma once

#include <cstdint>

#include "editor/image/layers.h"

// Group k (1 to 4) of layer l is number 4 * l + k - 1.
constexpr int kCharacterGroups = kLayerCount * kGroupCount;  // 28
inline int CharacterGroup(int layer, int group) {
  return layer * kGroupCount + group - 1;
}

// touching[i] has bit j set when groups i and j (i != j) touch; symmetric.
struct TouchingGroups {
  uint32_t touching[kCharacterGroups];
  int pixels[kCharacterGroups];  // pixels of each group that show in the composed cell
};

// The touching groups of the seven layers as compose would draw them.
void FindTouchingGroups(const LayerRecord layers[kLayerCount], TouchingGroups* out);

// [SECTION] Colour-vision check
// A pair of touching groups of different colours (their current colours) that protan or deutan
// viewers see within kColourVisionDistance (CIEDE2000) of each other. Groups of one colour are
// one colour group to the eye and never clash.
struct GroupClash {
  int first, second;  // character group numbers, first < second
};
// The clashes of the layers' current colours, in the order of their group numbers; at most
// `capacity` are written (`out` may be null with capacity 0). Returns how many there are.
int FindColourVisionClashes(const LayerRecord layers[kLayerCount], const TouchingGroups& touching,
                            GroupClash* out, int capacity);
