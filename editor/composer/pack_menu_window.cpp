// The composer's pack commands: installing a pack chosen in the file dialog into the current
// set, and removing one of the set's packs, each reported in a message.
#include "editor/composer/pack_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/composer/library_panels.h"
#include "editor/resources/pack_install.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/file_dialogs.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"

namespace {

// The current set's folder (native, in the per-user folder when the installation cannot be
// written, as every write of the library goes), or "" without a set.
std::string CurrentSetFolder() {
  const std::string set = CurrentSetName();
  return set.empty() ? "" : NativePath(set);
}

std::string Filled(int text, const std::string& value) {
  std::string said = UiTextAt(text);
  const size_t at = said.find("%1");
  if (at != std::string::npos) said.replace(at, 2, value);
  return said;
}

std::string DuplicateLines(const std::vector<std::string>& entries) {
  std::string lines;
  const size_t shown = std::min(entries.size(), kDamagedNamesShown);
  for (size_t k = 0; k < shown; ++k) {
    std::string name = entries[k];
    std::replace(name.begin(), name.end(), '/', '\\');
    if (k) lines += '\r';
    lines += name;
  }
  if (entries.size() > shown)
    lines.append("\r").append(Filled(kTextAndMore, std::to_string(entries.size() - shown)));
  return lines;
}

}  // namespace

void InstallPackCommand() {
  const std::string set = CurrentSetFolder();
  if (set.empty()) return;
  const std::string path = OpenFileDialog("", g_shell->prefs.standard_file, kPackPattern, 0);
  if (path.empty()) return;
  PackOutcome outcome;
  int result = InstallPack(set, path, kPackRefuseDuplicates, &outcome);
  if (result != 0 && outcome.failure.error == kPackOk && !outcome.duplicates.empty()) {
    if (MessageBox(kEditorTitle,
                   Filled(kTextPackDuplicatesQuestion, DuplicateLines(outcome.duplicates)),
                   kButtonsYesNo) != kAnswerYes)
      return;
    result = InstallPack(set, path, kPackRenameDuplicates, &outcome);
  }
  // The panels show the new pieces behind the message that names them.
  if (result == 0) BuildResourceLists();
  MessageBox(kEditorTitle, PackOutcomeText(outcome, false));
}

void RemovePackCommand() {
  const std::string set = CurrentSetFolder();
  if (set.empty()) return;
  std::vector<PackRecord> records;
  ListInstalledPacks(set, &records);
  if (records.empty()) {
    MessageBox(kEditorTitle, UiTextAt(kTextNoPackInstalled));
    return;
  }
  for (const PackRecord& r : records) {
    const int answer = MessageBox(
        kEditorTitle, Filled(kTextRemovePackQuestion, r.manifest.name + " " + r.manifest.version),
        kButtonsYesNoCancel);
    if (answer == kAnswerCancel) return;
    if (answer != kAnswerYes) continue;
    PackOutcome outcome;
    const int result = RemovePack(set, r.manifest.name, &outcome);
    if (result == 0) BuildResourceLists();
    MessageBox(kEditorTitle, PackOutcomeText(outcome, true));
    return;
  }
}
