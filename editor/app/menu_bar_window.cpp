// The composer's menu bar and the menu commands that belong to the application shell.
#include "common/hooks.h"
#include "editor/charset/charset_window.h"
#include "editor/composer/edit_menu.h"
#include "editor/composer/recent_files.h"
#include "editor/import/import_window.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/shell/about_window.h"
#include "editor/shell/help.h"
#include "editor/shell/language.h"
#include "editor/app/menu_bar.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/relabel.h"
#include "editor/shell/sets_menu.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/tips_window.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

namespace {

constexpr int kSetGroupMenus = kMenuBarLast - kMenuSetGroupFirst + 1;

void Command(int id, int menu, int text, const char* shortcut = "") {
  AddMenuCommand(id, menu, UiTextAt(text));
  if (*shortcut) SetMenuShortcut(id, shortcut);
}

// Until the library is open, the version it was built with stands in for its own (the same
// text, but for a library replaced since): the menu is made without loading it.
std::string FreeImageEntryText() {
  return "FreeImage " + (ImageLibraryOpen() ? ImageLibraryVersion() : BuiltImageLibraryVersion());
}

void AddFileMenu() {
  AddMenu(kMenuFile, kWindowComposer, 0, UiTextAt(kTextFile));
  Command(kCmdExportToClipboard, kMenuFile, kTextExportToClipboard, "Ctrl+Shift+C");
  Command(kCmdExportForEngines, kMenuFile, kTextExportForEngines, "Ctrl+E");
  AddMenuSeparator(kMenuFile);
  Command(kCmdLoadChar, kMenuFile, kTextLoadChar, "Ctrl+O");
  Command(kCmdSaveChar, kMenuFile, kTextSaveChar, "Ctrl+S");
  AddMenuSeparator(kMenuFile);
  Command(kCmdImportNewResource, kMenuFile, kTextImportNewResource);
  Command(kCmdInstallPack, kMenuFile, kTextInstallPack);
  Command(kCmdRemovePack, kMenuFile, kTextRemovePack);
  Command(kCmdPreview, kMenuFile, kTextPreview);
  Command(kCmdAnimations, kMenuFile, kTextAnimations);
  Command(kCmdCharsetGenerator, kMenuFile, kTextCharsetGenerator);
  AddMenuSeparator(kMenuFile);
  if (!RecentFile(0).empty()) {
    for (int i = 0; i < kRecentFileCount && !RecentFile(i).empty(); ++i)
      AddMenuCommand(kCmdRecentFirst + i, kMenuFile, RecentFileEntryText(i));
    AddMenuSeparator(kMenuFile);
  }
  Command(kCmdExit, kMenuFile, kTextExit, "Ctrl+Q");
}

// Groups beyond the submenu identifiers (more than 50) are shown at the top level.
void AddSetsMenu() {
  AddMenu(kMenuSets, kWindowComposer, 0, UiTextAt(kTextSets));
  for (const SetsMenuItem& item : SetsMenuLayout()) {
    bool in_submenu = item.group >= 0 && item.group < kSetGroupMenus;
    if (item.submenu) {
      if (in_submenu)
        AddMenu(kMenuSetGroupFirst + item.group, kWindowComposer, kMenuSets, item.text);
      continue;
    }
    int menu = in_submenu ? kMenuSetGroupFirst + item.group : kMenuSets;
    AddMenuCommand(kMenuSetFirst + item.set, menu, item.text);
  }
  if (g_shell->prefs.set_index >= 0 && g_shell->prefs.set_index < kMaxSets &&
      !g_shell->set_names[g_shell->prefs.set_index].empty())
    SetMenuChecked(kMenuSetFirst + g_shell->prefs.set_index, true);
}

void AddLanguageMenu() {
  AddMenu(kMenuLanguage, kWindowComposer, 0, UiTextAt(kTextLanguage));
  for (int i = 0; i < kMaxLanguages; ++i) {
    if (g_shell->language_names[i].empty()) continue;
    AddMenuCommand(kMenuLanguageFirst + i, kMenuLanguage, g_shell->language_names[i]);
    if (g_shell->language_names[i] == g_shell->prefs.language)
      SetMenuChecked(kMenuLanguageFirst + i, true);
  }
}

void AddHelpMenu() {
  AddMenu(kMenuHelp, kWindowComposer, 0, UiTextAt(kTextHelp));
  Command(kCmdManual, kMenuHelp, kTextManual, "F1");
  AddMenuSeparator(kMenuHelp);
  Command(kCmdVelmorTeam, kMenuHelp, kTextVelmorTeam);
  Command(kCmdThanksgiving, kMenuHelp, kTextThanksgiving);
  AddMenuSeparator(kMenuHelp);
  Command(kCmdAbout, kMenuHelp, kTextAbout);
  Command(kCmdDidYouKnow, kMenuHelp, kTextDidYouKnow);
  AddMenuCommand(kCmdFreeImage, kMenuHelp, FreeImageEntryText());
}

}  // namespace

int BuildMenuBar() {
  if (!WindowExists(kWindowComposer)) return -1;
  ClearMenuBar(kWindowComposer);
  AddFileMenu();
  AddEditMenu();
  AddSetsMenu();
  AddLanguageMenu();
  AddHelpMenu();
  return 0;
}

void RelabelImageLibraryEntry() {
  SetMenuText(kCmdFreeImage, FreeImageEntryText());
}

int HandleShellMenuCommand(int id) {
  if (HandleEditCommand(id) == 0) return 0;
  if (IsLanguageCommand(id)) {
    if (SelectLanguage(id - kMenuLanguageFirst) == 0) {
      UseToolkitLanguage(IsoLanguageCode(g_shell->prefs.language));
      RelabelControls();
      BuildMenuBar();
    }
    return 0;
  }
  switch (id) {
    case kCmdManual:
      ShowHelp("manual", "start");
      return 0;
    case kCmdVelmorTeam:
      ShowHelp("credits", "Velmor Team");
      return 0;
    case kCmdThanksgiving:
      ShowHelp("credits", "Thanksgiving");
      return 0;
    case kCmdAbout:
      OpenAboutWindow();
      return 0;
    case kCmdDidYouKnow:
      OpenTipsWindow();
      return 0;
    case kCmdFreeImage:
      OpenImageLibrary();  // before the title is made: the library's own version
      MessageBox(FreeImageEntryText(), ImageLibraryNotice());
      return 0;
    default:
      return -1;
  }
}
