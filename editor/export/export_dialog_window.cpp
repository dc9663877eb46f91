// The "Export for engines..." dialog window: engine list, scale, the name typed in its field, the
// folder (chosen through the folder dialog), whether every animation goes with the walk, "Export"
// and "Cancel"; modal, with a wait loop of its own.
#include <string>

#include "editor/export/engine_export.h"
#include "editor/export/export_dialog.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

namespace {

// The engine list's entries, by EngineTarget.
constexpr int kEngineTexts[kEngineTargetCount] = {
    kTextEngineCharset, kTextEngineRpgMaker,  kTextEngineGodot, kTextEngineAseprite,
    kTextEngineTiled,   kTextEngineGameMaker, kTextEngineGif,   kTextEngineDefold,
};

constexpr int kWidth = 330, kHeight = 180;

// The name and folder as the dialog shows them until the user exports.
ExportChoices g_shown;

void ShowTarget(int target) {
  const bool scales = kEngineTargets[target].scales;
  SetControlValue(kExportScaleField, scales ? g_shown.scale : 1);
  EnableControl(kExportScaleField, scales);
}

void Build() {
  const int window = kWindowEngineExport;
  UseSmallFont(window);
  auto label = [&](int id, int y, int text) {
    AddStaticText(id, window, 8, y + 3, 80, 20, UiTextAt(text), kAlignLeft, false);
  };
  label(kExportEngineLabel, 8, kTextExportEngine);
  AddDropDown(kExportEngineList, window, 95, 8, 227, 22);
  for (int text : kEngineTexts) AddListItem(kExportEngineList, UiTextAt(text));
  label(kExportScaleLabel, 36, kTextExportScale);
  AddNumberField(kExportScaleField, window, 95, 36, 60, 22, 1, kExportMaxScale);
  label(kExportNameLabel, 64, kTextExportName);
  AddEditField(kExportNameField, window, 95, 64, 227, 22, g_shown.name);
  label(kExportFolderLabel, 92, kTextExportFolder);
  AddStaticText(kExportFolderText, window, 95, 92, 227, 22, g_shown.folder, kAlignLeft, true);
  AddPushButton(kExportChooseButton, window, 95, 118, 110, 22, UiTextAt(kTextExportChoose));
  // Beside "Choose...": checked, the walk goes with every animation derived from it.
  AddCheckBox(kExportAnimationsBox, window, 212, 118, 110, 22, UiTextAt(kTextExportAllAnimations));
  SetControlValue(kExportAnimationsBox, g_shown.all_animations ? 1 : 0);
  AddPushButton(kExportExportButton, window, 95, 150, 110, 22, UiTextAt(kTextExportButton));
  AddPushButton(kExportCancelButton, window, 212, 150, 110, 22, UiTextAt(kTextCancel));
  SetControlValue(kExportEngineList, g_shown.target);
  ShowTarget(g_shown.target);
}

void ChooseFolderShown() {
  std::string folder;
  if (ChooseFolder("", g_shown.folder, &folder) != 0) return;
  g_shown.folder = folder;
  SetControlText(kExportFolderText, g_shown.folder);
}

// A close request of the composer while the dialog waits can only be the termination signal's
// (the dialog holds every other window); it must still reach the main loop.
bool EndsProgram(const Event& event) {
  return event.kind == kEventClose && event.window != kWindowEngineExport;
}

}  // namespace

int RunEngineExportDialog(int subject) {
  g_shown = InitialExportChoices(subject);
  if (OpenWindow(kWindowEngineExport, UiTextAt(kTextExportForEngines), kCentred, kCentred, kWidth,
                 kHeight, kStyleCaption | kStyleCloseBox) != 0)
    return -1;
  Build();
  // Escape cancels, as in every other dialog.
  CloseOnEscape(kWindowEngineExport);
  SetWindowModal(kWindowEngineExport);
  ShowWindow(kWindowEngineExport, true);
  ActivateWindow(kWindowEngineExport);

  int result = -1;
  for (bool open = true; open;) {
    const Event event = WaitEvent();
    if (event.window != kWindowEngineExport) {
      if (EndsProgram(event) || TerminationRequested()) {
        PostEvent(event);
        break;
      }
      continue;
    }
    if (event.kind == kEventClose) break;
    if (event.kind != kEventControl) continue;
    switch (event.id) {
      case kExportEngineList:
        g_shown.target = event.value;
        if (g_shown.target < 0 || g_shown.target >= kEngineTargetCount) g_shown.target = 0;
        g_shown.scale = DefaultExportScale(g_shown.target);
        ShowTarget(g_shown.target);
        break;
      case kExportChooseButton:
        ChooseFolderShown();
        break;
      case kExportExportButton:
        g_shown.scale = ControlValue(kExportScaleField);
        g_shown.name = ControlText(kExportNameField);
        g_shown.all_animations = ControlValue(kExportAnimationsBox) != 0;
        if (RunEngineExport(subject, g_shown) == 0) {
          result = 0;
          open = false;
        }
        break;
      case kExportCancelButton:
        open = false;
        break;
      default:
        break;
    }
  }
  CloseWindow(kWindowEngineExport);
  return result;
}
