// Identifiers of the composer's menus and menu commands; the menu bar itself is built at the top
// of the program (editor/app/menu_bar.h).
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
  kCmdAnimations,        // "Animations" of the "File" menu, right after "Preview"
  kCmdInstallPack,       // "Install pack..." and "Remove pack..." of the "File" menu
  kCmdRemovePack,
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
