// Identifiers of the editor's windows, controls, menus and timers, one block per row of the
// window table. Only the grouping is design: each window's block holds its windows, controls,
// menus and timers; then the two blocks of 100 menu commands for the "Sets" and "Language" menus;
// then the open-ended block of resource buttons and thumbnails. A block's owner hands out the
// identifiers inside it; the window table checks at start-up that no two blocks overlap.
#pragma once

enum EditorId {
  // [SECTION] Composer block: the composer, preview and progress windows, their controls and
  // menus, and the composer's timer.
  kComposerBlockFirst = 1,
  kWindowComposer = kComposerBlockFirst,
  kWindowProgress,
  kWindowPreview,
  kTimerComposer,  // 300 ms walking animation
  kProgressLine1,
  kProgressLine2,
  kPreviewPicture,
  kPreviewClose,
  kFirstComposerId = 100,  // composer controls and menus from here
  kComposerBlockLast = 1999,

  // [SECTION] Import block: the import and zoom windows.
  kImportBlockFirst = 2000,
  kWindowImport = kImportBlockFirst,
  kWindowZoom,
  kTimerImport,  // 500 ms blinking of the selected colours
  kImportBlockLast = 2499,

  // [SECTION] CharSet block: the CharSet generator and its background picker.
  kCharsetBlockFirst = 2500,
  kWindowCharset = kCharsetBlockFirst,
  kWindowCharsetImage,
  kCharsetBlockLast = 2799,

  // [SECTION] About block.
  kAboutBlockFirst = 2800,
  kWindowAbout = kAboutBlockFirst,
  kAboutBlockLast = 2899,

  // [SECTION] Tips block.
  kTipsBlockFirst = 2900,
  kWindowTips = kTipsBlockFirst,
  kTipsBlockLast = 2999,

  // [SECTION] Menu command blocks
  kMenuSetFirst = 3000,                      // "Sets": entry i is set i
  kMenuLanguageFirst = kMenuSetFirst + 100,  // "Language": entry i is language i

  // [SECTION] Export block: the "Export for engines..." dialog, which waits in a loop of its own.
  kExportBlockFirst = kMenuLanguageFirst + 100,
  kWindowEngineExport = kExportBlockFirst,
  kExportBlockLast = kExportBlockFirst + 99,

  // [SECTION] Animations block: the "Animations" window, its controls and its playing timer.
  kAnimationsBlockFirst = kExportBlockLast + 1,
  kWindowAnimations = kAnimationsBlockFirst,
  kAnimationsBlockLast = kAnimationsBlockFirst + 99,

  // [SECTION] Open-ended block of resource buttons (editor/resources/resource_library.h)
  kFirstResourceButton = 4000,
};

inline bool IsSetCommand(int id) {
  return id >= kMenuSetFirst && id < kMenuSetFirst + 100;
}
inline bool IsLanguageCommand(int id) {
  return id >= kMenuLanguageFirst && id < kMenuLanguageFirst + 100;
}
