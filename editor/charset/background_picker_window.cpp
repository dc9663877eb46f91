// The background picker window and its own wait for the click.
#include "editor/charset/background_picker.h"

#include "editor/charset/charset_ids.h"
#include "editor/image/image_slots.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

namespace {

constexpr char kPickerTitle[] = "Velmor.EX - Image";

struct PickerLayout {
  int width, height;                   // client size
  int picture_x, picture_y;            // the picture control; a click counts inside it
  int area_width, area_height;         // the cell's or the sheet's size
  int text_x, text_y, text_w, text_h;  // "Please click in the background."
};
// By PickerUse.
constexpr PickerLayout kLayouts[] = {
    {161, 161, 44, 4, 72, 128, 0, 136, 161, 20},
    {288, 281, 0, 0, 288, 256, 0, 261, 288, 20},
};

// While the picker holds every window, the composer's close box takes no input: a close request
// of the composer can only be the termination signal's, and that one must still end the program.
bool EndsProgram(const Event& event) {
  return event.kind == kEventClose && event.window == kWindowComposer;
}

}  // namespace

int PickBackground(int picture_slot, PickerUse use, Color* key) {
  const PickerLayout& l = kLayouts[use == kPickSheet ? 1 : 0];
  if (!SlotExists(picture_slot) || OpenWindow(kWindowCharsetImage, kPickerTitle, kCentred, kCentred,
                                              l.width, l.height, kStyleCaption) != 0)
    return -1;
  UseSmallFont(kWindowCharsetImage);
  AddPicture(kCharsetPickerPicture, kWindowCharsetImage, l.picture_x, l.picture_y, l.area_width,
             l.area_height);
  AddStaticText(kCharsetPickerText, kWindowCharsetImage, l.text_x, l.text_y, l.text_w, l.text_h,
                UiTextAt(kTextClickInBackground), kAlignCentre, false);
  const ImageSlot& picture = g_slots[picture_slot];
  SetPictureImage(kCharsetPickerPicture, picture.rgb, picture.width, picture.height);
  SetWindowModal(kWindowCharsetImage);
  ShowWindow(kWindowCharsetImage, true);
  ActivateWindow(kWindowCharsetImage);

  int result = -1;
  for (;;) {
    Event event = WaitEvent();
    if (event.window != kWindowCharsetImage) {
      if (EndsProgram(event)) {
        PostEvent(event);
        break;
      }
      // Other windows' events are dropped. A timer tick is no sign that the user turned to
      // another window, and must not pull the focus back from other programs.
      if (event.kind != kEventTimer && ActiveWindow() != kWindowCharsetImage)
        ActivateWindow(kWindowCharsetImage);
      continue;
    }
    if (event.kind != kEventLeftDown) continue;
    // A press on the picture comes in its own coordinates; one beside it (the text line, the
    // strip below the sheet) in the window's.
    int x = event.x, y = event.y;
    if (event.id != kCharsetPickerPicture) {
      x -= l.picture_x;
      y -= l.picture_y;
    }
    if (x < 0 || y < 0 || x >= l.area_width || y >= l.area_height) continue;
    *key = GetSlotPixel(picture_slot, x, y);
    result = 0;
    break;
  }
  CloseWindow(kWindowCharsetImage);
  return result;
}
