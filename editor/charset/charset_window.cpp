// The CharSet generator window: its layout, cell menu, "Edit" menu, events, relabelling and
// placement, and the mark on the cell the cell menu acts on.
#include "editor/charset/charset_window.h"

#include <cstdint>
#include <vector>

#include "common/hooks.h"
#include "editor/charset/charset_commands.h"
#include "editor/charset/charset_history.h"
#include "editor/charset/charset_ids.h"
#include "editor/charset/charset_sheet.h"
#include "editor/charset/charset_state.h"
#include "editor/export/export_dialog.h"
#include "editor/image/image_slots.h"
#include "editor/shell/language.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "platform/platform.h"

namespace {

// The background button reads "Auto background" while the sheet's automatic background is on.
const std::string& BackgroundLabel() {
  return UiTextAt(g_shell->prefs.charset_auto_background ? kTextAutoBackground : kTextBackground);
}

constexpr int kClientWidth = 298;
constexpr int kClientHeight = 316;
constexpr int kMarkWidth = 2;  // frame around the marked cell's picture, in inverted colours

// The entries of the cell menu in their order; 0 is a separator.
struct MenuEntry {
  int id;
  int text;
};
constexpr MenuEntry kCellMenu[] = {
    {kCharsetMenuImportImage, kTextImportImage},
    {kCharsetMenuImportClipboard, kTextImportFromClipboard},
    {0, 0},
    {kCharsetMenuExportImage, kTextExportToImage},
    {kCharsetMenuExportClipboard, kTextExportToClipboard},
    {kCharsetMenuExportEngines, kTextExportSheetForEngines},
    {0, 0},
    {kCharsetMenuReset, kTextReset},
};

// The "Edit" menu on the window's bar, with the composer's shortcuts: while this window is the
// active one they undo the sheet's changes.
struct EditEntry {
  int id;
  int text;
  const char* shortcut;
  const char* further_shortcut;  // "" for none
};
constexpr EditEntry kEditMenu[] = {
    {kCharsetMenuUndo, kTextUndo, "Ctrl+Z", ""},
    {kCharsetMenuRedo, kTextRedo, "Ctrl+Shift+Z", "Ctrl+Y"},
};

// [SECTION] Cell pictures
int MarkedCell() {
  return g_charset->menu_pending ? g_charset->selected_cell : g_charset->hovered_cell;
}

// The cell's picture on its button; the marked one framed in the inverse of its own colours, so
// the frame shows on any background. Only the shown copy is framed, never the slot.
void ShowCell(int cell) {
  if (cell < 0 || cell >= kCharsetCells) return;
  const ImageSlot& slot = g_slots[kSlotCharsetFirst + cell];
  if (!slot.rgb) return;
  if (cell != MarkedCell()) {
    SetPictureImage(kCharsetCellFirst + cell, slot.rgb, slot.width, slot.height);
    return;
  }
  std::vector<uint8_t> shown(slot.rgb, slot.rgb + 3 * slot.width * slot.height);
  for (int y = 0; y < slot.height; ++y)
    for (int x = 0; x < slot.width; ++x) {
      bool edge = x < kMarkWidth || y < kMarkWidth || x >= slot.width - kMarkWidth ||
                  y >= slot.height - kMarkWidth;
      if (!edge) continue;
      uint8_t* p = shown.data() + 3 * (y * slot.width + x);
      p[0] = static_cast<uint8_t>(255 - p[0]);
      p[1] = static_cast<uint8_t>(255 - p[1]);
      p[2] = static_cast<uint8_t>(255 - p[2]);
    }
  SetPictureImage(kCharsetCellFirst + cell, shown.data(), slot.width, slot.height);
}

void ShowCells() {
  for (int cell = 0; cell < kCharsetCells; ++cell) ShowCell(cell);
}

// Changes the state behind the mark and redraws the cells it leaves and reaches.
void UpdateMark(int selected, int hovered, bool pending) {
  const int before = MarkedCell();
  g_charset->selected_cell = selected;
  g_charset->hovered_cell = hovered;
  g_charset->menu_pending = pending;
  const int after = MarkedCell();
  if (before == after) return;
  ShowCell(before);
  ShowCell(after);
}

int CellOfControl(int id) {
  return id >= kCharsetCellFirst && id <= kCharsetCellLast ? id - kCharsetCellFirst : -1;
}

// [SECTION] Events
void RunCellCommand(int command) {
  const int cell = g_charset->selected_cell;
  if (cell < 0) return;
  switch (command) {
    case kCharsetMenuImportImage:
      ImportCellImage(cell);
      break;
    case kCharsetMenuImportClipboard:
      ImportCellFromClipboard(cell);
      break;
    case kCharsetMenuExportImage:
      ExportCellImage(cell);
      break;
    case kCharsetMenuExportClipboard:
      ExportCellToClipboard(cell);
      break;
    case kCharsetMenuReset:
      ClearCharsetCell(cell);
      break;
    case kCharsetMenuExportEngines:
      RunEngineExportDialog(kExportSheet);
      break;
    default:
      return;
  }
  UpdateMark(-1, g_charset->hovered_cell, false);
  ShowCells();
}

// "Undo" and "Redo" of the window's "Edit" menu. Returns 0 when the command was one, else -1.
int RunEditCommand(int command) {
  if (command != kCharsetMenuUndo && command != kCharsetMenuRedo) return -1;
  if ((command == kCharsetMenuUndo ? UndoCharset() : RedoCharset()) != 0) return 0;
  SetControlText(kCharsetBackground, BackgroundLabel());
  ShowCells();
  return 0;
}

// "Reset" empties every cell at once: with cells filled, only when the user says so.
bool ResetWanted() {
  return !AnyCharsetCellUsed() ||
         MessageBox(kCharsetTitle, UiTextAt(kTextResetSheetQuestion), kButtonsYesNo) == kAnswerYes;
}

void RunButton(int id) {
  switch (id) {
    case kCharsetSave:
      SaveSheetPicture();
      break;
    case kCharsetImport:
      ImportSheetImage();
      break;
    case kCharsetBackground:
      ToggleSheetBackground();
      SetControlText(kCharsetBackground, BackgroundLabel());
      break;
    case kCharsetReset:
      if (!ResetWanted()) return;
      ClearCharset();
      break;
    default:
      return;
  }
  ShowCells();
}

void HandleCharsetEvent(const Event& event) {
  // What the background picker left behind (a click's control event) has nothing to do.
  if (event.window != kWindowCharset) return;
  switch (event.kind) {
    case kEventClose:
      ShowWindow(kWindowCharset, false);
      break;
    // A move over a cell reaches the window too, as a move of its own; the cell's leave ends
    // the hover.
    case kEventMouseMove:
      if (CellOfControl(event.id) >= 0)
        UpdateMark(g_charset->selected_cell, CellOfControl(event.id), g_charset->menu_pending);
      break;
    case kEventMouseLeave:
      if (CellOfControl(event.id) == g_charset->hovered_cell)
        UpdateMark(g_charset->selected_cell, -1, g_charset->menu_pending);
      break;
    case kEventControl: {
      const int cell = CellOfControl(event.id);
      if (cell < 0) {
        RunButton(event.id);
        break;
      }
      UpdateMark(cell, g_charset->hovered_cell, true);
      PopUpMenu(kCharsetCellMenu);
      break;
    }
    case kEventMenu:
      if (RunEditCommand(event.id) != 0) RunCellCommand(event.id);
      break;
    case kEventMenuClosed:
      UpdateMark(g_charset->selected_cell, g_charset->hovered_cell, false);
      break;
    default:
      break;
  }
}

// [SECTION] Window row
void RelabelCharset() {
  if (!WindowExists(kWindowCharset)) return;
  SetControlText(kCharsetSave, UiTextAt(kTextSavePicture));
  SetControlText(kCharsetBackground, BackgroundLabel());
  SetControlText(kCharsetReset, UiTextAt(kTextReset));
  SetControlText(kCharsetImport, UiTextAt(kTextImportImage));
  for (const MenuEntry& entry : kCellMenu)
    if (entry.id != 0) SetMenuText(entry.id, UiTextAt(entry.text));
  SetMenuText(kCharsetMenuEdit, UiTextAt(kTextEdit));
  for (const EditEntry& entry : kEditMenu) SetMenuText(entry.id, UiTextAt(entry.text));
}

// The window's place and visibility go into the preferences.
void SaveCharsetPlacement() {
  if (!WindowExists(kWindowCharset)) return;
  int x = 0, y = 0, width = 0, height = 0;
  WindowPlacement(kWindowCharset, &x, &y, &width, &height);
  g_shell->shutdown_placement.charset_x = x;
  g_shell->shutdown_placement.charset_y = y;
  g_shell->shutdown_placement.charset_hidden = !WindowVisible(kWindowCharset);
}

void CloseCharset() {
  CloseWindow(kWindowCharsetImage);
  CloseWindow(kWindowCharset);
}

int BuildCellMenu() {
  if (AddPopUpMenu(kCharsetCellMenu, kWindowCharset) != 0) return -1;
  for (const MenuEntry& entry : kCellMenu) {
    if (entry.id == 0)
      AddMenuSeparator(kCharsetCellMenu);
    else if (AddMenuCommand(entry.id, kCharsetCellMenu, UiTextAt(entry.text)) != 0)
      return -1;
  }
  return 0;
}

int BuildEditMenu() {
  if (AddMenu(kCharsetMenuEdit, kWindowCharset, 0, UiTextAt(kTextEdit)) != 0) return -1;
  for (const EditEntry& entry : kEditMenu) {
    if (AddMenuCommand(entry.id, kCharsetMenuEdit, UiTextAt(entry.text)) != 0) return -1;
    SetMenuShortcut(entry.id, entry.shortcut);
    if (entry.further_shortcut[0] != '\0') AddMenuShortcut(entry.id, entry.further_shortcut);
  }
  return 0;
}

void GreyEditCommands() {
  EnableMenuCommand(kCharsetMenuUndo, CanUndoCharset());
  EnableMenuCommand(kCharsetMenuRedo, CanRedoCharset());
}

}  // namespace

const WindowRow kCharsetWindowRow = {
    "CharSet generator", kCharsetBlockFirst,
    kCharsetBlockLast,   kSlotCharsetFirst,
    kSlotCharsetLast,    HandleCharsetEvent,
    RelabelCharset,      SaveCharsetPlacement,
    CloseCharset,        nullptr,
};

int CreateCharsetWindow() {
  const bool centred = g_shell->prefs.charset_x == -1;
  if (OpenWindow(kWindowCharset, kCharsetTitle, centred ? kCentred : g_shell->prefs.charset_x,
                 centred ? kCentred : g_shell->prefs.charset_y, kClientWidth, kClientHeight,
                 kStyleCaption | kStyleCloseBox) != 0)
    return -1;
  UseSmallFont(kWindowCharset);
  if (BuildEditMenu() != 0) {
    CloseWindow(kWindowCharset);
    return -1;
  }
  GreyEditCommands();
  for (int cell = 0; cell < kCharsetCells; ++cell)
    AddPicture(kCharsetCellFirst + cell, kWindowCharset, 5 + kCellWidth * (cell % 4),
               5 + kCellHeight * (cell / 4), kCellWidth, kCellHeight);
  AddPushButton(kCharsetSave, kWindowCharset, 5, 266, 142, 20, UiTextAt(kTextSavePicture));
  AddPushButton(kCharsetImport, kWindowCharset, 5, 291, 142, 20, UiTextAt(kTextImportImage));
  AddPushButton(kCharsetBackground, kWindowCharset, 153, 266, 142, 20, BackgroundLabel());
  AddPushButton(kCharsetReset, kWindowCharset, 153, 291, 142, 20, UiTextAt(kTextReset));
  g_charset->selected_cell = g_charset->hovered_cell = -1;
  g_charset->menu_pending = false;
  RefreshCharset();
  ShowCells();
  if (BuildCellMenu() != 0) {
    CloseWindow(kWindowCharset);
    return -1;
  }
  ShowWindow(kWindowCharset, g_shell->prefs.charset_hide == 0);
  return 0;
}

void ShowCharsetWindow() {
  // Hidden since the start-up, the window is made now.
  if (!WindowExists(kWindowCharset) && CreateCharsetWindow() != 0) return;
  ShowCells();
  ShowWindow(kWindowCharset, true);
  ActivateWindow(kWindowCharset);
}

int MarkedCharsetCell() {
  return MarkedCell();
}

void CharsetAfterEvent() {
  if (!g_shell->loop.sheet_touched) return;
  RecordCharsetChange();
  if (WindowExists(kWindowCharset)) GreyEditCommands();
}
