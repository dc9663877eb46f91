// Compositing of the seven layers into the composite buffer, the automatic background colour
// and the composed character and frame images.
#pragma once

#include <cstdint>

#include "editor/image/layers.h"

// [SECTION] Used-colour table
// One flag per 15-bit colour class (top five bits of red, green, blue: index R/8*1024 + G/8*32 +
// B/8) and a sentinel at 32768 that is always set and closes the last free run.
constexpr int kUsedColorEntries = 32769;
constexpr int kUsedColorSentinel = 32768;
struct UsedColorTable {
  uint64_t bits[(kUsedColorEntries + 63) / 64];  // bit set = used; bits past the sentinel set
};

inline int UsedColorIndex(int r, int g, int b) {
  return (r >> 3) * 1024 + (g >> 3) * 32 + (b >> 3);
}
// All 32768 classes free, sentinel set.
void ClearUsedColorTable(UsedColorTable* table);
// Inline: the CharSet sheet and the export mark every pixel of up to eight cells.
inline void MarkUsedColor(UsedColorTable* table, Color c) {
  const int i = UsedColorIndex(ColorRed(c), ColorGreen(c), ColorBlue(c));
  table->bits[i >> 6] |= uint64_t{1} << (i & 63);
}
bool IsUsedColorEntry(const UsedColorTable* table, int entry);
// The middle of the longest run of free classes, the two ends counting as mirrors (a run that
// touches class 0 or 32767 counts twice, centred on that end); a later run wins a tie. White
// when every class is used.
Color PickFreeColorFrom(const UsedColorTable* table);

// [SECTION] Composer's background (g_composer, composer_state.h)
// The composer's background: picked by compose, or the given colour.
void SetComposerBackground(bool automatic, Color colour);

// The composer's table: reset also forgets the background colour (-1) until the pick.
void ResetUsedColors();
void MarkUsed(int r, int g, int b);
Color PickFreeColor();

// [SECTION] Compose
enum LayerPassMode {
  kPassAllRows = 0,  // every direction row, overwriting
  kPassBehind = 1,   // rows whose behind bit is set, filling only empty pixels
  kPassFront = 2,    // rows whose behind bit is clear, overwriting
};

// The colour each palette entry of the layer is drawn in during a pass: -1 for a hole, the
// recoloured colour for a group whose current colour differs from its default, else the palette
// colour. `draws` is 0 for the background group (never drawn, marked or compared), else 1.
void PassColors(const LayerRecord& layer, Color colors[kPaletteSize], uint8_t draws[kPaletteSize]);
void LayerPass(const LayerRecord& layer, LayerPassMode mode);
// Draws composite x0..x0+width-1, y0..y0+height-1 at twice the size into the slot (which must
// be 2*width x 2*height); empty pixels in the background colour.
void DrawDoubled(int x0, int y0, int width, int height, int slot);
// Stores the working copy, runs the ten layer passes, picks the automatic background, draws
// the character image (kSlotCharacter) and the twelve frame images (kSlotFrameFirst...) and
// counts the compose (g_composer->compose_count), so that the composer shows the new character.
void Compose();
