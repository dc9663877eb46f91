// Identifiers of the composer window's own controls, from kComposerControlFirst of the composer's
// block; the menu bar takes the hundred before them (editor/shell/menu_ids.h).
#pragma once

#include "editor/shell/menu_ids.h"

enum ComposerControlId {
  kLayerTabs = kComposerControlFirst,
  kLayerFrame,
  kDirectionPictureFirst,                              // rows 0 back, 1 right, 2 front, 3 left
  kAnimationOptionFirst = kDirectionPictureFirst + 4,  // "move", "Left", "Mid", "Right"
  kBackgroundButton = kAnimationOptionFirst + 4,
  kResetButton,
  kSavePictureButton,
  kCopyToCharsetButton,
  kSwatchFirst,                             // groups 1 to 4
  kGroupRadioFirst = kSwatchFirst + 4,      // groups 1 to 4
  kSchemeListFirst = kGroupRadioFirst + 4,  // groups 1 to 4
  kDefaultButton = kSchemeListFirst + 4,
  kComponentFirst,  // red, green, blue: label, spin, trackbar each (ComponentControl)
  kLinkBox = kComponentFirst + 9,
  kMethodList,
  kSetNameField,
  kResourceNameField,
  kSearchField,    // the library search, above the name fields
  kLicenceButton,  // beside it: pops up the licence list
  kLicenceMenu,
  kLicenceEveryCommand,  // the list's entries: every licence, then each of kListedLicences
  kLicenceCommandFirst,
  kLicenceCommandLast = kLicenceCommandFirst + 15,
  // Five library panels (body, head, hair, suit, item), four identifiers each: frame, content,
  // vertical bar, horizontal bar.
  kLibraryPanelFirst = kComposerControlFirst + 100,
  kLibraryPanelLast = kLibraryPanelFirst + 5 * 4 - 1,
};

enum ComponentPart { kComponentLabel = 0, kComponentSpin = 1, kComponentTrack = 2 };
// The label, spin field or trackbar of red (0), green (1) or blue (2).
inline int ComponentControl(int component, int part) {
  return kComponentFirst + 3 * component + part;
}
inline int LibraryPanelId(int category) {
  return kLibraryPanelFirst + 4 * category;
}
