// The composer window: its pictures and controls, their layout and its relayout when the size
// changes, relabelling after a language switch, and its state kept at shutdown.
#include "editor/composer/composer_window.h"

#include "common/program_names.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/composer/composer_view.h"
#include "editor/composer/composer_view_state.h"
#include "editor/composer/edit_commands.h"
#include "editor/composer/library_panels.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/language.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "platform/platform.h"

namespace {

void ClientSize(int* width, int* height) {
  int x = 0, y = 0;
  WindowPlacement(kWindowComposer, &x, &y, width, height);
}

void FillSchemeList(int list) {
  const int selected = ControlValue(list);
  ClearListItems(list);
  for (int e = 0; e < kSchemeEntryCount; ++e) AddListItem(list, SchemeEntryText(e));
  SetControlValue(list, selected);
}

void FillMethodList() {
  const int selected = ControlValue(kMethodList);
  ClearListItems(kMethodList);
  for (int m = 0; m < kMethodCount; ++m) AddListItem(kMethodList, MethodEntryText(m));
  SetControlValue(kMethodList, selected);
}

void FillTabs() {
  const int selected = ControlValue(kLayerTabs);
  ClearListItems(kLayerTabs);
  for (int l = 0; l < kLayerCount; ++l) AddListItem(kLayerTabs, LayerTabText(l));
  SetControlValue(kLayerTabs, selected < 0 ? 0 : selected);
}

std::string ControlText(const ComposerControl& c) {
  const int text = ComposerControlTextIndex(c);
  return text == kNoControlText ? "" : UiTextAt(text);
}

// A control of the right column, made at its place for the client size.
void AddColumnControl(const ComposerControl& c, int width, int height) {
  int x = 0, y = 0;
  PlaceInColumn(c, width, height, &x, &y);
  const int w = kWindowComposer, id = c.id;
  switch (c.kind) {
    case kControlPicture:
      AddPicture(id, w, x, y, c.width, c.height);
      break;
    case kControlAnimationOption:
      AddOptionButton(id, w, 0, x, y, c.width, c.height, ControlText(c));
      break;
    case kControlGroupRadio:
      AddOptionButton(id, w, 1, x, y, c.width, c.height, ControlText(c));
      break;
    case kControlDropDown:
      AddDropDown(id, w, x, y, c.width, c.height);
      break;
    case kControlLabel:
      AddStaticText(id, w, x, y, c.width, c.height, ControlText(c), kAlignLeft, false);
      break;
    case kControlNumberField:
      AddNumberField(id, w, x, y, c.width, c.height, 0, 255);
      break;
    case kControlTrackBar:
      AddTrackBar(id, w, x, y, c.width, c.height, 0, 255);
      break;
    case kControlPushButton:
      AddPushButton(id, w, x, y, c.width, c.height, ControlText(c));
      break;
    case kControlCheckBox:
      AddCheckBox(id, w, x, y, c.width, c.height, ControlText(c));
      break;
    case kControlNameField:
      AddStaticText(id, w, x, y, c.width, c.height, "hello", kAlignCentre, true);
      break;
    case kControlSearchField:
      AddSearchField(id, w, x, y, c.width, c.height, ControlText(c));
      break;
  }
  if (c.tip != kNoControlText) SetControlToolTip(id, UiTextAt(c.tip));
}

// [SECTION] Relayout
void Relayout(int width, int height) {
  g_view->laid_out_width = width;
  g_view->laid_out_height = height;
  SetWindowRedraw(kWindowComposer, false);
  MoveControl(kLayerFrame, 0, 0, width - kLeftAreaMargin, height);
  MoveControl(kLayerTabs, 0, 0, width - kLeftAreaMargin, g_view->tab_height + g_view->tab_inset);
  PanelRect r = LibraryPanelRect(width, height, g_view->tab_inset, g_view->tab_height);
  ReflowLibraryPanels(r.x, r.y, r.width, r.height);
  for (const ComposerControl& c : ComposerControls()) {
    int x = 0, y = 0;
    PlaceInColumn(c, width, height, &x, &y);
    MoveControl(c.id, x, y, c.width, c.height);
  }
  SetWindowRedraw(kWindowComposer, true);
}

// [SECTION] Window row
void RelabelComposer() {
  if (WindowExists(kWindowPreview)) SetControlText(kPreviewClose, UiTextAt(kTextClose));
  if (!ControlExists(kLayerTabs)) return;
  FillTabs();
  for (const ComposerControl& c : ComposerControls()) {
    if (c.kind == kControlSearchField)
      SetSearchFieldHint(c.id, ControlText(c));
    else if (c.text != kNoControlText)
      SetControlText(c.id, ControlText(c));
    if (c.tip != kNoControlText) SetControlToolTip(c.id, UiTextAt(c.tip));
  }
  for (int k = 0; k < 4; ++k) FillSchemeList(kSchemeListFirst + k);
  FillMethodList();
}

// A maximised window keeps the size stored before it was maximised.
void SaveComposerPlacement() {
  int x = 0, y = 0, width = 0, height = 0;
  g_shell->shutdown_placement.maximized = WindowMaximized(kWindowComposer) ? 1 : 0;
  if (!g_shell->shutdown_placement.maximized) {
    WindowPlacement(kWindowComposer, &x, &y, &width, &height);
    g_shell->shutdown_placement.x = x;
    g_shell->shutdown_placement.y = y;
    g_shell->shutdown_placement.width = width;
    // The stored height counts the menu bar, as the window is opened with it.
    g_shell->shutdown_placement.height = height + MenuBarHeight(kWindowComposer);
  }
  // A preview never shown was never made: its place stays as it was read.
  if (WindowExists(kWindowPreview)) {
    WindowPlacement(kWindowPreview, &x, &y, &width, &height);
    g_shell->shutdown_placement.preview_x = x;
    g_shell->shutdown_placement.preview_y = y;
    g_shell->shutdown_placement.preview_hidden = WindowVisible(kWindowPreview) ? 0 : 1;
  }
  g_shell->prefs.animation = g_composer->animation_mode;
}

void CloseComposer() {
  StopTimer(kTimerComposer);
  FreeLibraryPanels();
  CloseWindow(kWindowComposer);
  CloseWindow(kWindowPreview);
}

}  // namespace

const WindowRow kComposerWindowRow = {
    "composer",     kComposerBlockFirst, kComposerBlockLast,    kSlotCharacter, kSlotComposerLast,
    ComposerBranch, RelabelComposer,     SaveComposerPlacement, CloseComposer,  nullptr,
};

int CreateComposerWindow() {
  if (OpenWindow(kWindowComposer, kEditorTitle, g_shell->prefs.window_x, g_shell->prefs.window_y,
                 g_shell->prefs.window_width, g_shell->prefs.window_height,
                 kStyleCaption | kStyleCloseBox | kStyleSizable | kStyleMinMax) != 0)
    return -1;
  AcceptFileDrops(kWindowComposer);
  // Painted once its controls are made, by the first wait for events.
  ShowWindowUnpainted(kWindowComposer);
  // The platform keeps the window on the screen and within its size; what it used is what the
  // preferences get back, also when the window is maximised.
  int x = 0, y = 0, width = 0, height = 0;
  WindowPlacement(kWindowComposer, &x, &y, &width, &height);
  if (width != g_shell->prefs.window_width || height != g_shell->prefs.window_height ||
      x != g_shell->prefs.window_x || y != g_shell->prefs.window_y) {
    g_shell->shutdown_placement.x = g_shell->prefs.window_x = x;
    g_shell->shutdown_placement.y = g_shell->prefs.window_y = y;
    g_shell->shutdown_placement.width = g_shell->prefs.window_width = width;
    g_shell->shutdown_placement.height = g_shell->prefs.window_height = height;
  }
  if (g_shell->prefs.maximized == 1) MaximizeWindow(kWindowComposer);
  g_composer->animation_mode =
      g_shell->prefs.animation >= 0 && g_shell->prefs.animation <= 3 ? g_shell->prefs.animation : 2;
  return 0;
}

void CreateComposerPictures() {
  CreateSlot(kSlotCharacter, kCellWidth, kCellHeight);
  for (int f = 0; f < 12; ++f) CreateSlot(kSlotFrameFirst + f, 2 * kFrameWidth, 2 * kFrameHeight);
  for (int k = 0; k < 4; ++k) CreateSlot(kSlotSwatchFirst + k, kSwatchSide, kSwatchSide);
}

int CreateComposerControls() {
  int width = 0, height = 0;
  ClientSize(&width, &height);
  // The frame lies behind the tabs and the panels, so it is made first.
  if (AddContainer(kLayerFrame, kWindowComposer, 0, 0, 0, width - kLeftAreaMargin, height, true) !=
      0)
    return -1;
  EnableControl(kLayerFrame, false);
  AddTabStrip(kLayerTabs, kWindowComposer, 0, 0, width - kLeftAreaMargin, 30);
  ReportContextClicks(kLayerTabs);  // "Lock layer" (editor/composer/edit_menu.h)
  FillTabs();
  int x = 0, y = 0, w = 0, h = 0;
  TabRect(kLayerTabs, 0, &x, &y, &w, &h);
  // The panels keep a small margin inside the frame even where the tabs start at its edge.
  g_view->tab_inset = x > 2 ? x : 2;
  g_view->tab_height = h;
  MoveControl(kLayerTabs, 0, 0, width - kLeftAreaMargin, g_view->tab_height + g_view->tab_inset);
  TabRect(kLayerTabs, kLayerCount - 1, &x, &y, &w, &h);
  int min_width = 0, min_height = 0;
  MinimumClientSize(x + w, g_view->tab_inset, &min_width, &min_height);
  SetMinimumClientSize(kWindowComposer, min_width, min_height);
  g_view->laid_out_width = width;
  g_view->laid_out_height = height;
  PanelRect r = LibraryPanelRect(width, height, g_view->tab_inset, g_view->tab_height);
  if (CreateLibraryPanels(r.x, r.y, r.width, r.height) != 0) return -1;
  for (const ComposerControl& c : ComposerControls()) AddColumnControl(c, width, height);
  for (int k = 0; k < 4; ++k) FillSchemeList(kSchemeListFirst + k);
  FillMethodList();
  SetControlValue(kGroupRadioFirst, 1);
  // New controls show nothing of what the last composer's showed.
  ForgetShownColorControls();
  ShowColorControls();
  ShowLibraryPanel(g_composer->current_layer);
  return 0;
}

void SelectAnimationOption(int mode) {
  if (mode >= 0 && mode <= 3) SetControlValue(kAnimationOptionFirst + mode, 1);
}

void ComposerRelayout(int width, int height) {
  if (!ControlExists(kLayerTabs)) return;
  if (width == g_view->laid_out_width && height == g_view->laid_out_height) return;
  Relayout(width, height);
}
