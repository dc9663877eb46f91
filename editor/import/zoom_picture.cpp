// Owns the rendering of the zoom window's picture.
#include "editor/import/zoom_picture.h"

#include "editor/image/image_slots.h"

namespace {

constexpr int kCentre = kZoomPictureSide / 2;

Color ScreenPixel(const ScreenPiece& screen, int x, int y) {
  const int i = x - screen.x, j = y - screen.y;
  if (i < 0 || j < 0 || i >= screen.width || j >= screen.height) return MakeColor(0, 0, 0);
  // Three bytes per pixel: in a piece 100 wide, offset (3, 2) starts at byte (2 * 100 + 3) * 3 =
  // 609.
  const size_t at = (static_cast<size_t>(j) * screen.width + i) * 3;
  // The size fields may promise more than the vector holds; an empty vector reads black everywhere
  // instead of out of bounds.
  if (at + 2 >= screen.rgb.size()) return MakeColor(0, 0, 0);
  return MakeColor(screen.rgb[at], screen.rgb[at + 1], screen.rgb[at + 2]);
}

}  // namespace

int ClampZoomFactor(int factor) {
  return factor < kZoomFactorMin   ? kZoomFactorMin
         : factor > kZoomFactorMax ? kZoomFactorMax
                                   : factor;
}

void ZoomSourceRect(int x, int y, int factor, int* left, int* top, int* width, int* height) {
  // The width rounds up so that a partly shown last pixel is still grabbed. With factor 3 the
  // corner lies 33 pixels before the pointer and the width is 202 / 3 = 67, since picture column
  // 199 reads offset 66.
  const int z = ClampZoomFactor(factor);
  *left = x - kCentre / z;
  *top = y - kCentre / z;
  // The enlarged area, and the patch, which starts at most 50 pixels in.
  *width = (kZoomPictureSide + z - 1) / z;
  *height = *width;
}

int RenderZoomPicture(const ScreenPiece& screen, int x, int y, int factor, int slot) {
  const int z = ClampZoomFactor(factor);
  // A slot that already has the right size is drawn over, so repeated updates need no new one.
  if (!(g_slots[slot].width == kZoomPictureSide && g_slots[slot].height == kZoomPictureSide &&
        g_slots[slot].rgb) &&
      CreateSlot(slot, kZoomPictureSide, kZoomPictureSide) != 0)
    return -1;
  // Must round as ZoomSourceRect does, or the reads would run past the grabbed piece.
  const int left = x - kCentre / z, top = y - kCentre / z;
  for (int j = 0; j < kZoomPictureSide; ++j)
    for (int i = 0; i < kZoomPictureSide; ++i)
      SetSlotPixel(slot, i, j, ScreenPixel(screen, left + i / z, top + j / z));
  // Has to follow the loop above, which writes every pixel of the picture. The XOR flips all three
  // channels, so white gives black.
  FillSlotBox(slot, kCentre, kCentre, z, z, ScreenPixel(screen, x, y) ^ 0xFFFFFF);
  for (int j = 0; j < kZoomPatchSide; ++j)
    for (int i = 0; i < kZoomPatchSide; ++i)
      SetSlotPixel(slot, kCentre + i, kCentre + j, ScreenPixel(screen, x + i, y + j));
  return 0;
}
