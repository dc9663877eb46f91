// Fitting pictures of other sizes to a character cell before they are imported.
#include "editor/import/picture_fit.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/image_slots.h"
#include "editor/image/layers.h"
#include "editor/shell/ui_text.h"

namespace {

// A cell drawn larger than 16 times its size is no pixel art one would scale down.
constexpr int kMaxFitFactor = 16;

// The text with "%1" as "W x H".
std::string WithSize(int text, int width, int height) {
  std::string said = UiTextAt(text);
  const size_t at = said.find("%1");
  if (at != std::string::npos)
    said.replace(at, 2, std::to_string(width) + " x " + std::to_string(height));
  return said;
}

// The slot replaced by a 72 x 128 cell whose pixel (x, y) is the source's pixel at `from`.
template <typename From>
int RebuildCell(int slot, From from) {
  const ImageSlot source = g_slots[slot];
  const bool alpha = source.alpha != nullptr;
  std::vector<uint8_t> rgb(static_cast<size_t>(kCellWidth) * kCellHeight * 3);
  std::vector<uint8_t> opacity(static_cast<size_t>(kCellWidth) * kCellHeight, 255);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      int sx = 0, sy = 0;
      from(x, y, &sx, &sy);
      const size_t s = static_cast<size_t>(sy) * source.width + sx;
      const size_t d = static_cast<size_t>(y) * kCellWidth + x;
      std::memcpy(&rgb[3 * d], &source.rgb[3 * s], 3);
      if (alpha) opacity[d] = source.alpha[s];
    }
  if (CreateSlot(slot, kCellWidth, kCellHeight) != 0) return -1;
  std::memcpy(g_slots[slot].rgb, rgb.data(), rgb.size());
  if (alpha) {
    if (AddSlotAlpha(slot) != 0) return -1;
    std::memcpy(g_slots[slot].alpha, opacity.data(), opacity.size());
  }
  return 0;
}

}  // namespace

int PictureFitOf(int width, int height, int* factor) {
  *factor = 1;
  if (width == kCellWidth && height == kCellHeight) return kFitCell;
  if (width == kFrameWidth && height == kFrameHeight) return kFitLoneFrame;
  const int k = width / kCellWidth;
  if (k >= 2 && k <= kMaxFitFactor && width == k * kCellWidth && height == k * kCellHeight) {
    *factor = k;
    return kFitMultiple;
  }
  return kFitOtherSize;
}

int FitPictureToCell(int slot) {
  if (!SlotExists(slot)) return -1;
  const int width = g_slots[slot].width, height = g_slots[slot].height;
  int k = 1;
  const int fit = PictureFitOf(width, height, &k);
  int result = 0;
  switch (fit) {
    case kFitCell:
      return 0;
    case kFitMultiple:
      if (MessageBox(kEditorTitle, WithSize(kTextPictureIsMultipleOfCell, width, height),
                     kButtonsYesNo) == kAnswerYes)
        result = RebuildCell(slot, [k](int x, int y, int* sx, int* sy) {
          *sx = k * x;
          *sy = k * y;
        });
      break;
    case kFitLoneFrame:
      if (MessageBox(kEditorTitle, UiTextAt(kTextPictureIsLoneFrame), kButtonsYesNo) != kAnswerYes)
        result = -1;
      else
        result = RebuildCell(slot, [](int x, int y, int* sx, int* sy) {
          *sx = x % kFrameWidth;
          *sy = y % kFrameHeight;
        });
      break;
    default:
      if (MessageBox(kEditorTitle, WithSize(kTextPictureIsNotACell, width, height),
                     kButtonsOkCancel) != kAnswerOk)
        result = -1;
      break;
  }
  if (result != 0) FreeSlot(slot);
  return result;
}
