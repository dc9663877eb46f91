// What the composer's windows keep lives behind g_view: a composer in use fills it, its reset
// gives back a fresh program's, and pointed at another state the windows work on that one.
#include <memory>

#include "editor/composer/composer_view.h"
#include "editor/composer/composer_view_state.h"
#include "editor/composer/session.h"
#include "editor/shell/menu_ids.h"
#include "editor/composer/animations_window.h"
#include "editor/image/animations.h"
#include "tests/gui_composer_fixture.h"

namespace {

// Every field as a fresh program has it.
void ExpectFresh(const ComposerViewState& v) {
  const LibraryPanelsView& p = v.panels;
  for (int c = 0; c < kCategoryCount; ++c) {
    EXPECT_TRUE(p.made[c].empty()) << "category " << c;
    EXPECT_EQ(p.columns[c], 1) << "category " << c;
    EXPECT_TRUE(p.thumb_state[c].empty()) << "category " << c;
    EXPECT_EQ(p.focus[c], -1) << "category " << c;
  }
  EXPECT_FALSE(p.keyboard_in_panel);
  EXPECT_EQ(p.marked_layer, -1);
  EXPECT_TRUE(p.read_order.empty());
  EXPECT_EQ(p.last_hovered, -1);
  EXPECT_EQ(v.shown.group, -2);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(v.shown.list_entry[k], -2);
    EXPECT_EQ(v.shown.swatch[k], -2);
  }
  for (int c = 0; c < 3; ++c) EXPECT_EQ(v.shown.value[c], -2);
  EXPECT_EQ(v.shown.linked, -2);
  EXPECT_EQ(v.shown.method, -2);
  EXPECT_EQ(v.preview_compose, UINT64_MAX);
  EXPECT_EQ(v.tab_height, 0);
  EXPECT_EQ(v.tab_inset, 0);
  EXPECT_EQ(v.laid_out_width, 0);
  EXPECT_EQ(v.laid_out_height, 0);
  EXPECT_EQ(v.menu_layer, -1);
  EXPECT_EQ(v.animations.animation, kAnimationIdle);
  EXPECT_EQ(v.animations.frame, 0);
  EXPECT_FALSE(v.animations.holding);
  EXPECT_EQ(v.animations.shown_compose, UINT64_MAX);
  EXPECT_EQ(v.animations.shown_frame, -1);
  EXPECT_FALSE(v.animations.own_ticks);
  EXPECT_EQ(v.session.pending, nullptr);
  EXPECT_TRUE(v.session.written_block.empty());
  EXPECT_TRUE(v.session.written_text.empty());
  EXPECT_TRUE(v.session.written_sheet.empty());
  EXPECT_EQ(v.session.last_check_ms, 0);
  EXPECT_TRUE(v.session.writer);
  EXPECT_FALSE(v.session.refused);
}

}  // namespace

TEST_F(ComposerTest, ResetComposerViewStateLeavesNothingOfTheComposerUsedBefore) {
  // A composer in use: a session shown, a thumbnail hovered, the keyboard in a panel, a tab's
  // pop-up menu, the preview shown.
  ReadSession(true);
  ShowSessionCharacter(false);
  const int body = Button(kCategoryBody, "normal\\body\\a.kfr");
  Post(kEventMouseMove, body);
  Run();
  Post(kEventKey, LibraryPanelId(kCategoryBody), kKeyFocusIn);
  Post(kEventKey, LibraryPanelId(kCategoryBody), kKeyRight);
  Post(kEventContextMenu, kLayerTabs, 3);
  Run();
  Menu(kCmdPreview);
  g_view->animations.own_ticks = true;  // no real tick moves the frame on meanwhile
  Menu(kCmdAnimations);
  ChooseAnimation(kAnimationSpin);
  AdvanceAnimationsFrame();
  Run();
  const ComposerViewState& v = *g_view;
  ASSERT_FALSE(v.panels.made[kCategoryBody].empty());
  ASSERT_FALSE(v.panels.thumb_state[kCategoryBody].empty());
  ASSERT_TRUE(v.panels.keyboard_in_panel);
  ASSERT_GE(v.panels.focus[kCategoryBody], 0);
  ASSERT_EQ(v.panels.last_hovered, -1) << "the keyboard's mark shows its own name";
  ASSERT_EQ(v.menu_layer, 3);
  ASSERT_GT(v.tab_height, 0);
  ASSERT_GT(v.laid_out_width, 0);
  ASSERT_NE(v.shown.group, -2);
  ASSERT_NE(v.preview_compose, UINT64_MAX);
  ASSERT_NE(v.session.last_check_ms, 0);
  ASSERT_EQ(v.animations.frame, 1);
  ASSERT_NE(v.animations.shown_compose, UINT64_MAX);

  ResetComposerViewState();
  ExpectFresh(*g_view);
}

TEST_F(ComposerTest, TheColourControlsShowFromTheViewStateThePointerNames) {
  ComposerViewState* program = g_view;
  const ShownColors before = program->shown;
  auto own = std::make_unique<ComposerViewState>();
  g_view = own.get();
  ShowColorControls();
  g_view = program;

  EXPECT_EQ(own->shown.group, g_composer->color_controls.selected_group);
  EXPECT_EQ(own->shown.method, g_composer->working_copy.method);
  EXPECT_EQ(own->shown.linked, g_composer->color_controls.linked ? 1 : 0);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(own->shown.value[c], g_composer->color_controls.value[c]);
  EXPECT_EQ(program->shown.group, before.group) << "the program's own state stays as it was";
  EXPECT_EQ(own->laid_out_width, 0) << "only what was shown is written";
}
