// Compositing of the seven layers into the composite buffer, the automatic background colour
// and the composed character and frame images.
#include "editor/image/compose.h"

#include <cstring>

#include "editor/image/image_slots.h"
#include "editor/image/recolor.h"

UsedColorTable g_used_colors;
bool g_auto_background = true;
bool g_background_used = false;

namespace {

constexpr int kTableWords = (kUsedColorEntries + 63) / 64;
constexpr int kRowPixels = kFrameHeight * kCellWidth;  // one direction row of the cell

int FloorHalf(int v) {
  return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// First entry at or after `from` whose flag is `used`; kUsedColorEntries when there is none.
int FindEntry(const UsedColorTable* table, int from, bool used) {
  const uint64_t flip = used ? 0 : ~uint64_t{0};
  int w = from >> 6;
  uint64_t word = (table->bits[w] ^ flip) & (~uint64_t{0} << (from & 63));
  while (word == 0) {
    if (++w == kTableWords) return kUsedColorEntries;
    word = table->bits[w] ^ flip;
  }
  return w * 64 + __builtin_ctzll(word);
}

// Writes composite colours as R G B bytes, empty pixels in the background colour.
void RgbLine(const Color* in, int count, uint8_t* out) {
  const Color background = g_background_color;
  for (int i = 0; i < count; ++i) {
    const Color c = in[i] == kNoColor ? background : in[i];
    out[3 * i] = static_cast<uint8_t>(c);
    out[3 * i + 1] = static_cast<uint8_t>(c >> 8);
    out[3 * i + 2] = static_cast<uint8_t>(c >> 16);
  }
}

// Every R G B pixel of the line twice side by side.
void DoubleLine(const uint8_t* in, int count, uint8_t* out) {
  for (int i = 0; i < count; ++i) {
    std::memcpy(out + 6 * i, in + 3 * i, 3);
    std::memcpy(out + 6 * i + 3, in + 3 * i, 3);
  }
}

bool EnsureSlot(int slot, int width, int height) {
  if (g_slots[slot].width == width && g_slots[slot].height == height && g_slots[slot].rgb)
    return true;
  return CreateSlot(slot, width, height) == 0;
}

}  // namespace

// [SECTION] Used-colour table
void ClearUsedColorTable(UsedColorTable* table) {
  std::memset(table->bits, 0, sizeof table->bits);
  table->bits[kUsedColorSentinel >> 6] = ~uint64_t{0};  // the sentinel and the unused tail
}

void MarkUsedColor(UsedColorTable* table, Color c) {
  const int i = UsedColorIndex(ColorRed(c), ColorGreen(c), ColorBlue(c));
  table->bits[i >> 6] |= uint64_t{1} << (i & 63);
}

bool IsUsedColorEntry(const UsedColorTable* table, int entry) {
  if (entry < 0 || entry >= kUsedColorEntries) return true;
  return (table->bits[entry >> 6] >> (entry & 63)) & 1;
}

Color PickFreeColorFrom(const UsedColorTable* table) {
  int best = -1, best_length = -9999;
  int from = 0;
  for (;;) {
    const int first = FindEntry(table, from, false);
    if (first >= kUsedColorSentinel) break;
    const int after = FindEntry(table, first, true);  // the sentinel at the latest
    int start = first, end = after - 1;
    if (start == 0) start = -end;
    if (end == kUsedColorSentinel - 1) end = 2 * (kUsedColorSentinel - 1) - start;
    const int middle = FloorHalf(start + end), length = end - start;
    if (length >= best_length) best = middle, best_length = length;
    from = after;
  }
  if (best < 0) return MakeColor(255, 255, 255);
  return MakeColor(((best >> 10) & 31) * 8, ((best >> 5) & 31) * 8, (best & 31) * 8);
}

void SetComposerBackground(bool automatic, Color colour) {
  g_auto_background = automatic;
  if (!automatic) g_background_color = colour;
}

void ResetUsedColors() {
  ClearUsedColorTable(&g_used_colors);
  g_background_color = kNoColor;
}

void MarkUsed(int r, int g, int b) {
  MarkUsedColor(&g_used_colors, MakeColor(r, g, b));
}

Color PickFreeColor() {
  return PickFreeColorFrom(&g_used_colors);
}

// [SECTION] Layer pass
void PassColors(const LayerRecord& layer, Color colors[kPaletteSize], uint8_t draws[kPaletteSize]) {
  for (int i = 0; i < kPaletteSize; ++i) {
    const ColorGroup g = layer.groups[i];
    Color c = layer.palette[i];
    if (g == kGroupDelete) {
      c = kNoColor;
    } else if (g >= 1 && g <= kGroupCount) {
      const Color target = layer.current[g - 1], reference = layer.defaults[g - 1];
      if (target != reference) c = Recolor(c, target, reference, layer.method);
    }
    colors[i] = c;
    draws[i] = g != kGroupBackground;
  }
}

namespace {

// A layer's pass colours with, per entry, all ones where it draws (a pixel is then written
// without a branch). The item layers make two passes with one table.
struct PassTable {
  Color colors[kPaletteSize];
  uint8_t draws[kPaletteSize];
  Color masks[kPaletteSize];
};

void MakePassTable(const LayerRecord& layer, PassTable* table) {
  PassColors(layer, table->colors, table->draws);
  for (int i = 0; i < kPaletteSize; ++i) table->masks[i] = table->draws[i] ? ~0 : 0;
}

void RunPass(const LayerRecord& layer, const PassTable& table, LayerPassMode mode) {
  const Color* colors = table.colors;
  const uint8_t* draws = table.draws;
  const Color* masks = table.masks;
  // Entries met in the selected rows: marking and the background compare go by entry, once.
  uint8_t seen[kPaletteSize] = {};
  for (int r = 0; r < 4; ++r) {
    const bool behind_row = (layer.behind >> r) & 1;
    if ((mode == kPassBehind && !behind_row) || (mode == kPassFront && behind_row)) continue;
    const uint8_t* in = layer.pixels + r * kRowPixels;
    Color* out = g_composite + r * kRowPixels;
    if (mode == kPassBehind) {
      for (int p = 0; p < kRowPixels; ++p) {
        const int i = in[p];
        seen[i] = 1;
        const Color m = masks[i] & -static_cast<Color>(out[p] == kNoColor);
        out[p] = (out[p] & ~m) | (colors[i] & m);
      }
    } else {
      for (int p = 0; p < kRowPixels; ++p) {
        const int i = in[p];
        seen[i] = 1;
        const Color m = masks[i];
        out[p] = (out[p] & ~m) | (colors[i] & m);
      }
    }
  }
  for (int i = 0; i < kPaletteSize; ++i) {
    if (!seen[i] || !draws[i] || colors[i] == kNoColor) continue;
    if (g_auto_background) MarkUsedColor(&g_used_colors, colors[i]);
    if (colors[i] == g_background_color) g_background_used = true;
  }
}

}  // namespace

void LayerPass(const LayerRecord& layer, LayerPassMode mode) {
  PassTable table;
  MakePassTable(layer, &table);
  RunPass(layer, table, mode);
}

// [SECTION] Images
void DrawDoubled(int x0, int y0, int width, int height, int slot) {
  if (slot < 0 || slot >= kSlotCount || x0 < 0 || y0 < 0 || width <= 0 || height <= 0 ||
      x0 + width > kCellWidth || y0 + height > kCellHeight)
    return;
  const ImageSlot& image = g_slots[slot];
  if (!image.rgb || image.width != 2 * width || image.height != 2 * height) return;
  const size_t line = static_cast<size_t>(image.width) * 3;
  uint8_t single[kCellWidth * 3];
  for (int j = 0; j < height; ++j) {
    RgbLine(g_composite + RowMajorIndex(x0, y0 + j), width, single);
    DoubleLine(single, width, image.rgb + 2 * j * line);
    std::memcpy(image.rgb + (2 * j + 1) * line, image.rgb + 2 * j * line, line);
  }
}

// [SECTION] Compose
void (*g_after_compose)() = nullptr;

void Compose() {
  StoreWorkingCopy();
  for (Color& c : g_composite) c = kNoColor;
  if (g_auto_background) ResetUsedColors();
  g_background_used = false;

  // Suit before hair so that hair covers the suit. Behind the character the first item to fill
  // a pixel keeps it, so Item 3 goes first there and lies nearest to the character.
  static const struct {
    int layer;
    LayerPassMode mode;
  } kPasses[] = {{0, kPassAllRows}, {1, kPassAllRows}, {3, kPassAllRows}, {2, kPassAllRows},
                 {6, kPassBehind},  {5, kPassBehind},  {4, kPassBehind},  {4, kPassFront},
                 {5, kPassFront},   {6, kPassFront}};
  PassTable tables[kLayerCount];
  for (int l = 0; l < kLayerCount; ++l) MakePassTable(g_layers[l], &tables[l]);
  for (const auto& pass : kPasses) RunPass(g_layers[pass.layer], tables[pass.layer], pass.mode);

  if (g_auto_background) g_background_color = PickFreeColor();

  // The character image first; the frames double its lines.
  if (!EnsureSlot(kSlotCharacter, kCellWidth, kCellHeight)) return;
  const uint8_t* character = g_slots[kSlotCharacter].rgb;
  RgbLine(g_composite, kCellPixels, g_slots[kSlotCharacter].rgb);
  constexpr size_t kFrameLine = 2 * kFrameWidth * 3;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int slot = kSlotFrameFirst + 3 * r + c;
      if (!EnsureSlot(slot, 2 * kFrameWidth, 2 * kFrameHeight)) continue;
      uint8_t* out = g_slots[slot].rgb;
      for (int j = 0; j < kFrameHeight; ++j) {
        const uint8_t* in = character + 3 * RowMajorIndex(kFrameWidth * c, kFrameHeight * r + j);
        DoubleLine(in, kFrameWidth, out + 2 * j * kFrameLine);
        std::memcpy(out + (2 * j + 1) * kFrameLine, out + 2 * j * kFrameLine, kFrameLine);
      }
    }
  }
  if (g_after_compose) g_after_compose();
}
