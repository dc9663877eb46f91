// The composer's menu bar: its command identifiers, building it, and the commands that belong to
// the application shell (help, about, tips, the image library's notice, languages). The composer
// branch handles the file commands and the "Sets" entries itself and hands every other menu
// command to HandleShellMenuCommand. Both are weak until the shell's menu file is linked in.
#pragma once

#include "editor/shell/identifiers.h"

// Menu commands of the composer's menu bar; the "Sets" and "Language" entries use the blocks of
// identifiers.h.
enum MenuCommandId {
  kMenuBarFirst = kFirstComposerId,  // menus and commands take 100 to 199 of the composer block
  kMenuFile = kMenuBarFirst,
  kMenuSets,
  kMenuLanguage,
  kMenuHelp,
  kCmdExportToClipboard,
  kCmdLoadChar,
  kCmdSaveChar,
  kCmdImportNewResource,
  kCmdPreview,
  kCmdCharsetGenerator,
  kCmdExit,
  kCmdManual,
  kCmdVelmorTeam,
  kCmdThanksgiving,
  kCmdAbout,
  kCmdDidYouKnow,
  kCmdFreeImage,
  kCmdExportForEngines,  // "Export for engines..." of the "File" menu
  // The recent files at the end of "File": five identifiers from here.
  kCmdRecentFirst = kMenuBarFirst + 30,
  // The "Edit" menu and the layer tabs' pop-up menu (editor/composer/edit_menu.h).
  kMenuEdit = kMenuBarFirst + 40,
  kCmdUndo,
  kCmdRedo,
  kCmdRandomize,
  kMenuLayerTab,
  kCmdLockLayer,
  kMenuSetGroupFirst = kMenuBarFirst + 50,  // submenus of "#" groups in the "Sets" menu, 50 of them
  kMenuBarLast = kMenuBarFirst + 99,
  kComposerControlFirst = kMenuBarFirst + 100,  // the composer's own controls from here
};

// Builds the composer's menu bar anew from the current UI texts, SetNames and LanguageNames,
// with the check marks of the current set and language. Returns 0, or -1.
int BuildMenuBar() __attribute__((weak));
// Handles a menu command that belongs to the shell. Returns 0 when it was one, else -1.
int HandleShellMenuCommand(int id) __attribute__((weak));
