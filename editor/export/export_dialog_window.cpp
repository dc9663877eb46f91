// The "Export for engines..." dialog window: engine list, scale, name and folder (chosen through
// the save dialog), "Export" and "Cancel"; modal, with a wait loop of its own.
#include <string>
#include <vector>

#include "common/files.h"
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
  AddStaticText(kExportNameText, window, 95, 64, 227, 22, g_shown.name, kAlignLeft, true);
  label(kExportFolderLabel, 92, kTextExportFolder);
  AddStaticText(kExportFolderText, window, 95, 92, 227, 22, g_shown.folder, kAlignLeft, true);
  AddPushButton(kExportChooseButton, window, 95, 118, 110, 22, UiTextAt(kTextExportChoose));
  AddPushButton(kExportExportButton, window, 95, 150, 110, 22, UiTextAt(kTextExportButton));
  AddPushButton(kExportCancelButton, window, 212, 150, 110, 22, UiTextAt(kTextCancel));
  SetControlValue(kExportEngineList, g_shown.target);
  ShowTarget(g_shown.target);
}

// The save dialog picks the folder and, without its extension, the name.
void ChooseNameAndFolder() {
  std::vector<FileFilter> filters = {{"all", {"*.*"}}};
  int selected = 0;
  std::string path;
  if (ChooseFileFiltered(true, "", filters, &selected, g_shown.folder, g_shown.name, &path) != 0)
    return;
  const size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  g_shown.folder = slash == std::string::npos ? "" : path.substr(0, slash == 0 ? 1 : slash);
  g_shown.name = name;
  SetControlText(kExportNameText, g_shown.name);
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
        ChooseNameAndFolder();
        break;
      case kExportExportButton:
        g_shown.scale = ControlValue(kExportScaleField);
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
