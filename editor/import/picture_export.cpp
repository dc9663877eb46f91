// Owns rendering the import buffer, its export as a picture and battle images.
#include "editor/import/import_state.h"
#include "editor/import/picture_export.h"

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/image_files.h"
#include "editor/shell/ui_text.h"

namespace {

// The frames of each pose: origin[r][c] of frame (c, r). Poses 1 and 3 share the upper four
// rows of 48 x 48 cells, pose 2 the lower four.
constexpr FrameLayout kPoses[kPoseCount] = {
    {{{{11, 9}, {60, 9}, {107, 9}},
      {{11, 57}, {59, 57}, {107, 57}},
      {{11, 105}, {59, 105}, {107, 105}},
      {{10, 148}, {58, 148}, {106, 148}}}},
    {{{{10, 200}, {59, 201}, {107, 201}},
      {{10, 249}, {58, 249}, {106, 249}},
      {{11, 297}, {58, 297}, {107, 297}},
      {{11, 345}, {60, 345}, {107, 345}}}},
    {{{{10, 9}, {58, 9}, {105, 9}},
      {{12, 58}, {60, 58}, {107, 58}},
      {{11, 105}, {59, 105}, {107, 105}},
      {{13, 155}, {60, 154}, {108, 153}}}},
};

Color BufferColor(int x, int y) {
  return g_import->buffer.palette[g_import->buffer.pixels[ColumnMajorIndex(x, y)]];
}

}  // namespace

int RenderImportPicture(int slot) {
  if (CreateSlot(slot, kCellWidth, kCellHeight) != 0) return -1;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) SetSlotPixel(slot, x, y, BufferColor(x, y));
  return 0;
}

int ExportImportPicture(const std::string& path) {
  // A slot that could not be made and a failed save both end as -1, so they share one message.
  int result = RenderImportPicture(kSlotTemp) == 0 ? SaveImageFile(kSlotTemp, path) : -1;
  if (result != 0) MessageBox(kEditorTitle, UiTextAt(kTextCantSaveFile));
  FreeSlot(kSlotTemp);
  return result;
}

int ExportImportPictureToClipboard(PutPictureFn put_picture) {
  if (put_picture == nullptr || RenderImportPicture(kSlotTemp) != 0) return -1;
  // The slot is freed right after this call, so the function must be finished with the slot's
  // pixels when it returns.
  put_picture(kSlotTemp);
  FreeSlot(kSlotTemp);
  return 0;
}

const FrameLayout& PoseLayout(int pose) {
  // Poses count from 1 and the table from 0: pose 3 reads kPoses[2], while 0 or 4 falls back to
  // kPoses[0].
  return kPoses[pose >= 1 && pose <= kPoseCount ? pose - 1 : 0];
}

int ExportBattleImage(int pose, const std::string& path) {
  // Pose 1 ends at row 179 and pose 2 starts at row 200, so exporting both to one path gathers
  // them in one image.
  if (FileSize(path) > 0) {
    if (LoadImageFile(kSlotTemp, path) != 0) {
      MessageBox(kEditorTitle, UiTextAt(kTextCantOpenFile) + "\r" + FileNamePart(path));
      return -1;
    }
  } else {
    if (CreateSlot(kSlotTemp, kBattleImageWidth, kBattleImageHeight) != 0) return -1;
    // The frames cover only part of the image; the fill decides what shows between them.
    FillSlotBox(kSlotTemp, 0, 0, kBattleImageWidth, kBattleImageHeight, MakeColor(255, 255, 255));
  }
  // For pose 2, frame (1, 0) starts at (59, 201): buffer pixel (24, 0) lands there and (47, 31) at
  // (82, 232).
  const FrameLayout& layout = PoseLayout(pose);
  // Frames that reach beyond a smaller loaded image lose what lies outside it.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      for (int x = 0; x < kFrameWidth; ++x)
        for (int y = 0; y < kFrameHeight; ++y)
          SetSlotPixel(kSlotTemp, layout.origin[r][c].x + x, layout.origin[r][c].y + y,
                       BufferColor(kFrameWidth * c + x, kFrameHeight * r + y));
  const int result = SaveImageFile(kSlotTemp, path);
  if (result != 0) MessageBox(kEditorTitle, UiTextAt(kTextCantSaveFile));
  FreeSlot(kSlotTemp);
  return result;
}
