// The CharSet generator's commands: filling cells and the sheet from image files and the
// clipboard through the background picker, exporting cells, saving the sheet, the background.
#include "editor/charset/charset_commands.h"

#include <string>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/charset/background_picker.h"
#include "editor/charset/charset_ids.h"
#include "editor/charset/charset_sheet.h"
#include "editor/shell/file_dialogs.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/image_files.h"
#include "editor/shell/preferences.h"
#include "editor/shell/ui_text.h"

namespace {

// What the open dialogs offer; the save dialogs offer kPicturePattern.
constexpr char kImagePattern[] =
    "Image|*.png;*.bmp;*.JPEG;*.jpg;*.pcx;*.tiff;*.tga;*.IFF|Portable Network "
    "Graphics|*.png|Windows Bitmap|*.bmp|all|*.*";

void Tell(int text) {
  MessageBox(kCharsetTitle, UiTextAt(text));
}

// Lets the user click the picture's background, then fills the cell (or, for -1, the whole
// sheet) with that colour keyed out. The picture is released either way.
void FillFromPicture(int cell) {
  Color key = kNoColor;
  if (PickBackground(kSlotCharsetPicture, cell < 0 ? kPickSheet : kPickCell, &key) == 0) {
    if (cell < 0)
      FillCharsetSheet(kSlotCharsetPicture, key);
    else
      FillCharsetCell(cell, kSlotCharsetPicture, key);
  }
  FreeSlot(kSlotCharsetPicture);
}

// The open dialog and the image file behind it into the cell, or for -1 the sheet. The chosen
// path is remembered even when the file cannot be read.
void ImportImageFile(int cell) {
  const std::string path = OpenFileDialog("", Prefs.standard_file, kImagePattern, 0);
  if (path.empty()) return;
  RememberFileName(path);
  if (LoadImageFile(kSlotCharsetPicture, path) != 0) {
    MessageBox(kCharsetTitle, UiTextAt(kTextCantOpenFile) + "\r" + FileNamePart(path));
    return;
  }
  FillFromPicture(cell);
}

// The save dialog and the slot written to the chosen file, its transparent pixels in the sheet
// background colour, which the file's palette holds first.
void SavePicture(int slot) {
  const std::string path = SaveFileDialog("", Prefs.standard_file, kPicturePattern, 0);
  if (path.empty()) return;
  if (SaveImageFile(slot, path, g_charset_background) == 0)
    RememberFileName(path);
  else
    Tell(kTextCantSaveFile);
}

}  // namespace

// [SECTION] Cell menu
void ImportCellImage(int cell) {
  ImportImageFile(cell);
}

void ImportCellFromClipboard(int cell) {
  if (PictureFromClipboard(kSlotCharsetPicture) != 0) {
    Tell(kTextCantImportFromClipboard);
    return;
  }
  FillFromPicture(cell);
}

void ExportCellImage(int cell) {
  SavePicture(kSlotCharsetFirst + cell);
}

void ExportCellToClipboard(int cell) {
  PictureToClipboard(kSlotCharsetFirst + cell);
}

// [SECTION] Buttons
void SaveSheetPicture() {
  if (RenderCharsetSheet(kSlotCharsetSheet) != 0) {
    Tell(kTextCantSaveFile);
    return;
  }
  if (g_charset_background_used) Tell(kTextBackgroundUsedWarning);
  SavePicture(kSlotCharsetSheet);
  FreeSlot(kSlotCharsetSheet);
}

void ImportSheetImage() {
  ImportImageFile(-1);
}

void ToggleSheetBackground() {
  bool chosen = false;
  if (g_charset_auto_background) {
    const Color color = ColorDialog();
    if (color != kNoColor) {
      SetCharsetBackground(false, color);
      chosen = true;
    }
  } else {
    SetCharsetBackground(true, g_charset_background);
  }
  RefreshCharset();
  if (chosen && g_charset_background_used) Tell(kTextBackgroundUsedWarning);
}
