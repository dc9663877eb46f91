// The composer window's control table, its geometry and the direction pictures' frame column.
#include "editor/composer/composer_layout.h"

#include "editor/composer/composer_ids.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/shell/ui_text.h"

namespace {

std::vector<ComposerControl> MakeComposerControls() {
  std::vector<ComposerControl> rows;
  auto row = [&rows](int id, ComposerControlKind kind, int right, int y, int width, int height,
                     int text = kNoControlText, HistoryStepKind step = kStepOther,
                     ComposerStepKey join = kJoinNever) {
    rows.push_back({id, kind, right, y, width, height, false, text, kNoControlText, step, join});
  };
  // The two name fields, and the search row above them, keep their distance from the bottom
  // edge.
  auto bottom_row = [&rows](int id, int right, int y, int width, int height,
                            ComposerControlKind kind = kControlNameField,
                            int text = kNoControlText) {
    rows.push_back(
        {id, kind, right, y, width, height, true, text, kNoControlText, kStepOther, kJoinNever});
  };
  static const int kQuarters[4] = {255, 188, 121, 54};
  static const int kAnimationTexts[4] = {kTextMove, kTextLeft, kTextMid, kTextRight};
  // The direction pictures name their direction (back, right, front, left) as a tool tip.
  static const int kDirectionTips[4] = {kTextDirectionTipBack, kTextDirectionTipRight,
                                        kTextDirectionTipFront, kTextDirectionTipLeft};
  for (int i = 0; i < 4; ++i) {
    row(kDirectionPictureFirst + i, kControlPicture, kQuarters[i], 0, 48, 64);
    rows.back().tip = kDirectionTips[i];
  }
  for (int i = 0; i < 4; ++i)
    row(kAnimationOptionFirst + i, kControlAnimationOption, kQuarters[i], 69, 69, 20,
        kAnimationTexts[i]);
  row(kBackgroundButton, kControlPushButton, 255, 94, 127, 20, kTextFollowsBackground);
  row(kResetButton, kControlPushButton, 128, 94, 127, 20, kTextReset, kStepReset);
  row(kSavePictureButton, kControlPushButton, 255, 114, 127, 20, kTextSavePicture);
  row(kCopyToCharsetButton, kControlPushButton, 128, 114, 127, 20, kTextCopyToCharset);
  for (int k = 0; k < 4; ++k) {
    const int y = 139 + 20 * k;
    row(kSwatchFirst + k, kControlPicture, 255, y, 15, 15);
    row(kGroupRadioFirst + k, kControlGroupRadio, 235, y, 20, 20, kNoControlText, kStepColor);
    // Picks in one scheme list for one group are one step.
    row(kSchemeListFirst + k, kControlDropDown, 215, y, 215, 20, kNoControlText, kStepColor,
        kJoinSameControlAndGroup);
  }
  row(kDefaultButton, kControlPushButton, 255, 219, 255, 20, kTextDefault, kStepColor);
  static const int kComponentTexts[3] = {kTextRed, kTextGreen, kTextBlue};
  for (int c = 0; c < 3; ++c) {
    const int y = 246 + 44 * c;
    // A drag of a trackbar or the clicks of a spin field are one step.
    row(ComponentControl(c, kComponentLabel), kControlLabel, 255, y, 100, 20, kComponentTexts[c]);
    row(ComponentControl(c, kComponentSpin), kControlNumberField, 55, y - 2, 50, 20, kNoControlText,
        kStepColor, kJoinSameControlAndGroup);
    row(ComponentControl(c, kComponentTrack), kControlTrackBar, 255, y + 20, 256, 20,
        kNoControlText, kStepColor, kJoinSameControlAndGroup);
  }
  row(kLinkBox, kControlCheckBox, 255, 381, 255, 20, kTextLinkSpin, kStepColor,
      kJoinSameControlAndGroup);
  row(kMethodList, kControlDropDown, 255, 401, 255, 20, kNoControlText, kStepMethod,
      kJoinSameControl);
  bottom_row(kSetNameField, 255, 20, 55, 20);
  bottom_row(kResourceNameField, 200, 20, 200, 20);
  bottom_row(kSearchField, 255, 44, 198, 20, kControlSearchField, kTextSearchHint);
  bottom_row(kLicenceButton, 55, 44, 55, 20, kControlPushButton, kTextLicencesButton);
  return rows;
}

}  // namespace

const std::vector<ComposerControl>& ComposerControls() {
  // Cache: the table, built on first use from the constant rows above; it never changes.
  static const std::vector<ComposerControl> kRows = MakeComposerControls();
  return kRows;
}

const ComposerControl* FindComposerControl(int id) {
  for (const ComposerControl& c : ComposerControls())
    if (c.id == id) return &c;
  return nullptr;
}

int ComposerControlTextIndex(const ComposerControl& control) {
  if (control.text == kTextFollowsBackground)
    return g_composer->auto_background ? kTextAutoBackground : kTextBackground;
  return control.text;
}

const std::string& SchemeEntryText(int entry) {
  return UiTextAt(entry >= 0 && entry < kSchemeEntryCount ? kTextSchemeBlue + entry : -1);
}

const std::string& MethodEntryText(int method) {
  return UiTextAt(method >= 0 && method < kMethodCount ? kTextMethod1Max + method : -1);
}

void PlaceInColumn(const ComposerControl& place, int client_width, int client_height, int* x,
                   int* y) {
  *x = client_width - place.right;
  *y = place.from_bottom ? client_height - place.y : place.y;
}

PanelRect LibraryPanelRect(int client_width, int client_height, int tab_inset, int tab_height) {
  return {tab_inset, tab_height + tab_inset, client_width - 2 * tab_inset - kLeftAreaMargin,
          client_height - tab_height - 2 * tab_inset};
}

void MinimumClientSize(int last_tab_right, int tab_inset, int* width, int* height) {
  *width = last_tab_right + 4 * tab_inset - 1 + kRightColumnWidth;
  *height = kMinimumClientHeight;
}

GridShape LibraryGrid(int entries, int panel_width, int panel_height, int bar_width) {
  GridShape g;
  g.content_width = panel_width - bar_width;
  g.columns = g.content_width / kGridCellWidth;
  if (g.columns < 1) g.columns = 1;
  g.rows = (entries + g.columns - 1) / g.columns;
  g.content_height = g.rows * kGridCellHeight;
  if (g.content_height < panel_height) g.content_height = panel_height;
  return g;
}

void GridCellPosition(int k, int columns, int* x, int* y) {
  *x = (k % columns) * kGridCellWidth + kGridMargin;
  *y = (k / columns) * kGridCellHeight + kGridMargin;
}

int FrameColumn(int mode, int phase) {
  static const int kWalk[4] = {0, 1, 2, 1};
  if (mode == 0) return kWalk[phase & 3];
  return mode >= 1 && mode <= 3 ? mode - 1 : 1;
}
