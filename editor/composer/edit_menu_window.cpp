// The "Edit" menu and the layer tabs' pop-up menu, and the naming of each event's change for the
// undo history.
#include "editor/composer/edit_menu.h"

#include "editor/composer/character_edits.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/composer/composer_view_state.h"
#include "editor/composer/edit_commands.h"
#include "editor/composer/history.h"
#include "editor/composer/library_panels.h"
#include "editor/image/color_scheme.h"
#include "editor/image/composer_state.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/menu_ids.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

namespace {

// What kind of change an event of the composer can make. Changes of one colour control join
// while the same group is selected; a button press stands alone.
void NameStep(const Event& event) {
  if (event.kind == kEventMenu) {
    if (event.id == kCmdLoadChar) BeginStep(kStepLoadChar);
    if (IsSetCommand(event.id)) BeginStep(kStepSetSwitch);
    if (event.id == kCmdRandomize) BeginStep(kStepRandomize);
    return;
  }
  // A file dropped on the composer loads as "Load CHAR" does, and undoes as one.
  if (event.kind == kEventDrop && event.window == kWindowComposer) {
    BeginStep(kStepLoadChar);
    return;
  }
  if (event.kind != kEventControl || event.window != kWindowComposer) return;
  const int id = event.id;
  if (IsResourceButton(id)) {
    BeginStep(kStepResource);
    return;
  }
  const ComposerControl* control = FindComposerControl(id);
  if (control == nullptr || control->step == kStepOther) return;
  switch (control->join) {
    case kJoinNever:
      BeginStep(control->step);
      break;
    case kJoinSameControl:
      BeginStep(control->step, id);
      break;
    case kJoinSameControlAndGroup:
      BeginStep(control->step, id * 8 + g_composer->color_controls.selected_group);
      break;
  }
}

void GreyEditCommands() {
  EnableMenuCommand(kCmdUndo, CanUndo());
  EnableMenuCommand(kCmdRedo, CanRedo());
}

// The layers changed from outside the controls: they show the layer again and the direction
// pictures are drawn. An undone or redone set switch brings its set's lists back.
void AfterLayersChanged(int set_before = g_shell->prefs.set_index) {
  if (g_shell->prefs.set_index != set_before) BuildResourceLists();
  g_shell->loop.redraw_pictures = true;
  g_shell->loop.relink_colours = true;
}

void ShowLayerMenu(int layer) {
  if (layer < 0 || layer >= kLayerCount) return;
  g_view->menu_layer = layer;
  if (AddPopUpMenu(kMenuLayerTab, kWindowComposer) == 0)
    AddMenuCommand(kCmdLockLayer, kMenuLayerTab, UiTextAt(kTextLockLayer));
  SetMenuText(kCmdLockLayer, UiTextAt(kTextLockLayer));
  SetMenuChecked(kCmdLockLayer, LayerLocked(layer));
  PopUpMenu(kMenuLayerTab);
}

}  // namespace

void AddEditMenu() {
  AddMenu(kMenuEdit, kWindowComposer, 0, UiTextAt(kTextEdit));
  AddMenuCommand(kCmdUndo, kMenuEdit, UiTextAt(kTextUndo));
  SetMenuShortcut(kCmdUndo, "Ctrl+Z");
  AddMenuCommand(kCmdRedo, kMenuEdit, UiTextAt(kTextRedo));
  SetMenuShortcut(kCmdRedo, "Ctrl+Shift+Z");
  AddMenuShortcut(kCmdRedo, "Ctrl+Y");
  AddMenuSeparator(kMenuEdit);
  AddMenuCommand(kCmdRandomize, kMenuEdit, UiTextAt(kTextRandomize));
  SetMenuShortcut(kCmdRandomize, "Ctrl+R");
  GreyEditCommands();
}

int HandleEditCommand(int id) {
  switch (id) {
    case kCmdUndo:
    case kCmdRedo: {
      const int set = g_shell->prefs.set_index;
      if ((id == kCmdUndo ? Undo() : Redo()) == 0) AfterLayersChanged(set);
      return 0;
    }
    case kCmdRandomize:
      if (RandomizeCommand() == 0) AfterLayersChanged();
      return 0;
    case kCmdLockLayer:
      if (g_view->menu_layer < 0) return 0;
      ToggleLayerLock(g_view->menu_layer);
      SetListItemText(kLayerTabs, g_view->menu_layer, LayerTabText(g_view->menu_layer));
      return 0;
    default:
      return -1;
  }
}

void EditAfterEvent(const Event& event) {
  if (event.kind == kEventContextMenu && event.id == kLayerTabs) ShowLayerMenu(event.sub);
  NameStep(event);
  EndStep();
  GreyEditCommands();
  ShowComposerTitle();
}

void ShowComposerTitle() {
  const std::string title = ComposerTitle(g_composer->character_name, !HistoryAtSaved());
  if (WindowTitle(kWindowComposer) != title) SetWindowTitle(kWindowComposer, title);
}
