// The composer branch of the event loop: the composer's menu commands, buttons, lists, tabs and
// thumbnails, the mouse, the timer and the close box; and the follow-up step after every event.
#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/charset/charset_sheet.h"
#include "editor/charset/charset_window.h"
#include "editor/composer/animations_window.h"
#include "editor/composer/character_edits.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/composer/composer_view.h"
#include "editor/composer/composer_window.h"
#include "editor/image/composer_state.h"
#include "editor/shell/file_dialogs.h"
#include "editor/composer/library_panels.h"
#include "editor/composer/pack_menu.h"
#include "editor/composer/preview_window.h"
#include "editor/composer/recent_files.h"
#include "editor/resources/character_picture.h"
#include "editor/resources/library_state.h"
#include "editor/resources/randomize.h"
#include "editor/resources/resource_library.h"
#include "editor/composer/session.h"
#include "editor/export/export_dialog.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/image_files.h"
#include "editor/import/import_window.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/language.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/resources/layer_credits.h"
#include "editor/shell/file_patterns.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/widgets/scroll_panel.h"
#include "platform/platform.h"

namespace {

void FileFailure(int text, const std::string& path) {
  MessageBox(kEditorTitle, UiTextAt(text) + "\r" + FileNamePart(path));
}

void WarnIfBackgroundUsed() {
  if (!g_composer->background_used) return;
  ShowCharacterInPreview();
  MessageBox(kEditorTitle, UiTextAt(kTextBackgroundUsedWarning));
}

// [SECTION] Menu commands
void ShowLayerProgress(int layer) {
  SetProgressLine(UiTextAt(kTextBody + layer));
}
void ExportToClipboard() {
  WarnIfBackgroundUsed();
  PictureToClipboard(kSlotCharacter);
}

// The file joins the recent files; the loop builds the "File" menu anew after the event.
void NoteRecent(const std::string& path) {
  NoteRecentFile(path);
  g_shell->loop.rebuild_menu_bar = true;
}

void LoadCharCommand() {
  std::string path = OpenFileDialog("", g_shell->prefs.standard_file, kCharacterOpenPattern, 0);
  if (!path.empty()) OpenCharacterFile(path);
}

void SaveCharCommand() {
  std::string path = SaveFileDialog("", g_shell->prefs.standard_file, kCharacterPattern, 0);
  if (path.empty()) return;
  if (SaveCharacter(path) != 0) {
    FileFailure(kTextCantSaveFile, path);
    return;
  }
  RememberFileName(path);
  NoteRecent(path);
}

void ShowPreview() {
  if (!WindowExists(kWindowPreview) &&
      CreatePreviewWindow(g_shell->prefs.preview_x, g_shell->prefs.preview_y) != 0)
    return;
  ShowCharacterInPreview();
  ShowWindow(kWindowPreview, true);
  ActivateWindow(kWindowPreview);
}

void HandleMenuCommand(int id) {
  switch (id) {
    case kCmdExportToClipboard:
      ExportToClipboard();
      return;
    case kCmdExportForEngines:
      RunEngineExportDialog(kExportCharacter);
      return;
    case kCmdLoadChar:
      LoadCharCommand();
      return;
    case kCmdRecentFirst:
    case kCmdRecentFirst + 1:
    case kCmdRecentFirst + 2:
    case kCmdRecentFirst + 3:
    case kCmdRecentFirst + 4:
      // A copy: loading rebuilds the list the path lives in.
      OpenCharacterFile(std::string(RecentFile(id - kCmdRecentFirst)));
      return;
    case kCmdSaveChar:
      SaveCharCommand();
      return;
    case kCmdImportNewResource:
      OpenImportWindow();
      return;
    case kCmdInstallPack:
      InstallPackCommand();
      return;
    case kCmdRemovePack:
      RemovePackCommand();
      return;
    case kCmdPreview:
      ShowPreview();
      return;
    case kCmdAnimations:
      OpenAnimationsWindow();
      return;
    case kCmdCharsetGenerator:
      ShowCharsetWindow();
      return;
    case kCmdExit:
      g_shell->loop.quit = true;
      return;
    default:
      break;
  }
  if (IsSetCommand(id) && id - kMenuSetFirst < g_shell->set_count) SwitchSet(id - kMenuSetFirst);
}

// [SECTION] Buttons
void BackgroundButton() {
  if (g_composer->auto_background) {
    Color picked = ColorDialog();
    if (picked != kNoColor) {
      SetComposerBackground(false, picked);
      Compose();
      g_shell->loop.redraw_pictures = true;
      WarnIfBackgroundUsed();
    }
  } else {
    SetComposerBackground(true, g_composer->background_color);
  }
  Compose();
  SetControlText(kBackgroundButton,
                 UiTextAt(ComposerControlTextIndex(*FindComposerControl(kBackgroundButton))));
}

void SavePictureButton() {
  WarnIfBackgroundUsed();
  std::string path = SaveFileDialog("", g_shell->prefs.standard_file, kPicturePattern, 0);
  if (path.empty()) return;
  // A PNG carries the character, so that the picture opens as the character again.
  StoreWorkingCopy();
  std::vector<uint8_t> chunk;
  MakeCharacterChunk(g_composer->layers, &chunk);
  // And the credits of its pieces, which travel with the picture.
  GatheredCredits gathered;
  GatherLayerCredits(g_composer->layers, {CurrentSetName()}, &gathered);
  AddCreditsChunk(MergedCreditsText(FileNamePart(WithoutExtension(path)), gathered), &chunk);
  if (SaveImageFile(kSlotCharacter, path, g_composer->background_color, &chunk) != 0) {
    FileFailure(kTextCantSaveFile, path);
    return;
  }
  RememberFileName(path);
}

void CopyToCharsetButton() {
  CopyCharacterToCharset();
  ShowCharsetWindow();
}

// The colour controls record what the user did; the follow-up step applies it.
bool HandleColorControl(const Event& event) {
  const int id = event.id;
  if (id >= kGroupRadioFirst && id < kGroupRadioFirst + 4) {
    SelectGroup(id - kGroupRadioFirst + 1);
  } else if (id >= kSchemeListFirst && id < kSchemeListFirst + 4) {
    ChooseSchemeEntry(id - kSchemeListFirst + 1, event.value);
  } else if (id == kDefaultButton) {
    DefaultAll();
  } else if (id == kLinkBox) {
    SetLinked(ControlValue(kLinkBox) != 0);
  } else if (id >= kComponentFirst && id < kComponentFirst + 9) {
    const int component = (id - kComponentFirst) / 3, part = (id - kComponentFirst) % 3;
    if (part == kComponentLabel) return false;
    RequestComponent(component, event.value);
  } else {
    return false;
  }
  // The control the user changed may show what the model does not (a scheme list left at
  // "Costom", say), so every colour control is set again after the step.
  ForgetShownColorControls();
  return true;
}

void HidePreview() {
  ShowWindow(kWindowPreview, false);
  ActivateWindow(kWindowComposer);
}

void HandleControl(const Event& event) {
  const int id = event.id;
  if (IsResourceButton(id)) {
    if (ChooseResource(id) == 0) {
      g_shell->loop.redraw_pictures = true;
      g_shell->loop.relink_colours = true;
    }
    return;
  }
  if (id >= kAnimationOptionFirst && id < kAnimationOptionFirst + 4) {
    g_composer->animation_mode = id - kAnimationOptionFirst;
    g_shell->loop.redraw_pictures = true;
    return;
  }
  if (HandleColorControl(event)) return;
  switch (id) {
    case kLayerTabs:
      SelectLayerTab(event.value);
      break;
    case kBackgroundButton:
      BackgroundButton();
      break;
    case kResetButton:
      ResetCharacter();
      g_shell->loop.redraw_pictures = true;
      g_shell->loop.relink_colours = true;
      break;
    case kSavePictureButton:
      SavePictureButton();
      break;
    case kCopyToCharsetButton:
      CopyToCharsetButton();
      break;
    case kMethodList:
      if (ChangeMethod(event.value) != 0) g_shell->loop.redraw_pictures = true;
      break;
    case kPreviewClose:
      HidePreview();
      break;
    default:
      break;
  }
}

// A right click anywhere in the composer's windows: the import window loads the hovered
// resource, opened first when it is closed.
void RightClick() {
  PostImportLoadRequest();
  ActivateWindow(kWindowImport);
}

}  // namespace

void SwitchSet(int set_index) {
  g_shell->prefs.set_index = set_index;
  BuildResourceLists();
  ShowProgress(UiTextAt(kTextConvertCharToActiveSet), "");
  SetResources set;
  for (int c = 0; c < kCategoryCount; ++c)
    for (const ResourceEntry& entry : g_library->resource_lists[c])
      set.paths[c].push_back(entry.path);
  CarryCharacterToSet(set, ShowLayerProgress);
  HideProgress();
  g_shell->loop.redraw_pictures = true;
  g_shell->loop.relink_colours = true;
}

void SelectLayerTab(int layer) {
  if (SelectLayer(layer) != 0) return;
  ShowLibraryPanel(layer);
  g_shell->loop.relink_colours = true;
}

void ComposerBranch(const Event& event) {
  if (const int panel = HandlePanelScroll(&g_library->panels, event)) {
    LibraryPanelScrolled(panel);
    return;
  }
  if (HandleLibrarySearch(event)) return;
  switch (event.kind) {
    case kEventTimer:
      if (event.id == kTimerComposer) {
        AdvanceAnimationPhase();
        SessionTick();
      }
      break;
    case kEventClose:
      if (event.window == kWindowComposer) g_shell->loop.quit = true;
      // A window manager may give the preview a close box of its own.
      if (event.window == kWindowPreview) HidePreview();
      break;
    case kEventSize:
      if (event.window == kWindowComposer) ComposerRelayout(event.x, event.y);
      break;
    case kEventMenu:
      HandleMenuCommand(event.id);
      break;
    case kEventControl:
      HandleControl(event);
      break;
    case kEventMouseMove:
    case kEventMouseLeave:
      UpdateHover(event);
      break;
    case kEventRightDown:
      RightClick();
      break;
    case kEventKey:
      HandleLibraryKey(event);
      break;
    default:
      break;
  }
}

int OpenCharacterFile(const std::string& path, bool report) {
  if (LoadCharacter(path) != 0) {
    if (report) FileFailure(kTextCantOpenFile, path);
    return -1;
  }
  RememberFileName(path);
  NoteRecent(path);
  g_shell->loop.redraw_pictures = true;
  g_shell->loop.relink_colours = true;
  return 0;
}

void ComposerFollowUp() {
  if (g_shell->loop.relink_colours) RequestRecapture();
  if (ApplyColorChange() != 0) g_shell->loop.redraw_pictures = true;
  ShowColorControls();
  if (g_shell->loop.redraw_pictures) RedrawDirectionPictures();
  ShowCharacterInPreview();
  ShowLayerCreditsTip();
}
