// Identifiers and image slots of the CharSet generator window and its background picker, inside
// the CharSet block and slot range.
#pragma once

#include "editor/image/image_slots.h"
#include "editor/shell/identifiers.h"

enum CharsetId {
  kCharsetCellFirst = kCharsetBlockFirst + 10,  // cell buttons 0 to 7
  kCharsetCellLast = kCharsetCellFirst + 7,
  kCharsetSave = kCharsetBlockFirst + 20,
  kCharsetImport,
  kCharsetBackground,
  kCharsetReset,
  // The cell menu and its commands.
  kCharsetCellMenu = kCharsetBlockFirst + 30,
  kCharsetMenuImportImage,
  kCharsetMenuImportClipboard,
  kCharsetMenuExportImage,
  kCharsetMenuExportClipboard,
  kCharsetMenuReset,
  kCharsetMenuExportEngines,  // "Export for engines...": the whole sheet
  // The background picker window's picture and text line.
  kCharsetPickerPicture = kCharsetBlockFirst + 40,
  kCharsetPickerText,
  // The window's "Edit" menu: the sheet's own undo history.
  kCharsetMenuEdit = kCharsetBlockFirst + 50,
  kCharsetMenuUndo,
  kCharsetMenuRedo,
};
static_assert(static_cast<int>(kCharsetMenuRedo) <= static_cast<int>(kCharsetBlockLast));

// The picture an import reads from, kept only until the cell or sheet is filled.
constexpr int kSlotCharsetPicture = kSlotCharsetSheet + 1;
static_assert(kSlotCharsetPicture <= kSlotCharsetLast);
