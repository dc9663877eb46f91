// Owns the picture of the chosen animations that Godot, Aseprite and Tiled read: where each
// animation's frames lie in its grid, and drawing them from the character's cell.
#include "editor/export/engine_export.h"

int AtlasFrames(int animation) {
  return animation == kAnimationWalk ? 3 : kAnimations[animation].frame_count;
}

void LayOutAtlas(unsigned animations, AtlasLayout* layout) {
  *layout = AtlasLayout();
  for (int a = 0; a < kAnimationCount; ++a) {
    layout->first_row[a] = layout->first_frame[a] = -1;
    if (!(animations & (1u << a))) continue;
    layout->first_row[a] = layout->rows;
    layout->first_frame[a] = layout->frame_count;
    layout->rows += 4;
    layout->frame_count += 4 * AtlasFrames(a);
    if (AtlasFrames(a) > layout->columns) layout->columns = AtlasFrames(a);
    if (kAnimations[a].frame_width > layout->cell_width)
      layout->cell_width = kAnimations[a].frame_width;
  }
  layout->gap = (animations & ~kExportWalkOnly) != 0 ? 1 : 0;
}

int AtlasWidth(const AtlasLayout& layout) {
  return layout.columns * (layout.cell_width + layout.gap) - layout.gap;
}

int AtlasHeight(const AtlasLayout& layout) {
  return layout.rows > 0 ? layout.rows * (kFrameHeight + layout.gap) - layout.gap : 0;
}

void AtlasFrameRect(const AtlasLayout& layout, int animation, int row, int frame, int* x, int* y,
                    int* width) {
  *width = animation == kAnimationWalk ? kFrameWidth : kAnimations[animation].frame_width;
  *x = frame * (layout.cell_width + layout.gap) + (layout.cell_width - *width) / 2;
  *y = (layout.first_row[animation] + row) * (kFrameHeight + layout.gap);
}

int DrawAtlas(const Color* cell, const AtlasLayout& layout, int scale, Color background,
              RgbaPicture* picture) {
  StartRgbaPicture(picture, AtlasWidth(layout) * scale, AtlasHeight(layout) * scale, background);
  Color frame[kAnimationMaxFrameWidth * kFrameHeight];
  for (int a = 0; a < kAnimationCount; ++a) {
    if (layout.first_row[a] < 0) continue;
    for (int row = 0; row < 4; ++row)
      for (int f = 0; f < AtlasFrames(a); ++f) {
        int x = 0, y = 0, width = 0;
        AtlasFrameRect(layout, a, row, f, &x, &y, &width);
        if (a == kAnimationWalk) {
          DrawFrame(cell, f, row, scale, picture, x * scale, y * scale);
          continue;
        }
        if (DeriveAnimationFrame(cell, a, row, f, frame) != 0) return -1;
        DrawPixels(frame, width, width, scale, picture, x * scale, y * scale);
      }
  }
  return 0;
}
