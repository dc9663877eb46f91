// The CharSet generator's commands: filling cells and the sheet from image files and the
// clipboard through the background picker, exporting cells, saving the sheet, the background.
#include "editor/charset/charset_commands.h"

#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/charset/background_picker.h"
#include "editor/charset/charset_ids.h"
#include "editor/charset/charset_sheet.h"
#include "editor/shell/file_dialogs.h"
#include "editor/shell/file_patterns.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/character_picture.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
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
// sheet) with that colour keyed out. The picture is released either way. True when filled.
bool FillFromPicture(int cell) {
  Color key = kNoColor;
  const bool filled =
      PickBackground(kSlotCharsetPicture, cell < 0 ? kPickSheet : kPickCell, &key) == 0;
  if (filled) {
    if (cell < 0)
      FillCharsetSheet(kSlotCharsetPicture, key);
    else
      FillCharsetCell(cell, kSlotCharsetPicture, key);
  }
  FreeSlot(kSlotCharsetPicture);
  return filled;
}

// The characters a picture file carries, by the cell they go to: for the sheet (cell -1) those
// of a saved sheet; for one cell the character of a character picture, else the first cell's of
// a sheet, whose top-left corner the cell takes. Empty blocks where there are none.
void PictureCharacters(const std::string& path, int cell, std::vector<uint8_t>* blocks) {
  ReadSheetCharacters(path, blocks);
  if (cell < 0) return;
  std::vector<uint8_t> one;
  if (ReadPictureCharacterBlock(path, &one) == 0) blocks[0] = std::move(one);
  for (int other = 1; other < kCharsetCells; ++other) blocks[other].clear();
}

// The open dialog and the image file behind it into the cell, or for -1 the sheet. The chosen
// path is remembered even when the file cannot be read.
void ImportImageFile(int cell) {
  const std::string path = OpenFileDialog("", g_shell->prefs.standard_file, kImagePattern, 0);
  if (path.empty()) return;
  RememberFileName(path);
  if (LoadImageFile(kSlotCharsetPicture, path) != 0) {
    MessageBox(kCharsetTitle, UiTextAt(kTextCantOpenFile) + "\r" + FileNamePart(path));
    return;
  }
  // A sheet this editor saved brings its characters back, so that its cells export and save as
  // the cells they were saved from.
  std::vector<uint8_t> blocks[kCharsetCells];
  PictureCharacters(path, cell, blocks);
  if (!FillFromPicture(cell)) return;
  for (int at = 0; at < kCharsetCells; ++at)
    if (!blocks[at].empty()) SetCharsetCellCharacter(cell < 0 ? at : cell, blocks[at]);
  if (cell >= 0) g_charset->names[cell] = FileNamePart(WithoutExtension(path));
}

// The save dialog and the slot written to the chosen file, its transparent pixels in the sheet
// background colour, which the file's palette holds first; a PNG carries the chunk if given and
// the credits text of the cell's pieces (cell -1: the whole sheet's).
void SavePicture(int slot, const std::vector<uint8_t>* chunk, int cell) {
  const std::string path = SaveFileDialog("", g_shell->prefs.standard_file, kPicturePattern, 0);
  if (path.empty()) return;
  std::vector<uint8_t> chunks;
  if (chunk) chunks = *chunk;
  AddCreditsChunk(MergedCreditsText(FileNamePart(WithoutExtension(path)),
                                    CharsetCredits(cell, {CurrentSetName()})),
                  &chunks);
  if (SaveImageFile(slot, path, g_shell->prefs.charset_background,
                    chunks.empty() ? nullptr : &chunks) == 0)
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
  std::vector<uint8_t> chunk;
  const bool carries = MakeCharsetCellChunk(cell, &chunk) == 0;
  SavePicture(kSlotCharsetFirst + cell, carries ? &chunk : nullptr, cell);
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
  if (g_charset->background_used) Tell(kTextBackgroundUsedWarning);
  std::vector<uint8_t> chunk;
  const bool carries = MakeCharsetSheetChunk(&chunk) == 0;
  SavePicture(kSlotCharsetSheet, carries ? &chunk : nullptr, -1);
  FreeSlot(kSlotCharsetSheet);
}

void ImportSheetImage() {
  ImportImageFile(-1);
}

void ToggleSheetBackground() {
  bool chosen = false;
  if (g_shell->prefs.charset_auto_background) {
    const Color color = ColorDialog();
    if (color != kNoColor) {
      SetCharsetBackground(false, color);
      chosen = true;
    }
  } else {
    SetCharsetBackground(true, g_shell->prefs.charset_background);
  }
  RefreshCharset();
  if (chosen && g_charset->background_used) Tell(kTextBackgroundUsedWarning);
}
