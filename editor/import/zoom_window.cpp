// The zoom window: a borderless magnifier at the import window's top-right corner that shows the
// screen around the pointer enlarged.
#include <string>

#include "editor/image/image_slots.h"
#include "editor/import/group_pictures.h"
#include "editor/import/import_windows.h"
#include "editor/import/zoom_picture.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

namespace {

// The 200 x 200 picture at (5, 25) leaves 5 pixels at the left, right and bottom, with the text
// line above it.
constexpr int kZoomWidth = 210;
constexpr int kZoomHeight = 230;

// The import window's top-right corner, where the zoom window's top-left corner belongs.
void AnchorPoint(int* x, int* y) {
  // Only the width is needed: an import window at x 300 that is 500 wide gives the anchor x 800,
  // with y as it is.
  int width = 0, height = 0;
  *x = *y = 0;
  WindowFrame(kWindowImport, x, y, &width, &height);
  *x += width;
}

int ZoomFactor() {
  return ClampZoomFactor(ControlValue(kImportZoomSlider));
}

}  // namespace

int OpenZoomWindow() {
  // Opening an open window counts as success and leaves it untouched.
  if (WindowExists(kWindowZoom)) return 0;
  int x = 0, y = 0;
  AnchorPoint(&x, &y);
  if (OpenWindow(kWindowZoom, "Velmor.EX " + UiTextAt(kTextZoom), x, y, kZoomWidth, kZoomHeight,
                 kStyleTool | kStyleBorderless | kStyleNoActivate) != 0)
    return -1;
  AddStaticText(kZoomFrame, kWindowZoom, 0, 0, kZoomWidth, kZoomHeight, "", kAlignLeft, true);
  AddStaticText(kZoomText, kWindowZoom, 5, 5, 200, 20, "", kAlignLeft, false);
  AddPicture(kZoomPicture, kWindowZoom, 5, 25, kZoomPictureSide, kZoomPictureSide);
  // Made before the first update, so that RenderZoomPicture finds a slot of the right size. On
  // failure the window is closed too, so no window stays behind without its picture.
  if (CreateSlot(kSlotZoomPicture, kZoomPictureSide, kZoomPictureSide) != 0) {
    CloseWindow(kWindowZoom);
    return -1;
  }
  WatchWindow(kWindowZoom);
  ShowWindow(kWindowZoom, true);
  UpdateZoomWindow();
  return 0;
}

void UpdateZoomWindow() {
  // With no window the update does nothing, so it may be called at any time.
  if (!WindowExists(kWindowZoom)) return;
  if (ActiveWindow() == kWindowImport) ShowWindow(kWindowZoom, true);
  int anchor_x = 0, anchor_y = 0, x = 0, y = 0, width = 0, height = 0;
  AnchorPoint(&anchor_x, &anchor_y);
  WindowFrame(kWindowZoom, &x, &y, &width, &height);
  // Moving and activating happen only when the import window's corner has shifted; doing so on
  // every update would keep pulling the activation back to the import window.
  if (x != anchor_x || y != anchor_y) {
    MoveWindow(kWindowZoom, anchor_x, anchor_y);
    ActivateWindow(kWindowImport);
  }
  const int factor = ZoomFactor();
  int pointer_x = 0, pointer_y = 0;
  CursorPosition(&pointer_x, &pointer_y);
  ScreenPiece piece;
  // The grab and the drawing must use the same pointer and factor, so both are read once above.
  // Pointer (500, 300) with factor 4 asks for 50 x 50 pixels from (475, 275).
  ZoomSourceRect(pointer_x, pointer_y, factor, &piece.x, &piece.y, &piece.width, &piece.height);
  GrabScreen(piece.x, piece.y, piece.width, piece.height, &piece.rgb);
  // When drawing fails the control keeps its previous image, while the factor text below is still
  // refreshed.
  if (RenderZoomPicture(piece, pointer_x, pointer_y, factor, kSlotZoomPicture) == 0)
    SetPictureImage(kZoomPicture, g_slots[kSlotZoomPicture].rgb, kZoomPictureSide,
                    kZoomPictureSide);
  SetControlText(kZoomText, UiTextAt(kTextZoomFactor) + ": " + std::to_string(factor));
}

void CloseZoomWindow() {
  if (WindowExists(kWindowZoom)) CloseWindow(kWindowZoom);
  // Outside the check, so the slot is released even when the window has already gone.
  FreeSlot(kSlotZoomPicture);
}

void HandleZoomEvent(int kind) {
  // Activation and presses of either button are handed on to the import window; other events are
  // ignored.
  if (kind == kEventActivate || kind == kEventLeftDown || kind == kEventRightDown)
    ActivateWindow(kWindowImport);
}
