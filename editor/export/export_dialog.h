// The "Export for engines..." dialog of the composer (the current character) and of the CharSet
// generator (the whole sheet): its start values and the export it runs, here without a window;
// export_dialog_window.cpp shows the dialog.
#pragma once

#include <cstddef>
#include <string>

#include "editor/shell/identifiers.h"

enum ExportSubject {
  kExportCharacter = 0,  // the composer's character, messages titled "Velmor.EX"
  kExportSheet = 1,      // the CharSet generator's used cells, titled as its window
};

// The dialog's controls, inside the export block.
enum ExportDialogId {
  kExportEngineLabel = kExportBlockFirst + 1,
  kExportEngineList,
  kExportScaleLabel,
  kExportScaleField,
  kExportNameLabel,
  kExportNameField,
  kExportFolderLabel,
  kExportFolderText,
  kExportChooseButton,
  kExportExportButton,
  kExportCancelButton,
  kExportAnimationsBox,
};
static_assert(static_cast<int>(kExportAnimationsBox) <= static_cast<int>(kExportBlockLast));

// The most lines of files the dialog's messages hold: past it, the last line says how many more
// there are.
constexpr size_t kListedFiles = 16;

struct ExportChoices {
  int target = 0;      // EngineTarget
  int scale = 1;       // 1 to 8
  std::string name;    // NAME of the files
  std::string folder;  // native path of the folder they go into
  // Every derived animation besides the walk (the dialog starts with it set); else the walk
  // alone, the files the export always wrote.
  bool all_animations = false;
};

struct ExportSource;
// Fills what an export of the CharSet sheet writes besides its name and scale (its used cells,
// their names, the background, *background_used) and returns the number of used cells, 0 for an
// empty sheet.
using SheetExportFill = int (*)(ExportSource* source, bool* background_used);
// Where the sheet's export takes its cells from; until it is set the sheet counts as empty.
void SetSheetExportFill(SheetExportFill fill);

// The dialog's start values: target, scale, name and folder as chosen last (preferences "engine",
// "scale", "name", "folder"); before the first export the name of the remembered file name and
// the user's pictures folder (or home); a folder that is gone gives way to that too, and the
// program folder comes last. A target that does not scale shows scale 1. Every animation is
// chosen.
ExportChoices InitialExportChoices(int subject);
// The scale the dialog shows for a target the user picks: its own default.
int DefaultExportScale(int target);

// Exports with the choices: a name the target cannot take is refused with the UI text that says
// why; an empty sheet is refused; the background warning comes first where the CharSet keys the
// background out; existing files are overwritten only after the user agreed (one question,
// "Overwrite file?" or "Overwrite files?" above all of them, one a line); a failed write names
// the file and leaves none of the export. On success the choices become the preferences and
// "File saved." (or "Files saved:") lists the files written. Returns 0 when the
// files were written, else -1 (the dialog stays open for another try).
int RunEngineExport(int subject, const ExportChoices& choices);

// Shows the dialog and waits in a loop of its own until the user exports or cancels. Returns 0
// when files were written, else -1.
int RunEngineExportDialog(int subject);
