// The composer window's controls, one row each (what it is, where, its text, its undo step),
// and its geometry: the library panels' rectangle under the tab row, the smallest size, the
// thumbnail grid, and which frame column the direction pictures show.
#pragma once

#include <string>
#include <vector>

#include "editor/composer/history.h"

constexpr int kRightColumnWidth = 255;
constexpr int kLeftAreaMargin = 260;  // the left area ends this far from the right edge
// The right column's controls end at 421 and the two rows kept above the bottom edge take 44.
constexpr int kMinimumClientHeight = 470;

// [SECTION] Controls of the right column
// What a control is; the window makes each kind with its platform call.
enum ComposerControlKind {
  kControlPicture,          // a direction picture or a swatch
  kControlAnimationOption,  // option buttons of group 0
  kControlGroupRadio,       // option buttons of group 1, without text
  kControlDropDown,
  kControlLabel,  // static text, left-aligned
  kControlNumberField,
  kControlTrackBar,
  kControlPushButton,
  kControlCheckBox,
  kControlNameField,    // centred, framed static text
  kControlSearchField,  // a search field; its text is the hint it shows while empty
};
// How a change of the control joins the undo step before it: never, when the step before came
// from the same control, or from the same control for the same colour group.
enum ComposerStepKey { kJoinNever, kJoinSameControl, kJoinSameControlAndGroup };
// Text of a control without one.
constexpr int kNoControlText = -1;
// "Auto Background" or "Background", as the automatic background is on or off.
constexpr int kTextFollowsBackground = -2;

// One control of the right column: x is W - right, y is fixed or (from_bottom) H - y; text is a
// UI text index (or one of the two values above); tip the UI text of its tool tip
// (kNoControlText for none); step names the undo step its change makes (kStepOther for none).
struct ComposerControl {
  int id;
  ComposerControlKind kind;
  int right;
  int y;
  int width;
  int height;
  bool from_bottom;
  int text;
  int tip;
  HistoryStepKind step;
  ComposerStepKey join;
};
// Every control of the right column, top to bottom, in creation order.
const std::vector<ComposerControl>& ComposerControls();
// The row of a control, or null.
const ComposerControl* FindComposerControl(int id);
// The UI text index the control shows now; kNoControlText for none.
int ComposerControlTextIndex(const ComposerControl& control);
// Texts of the scheme list entries (0 to 12) and the method list entries (0 to 3); "" outside.
const std::string& SchemeEntryText(int entry);
const std::string& MethodEntryText(int method);
// The place of one control for the client size W x H.
void PlaceInColumn(const ComposerControl& place, int client_width, int client_height, int* x,
                   int* y);

// The library panels' rectangle: (i, t + i), W - 2i - 260 wide, H - t - 2i high, for the first
// tab's left inset i and the tab row's height t.
struct PanelRect {
  int x, y, width, height;
};
PanelRect LibraryPanelRect(int client_width, int client_height, int tab_inset, int tab_height);
// The smallest client size: the seventh tab's right edge + 4i - 1 + 255 wide, 470 high.
void MinimumClientSize(int last_tab_right, int tab_inset, int* width, int* height);

// [SECTION] Thumbnail grid
constexpr int kGridCellWidth = 60;
constexpr int kGridCellHeight = 76;
constexpr int kGridMargin = 5;
constexpr int kThumbButtonWidth = 52;
constexpr int kThumbButtonHeight = 68;
struct GridShape {
  int columns, rows;
  int content_width, content_height;
};
// Entries laid out in a panel: as many 60-pixel columns as the width left of the vertical bar
// holds, at least one (a minimised window makes panels narrower than a column); the content is
// that wide and as high as the rows, at least the panel's height.
GridShape LibraryGrid(int entries, int panel_width, int panel_height, int bar_width);
// The button of entry k sits at (60 column + 5, 76 row + 5) of the content.
void GridCellPosition(int k, int columns, int* x, int* y);

// [SECTION] Direction pictures
// The frame column on screen: "move" (mode 0) walks 0, 1, 2, 1 with the phase; "Left", "Mid" and
// "Right" (modes 1 to 3) show columns 0, 1, 2. Other modes show the middle column.
int FrameColumn(int mode, int phase);
