// The import window's menu: building and relabelling it, and its file, clipboard and battle-image
// commands.
#include <cctype>
#include <string>

#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/import/import_state.h"
#include "editor/shell/file_dialogs.h"
#include "editor/import/auto_group.h"
#include "editor/import/group_pictures.h"
#include "editor/import/import_windows.h"
#include "editor/import/picture_convert.h"
#include "editor/import/picture_export.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

namespace {

// The composer lies above the import window: the program hands its reaction in.
void (*g_resource_joined_set)() = nullptr;

// Labels and patterns alternate between bars, and semicolons join the extensions of one pattern.
// The dialogs start on the first pair, so the order decides what is listed at first.
constexpr char kImagePattern[] =
    "Image|*.png;*.bmp;*.JPEG;*.jpg;*.pcx;*.tiff;*.tga;*.IFF|Portable Network Graphics|*.png|"
    "Windows Bitmap|*.bmp|all|*.*";
constexpr char kResourcePattern[] = "Resource|*.kfr|All|*.*";

// The menu in order: menus (is_menu) and commands with their parent menu and UI text; an entry
// with id 0 is a separator in its parent.
struct MenuEntry {
  // The same number comes back as the event id that RunImportCommand tests.
  int id;
  bool is_menu;
  // 0 puts the menu on the window's bar instead of inside another menu.
  int parent;
  // An index for UiTextAt, not the words themselves, so the same table serves for building the
  // menu and for relabelling it.
  int text;
};
// A menu stands before the entries that name it as parent, because BuildImportMenu adds them in
// one pass. The three poses of a battle menu have consecutive ids, which RunImportCommand turns
// into pose numbers by subtraction.
constexpr MenuEntry kMenu[] = {
    {kImportMenuFile, true, 0, kTextFile},
    {kImportCmdImportImage, false, kImportMenuFile, kTextImportImage},
    {kImportCmdImportImageGrouped, false, kImportMenuFile, kTextImportImageGrouped},
    {kImportCmdImportClipboard, false, kImportMenuFile, kTextImportFromClipboard},
    {kImportCmdImportClipboardGrouped, false, kImportMenuFile, kTextImportFromClipboardGrouped},
    {kImportCmdGroupAutomatically, false, kImportMenuFile, kTextGroupAutomatically},
    {kImportMenuImportBattle, true, kImportMenuFile, kTextImportBattleImage},
    {kImportCmdImportPoseFirst, false, kImportMenuImportBattle, kTextPose1},
    {kImportCmdImportPoseFirst + 1, false, kImportMenuImportBattle, kTextPose2},
    {kImportCmdImportPoseFirst + 2, false, kImportMenuImportBattle, kTextPose3},
    {0, false, kImportMenuFile, 0},
    {kImportCmdLoadResource, false, kImportMenuFile, kTextLoadResource},
    {kImportCmdSaveResource, false, kImportMenuFile, kTextSaveResource},
    {0, false, kImportMenuFile, 0},
    {kImportCmdExportImage, false, kImportMenuFile, kTextExportToImage},
    {kImportMenuExportBattle, true, kImportMenuFile, kTextExportToBattleImage},
    {kImportCmdExportPoseFirst, false, kImportMenuExportBattle, kTextPose1},
    {kImportCmdExportPoseFirst + 1, false, kImportMenuExportBattle, kTextPose2},
    {kImportCmdExportPoseFirst + 2, false, kImportMenuExportBattle, kTextPose3},
    {kImportCmdExportClipboard, false, kImportMenuFile, kTextExportToClipboard},
    {0, false, kImportMenuFile, 0},
    {kImportCmdExit, false, kImportMenuFile, kTextExit},
};

// The window's own dialogs: its remembered file name proposed, the first pair selected.
std::string AskOpenPath(const char* pattern) {
  return OpenFileDialog("", g_shell->prefs.import_standard_file, pattern, 0);
}
std::string AskSavePath(const char* pattern) {
  return SaveFileDialog("", g_shell->prefs.import_standard_file, pattern, 0);
}
// "Save resource" proposes the picture's name in the current set's folder of the current
// layer's category, where the library shows the resource at once, unless the name was already
// in a folder of that set (a resource loaded from it, or saved there before).
std::string AskResourcePath() {
  std::string proposal = g_shell->prefs.import_standard_file;
  const std::string set = CurrentSetName();
  if (!set.empty() && !InSetCategoryFolder(set, proposal + ".kfr")) {
    const char* category = CategoryFolder(CategoryOfLayer(g_composer->current_layer));
    std::string name = FileNamePart(proposal);
    if (name.empty()) name = "new";
    proposal = NativePath(set + "\\" + category) + "/" + name;
  }
  return SaveFileDialog("", proposal, kResourcePattern, 0);
}
void Remember(const std::string& path) {
  g_shell->prefs.import_standard_file = WithoutExtension(path);
}

// The buffer was replaced: every picture anew.
void PicturesChanged() {
  // The slots must be drawn first: ShowImportPictures only copies what they already hold to the
  // controls.
  CreateImportPictures();
  ShowImportPictures();
}

// The colours sorted into groups by themselves, as one step, shown at once.
void GroupAutomatically() {
  const AutoGroupSummary found = AutoGroup(&g_import->buffer);
  CreateImportPictures();
  ShowAutomaticGroups();
  ReportFixedMaterials(found);
}

void ImportPath(const std::string& path, const FrameLayout& layout, bool grouped) {
  const bool imported = ImportImageFile(path, layout) == 0;
  Remember(path);
  // A failed import leaves the buffer as it was, so grouping is skipped then and the picture
  // already there keeps its groups; its views are merely drawn again.
  if (imported && grouped)
    GroupAutomatically();
  else
    PicturesChanged();
}

void ImportFile(const FrameLayout& layout, bool grouped) {
  const std::string path = AskOpenPath(kImagePattern);
  if (!path.empty()) ImportPath(path, layout, grouped);
}

void LoadResource(const std::string& path) {
  // A resource that does not load leaves the credits as they were, as it leaves the buffer.
  if (LoadResourceIntoBuffer(path, &g_import->buffer) == 0) {
    ReadResourceCredits(path, &g_import->credits);
    ShowImportCredits();
  }
  PicturesChanged();
  Remember(path);
  ShowBehindFlags();
}

// Pose 0 exports the plain picture, any other number that pose of a battle image. An empty path
// ends the command before anything is written or remembered.
void ExportFile(int pose) {
  const std::string path = AskSavePath(kPicturePattern);
  if (path.empty()) return;
  if (pose == 0)
    ExportImportPicture(path);
  else
    ExportBattleImage(pose, path);
  Remember(path);
}

}  // namespace

void SetResourceJoinedSetHook(void (*joined)()) {
  g_resource_joined_set = joined;
}

void BuildImportMenu() {
  for (const MenuEntry& e : kMenu) {
    if (e.id == 0)
      AddMenuSeparator(e.parent);
    else if (e.is_menu)
      AddMenu(e.id, kWindowImport, e.parent, UiTextAt(e.text));
    else
      AddMenuCommand(e.id, e.parent, UiTextAt(e.text));
  }
}

void RelabelImportMenu() {
  // Separators have id 0 and no text, so they are passed over.
  for (const MenuEntry& e : kMenu)
    if (e.id != 0) SetMenuText(e.id, UiTextAt(e.text));
}

void ImportDroppedFile(const std::string& path) {
  if (path.empty()) return;
  // A layer resource opens as "Load resource" opens it; anything else is a picture to import.
  const size_t dot = path.rfind('.');
  // Only the part after the last dot counts: "hat.v2.KFR" gives "KFR", then "kfr" below. A name
  // without a dot gives an empty extension and is imported as a picture.
  std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
  // The cast to unsigned char is needed because tolower is undefined for negative values other
  // than EOF, which a plain char may hold for accented letters.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension == "kfr")
    LoadResource(path);
  else
    ImportPath(path, PlainFrameLayout(), false);
}

void RunImportCommand(int id) {
  if (id >= kImportCmdImportPoseFirst && id < kImportCmdImportPoseFirst + kPoseCount) {
    ImportFile(PoseLayout(id - kImportCmdImportPoseFirst + 1), false);
  } else if (id >= kImportCmdExportPoseFirst && id < kImportCmdExportPoseFirst + kPoseCount) {
    ExportFile(id - kImportCmdExportPoseFirst + 1);
  } else if (id == kImportCmdImportImage || id == kImportCmdImportImageGrouped) {
    ImportFile(PlainFrameLayout(), id == kImportCmdImportImageGrouped);
  } else if (id == kImportCmdGroupAutomatically) {
    GroupAutomatically();
  } else if (id == kImportCmdImportClipboard || id == kImportCmdImportClipboardGrouped) {
    ImportFromClipboard(id == kImportCmdImportClipboardGrouped, PictureFromClipboard);
    PicturesChanged();
  } else if (id == kImportCmdLoadResource) {
    const std::string path = AskOpenPath(kResourcePattern);
    if (!path.empty()) LoadResource(path);
  } else if (id == kImportCmdSaveResource) {
    const std::string path = AskResourcePath();
    if (path.empty()) return;
    // A resource saved into the current set joins the composer's library at once.
    const bool saved = SaveResource(g_import->buffer, path, &g_import->credits) == 0;
    if (saved) RememberImportCredits();
    if (saved && InSetCategoryFolder(CurrentSetName(), path) && g_resource_joined_set != nullptr)
      g_resource_joined_set();
    Remember(path);
  } else if (id == kImportCmdExportImage) {
    ExportFile(0);
  } else if (id == kImportCmdExportClipboard) {
    ExportImportPictureToClipboard(PictureToClipboard);
  } else if (id == kImportCmdExit) {
    AskCloseImportWindow();
  }
}

// Reached through kImportLoadRequest, without a dialog. An empty path leaves the buffer and the
// remembered name unchanged.
void LoadHoveredResource() {
  const std::string path = HoveredResourcePath();
  if (!path.empty()) LoadResource(path);
}
