// The composer window's geometry, the thumbnail grid and the direction pictures' frame column.
#include <gtest/gtest.h>

#include <set>

#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/shell/ui_text.h"

namespace {

const ComposerControl& Place(int id) {
  for (const ComposerControl& p : ComposerControls())
    if (p.id == id) return p;
  static const ComposerControl kNone = {};
  ADD_FAILURE() << "no place for " << id;
  return kNone;
}

}  // namespace

TEST(ComposerLayout, RightColumnAtWidth800) {
  const int w = 800, h = 640;
  const struct {
    const char* name;
    int id;
    int x, y, width, height;
  } kCases[] = {
      {"back picture", kDirectionPictureFirst, 545, 0, 48, 64},
      {"right picture", kDirectionPictureFirst + 1, 612, 0, 48, 64},
      {"front picture", kDirectionPictureFirst + 2, 679, 0, 48, 64},
      {"left picture", kDirectionPictureFirst + 3, 746, 0, 48, 64},
      {"move", kAnimationOptionFirst, 545, 69, 69, 20},
      {"Right", kAnimationOptionFirst + 3, 746, 69, 69, 20},
      {"background button", kBackgroundButton, 545, 94, 127, 20},
      {"reset", kResetButton, 672, 94, 127, 20},
      {"save picture", kSavePictureButton, 545, 114, 127, 20},
      {"copy to CharSet", kCopyToCharsetButton, 672, 114, 127, 20},
      {"swatch 1", kSwatchFirst, 545, 139, 15, 15},
      {"radio 4", kGroupRadioFirst + 3, 565, 199, 20, 20},
      {"scheme list 2", kSchemeListFirst + 1, 585, 159, 215, 20},
      {"default", kDefaultButton, 545, 219, 255, 20},
      {"red label", ComponentControl(0, kComponentLabel), 545, 246, 100, 20},
      {"red spin", ComponentControl(0, kComponentSpin), 745, 244, 50, 20},
      {"red trackbar", ComponentControl(0, kComponentTrack), 545, 266, 256, 20},
      {"green spin", ComponentControl(1, kComponentSpin), 745, 288, 50, 20},
      {"blue trackbar", ComponentControl(2, kComponentTrack), 545, 354, 256, 20},
      {"link box", kLinkBox, 545, 381, 255, 20},
      {"method list", kMethodList, 545, 401, 255, 20},
      {"set-name field", kSetNameField, 545, h - 20, 55, 20},
      {"resource-name field", kResourceNameField, 600, h - 20, 200, 20},
  };
  for (const auto& c : kCases) {
    const ComposerControl& p = Place(c.id);
    int x = 0, y = 0;
    PlaceInColumn(p, w, h, &x, &y);
    EXPECT_EQ(x, c.x) << c.name;
    EXPECT_EQ(y, c.y) << c.name;
    EXPECT_EQ(p.width, c.width) << c.name;
    EXPECT_EQ(p.height, c.height) << c.name;
  }
}

// Each control's row says its text and the undo step its change makes; the background button's
// text follows the automatic background, and no identifier has two rows.
TEST(ComposerLayout, ControlRowsNameTextsAndUndoSteps) {
  const struct {
    const char* name;
    int id;
    int text;
    HistoryStepKind step;
    ComposerStepKey join;
  } kCases[] = {
      {"move", kAnimationOptionFirst, kTextMove, kStepOther, kJoinNever},
      {"reset stands alone", kResetButton, kTextReset, kStepReset, kJoinNever},
      {"default", kDefaultButton, kTextDefault, kStepColor, kJoinNever},
      {"group radio", kGroupRadioFirst + 2, kNoControlText, kStepColor, kJoinNever},
      {"scheme list joins per group", kSchemeListFirst + 1, kNoControlText, kStepColor,
       kJoinSameControlAndGroup},
      {"green trackbar", ComponentControl(1, kComponentTrack), kNoControlText, kStepColor,
       kJoinSameControlAndGroup},
      {"blue label", ComponentControl(2, kComponentLabel), kTextBlue, kStepOther, kJoinNever},
      {"link box", kLinkBox, kTextLinkSpin, kStepColor, kJoinSameControlAndGroup},
      {"method list joins itself", kMethodList, kNoControlText, kStepMethod, kJoinSameControl},
      {"save picture makes no step", kSavePictureButton, kTextSavePicture, kStepOther, kJoinNever},
  };
  for (const auto& c : kCases) {
    const ComposerControl* row = FindComposerControl(c.id);
    ASSERT_NE(row, nullptr) << c.name;
    EXPECT_EQ(ComposerControlTextIndex(*row), c.text) << c.name;
    EXPECT_EQ(row->step, c.step) << c.name;
    EXPECT_EQ(row->join, c.join) << c.name;
  }
  const ComposerControl& background = *FindComposerControl(kBackgroundButton);
  g_composer->auto_background = true;
  EXPECT_EQ(ComposerControlTextIndex(background), kTextAutoBackground);
  g_composer->auto_background = false;
  EXPECT_EQ(ComposerControlTextIndex(background), kTextBackground);
  g_composer->auto_background = true;
  std::set<int> ids;
  for (const ComposerControl& c : ComposerControls()) EXPECT_TRUE(ids.insert(c.id).second) << c.id;
  EXPECT_EQ(ids.size(), ComposerControls().size());
}

TEST(ComposerLayout, PanelsUnderTheTabRowAndTheSmallestSize) {
  PanelRect r = LibraryPanelRect(800, 640, 2, 21);
  EXPECT_EQ(r.x, 2);
  EXPECT_EQ(r.y, 23);
  EXPECT_EQ(r.width, 800 - 4 - 260);
  EXPECT_EQ(r.height, 640 - 21 - 4);
  int w = 0, h = 0;
  MinimumClientSize(400, 2, &w, &h);
  EXPECT_EQ(w, 400 + 8 - 1 + 255);
  EXPECT_EQ(h, 470);
  // At the smallest width the right column starts right of the panels.
  EXPECT_GE(w - kRightColumnWidth,
            LibraryPanelRect(w, h, 2, 21).x + LibraryPanelRect(w, h, 2, 21).width);
}

TEST(ComposerLayout, ThumbnailGrid) {
  const struct {
    const char* name;
    int entries, panel_w, panel_h;
    int columns, rows, content_w, content_h;
  } kCases[] = {
      {"10 entries in 300 pixels", 10, 300, 100, 4, 3, 283, 228},
      {"a taller panel raises the content", 10, 300, 500, 4, 3, 283, 500},
      {"13 entries in 320 pixels", 13, 320, 200, 5, 3, 303, 228},
      {"narrower than one column: one column", 3, 50, 100, 1, 3, 33, 228},
      {"a minimised window's negative width: one column", 2, -10, 0, 1, 2, -27, 152},
      {"leer.kfr alone", 1, 300, 100, 4, 1, 283, 100},
  };
  for (const auto& c : kCases) {
    GridShape g = LibraryGrid(c.entries, c.panel_w, c.panel_h, 17);
    EXPECT_EQ(g.columns, c.columns) << c.name;
    EXPECT_EQ(g.rows, c.rows) << c.name;
    EXPECT_EQ(g.content_width, c.content_w) << c.name;
    EXPECT_EQ(g.content_height, c.content_h) << c.name;
  }
  int x = 0, y = 0;
  GridCellPosition(9, 4, &x, &y);  // column 1, row 2
  EXPECT_EQ(x, 65);
  EXPECT_EQ(y, 157);
}

TEST(ComposerLayout, FrameColumnOfModeAndPhase) {
  const int kExpected[4][4] = {{0, 1, 2, 1}, {0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}};
  for (int mode = 0; mode < 4; ++mode)
    for (int phase = 0; phase < 4; ++phase)
      EXPECT_EQ(FrameColumn(mode, phase), kExpected[mode][phase]) << mode << " " << phase;
}
