// Owns the conversion of pictures into the import buffer and the imports built on it.
#include "editor/import/picture_convert.h"

#include <cstring>
#include <unordered_set>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/image_files.h"
#include "editor/shell/ui_text.h"

namespace {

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
// else -1.
int EntryFor(Color color, ResourceBuffer* buffer) {
  int first_free = -1;
  for (int e = 0; e < kPaletteSize; ++e) {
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

}  // namespace

const FrameLayout& PlainFrameLayout() {
  return kPlainLayout;
}

void ResetImportBuffer() {
  ResourceBuffer& b = g_import_buffer;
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
  ResourceBuffer& b = g_import_buffer;
  if (reset) {
    for (int i = 0; i < kPaletteSize; ++i) {
      b.palette[i] = kNoColor;
      b.groups[i] = kGroupFixed;
    }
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
          if (picture_colors != nullptr) seen.insert(color);
          int entry = EntryFor(color, &b);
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

void ReportReplacedColors(int count, int picture_colors) {
  if (count <= 0) return;
  std::string text = UiTextAt(picture_colors > kPaletteSize ? kTextPictureColorsReplaced
                                                            : kTextPaletteColorsReplaced);
  const size_t at = text.find("%1");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(count));
  MessageBox(kEditorTitle, text);
}

int ImportImageFile(const std::string& path, const FrameLayout& layout) {
  ShowProgress(UiTextAt(kTextOpen), FileNamePart(path));
  int replaced = -1, colors = 0;
  if (LoadImageFile(kSlotTemp, path) != 0)
    MessageBox(kEditorTitle, UiTextAt(kTextCantOpenFile) + "\r" + FileNamePart(path));
  else
    replaced = ConvertPicture(kSlotTemp, layout, true, &colors);
  HideProgress();
  ReportReplacedColors(replaced, colors);
  return replaced < 0 ? -1 : 0;
}

int ImportFromClipboard(bool keep_palette, TakePictureFn take_picture) {
  ShowProgress(UiTextAt(kTextOpen), "clipboard");
  int replaced = -1, colors = 0;
  if (take_picture == nullptr || take_picture(kSlotTemp) != 0)
    MessageBox(kEditorTitle, UiTextAt(kTextCantImportFromClipboard));
  else
    replaced = ConvertPicture(kSlotTemp, PlainFrameLayout(), !keep_palette, &colors);
  HideProgress();
  ReportReplacedColors(replaced, colors);
  return replaced < 0 ? -1 : 0;
}
