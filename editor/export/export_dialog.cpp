// The rules of the "Export for engines..." dialog: where its choices start, and the export it
// runs with them, reported through message boxes.
#include "editor/export/export_dialog.h"

#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/composer_state.h"
#include "editor/shell/file_patterns.h"
#include "editor/export/engine_export.h"
#include "editor/image/compose.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/resources/layer_credits.h"
#include "editor/shell/pictures_folder.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"

namespace {

// The program hands the CharSet sheet in (editor/app): the sheet lies above the dialog.
SheetExportFill g_fill_sheet = nullptr;

const char* Title(int subject) {
  return subject == kExportSheet ? kCharsetTitle : kEditorTitle;
}

void Tell(int subject, const std::string& text) {
  MessageBox(Title(subject), text);
}

// The files one per line after the text: one file after "one", several after "several". Past
// kListedFiles the rest is counted, not named, so that a hundred frame pictures keep the message
// on the screen.
std::string Listing(int one, int several, const std::vector<std::string>& files) {
  std::string text = UiTextAt(files.size() == 1 ? one : several);
  const size_t named = files.size() > kListedFiles ? kListedFiles - 1 : files.size();
  for (size_t i = 0; i < named; ++i) text += "\r" + files[i];
  if (named < files.size()) {
    std::string more = UiTextAt(kTextAndMore);
    const size_t at = more.find("%1");
    if (at != std::string::npos) more.replace(at, 2, std::to_string(files.size() - named));
    text += "\r" + more;
  }
  return text;
}

}  // namespace

void SetSheetExportFill(SheetExportFill fill) {
  g_fill_sheet = fill;
}

int DefaultExportScale(int target) {
  if (target < 0 || target >= kEngineTargetCount) return 1;
  return kEngineTargets[target].default_scale;
}

ExportChoices InitialExportChoices(int subject) {
  ExportChoices c;
  c.target = g_shell->prefs.export_engine >= 0 && g_shell->prefs.export_engine < kEngineTargetCount
                 ? g_shell->prefs.export_engine
                 : kEngineRpgMaker;
  c.scale = g_shell->prefs.export_scale >= 1 && g_shell->prefs.export_scale <= kExportMaxScale
                ? g_shell->prefs.export_scale
                : DefaultExportScale(c.target);
  if (!kEngineTargets[c.target].scales) c.scale = 1;
  std::string folder, name;
  SplitDefaultPath(g_shell->prefs.standard_file, &folder, &name);
  c.name = !g_shell->prefs.export_name.empty() ? g_shell->prefs.export_name
           : !name.empty()                     ? name
           : subject == kExportSheet           ? "charset"
                                               : "character";
  // The program folder holds the editor's own files: an export goes where the user keeps
  // pictures until the user picks a folder.
  c.folder = !g_shell->prefs.export_folder.empty() && FolderExists(g_shell->prefs.export_folder)
                 ? g_shell->prefs.export_folder
                 : PicturesFolder();
  if (c.folder.empty()) c.folder = ProgramFolder();
  c.all_animations = true;
  return c;
}

int RunEngineExport(int subject, const ExportChoices& choices) {
  const int refusal = ExportNameRefusal(choices.target, choices.name);
  if (refusal >= 0) {
    Tell(subject, UiTextAt(refusal) + "\r" + choices.name);
    return -1;
  }
  ExportSource source;
  source.name = choices.name;
  source.scale = kEngineTargets[choices.target].scales ? choices.scale : 1;
  source.animations = choices.all_animations ? kExportAllAnimations : kExportWalkOnly;
  bool background_used = false;
  if (subject == kExportSheet) {
    if (g_fill_sheet == nullptr || g_fill_sheet(&source, &background_used) == 0) {
      Tell(subject, UiTextAt(kTextExportSheetEmpty));
      return -1;
    }
  } else {
    source.count = 1;
    source.cells[0] = g_composer->composite;
    // A CharSet of the one character carries it in its first cell.
    std::vector<uint8_t> blocks[kSheetChunkCells];
    StoreWorkingCopy();
    blocks[0].assign(kCharBlockSize, 0);
    EncodeCharacterBlock(g_composer->layers, blocks[0].data());
    MakeSheetChunk(blocks, &source.charset_chunk);
    source.background = g_composer->background_color;
    background_used = g_composer->background_used;
    GatheredCredits gathered;
    GatherLayerCredits(g_composer->layers, {CurrentSetName()}, &gathered);
    source.credits_text = MergedCreditsText(source.name, gathered);
    source.credits_asks = CreditsAsks(gathered);
  }
  // Only the CharSet keys the background colour out; elsewhere empty pixels are transparent.
  if (choices.target == kEngineCharset && background_used)
    Tell(subject, UiTextAt(kTextBackgroundUsedWarning));

  // What the pieces' licences ask is said before anything is written.
  if (source.credits_asks != 0) Tell(subject, CreditsNotice(source.credits_asks, source.name));

  std::vector<ExportFile> files;
  if (BuildEngineExport(choices.target, source, &files) != 0) {
    Tell(subject, UiTextAt(kTextCantSaveFile) + "\r" + choices.name);
    return -1;
  }
  const std::string prefix = choices.folder.empty() || choices.folder.back() == '/'
                                 ? choices.folder
                                 : choices.folder + "/";
  std::vector<std::string> existing, written;
  for (const ExportFile& file : files) {
    written.push_back(file.name);
    if (FileExists(prefix + file.name) || FolderExists(prefix + file.name))
      existing.push_back(file.name);
  }
  if (!existing.empty() &&
      MessageBox(Title(subject), Listing(kTextOverwriteFile, kTextOverwriteFiles, existing),
                 kButtonsYesNo) != kAnswerYes)
    return -1;
  std::string failed;
  if (WriteExportFiles(choices.folder, files, &failed) != 0) {
    Tell(subject, UiTextAt(kTextCantSaveFile) + "\r" + failed);
    return -1;
  }
  g_shell->prefs.export_engine = choices.target;
  if (kEngineTargets[choices.target].scales) g_shell->prefs.export_scale = choices.scale;
  g_shell->prefs.export_folder = choices.folder;
  g_shell->prefs.export_name = choices.name;
  Tell(subject, Listing(kTextFileSaved, kTextFilesSaved, written));
  return 0;
}
