// Compositing of the seven layers into the composite buffer, the automatic background colour
// and the composed character and frame images.
#include "editor/image/compose.h"

#include <bit>
#include <cstring>

#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/image/recolor.h"

namespace {

constexpr int kRowPixels = kFrameHeight * kCellWidth;  // one direction row of the cell

int FloorHalf(int v) {
  return v >= 0 ? v / 2 : -((-v + 1) / 2);
}

// Writes composite colours as R G B bytes, empty pixels in the background colour.
void RgbLine(const Color* in, int count, uint8_t* out) {
  const Color background = g_composer->background_color;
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

}  // namespace

// [SECTION] Used-colour table
void ClearUsedColorTable(UsedColorTable* table) {
  std::memset(table->bits, 0, sizeof table->bits);
  table->bits[kUsedColorSentinel >> 6] = ~uint64_t{0};  // the sentinel and the unused tail
}

bool IsUsedColorEntry(const UsedColorTable* table, int entry) {
  if (entry < 0 || entry >= kUsedColorEntries) return true;
  return (table->bits[entry >> 6] >> (entry & 63)) & 1;
}

Color PickFreeColorFrom(const UsedColorTable* table) {
  int best = -1, best_length = -9999;
  auto close_run = [&](int start, int end) {
    if (start == 0) start = -end;
    if (end == kUsedColorSentinel - 1) end = 2 * (kUsedColorSentinel - 1) - start;
    const int middle = FloorHalf(start + end), length = end - start;
    if (length >= best_length) best = middle, best_length = length;
  };
  // Every used class ends the free run since the one before it (the entry before 0 counts as
  // used); the sentinel ends the last run whatever the word past 32767 holds. The loop visits the
  // used classes only, which a mostly free table has few of.
  int previous = -1;
  for (int w = 0; w < kUsedColorSentinel / 64; ++w) {
    for (uint64_t used = table->bits[w]; used != 0; used &= used - 1) {
      const int u = w * 64 + __builtin_ctzll(used);
      // Only a run at either end is measured differently (mirrored); any other run shorter than
      // the best so far cannot win.
      if (u > previous + 1 && (previous < 0 || u - previous - 2 >= best_length))
        close_run(previous + 1, u - 1);
      previous = u;
    }
  }
  if (previous < kUsedColorSentinel - 1) close_run(previous + 1, kUsedColorSentinel - 1);
  if (best < 0) return MakeColor(255, 255, 255);
  return MakeColor(((best >> 10) & 31) * 8, ((best >> 5) & 31) * 8, (best & 31) * 8);
}

void SetComposerBackground(bool automatic, Color colour) {
  g_composer->auto_background = automatic;
  if (!automatic) g_composer->background_color = colour;
}

void ResetUsedColors() {
  ClearUsedColorTable(&g_composer->used_colors);
  g_composer->background_color = kNoColor;
}

void MarkUsed(int r, int g, int b) {
  MarkUsedColor(&g_composer->used_colors, MakeColor(r, g, b));
}

Color PickFreeColor() {
  return PickFreeColorFrom(&g_composer->used_colors);
}

// [SECTION] Layer pass
namespace {

// A pass table holds, per palette entry, the colour it is drawn in (-1 for a hole) or kSkip for
// the background group, which draws nothing. Colours are 32-bit values read from files, so the
// mark lies outside their range.
using PassEntry = int64_t;
constexpr PassEntry kSkip = INT64_MIN;

PassEntry EntryColor(const LayerRecord& layer, int i) {
  const ColorGroup g = layer.groups[i];
  if (g == kGroupBackground) return kSkip;
  if (g == kGroupDelete) return kNoColor;
  Color c = layer.palette[i];
  if (g >= 1 && g <= kGroupCount) {
    const Color target = layer.current[g - 1], reference = layer.defaults[g - 1];
    if (target != reference) c = Recolor(c, target, reference, layer.method);
  }
  return c;
}

// What compose keeps of a layer from one compose to the next, with every field it was made from:
// an entry is recoloured again only when its palette colour, its group, its group's colours or
// the method changed, and the entries the pixels use are found again only when a pixel changed.
struct LayerCache {
  bool valid;
  Color palette[kPaletteSize];
  ColorGroup groups[kPaletteSize];
  Color current[kGroupCount];
  Color defaults[kGroupCount];
  RecolorMethod method;
  uint8_t pixels[kCellPixels];
  PassEntry table[kPaletteSize];
  uint16_t counts[kPaletteSize];  // pixels holding each entry, so a changed pixel updates two
  bool counts_valid;              // counts agree with pixels (made when first needed)
  uint8_t used[kPaletteSize];     // 1 for every entry some pixel holds
  // 1 for an entry whose table colour is out of date: recoloured only once a pixel holds it, so
  // the palette entries a resource never draws cost nothing.
  uint8_t stale[kPaletteSize];
  int stale_count;
  // The colours to mark and compare with the background: those of the used entries that draw.
  Color marks[kPaletteSize];
  int mark_count;
  bool marks_stale;  // the table or the used entries changed since the marks were listed
};
// By layer; kept for the whole run.
LayerCache g_layer_caches[kLayerCount];

// Takes the layer's pixels into the cache and finds the entries they hold. A layer that changed
// in few places updates its counts where pixels changed; one that changed in many (another
// resource) is taken whole, its used entries found by a plain pass and its counts made only when
// a small change next needs them.
void UpdatePixelCounts(const LayerRecord& layer, LayerCache* cache) {
  constexpr int kStretch = 512, kStretches = kCellPixels / kStretch;
  static_assert(kCellPixels % kStretch == 0 && kStretches <= 32);
  uint32_t differing = 0;  // bit s: stretch s differs
  int differing_count = 0;
  if (cache->valid)
    for (int s = 0; s < kStretches; ++s)
      if (std::memcmp(cache->pixels + s * kStretch, layer.pixels + s * kStretch, kStretch) != 0) {
        differing |= uint32_t{1} << s;
        ++differing_count;
      }
  if (!cache->valid || differing_count * 4 > kStretches) {
    std::memset(cache->used, 0, sizeof cache->used);
    for (const uint8_t i : layer.pixels) cache->used[i] = 1;
    std::memcpy(cache->pixels, layer.pixels, sizeof cache->pixels);
    cache->counts_valid = false;
    cache->marks_stale = true;
    return;
  }
  if (differing == 0) return;
  if (!cache->counts_valid) {
    std::memset(cache->counts, 0, sizeof cache->counts);
    for (const uint8_t i : cache->pixels) ++cache->counts[i];
    cache->counts_valid = true;
  }
  bool used_changed = false;
  for (int s = 0; s < kStretches; ++s) {
    if (!(differing >> s & 1)) continue;
    // Eight pixels compared at a time: a stretch that differs mostly differs in few places.
    for (int w = s * kStretch; w < (s + 1) * kStretch; w += 8) {
      uint64_t before_word, after_word;
      std::memcpy(&before_word, cache->pixels + w, 8);
      std::memcpy(&after_word, layer.pixels + w, 8);
      if (before_word == after_word) continue;
      for (int k = w; k < w + 8; ++k) {
        const uint8_t before = cache->pixels[k], after = layer.pixels[k];
        if (before == after) continue;
        used_changed |= --cache->counts[before] == 0;
        used_changed |= cache->counts[after]++ == 0;
        cache->pixels[k] = after;
      }
    }
  }
  if (used_changed) {
    for (int i = 0; i < kPaletteSize; ++i) cache->used[i] = cache->counts[i] != 0;
    cache->marks_stale = true;
  }
}

// Brings the cache's table and pixels up to the layer.
void UpdateLayerCache(const LayerRecord& layer, LayerCache* cache) {
  bool group_changed[kGroupCount + 1] = {};
  for (int k = 0; k < kGroupCount; ++k)
    group_changed[k + 1] = !cache->valid || layer.current[k] != cache->current[k] ||
                           layer.defaults[k] != cache->defaults[k] || layer.method != cache->method;
  const bool same_entries =
      cache->valid && !group_changed[1] && !group_changed[2] && !group_changed[3] &&
      !group_changed[4] && std::memcmp(layer.palette, cache->palette, sizeof cache->palette) == 0 &&
      std::memcmp(layer.groups, cache->groups, sizeof cache->groups) == 0;
  UpdatePixelCounts(layer, cache);
  if (!same_entries || cache->stale_count > 0) {
    // The entries to colour now, by group: one list per recoloured group, worked by the batch
    // recolouring, and a last one for every other entry (its palette colour, a hole or nothing).
    // Appended without a branch, as a resource's groups follow no pattern.
    bool recoloured[kGroupCount + 1] = {};
    for (int k = 0; k < kGroupCount; ++k) recoloured[k + 1] = layer.current[k] != layer.defaults[k];
    uint8_t batch[kGroupCount + 1][kPaletteSize];
    int batch_count[kGroupCount + 1] = {};
    int stale_count = 0;
    for (int i = 0; i < kPaletteSize; ++i) {
      const ColorGroup g = layer.groups[i];
      const bool in_group = g >= 1 && g <= kGroupCount;
      if (!cache->valid || layer.palette[i] != cache->palette[i] || g != cache->groups[i] ||
          (in_group && group_changed[g]))
        cache->stale[i] = 1;
      const uint8_t take = cache->stale[i] & cache->used[i];
      const int list = in_group && recoloured[g] ? g - 1 : kGroupCount;
      batch[list][batch_count[list]] = static_cast<uint8_t>(i);
      batch_count[list] += take;
      cache->stale[i] ^= take;
      stale_count += cache->stale[i];
    }
    cache->stale_count = stale_count;
    for (int n = 0; n < batch_count[kGroupCount]; ++n)
      cache->table[batch[kGroupCount][n]] = EntryColor(layer, batch[kGroupCount][n]);
    for (int k = 0; k < kGroupCount; ++k) {
      if (batch_count[k] == 0) continue;
      Color in[kPaletteSize], out[kPaletteSize];
      for (int n = 0; n < batch_count[k]; ++n) in[n] = layer.palette[batch[k][n]];
      RecolorMany(in, batch_count[k], layer.current[k], layer.defaults[k], layer.method, out);
      for (int n = 0; n < batch_count[k]; ++n) cache->table[batch[k][n]] = out[n];
    }
    for (const int count : batch_count)
      if (count > 0) cache->marks_stale = true;
  }
  std::memcpy(cache->palette, layer.palette, sizeof cache->palette);
  std::memcpy(cache->groups, layer.groups, sizeof cache->groups);
  std::memcpy(cache->current, layer.current, sizeof cache->current);
  std::memcpy(cache->defaults, layer.defaults, sizeof cache->defaults);
  cache->method = layer.method;
  cache->valid = true;
}

void ListMarks(LayerCache* cache) {
  int count = 0;
  for (int i = 0; i < kPaletteSize; ++i) {
    const PassEntry t = cache->table[i];
    if (cache->used[i] && t != kSkip && t != kNoColor)
      cache->marks[count++] = static_cast<Color>(t);
  }
  cache->mark_count = count;
  cache->marks_stale = false;
}

void MarkColors(const Color* colors, int count) {
  // The state read once: the table's stores could otherwise be taken to change the pointer.
  ComposerState& state = *g_composer;
  const bool automatic = state.auto_background;
  const Color background = state.background_color;
  bool background_used = false;
  for (int k = 0; k < count; ++k) {
    if (automatic) MarkUsedColor(&state.used_colors, colors[k]);
    background_used |= colors[k] == background;
  }
  if (background_used) state.background_used = true;
}

// Where a compose draws its pictures: the character image and the twelve frame images (null
// for a slot that could not be made; no pictures at all without the character image), and the
// colour of empty pixels.
struct ComposeTargets {
  Color* composite;
  uint8_t* character;
  uint8_t* frames[12];
  Color background;
};

// The colour a pixel ends in after the ten passes, found from the top down: the first front
// item that draws decides; else the character's top layer that draws, hair over suit over head
// over body; and where the character leaves the pixel empty, the first behind item with a real
// colour (a hole of a behind item fills nothing). Most pixels are decided by their top layer or
// two, so the rows read far fewer than seven tables. Bit k of kBehind: item layer 4 + k lies
// behind the character in this row; behind it, Item 3 comes first and so lies nearest to it.
template <int kBehind>
inline PassEntry PixelFromTop(const LayerCache* caches, int p) {
  auto entry = [p, caches](int l) { return caches[l].table[caches[l].pixels[p]]; };
  PassEntry t;
  if constexpr ((kBehind & 4) == 0)
    if ((t = entry(6)) != kSkip) return t;
  if constexpr ((kBehind & 2) == 0)
    if ((t = entry(5)) != kSkip) return t;
  if constexpr ((kBehind & 1) == 0)
    if ((t = entry(4)) != kSkip) return t;
  if ((t = entry(2)) == kSkip && (t = entry(3)) == kSkip && (t = entry(1)) == kSkip) t = entry(0);
  if (t != kSkip && t != kNoColor) return t;
  if constexpr ((kBehind & 4) != 0)
    if ((t = entry(6)) != kSkip && t != kNoColor) return t;
  if constexpr ((kBehind & 2) != 0)
    if ((t = entry(5)) != kSkip && t != kNoColor) return t;
  if constexpr ((kBehind & 1) != 0)
    if ((t = entry(4)) != kSkip && t != kNoColor) return t;
  return kNoColor;
}

// One direction row of the composite, all ten passes at once: each pixel's colour is found once
// (PixelFromTop) and stored into the composite and, as R G B bytes, into the character image and
// twice its size into the row's three frame images.
template <int kBehind>
void ComposeRow(int row, const ComposeTargets& to) {
  static_assert(std::endian::native == std::endian::little, "pixels are stored as words");
  constexpr size_t kLine = 3 * kCellWidth, kFrameLine = 2 * kFrameWidth * 3;
  const LayerCache* caches = g_layer_caches;
  const uint32_t background = static_cast<uint32_t>(to.background);
  Color* const composite = to.composite;
  for (int j = 0; j < kFrameHeight; ++j) {
    const int y = row * kFrameHeight + j;
    // A line's bytes, written four and eight at a time (the spare bytes overwritten by the next
    // pixel), so both buffers have room for the last pixel's spare bytes.
    uint8_t line[kLine + 1], doubled[2 * kLine + 2];
    for (int x = 0, p = y * kCellWidth; x < kCellWidth; ++x, ++p) {
      const Color colour = static_cast<Color>(PixelFromTop<kBehind>(caches, p));
      composite[p] = colour;
      const uint32_t rgb = colour == kNoColor ? background : static_cast<uint32_t>(colour);
      const uint64_t twice = (rgb & 0xFFFFFFu) | uint64_t{rgb & 0xFFFFFFu} << 24;
      std::memcpy(line + 3 * x, &rgb, 4);
      std::memcpy(doubled + 6 * x, &twice, 8);
    }
    if (!to.character) continue;
    std::memcpy(to.character + kLine * y, line, kLine);
    for (int f = 0; f < 3; ++f) {
      uint8_t* frame = to.frames[3 * row + f];
      if (!frame) continue;
      uint8_t* even = frame + 2 * j * kFrameLine;
      std::memcpy(even, doubled + kFrameLine * f, kFrameLine);
      std::memcpy(even + kFrameLine, doubled + kFrameLine * f, kFrameLine);
    }
  }
}

using ComposeRowFunction = void (*)(int, const ComposeTargets&);
constexpr ComposeRowFunction kComposeRows[8] = {
    ComposeRow<0>, ComposeRow<1>, ComposeRow<2>, ComposeRow<3>,
    ComposeRow<4>, ComposeRow<5>, ComposeRow<6>, ComposeRow<7>,
};

}  // namespace

void PassColors(const LayerRecord& layer, Color colors[kPaletteSize], uint8_t draws[kPaletteSize]) {
  for (int i = 0; i < kPaletteSize; ++i) {
    const PassEntry t = EntryColor(layer, i);
    colors[i] = t == kSkip ? layer.palette[i] : static_cast<Color>(t);
    draws[i] = t != kSkip;
  }
}

void LayerPass(const LayerRecord& layer, LayerPassMode mode) {
  PassEntry table[kPaletteSize];
  for (int i = 0; i < kPaletteSize; ++i) table[i] = EntryColor(layer, i);
  uint8_t seen[kPaletteSize] = {};
  for (int r = 0; r < 4; ++r) {
    const bool behind_row = (layer.behind >> r) & 1;
    if ((mode == kPassBehind && !behind_row) || (mode == kPassFront && behind_row)) continue;
    for (int p = r * kRowPixels; p < (r + 1) * kRowPixels; ++p) {
      const int i = layer.pixels[p];
      seen[i] = 1;
      if (table[i] == kSkip || (mode == kPassBehind && g_composer->composite[p] != kNoColor))
        continue;
      g_composer->composite[p] = static_cast<Color>(table[i]);
    }
  }
  for (int i = 0; i < kPaletteSize; ++i)
    if (seen[i] && table[i] != kSkip && table[i] != kNoColor) {
      const Color c = static_cast<Color>(table[i]);
      MarkColors(&c, 1);
    }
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
    RgbLine(g_composer->composite + RowMajorIndex(x0, y0 + j), width, single);
    DoubleLine(single, width, image.rgb + 2 * j * line);
    std::memcpy(image.rgb + (2 * j + 1) * line, image.rgb + 2 * j * line, line);
  }
}

// [SECTION] Compose
void Compose() {
  StoreWorkingCopy();
  if (g_composer->auto_background) ResetUsedColors();
  g_composer->background_used = false;

  // The marks come from the entries each layer's pixels use, hidden ones included, and not from
  // the drawing: the background is known before the rows draw the pictures with it.
  for (int l = 0; l < kLayerCount; ++l) UpdateLayerCache(g_composer->layers[l], &g_layer_caches[l]);
  for (LayerCache& cache : g_layer_caches) {
    if (cache.marks_stale) ListMarks(&cache);
    MarkColors(cache.marks, cache.mark_count);
  }
  if (g_composer->auto_background) g_composer->background_color = PickFreeColor();

  ComposeTargets to = {};
  to.composite = g_composer->composite;
  to.background = g_composer->background_color;
  if (EnsureSlot(kSlotCharacter, kCellWidth, kCellHeight)) {
    to.character = g_slots[kSlotCharacter].rgb;
    for (int f = 0; f < 12; ++f)
      if (EnsureSlot(kSlotFrameFirst + f, 2 * kFrameWidth, 2 * kFrameHeight))
        to.frames[f] = g_slots[kSlotFrameFirst + f].rgb;
  }
  // Suit before hair so that hair covers the suit; the items behind and in front as the rows
  // of each say (ComposeRow). The rows read the caches' pixels, the layers' own as of now.
  for (int r = 0; r < 4; ++r) {
    int behind = 0;
    for (int k = 0; k < 3; ++k) behind |= ((g_composer->layers[4 + k].behind >> r) & 1) << k;
    kComposeRows[behind](r, to);
  }
  ++g_composer->compose_count;
}
