// The shared file and colour dialogs and the clipboard transfer of pictures.
#include "editor/shell/file_dialogs.h"

#include <cstring>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/image_slots.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

namespace {

std::string RunFileDialog(bool save, const std::string& title, const std::string& default_path,
                          const std::string& pattern, int selected_pattern) {
  std::vector<FileFilter> filters;
  for (const PatternPair& pair : SplitPattern(pattern))
    filters.push_back({pair.description, pair.wildcards});
  std::string folder, name, path;
  SplitDefaultPath(default_path, &folder, &name);
  int selected = selected_pattern;
  if (ChooseFileFiltered(save, title, filters, &selected, folder, name, &path) != 0) return "";
  g_shell->selected_pattern = selected;
  return path;
}

}  // namespace

std::string OpenFileDialog(const std::string& title, const std::string& default_path,
                           const std::string& pattern, int selected_pattern) {
  return RunFileDialog(false, title, default_path, pattern, selected_pattern);
}

std::string SaveFileDialog(const std::string& title, const std::string& default_path,
                           const std::string& pattern, int selected_pattern) {
  std::string path = RunFileDialog(true, title, default_path, pattern, selected_pattern);
  if (path.empty()) return "";
  path = ApplyPatternExtension(path, pattern, g_shell->selected_pattern);
  if (FileExists(path) || FolderExists(path)) {
    std::string question = UiTextAt(kTextOverwriteFile) + "\n" + FileNamePart(path);
    if (ShowMessageBox(kEditorTitle, question, kButtonsYesNo) != kAnswerYes) return "";
  }
  return path;
}

void RememberFileName(const std::string& path) {
  g_shell->prefs.standard_file = WithoutExtension(path);
}

Color ColorDialog() {
  int color = 0;
  if (ChooseColorWithCustom(MakeColor(1, 0, 0), g_shell->custom_colors, &color) != 0)
    return kNoColor;
  return color;
}

void PictureToClipboard(int slot) {
  if (!SlotExists(slot)) return;
  const ImageSlot& s = g_slots[slot];
  PutClipboardImage(s.rgb, s.width, s.height);
}

int PictureFromClipboard(int slot) {
  std::vector<uint8_t> rgb, alpha;
  int width = 0, height = 0;
  if (slot < 0 || slot >= kSlotCount) return -1;
  if (TakeClipboardImage(&rgb, &width, &height, &alpha) != 0) return -1;
  if (CreateSlot(slot, kCellWidth, kCellHeight) != 0) return -1;
  const int w = width < kCellWidth ? width : kCellWidth;
  const int h = height < kCellHeight ? height : kCellHeight;
  for (int y = 0; y < h; ++y)
    std::memcpy(g_slots[slot].rgb + static_cast<size_t>(y) * kCellWidth * 3,
                rgb.data() + static_cast<size_t>(y) * width * 3, static_cast<size_t>(w) * 3);
  // Transparency comes along for the import; the area beyond the picture stays opaque black.
  if (!alpha.empty() && AddSlotAlpha(slot) == 0)
    for (int y = 0; y < h; ++y)
      std::memcpy(g_slots[slot].alpha + static_cast<size_t>(y) * kCellWidth,
                  alpha.data() + static_cast<size_t>(y) * width, static_cast<size_t>(w));
  return 0;
}
