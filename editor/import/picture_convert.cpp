// Owns the conversion of pictures into the import buffer and the imports built on it.
#include "editor/import/import_state.h"
#include "editor/import/picture_convert.h"
#include "editor/imageio/freeimage_api.h"

#include <FreeImage.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/image_files.h"
#include "editor/import/picture_fit.h"
#include "editor/shell/ui_text.h"

namespace {

// A point at least this opaque is part of the figure; a fainter one is background.
constexpr int kSoftEdgeMinAlpha = 128;

// The plain layout: the source is a character cell.
constexpr FrameLayout kPlainLayout = {{{{0, 0}, {24, 0}, {48, 0}},
                                       {{0, 32}, {24, 32}, {48, 32}},
                                       {{0, 64}, {24, 64}, {48, 64}},
                                       {{0, 96}, {24, 96}, {48, 96}}}};

// A source point; outside the picture black, so every such point reads the same colour and
// never -1, which would pass for a free palette entry.
Color SourcePixel(int slot, int x, int y) {
  const ImageSlot& s = g_slots[slot];
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return MakeColor(0, 0, 0);
  return GetSlotPixel(slot, x, y);
}

int SquaredDistance(Color a, Color b) {
  const int r = ColorRed(a) - ColorRed(b), g = ColorGreen(a) - ColorGreen(b),
            b2 = ColorBlue(a) - ColorBlue(b);
  return r * r + g * g + b2 * b2;
}

// The entry of the colour: the first holding it, else the first free one (taken, unassigned),
// else -1. The entry of the transparent points is never one of them.
int EntryFor(Color color, ResourceBuffer* buffer, int transparent_entry) {
  int first_free = -1;
  for (int e = 0; e < kPaletteSize; ++e) {
    if (e == transparent_entry) continue;
    if (buffer->palette[e] == color) return e;
    if (first_free < 0 && buffer->palette[e] == kNoColor) first_free = e;
  }
  if (first_free >= 0) {
    buffer->palette[first_free] = color;
    buffer->groups[first_free] = kGroupFixed;
  }
  return first_free;
}

// The entry whose colour lies nearest; the palette is full when this is asked.
int NearestEntry(Color color, const ResourceBuffer& buffer) {
  int best = 0, best_distance = -1;
  for (int e = 0; e < kPaletteSize; ++e) {
    if (buffer.palette[e] == kNoColor) continue;
    const int d = SquaredDistance(color, buffer.palette[e]);
    if (best_distance < 0 || d < best_distance) best = e, best_distance = d;
  }
  return best;
}

// The entry of the transparent points: the first of the background group, else the first free
// one, given the colour and the background group; -1 when there is neither.
int TransparentEntry(Color color, ResourceBuffer* buffer) {
  for (int e = 0; e < kPaletteSize; ++e)
    if (buffer->groups[e] == kGroupBackground && buffer->palette[e] != kNoColor) return e;
  for (int e = 0; e < kPaletteSize; ++e)
    if (buffer->palette[e] == kNoColor) {
      buffer->palette[e] = color;
      buffer->groups[e] = kGroupBackground;
      return e;
    }
  return -1;
}

// [SECTION] Preparing a picture
// The colour most of the frames' corners share in a cell, the first met on a tie.
Color CornerColour(const std::vector<Color>& cell) {
  std::vector<std::pair<Color, int>> votes;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      for (int dx : {0, kFrameWidth - 1})
        for (int dy : {0, kFrameHeight - 1}) {
          const Color color = cell[RowMajorIndex(kFrameWidth * c + dx, kFrameHeight * r + dy)];
          auto it = std::find_if(votes.begin(), votes.end(),
                                 [&](const auto& v) { return v.first == color; });
          if (it == votes.end())
            votes.emplace_back(color, 1);
          else
            ++it->second;
        }
  auto best = votes.begin();
  for (auto it = votes.begin(); it != votes.end(); ++it)
    if (it->second > best->second) best = it;
  return best->first;
}

// Reduces the colours of the cell's points that `keep` does not hold with the Wu quantiser to at
// most 255; kept points stay as they are, and no reduced colour becomes the kept colour. Returns
// 0, or -1 when the library failed.
int ReduceColours(std::vector<Color>* cell, const std::vector<bool>& keep, Color kept) {
  Color filler = kNoColor;  // kept points weigh as a colour the others have anyway
  for (int p = 0; p < kCellPixels && filler == kNoColor; ++p)
    if (!keep[p]) filler = (*cell)[p];
  if (filler == kNoColor) return 0;
  FIBITMAP* full = g_freeimage.Allocate(kCellWidth, kCellHeight, 24, 0, 0, 0);
  if (!full) return -1;
  for (int y = 0; y < kCellHeight; ++y) {
    BYTE* line = g_freeimage.GetScanLine(full, kCellHeight - 1 - y);
    for (int x = 0; x < kCellWidth; ++x) {
      const int p = RowMajorIndex(x, y);
      const Color c = keep[p] ? filler : (*cell)[p];
      line[3 * x + FI_RGBA_RED] = static_cast<BYTE>(ColorRed(c));
      line[3 * x + FI_RGBA_GREEN] = static_cast<BYTE>(ColorGreen(c));
      line[3 * x + FI_RGBA_BLUE] = static_cast<BYTE>(ColorBlue(c));
    }
  }
  FIBITMAP* reduced = g_freeimage.ColorQuantizeEx(full, FIQ_WUQUANT, kPaletteSize - 1, 0, nullptr);
  g_freeimage.Unload(full);
  if (!reduced) return -1;
  const RGBQUAD* palette = g_freeimage.GetPalette(reduced);
  if (!palette || g_freeimage.GetBPP(reduced) != 8) {
    g_freeimage.Unload(reduced);
    return -1;
  }
  for (int y = 0; y < kCellHeight; ++y) {
    const BYTE* line = g_freeimage.GetScanLine(reduced, kCellHeight - 1 - y);
    for (int x = 0; x < kCellWidth; ++x) {
      const int p = RowMajorIndex(x, y);
      if (keep[p]) continue;
      const RGBQUAD& q = palette[line[x]];
      Color c = MakeColor(q.rgbRed, q.rgbGreen, q.rgbBlue);
      if (c == kept) c = MakeColor(q.rgbRed ^ 1, q.rgbGreen, q.rgbBlue);
      (*cell)[p] = c;
    }
  }
  g_freeimage.Unload(reduced);
  return 0;
}

}  // namespace

int PrepareImportPicture(int slot, const FrameLayout& layout, Color background) {
  if (!SlotExists(slot)) return -1;
  const Color over = background == kNoColor ? MakeColor(255, 255, 255) : background;
  std::vector<Color> cell(kCellPixels);
  std::vector<bool> clear(kCellPixels, false), soft(kCellPixels, false);
  bool any_clear = false;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) {
      const FramePoint origin = layout.origin[r][c];
      for (int x = 0; x < kFrameWidth; ++x)
        for (int y = 0; y < kFrameHeight; ++y) {
          const int sx = origin.x + x, sy = origin.y + y;
          const int p = RowMajorIndex(kFrameWidth * c + x, kFrameHeight * r + y);
          const int alpha = GetSlotAlpha(slot, sx, sy);
          cell[p] = SourcePixel(slot, sx, sy);
          if (alpha < kSoftEdgeMinAlpha)
            cell[p] = over, clear[p] = any_clear = true;
          else if (alpha < 255)
            soft[p] = true;
        }
    }
  // A soft edge drawn over whatever lies below it in the composer takes the nearest opaque colour
  // of the figure, so that it blends into nothing that is not there.
  std::vector<Color> opaque;
  for (int p = 0; p < kCellPixels; ++p)
    if (!clear[p] && !soft[p]) opaque.push_back(cell[p]);
  std::sort(opaque.begin(), opaque.end());
  opaque.erase(std::unique(opaque.begin(), opaque.end()), opaque.end());
  auto distance = [](Color p, Color q) {
    const int dr = ColorRed(p) - ColorRed(q), dg = ColorGreen(p) - ColorGreen(q),
              db = ColorBlue(p) - ColorBlue(q);
    return dr * dr + dg * dg + db * db;
  };
  std::unordered_map<Color, Color> nearest;
  std::vector<Color> resolved = cell;
  for (int p = 0; p < kCellPixels; ++p) {
    if (!soft[p] || opaque.empty()) continue;
    auto [at, fresh] = nearest.try_emplace(cell[p], opaque[0]);
    if (fresh)
      for (Color o : opaque)
        if (distance(o, cell[p]) < distance(at->second, cell[p])) at->second = o;
    resolved[p] = at->second;
  }
  cell.swap(resolved);
  std::unordered_set<Color> distinct;
  for (int p = 0; p < kCellPixels; ++p) distinct.insert(clear[p] ? kNoColor : cell[p]);
  int reduced_from = 0;
  if (distinct.size() > static_cast<size_t>(kPaletteSize)) {
    reduced_from = static_cast<int>(distinct.size());
    std::vector<bool> keep = clear;
    Color kept = kNoColor;
    if (!any_clear) {
      kept = CornerColour(cell);
      for (int p = 0; p < kCellPixels; ++p) keep[p] = cell[p] == kept;
    }
    if (ReduceColours(&cell, keep, kept) != 0) {
      FreeSlot(slot);
      return -1;
    }
  }
  if (CreateSlot(slot, kCellWidth, kCellHeight) != 0 || (any_clear && AddSlotAlpha(slot) != 0)) {
    FreeSlot(slot);
    return -1;
  }
  for (int x = 0; x < kCellWidth; ++x)
    for (int y = 0; y < kCellHeight; ++y) {
      const int p = RowMajorIndex(x, y);
      SetSlotPixel(slot, x, y, cell[p]);
      if (clear[p]) g_slots[slot].alpha[p] = 0;
    }
  return reduced_from;
}

const FrameLayout& PlainFrameLayout() {
  return kPlainLayout;
}

void ResetImportBuffer() {
  ResourceBuffer& b = g_import->buffer;
  std::memset(b.defaults, 0, sizeof b.defaults);
  std::memset(b.pixels, 0, sizeof b.pixels);
  for (int i = 0; i < kPaletteSize; ++i) {
    b.palette[i] = MakeColor(255, 255, 255);
    b.groups[i] = kGroupFixed;
  }
  b.behind = 0;
}

int ConvertPicture(int slot, const FrameLayout& layout, bool reset, int* picture_colors) {
  if (!SlotExists(slot)) return -1;
  ResourceBuffer& b = g_import->buffer;
  if (reset) {
    for (int i = 0; i < kPaletteSize; ++i) {
      b.palette[i] = kNoColor;
      b.groups[i] = kGroupFixed;
    }
  }
  // The transparent points' entry is settled before the walk, so that no opaque colour met
  // earlier takes it.
  int transparent_entry = -1;
  if (g_slots[slot].alpha != nullptr)
    for (int r = 0; r < 4 && transparent_entry < 0; ++r)
      for (int c = 0; c < 3 && transparent_entry < 0; ++c)
        for (int x = 0; x < kFrameWidth && transparent_entry < 0; ++x)
          for (int y = 0; y < kFrameHeight && transparent_entry < 0; ++y) {
            const int sx = layout.origin[r][c].x + x, sy = layout.origin[r][c].y + y;
            if (GetSlotAlpha(slot, sx, sy) == 0)
              transparent_entry = TransparentEntry(SourcePixel(slot, sx, sy), &b);
          }
  // Colours that found no entry, with the entry they were given; few, so a list will do.
  std::vector<std::pair<Color, int>> replaced;
  std::unordered_set<Color> seen;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      const FramePoint origin = layout.origin[r][c];
      for (int x = 0; x < kFrameWidth; ++x) {
        for (int y = 0; y < kFrameHeight; ++y) {
          const Color color = SourcePixel(slot, origin.x + x, origin.y + y);
          const bool clear =
              transparent_entry >= 0 && GetSlotAlpha(slot, origin.x + x, origin.y + y) == 0;
          if (picture_colors != nullptr) seen.insert(clear ? kNoColor : color);
          int entry = clear ? transparent_entry : EntryFor(color, &b, transparent_entry);
          if (entry < 0) {
            for (const auto& [known, known_entry] : replaced)
              if (known == color) entry = known_entry;
            if (entry < 0) {
              entry = NearestEntry(color, b);
              replaced.emplace_back(color, entry);
            }
          }
          b.pixels[ColumnMajorIndex(kFrameWidth * c + x, kFrameHeight * r + y)] =
              static_cast<uint8_t>(entry);
        }
      }
    }
  }
  FreeSlot(slot);
  if (picture_colors != nullptr) *picture_colors = static_cast<int>(seen.size());
  return static_cast<int>(replaced.size());
}

namespace {

void SayWithCount(int text, int count) {
  std::string said = UiTextAt(text);
  const size_t at = said.find("%1");
  if (at != std::string::npos) said.replace(at, 2, std::to_string(count));
  MessageBox(kEditorTitle, said);
}

}  // namespace

void ReportReducedPicture(int colours) {
  if (colours > 0) SayWithCount(kTextPictureColorsReduced, colours);
}

void ReportReplacedColors(int count) {
  if (count > 0) SayWithCount(kTextPaletteColorsReplaced, count);
}

int ImportImageFile(const std::string& path, const FrameLayout& layout, Color background) {
  ShowProgress(UiTextAt(kTextOpen), FileNamePart(path));
  int replaced = -1, reduced = 0;
  const bool cell = &layout == &PlainFrameLayout();
  if (LoadImageFile(kSlotTemp, path) != 0) {
    MessageBox(kEditorTitle, UiTextAt(kTextCantOpenFile) + "\r" + FileNamePart(path));
  } else if (cell && FitPictureToCell(kSlotTemp) != 0) {
    // declined: nothing imported
  } else {
    reduced = PrepareImportPicture(kSlotTemp, layout, background);
    if (reduced >= 0) replaced = ConvertPicture(kSlotTemp, PlainFrameLayout(), true);
  }
  HideProgress();
  ReportReducedPicture(reduced);
  ReportReplacedColors(replaced);
  return replaced < 0 ? -1 : 0;
}

int ImportFromClipboard(bool keep_palette, TakePictureFn take_picture) {
  ShowProgress(UiTextAt(kTextOpen), "clipboard");
  int replaced = -1, reduced = 0;
  if (take_picture == nullptr || take_picture(kSlotTemp) != 0) {
    MessageBox(kEditorTitle, UiTextAt(kTextCantImportFromClipboard));
  } else {
    reduced = PrepareImportPicture(kSlotTemp, PlainFrameLayout(), kNoColor);
    if (reduced >= 0) replaced = ConvertPicture(kSlotTemp, PlainFrameLayout(), !keep_palette);
  }
  HideProgress();
  ReportReducedPicture(reduced);
  ReportReplacedColors(replaced);
  return replaced < 0 ? -1 : 0;
}
