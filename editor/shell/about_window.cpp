// The about window: opened from the "Help" menu, its pictures unpacked at each opening into the
// window's image slots and released when it closes.
#include "editor/shell/about_window.h"

#include <cstring>

#include "common/version.h"
#include "editor/image/image_slots.h"
#include "editor/shell/about.h"
#include "editor/shell/icon_picture.h"
#include "editor/shell/language.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "platform/platform.h"

namespace {

constexpr char kCreditLine[] = "This version was built by the Velmor.EX developers";

void ReleasePictures() {
  for (int i = 0; i < kAboutPictureCount; ++i) FreeSlot(kSlotAboutFirst + i);
}

// Unpacks picture i into its slot; the mask's pixels take the window's fill colour.
int UnpackIntoSlot(int i, int background) {
  std::vector<uint8_t> file;
  IconPicture picture;
  if (UnpackPicture(kAboutPictures[i].bytes, kAboutPictures[i].size, &file) != 0 ||
      ParseIconFile(file.data(), file.size(), &picture) != 0)
    return -1;
  const int slot = kSlotAboutFirst + i;
  if (CreateSlot(slot, picture.width, picture.height) != 0) return -1;
  uint8_t* rgb = g_slots[slot].rgb;
  std::memcpy(rgb, picture.rgb.data(), picture.rgb.size());
  for (size_t p = 0; p < picture.transparent.size(); ++p) {
    if (!picture.transparent[p]) continue;
    rgb[3 * p] = static_cast<uint8_t>(background);
    rgb[3 * p + 1] = static_cast<uint8_t>(background >> 8);
    rgb[3 * p + 2] = static_cast<uint8_t>(background >> 16);
  }
  return 0;
}

void AddCentredText(int id, int x, int y, int w, const std::string& text) {
  AddStaticText(id, kWindowAbout, x, y, w, 20, text, kAlignCentre, false);
}

void RelabelAbout() {
  if (!WindowExists(kWindowAbout)) return;
  SetControlText(kAboutClose, UiTextAt(kTextClose));
  SetControlText(kAboutLicence, UiTextAt(kTextStarterLicence));
}

}  // namespace

const WindowRow kAboutWindowRow = {
    "about",      kAboutBlockFirst, kAboutBlockLast, kSlotAboutFirst,  kSlotAboutLast,
    AboutHandler, RelabelAbout,     nullptr,         CloseAboutWindow, nullptr,
};

int OpenAboutWindow() {
  CloseAboutWindow();
  int widths[kAboutPictureCount];
  int heights[kAboutPictureCount];
  const int background = WindowBackgroundColor();
  for (int i = 0; i < kAboutPictureCount; ++i) {
    if (UnpackIntoSlot(i, background) != 0) {
      ReleasePictures();
      return -1;
    }
    widths[i] = g_slots[kSlotAboutFirst + i].width;
    heights[i] = g_slots[kSlotAboutFirst + i].height;
  }
  AboutLayout layout;
  const bool site = kProjectWebAddress[0] != '\0';
  LayOutAbout(widths, heights, site, &layout);
  // Opened at its final height straight away, so that it is centred with it.
  if (OpenWindow(kWindowAbout, "Velmor.EX - " + UiTextAt(kTextAbout), kCentred, kCentred,
                 kAboutWidth, layout.height, kStyleCaption) != 0) {
    ReleasePictures();
    return -1;
  }
  CloseOnEscape(kWindowAbout);
  for (int i = 0; i < kAboutPictureCount; ++i) {
    if (i == kAboutPictureCount - 1 && !site) break;  // the site link
    const ImageSlot& slot = g_slots[kSlotAboutFirst + i];
    AddPicture(kAboutPictureFirst + i, kWindowAbout, layout.picture_x[i], layout.picture_y[i],
               slot.width, slot.height);
    SetPictureImage(kAboutPictureFirst + i, slot.rgb, slot.width, slot.height);
  }
  SetControlHandCursor(kAboutToolkitLink);
  if (site) SetControlHandCursor(kAboutSiteLink);
  AddCentredText(kAboutVersion, 0, layout.version_y, kAboutWidth,
                 std::string("Version ") + kVersionText);
  AddCentredText(kAboutWrittenBy, 0, layout.written_by_y, kAboutWidth, "Written by");
  AddCentredText(kAboutDevelopedWith, 150, layout.developed_with_y, 100, "Developed with");
  if (site) {
    AddCentredText(kAboutVisit, 0, layout.visit_y, kAboutWidth, "Visit the offical");
    AddCentredText(kAboutSite, 0, layout.site_y, kAboutWidth, "Site");
  }
  AddCentredText(kAboutCredit, 0, layout.credit_y, kAboutWidth, kCreditLine);
  AddCentredText(kAboutLicence, 0, layout.licence_y, kAboutWidth, UiTextAt(kTextStarterLicence));
  AddPushButton(kAboutClose, kWindowAbout, 150, layout.close_y, 100, 20, UiTextAt(kTextClose));
  ShowWindow(kWindowAbout, true);
  ActivateWindow(kWindowAbout);
  return 0;
}

void CloseAboutWindow() {
  if (!WindowExists(kWindowAbout)) return;
  CloseWindow(kWindowAbout);
  ActivateWindow(kWindowComposer);
  ReleasePictures();
}

// The links react to the button going down, as links do; the shell reports nothing when the
// browser cannot be reached.
void AboutHandler(const Event& event) {
  if (!WindowExists(kWindowAbout)) return;
  if (event.kind == kEventLeftDown && event.id == kAboutSiteLink && kProjectWebAddress[0] != '\0')
    OpenWebAddress(
        AboutSiteAddress(kProjectWebAddress, g_shell->prefs.language, DetectLanguageName()));
  else if (event.kind == kEventLeftDown && event.id == kAboutToolkitLink)
    OpenWebAddress(kToolkitWebAddress);
  else if (event.kind == kEventClose || (event.kind == kEventControl && event.id == kAboutClose))
    CloseAboutWindow();
}
