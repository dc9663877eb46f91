// What the import window's files share: the identifiers of the import and zoom windows' controls
// and menus inside the import block, the zoom window, and the import window's menu commands.
#pragma once

#include <string>

#include "editor/shell/identifiers.h"

enum ImportControlId {
  kImportPicture = kTimerImport + 1,
  kImportOptionFirst,  // "Background", "Delete-Group", "Group 1" to "Group 4"
  kImportSwatchFirst = kImportOptionFirst + 6,  // the swatch beside each option
  kImportSmallFeet = kImportSwatchFirst + 6,
  kImportBlink,
  kImportZoom,
  kImportZoomFactorText,
  kImportZoomSlider,
  kImportBehindText,
  kImportBehindFirst,  // "b", "r", "f", "l": behind flag bits 0 to 3
  kImportRangeText = kImportBehindFirst + 4,
  kImportRangeField,
  kImportLoadRequest,  // the composer's request to load the hovered resource
  // The menu: "File" and its commands, in menu order.
  kImportMenuFile,
  kImportCmdImportImage,
  kImportCmdImportImageGrouped,  // "Import image and group automatically"
  kImportCmdImportClipboard,
  kImportCmdImportClipboardGrouped,
  kImportCmdGroupAutomatically,
  kImportMenuImportBattle,
  kImportCmdImportPoseFirst,  // "Pose 1" to "Pose 3" of "Import battle-image"
  kImportCmdLoadResource = kImportCmdImportPoseFirst + 3,
  kImportCmdSaveResource,
  kImportCmdExportImage,
  kImportMenuExportBattle,
  kImportCmdExportPoseFirst,  // "Pose 1" to "Pose 3" of "Export to battle-image"
  kImportCmdExportClipboard = kImportCmdExportPoseFirst + 3,
  kImportCmdExit,
  // The zoom window.
  kZoomFrame,
  kZoomText,
  kZoomPicture,
  // The credits of the resource: a label and a field each for authors, licence, source, note.
  kImportCreditsTextFirst,
  kImportCreditsFieldFirst = kImportCreditsTextFirst + 4,
  kImportIdEnd = kImportCreditsFieldFirst + 4,
};
static_assert(kImportIdEnd <= kImportBlockLast + 1, "the import block is full");

// [SECTION] Zoom window (zoom_window.cpp)
// Opens the magnifier at the import window's top-right corner and draws it. Returns 0, or -1.
int OpenZoomWindow();
// Follows the import window and draws the screen around the pointer again; nothing when closed.
void UpdateZoomWindow();
void CloseZoomWindow();
// An event of the zoom window: it never keeps the focus.
void HandleZoomEvent(int kind);

// [SECTION] Menu (import_menu_window.cpp)
// Builds the import window's menu bar; RelabelImportMenu gives it the current texts.
void BuildImportMenu();
void RelabelImportMenu();
// Runs a menu command of the import window.
void RunImportCommand(int id);
// A file dropped on the window: a picture imports as "Import image" imports it, a layer resource
// loads as "Load resource" loads it.
void ImportDroppedFile(const std::string& path);
// The path of the library resource the pointer was last over, loaded as by "Load resource".
void LoadHoveredResource();

// [SECTION] Window (import_window.cpp)
// Shows the current view and the six swatches again.
void ShowImportPictures();
// After an automatic grouping: "Group 1" selected when it has members, its view shown at once
// and blinking from there, the swatches and the magnifier anew.
void ShowAutomaticGroups();
// Sets the "b", "r", "f", "l" boxes from the import buffer's behind flags.
void ShowBehindFlags();
// Sets the credits fields from the import state's credits.
void ShowImportCredits();
// After "Save resource" wrote the file: its credits are those the next import offers, in the
// preferences.
void RememberImportCredits();
// Asks "Changes lost!|Realy close?" and closes the window on Yes.
void AskCloseImportWindow();
