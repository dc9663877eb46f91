// Identifiers of the editor's windows, controls, menus and timers, in one fixed order. Only the
// grouping is design: fixed identifiers first, then the two blocks of 100 menu commands for the
// "Sets" and "Language" menus, then the open-ended block of resource buttons and thumbnails.
#pragma once

enum EditorId {
  // [SECTION] Windows
  kWindowComposer = 1,
  kWindowImport,
  kWindowZoom,
  kWindowProgress,
  kWindowPreview,
  kWindowAbout,
  kWindowCharset,
  kWindowCharsetImage,
  kWindowTips,

  // [SECTION] Timers
  kTimerComposer = 20,  // 300 ms walking animation
  kTimerImport,         // 500 ms blinking of the selected colours

  // [SECTION] Progress window
  kProgressLine1 = 30,
  kProgressLine2,

  // [SECTION] Preview window
  kPreviewPicture = 40,
  kPreviewClose,

  // [SECTION] Composer controls, menus and the other windows' controls follow from here.
  kFirstComposerId = 100,

  // [SECTION] Menu command blocks
  kMenuSetFirst = 1000,                      // "Sets": entry i is set i
  kMenuLanguageFirst = kMenuSetFirst + 100,  // "Language": entry i is language i

  // [SECTION] Open-ended block of resource buttons and thumbnail pictures
  kFirstDynamicId = kMenuLanguageFirst + 100,
};

inline bool IsSetCommand(int id) {
  return id >= kMenuSetFirst && id < kMenuSetFirst + 100;
}
inline bool IsLanguageCommand(int id) {
  return id >= kMenuLanguageFirst && id < kMenuLanguageFirst + 100;
}
