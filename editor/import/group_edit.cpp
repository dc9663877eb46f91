// Owns the grouping operations on the import buffer.
#include "editor/import/group_edit.h"

#include <cstdlib>

#include "editor/image/compose.h"
#include "editor/import/import_state.h"

namespace {

bool ValidEntry(int entry) {
  return entry >= 0 && entry < kPaletteSize;
}

// The group code a mode takes colours from and the one it gives them.
ColorGroup SourceGroup(PaintMode mode, int selected_group) {
  return static_cast<ColorGroup>(mode == kPaintAssign ? kGroupFixed : selected_group);
}
ColorGroup TargetGroup(PaintMode mode, int selected_group) {
  return static_cast<ColorGroup>(mode == kPaintAssign ? selected_group : kGroupFixed);
}

}  // namespace

PaintMode PaintModeFor(int entry, int selected_group) {
  if (!ValidEntry(entry)) return kPaintNone;
  const ColorGroup g = g_import->buffer.groups[entry];
  if (g == kGroupFixed) return kPaintAssign;
  if (g == selected_group) return kPaintRemove;
  return kPaintNone;
}

int MultiSelect(int entry, int selected_group, int range) {
  const PaintMode mode = PaintModeFor(entry, selected_group);
  if (mode == kPaintNone) return -1;
  ResourceBuffer& b = g_import->buffer;
  const Color clicked = b.palette[entry];
  const ColorGroup source = SourceGroup(mode, selected_group);
  const ColorGroup target = TargetGroup(mode, selected_group);
  int changed = 0;
  for (int i = 0; i < kPaletteSize; ++i) {
    if (b.groups[i] != source) continue;
    const Color c = b.palette[i];
    if (std::abs(ColorRed(c) - ColorRed(clicked)) < range &&
        std::abs(ColorGreen(c) - ColorGreen(clicked)) < range &&
        std::abs(ColorBlue(c) - ColorBlue(clicked)) < range) {
      b.groups[i] = target;
      ++changed;
    }
  }
  return changed;
}

bool PaintEntry(int entry, int selected_group, PaintMode mode) {
  if (mode == kPaintNone || !ValidEntry(entry)) return false;
  ColorGroup& g = g_import->buffer.groups[entry];
  if (g != SourceGroup(mode, selected_group)) return false;
  g = TargetGroup(mode, selected_group);
  return true;
}

int SmallFeetCorrection() {
  ResourceBuffer& b = g_import->buffer;
  int free_entry = -1;
  for (int i = kPaletteSize - 1; i >= 0 && free_entry < 0; --i)
    if (b.palette[i] == kNoColor) free_entry = i;
  if (free_entry < 0) return -1;
  // A table of its own: the composer's table and background colour stay as they are. Other free
  // entries count with their colour -1, which reads as white.
  UsedColorTable used;
  ClearUsedColorTable(&used);
  for (int i = 0; i < kPaletteSize; ++i)
    if (i != free_entry) MarkUsedColor(&used, b.palette[i]);
  b.palette[free_entry] = PickFreeColorFrom(&used);
  b.groups[free_entry] = kGroupDelete;
  for (int x = 0; x < kCellWidth; ++x) {
    for (int y = 0; y < kCellHeight; ++y) {
      if (y % kFrameHeight < kFrameHeight - 4) continue;
      uint8_t& pixel = b.pixels[ColumnMajorIndex(x, y)];
      if (b.groups[pixel] == kGroupBackground) pixel = static_cast<uint8_t>(free_entry);
    }
  }
  return free_entry;
}
