// Owns the drawing of the import window's views and swatches from the import buffer.
#include "editor/import/group_pictures.h"

#include <cstring>
#include <string>

#include "common/hooks.h"
#include "editor/import/import_state.h"
#include "editor/shell/ui_text.h"

namespace {

// Position of a group code in kImportGroups, or -1.
int GroupPosition(int group) {
  for (int i = 0; i < kImportGroupCount; ++i)
    if (kImportGroups[i] == group) return i;
  return -1;
}

void Store(uint8_t* p, Color c) {
  p[0] = static_cast<uint8_t>(ColorRed(c));
  p[1] = static_cast<uint8_t>(ColorGreen(c));
  p[2] = static_cast<uint8_t>(ColorBlue(c));
}

// Brightness on the swatch's scale, 0 to 100.
int SwatchBrightness(Color c) {
  return ColorBrightness(c) * 100 / 765;
}

}  // namespace

int ImportViewSlot(int group) {
  if (group == kPlainView) return kSlotImportViewFirst;
  const int position = GroupPosition(group);
  return position < 0 ? -1 : kSlotImportViewFirst + 1 + position;
}

int ImportSwatchSlot(int group) {
  const int position = GroupPosition(group);
  return position < 0 ? -1 : kSlotImportSwatchFirst + position;
}

int DrawImportView(int group) {
  const int slot = ImportViewSlot(group);
  if (slot < 0 || !EnsureSlot(slot, kImportViewWidth, kImportViewHeight)) return -1;
  const ResourceBuffer& b = g_import->buffer;
  const Color black = MakeColor(0, 0, 0), white = MakeColor(255, 255, 255);
  uint8_t* rgb = g_slots[slot].rgb;
  const size_t stride = static_cast<size_t>(kImportViewWidth) * 3;
  for (int y = 0; y < kCellHeight; ++y) {
    uint8_t* top = rgb + stride * (2 * y);
    uint8_t* bottom = top + stride;
    for (int x = 0; x < kCellWidth; ++x) {
      const int e = b.pixels[ColumnMajorIndex(x, y)];
      const bool checker = group != kPlainView && b.groups[e] == group;
      const Color c = b.palette[e];
      Store(top + 6 * x, checker ? black : c);
      Store(top + 6 * x + 3, checker ? white : c);
      Store(bottom + 6 * x, checker ? white : c);
      Store(bottom + 6 * x + 3, checker ? black : c);
    }
  }
  return 0;
}

Color GroupSwatchColor(const ResourceBuffer& buffer, int group) {
  Color darkest = MakeColor(0, 0, 0), brightest = MakeColor(0, 0, 0);
  int low = -1, high = -1;
  for (int i = 0; i < kPaletteSize; ++i) {
    if (buffer.groups[i] != group) continue;
    const int b = SwatchBrightness(buffer.palette[i]);
    if (low < 0 || b < low) low = b, darkest = buffer.palette[i];
    if (high < 0 || b > high) high = b, brightest = buffer.palette[i];
  }
  return MakeColor((ColorRed(darkest) + ColorRed(brightest)) / 2,
                   (ColorGreen(darkest) + ColorGreen(brightest)) / 2,
                   (ColorBlue(darkest) + ColorBlue(brightest)) / 2);
}

Color DrawImportSwatch(int group) {
  const Color c = GroupSwatchColor(g_import->buffer, group);
  const int slot = ImportSwatchSlot(group);
  if (slot >= 0 && EnsureSlot(slot, kImportSwatchSide, kImportSwatchSide))
    FillSlotBox(slot, 0, 0, kImportSwatchSide, kImportSwatchSide, c);
  if (group >= 1 && group <= kGroupCount) g_import->buffer.defaults[group - 1] = c;
  return c;
}

void RedrawImportGroup(int group) {
  DrawImportView(group);
  DrawImportSwatch(group);
}

void CreateImportPictures() {
  const std::string& title = UiTextAt(kTextCreatePictures);
  ShowProgress(title, "(1/7)");
  DrawImportView(kPlainView);
  // Background, delete group, then groups 1 to 4: progress (2/7) to (7/7).
  const ColorGroup order[kImportGroupCount] = {kGroupBackground, kGroupDelete, 1, 2, 3, 4};
  for (int i = 0; i < kImportGroupCount; ++i) {
    std::string line = "(";  // built in steps: GCC 12 at -O3 warns falsely on "(" + string
    line += std::to_string(i + 2);
    line += "/7)";
    SetProgressLine(line);
    RedrawImportGroup(order[i]);
  }
  HideProgress();
}

void FreeImportPictures() {
  FreeSlot(ImportViewSlot(kPlainView));
  for (int i = 0; i < kImportGroupCount; ++i) {
    FreeSlot(ImportViewSlot(kImportGroups[i]));
    FreeSlot(ImportSwatchSlot(kImportGroups[i]));
  }
}
