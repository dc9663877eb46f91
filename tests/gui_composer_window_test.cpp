// The composer window on the offscreen platform: its layout at start and after resizing, its
// library panels with scrolling and hovering, and the views of the character.
#include <QWidget>

#include "editor/image/composer_state.h"
#include "editor/resources/library_state.h"
#include "platform/platform_internal.h"
#include "tests/gui_composer_fixture.h"

namespace {

int ClientWidth() {
  int x = 0, y = 0, w = 0, h = 0;
  WindowPlacement(kWindowComposer, &x, &y, &w, &h);
  return w;
}

int ClientHeight() {
  int x = 0, y = 0, w = 0, h = 0;
  WindowPlacement(kWindowComposer, &x, &y, &w, &h);
  return h;
}

}  // namespace

TEST_F(ComposerTest, StartLayoutAndContent) {
  ASSERT_EQ(ClientWidth(), 800);
  const int h = ClientHeight();
  const struct {
    const char* name;
    int id;
    int x, y;
  } kPlaces[] = {
      {"back picture", kDirectionPictureFirst, 545, 0},
      {"right picture", kDirectionPictureFirst + 1, 612, 0},
      {"front picture", kDirectionPictureFirst + 2, 679, 0},
      {"left picture", kDirectionPictureFirst + 3, 746, 0},
      {"set-name field", kSetNameField, 545, h - 20},
      {"resource-name field", kResourceNameField, 600, h - 20},
      {"method list", kMethodList, 545, 401},
  };
  for (const auto& p : kPlaces) {
    Rect r = RectOf(p.id);
    EXPECT_EQ(r.x, p.x) << p.name;
    EXPECT_EQ(r.y, p.y) << p.name;
  }
  // The panels start under the tab row, inside the left area.
  Rect tabs = RectOf(kLayerTabs);
  Rect panel = RectOf(LibraryPanelId(kCategoryBody));
  EXPECT_EQ(tabs.w, 800 - 260);
  EXPECT_EQ(panel.y, tabs.h);
  EXPECT_LE(panel.x + panel.w, 800 - 260);
  EXPECT_EQ(ListItemCount(kLayerTabs), 7);
  EXPECT_EQ(ControlValue(kLayerTabs), 0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(ListItemCount(kSchemeListFirst + k), 13);
    EXPECT_EQ(ControlText(kSchemeListFirst + k), "Default");
    EXPECT_EQ(ControlValue(kGroupRadioFirst + k), k == 0 ? 1 : 0);
  }
  EXPECT_EQ(ControlText(kMethodList), "Methode 1 (max)");
  EXPECT_EQ(ControlValue(kAnimationOptionFirst + 2), 1);  // "Mid", the default mode
  EXPECT_EQ(ControlText(kBackgroundButton), "Auto background");
  EXPECT_EQ(ControlText(kSetNameField), "normal");
  EXPECT_EQ(ControlText(kResourceNameField), "hello");
  EXPECT_TRUE(ControlVisible(LibraryPanelId(kCategoryBody)));
  EXPECT_FALSE(ControlVisible(LibraryPanelId(kCategoryHead)));
  EXPECT_FALSE(WindowVisible(kWindowPreview));
}

TEST_F(ComposerTest, ResizeMovesTheColumnAndReflowsThePanelsToTheirStart) {
  // Scroll the body panel a little first; a relayout brings it back.
  AddCopies("normal\\body", 80);
  SwitchSet(0);
  Run();
  const int panel = LibraryPanelId(kCategoryBody);
  ASSERT_TRUE(FindScrollPanel(&g_library->panels, panel)->vertical_bar);
  Post(kEventScroll, PanelVerticalBarId(panel), kScrollLineDown);
  Run();
  EXPECT_EQ(RectOf(PanelContentId(panel)).y, -9);

  SetClientSize(kWindowComposer, 1000, 700);
  Run();
  ASSERT_EQ(ClientWidth(), 1000);
  EXPECT_EQ(RectOf(kDirectionPictureFirst).x, 745);
  EXPECT_EQ(RectOf(kDirectionPictureFirst + 3).x, 946);
  EXPECT_EQ(RectOf(kSetNameField).y, 680);
  EXPECT_EQ(RectOf(kMethodList).y, 401);
  EXPECT_EQ(RectOf(kLayerFrame).w, 740);
  EXPECT_EQ(RectOf(kLayerFrame).h, 700);
  const ScrollPanel* p = FindScrollPanel(&g_library->panels, panel);
  EXPECT_EQ(p->offset_y, 1);
  EXPECT_EQ(RectOf(PanelContentId(panel)).y, 1);
  // The grid follows the new width: as many columns as the width beside the bar holds.
  const int columns = (p->width - ScrollBarExtent()) / 60;
  const std::vector<ResourceEntry>& body = g_library->resource_lists[kCategoryBody];
  EXPECT_EQ(RectOf(body[columns].button).x, 5);
  EXPECT_EQ(RectOf(body[columns].button).y, 81);
  EXPECT_EQ(RectOf(body[columns - 1].button).x, 60 * (columns - 1) + 5);
  EXPECT_TRUE(ControlVisible(panel));
}

TEST_F(ComposerTest, TheWindowStopsAtItsSmallestSize) {
  SetClientSize(kWindowComposer, 100, 100);
  Run();
  EXPECT_GT(ClientWidth(), 100);
  EXPECT_EQ(ClientHeight(), 470);
  Rect panel = RectOf(LibraryPanelId(kCategoryBody));
  EXPECT_LE(panel.x + panel.w, RectOf(kDirectionPictureFirst).x)
      << "the right column never overlaps the panels";
  // Even the narrowest panel holds one column.
  EXPECT_EQ(RectOf(g_library->resource_lists[kCategoryBody][1].button).y, 5);
}

TEST_F(ComposerTest, PanelScrollsByStepsPagesThumbAndWheel) {
  AddCopies("normal\\hair", 100);
  SwitchSet(0);
  SelectTab(2);
  const int panel = LibraryPanelId(kCategoryHair);
  const ScrollPanel& p = *FindScrollPanel(&g_library->panels, panel);
  ASSERT_TRUE(p.vertical_bar);
  ASSERT_FALSE(p.horizontal_bar);
  const int end = -(p.content_height - p.visible_height);
  const int bar = PanelVerticalBarId(panel);
  const struct {
    const char* name;
    int kind;
    int sub;
    int x;
    int expected;
  } kSteps[] = {
      {"step down", kEventScroll, kScrollLineDown, 0, -9},
      {"step up back to 1", kEventScroll, kScrollLineUp, 0, 1},
      {"page down by the panel's height, or to the end", kEventScroll, kScrollPageDown, 0,
       std::max(end, 1 - p.height)},
      {"thumb dragged", kEventScroll, kScrollThumbTrack, 100, -99},
      {"thumb released at 0", kEventScroll, kScrollThumbPosition, 0, 1},
      {"wheel towards the user: three steps", kEventWheel, -1, 0, -29},
      {"wheel away: three steps back", kEventWheel, 1, 0, 1},
      {"far down stops at the end", kEventScroll, kScrollThumbPosition, 100000, 1 - 100000},
      {"a step past the end", kEventScroll, kScrollLineDown, 0, end},
  };
  for (const auto& s : kSteps) {
    Post(s.kind, s.kind == kEventWheel ? PanelContentId(panel) : bar, s.sub, s.x);
    Run();
    EXPECT_EQ(p.offset_y, s.expected) << s.name;
    EXPECT_EQ(RectOf(PanelContentId(panel)).y, s.expected) << s.name;
    if (s.kind == kEventScroll && s.sub != kScrollThumbPosition) {
      const int last = ScrollBarMaximum(p.requested_height, p.visible_height);
      EXPECT_EQ(ScrollBarPosition(bar), std::max(0, std::min(-s.expected, last))) << s.name;
    }
  }
  // A panel whose content fits ignores the wheel.
  SelectTab(3);
  const int suit = LibraryPanelId(kCategorySuit);
  Post(kEventWheel, PanelContentId(suit), -1);
  Run();
  EXPECT_EQ(FindScrollPanel(&g_library->panels, suit)->offset_y, 1);
}

TEST_F(ComposerTest, TabsShowTheirLibraryPanel) {
  const struct {
    const char* name;
    int layer;
    int category;
  } kTabs[] = {{"Head", 1, kCategoryHead},
               {"Item 1", 4, kCategoryItem},
               {"Item 2 shows the item panel again", 5, kCategoryItem},
               {"Item 3", 6, kCategoryItem},
               {"Body", 0, kCategoryBody}};
  for (const auto& t : kTabs) {
    SelectTab(t.layer);
    EXPECT_EQ(g_composer->current_layer, t.layer) << t.name;
    for (int c = 0; c < kCategoryCount; ++c)
      EXPECT_EQ(ControlVisible(LibraryPanelId(c)), c == t.category) << t.name << " panel " << c;
  }
}

TEST_F(ComposerTest, HoveringAThumbnailShowsItsName) {
  const int hat = Button(kCategoryItem, "normal\\item\\hat.kfr");
  Post(kEventMouseMove, hat);
  Run();
  EXPECT_EQ(HoveredResourcePath(), "") << "the hat is not in the Body list";
  SelectTab(4);
  Post(kEventMouseMove, hat);
  Run();
  EXPECT_EQ(HoveredResourcePath(), "") << "the same control as before changes nothing";
  Post(kEventMouseMove, 0);
  Post(kEventMouseMove, hat);
  Run();
  EXPECT_EQ(HoveredResourcePath(), "normal\\item\\hat.kfr");
  EXPECT_EQ(ControlText(kResourceNameField), "hat");
  Post(kEventMouseMove, 0);
  Run();
  EXPECT_EQ(HoveredResourcePath(), "");
  EXPECT_EQ(ControlText(kResourceNameField), "");
  // Leaving the hovered thumbnail, wherever the pointer goes, leaves no resource hovered; the
  // leaving of another one changes nothing.
  Post(kEventMouseMove, hat);
  Post(kEventMouseLeave, Button(kCategoryItem, "normal\\item\\sword.kfr"));
  Run();
  EXPECT_EQ(HoveredResourcePath(), "normal\\item\\hat.kfr");
  Post(kEventMouseLeave, hat);
  Run();
  EXPECT_EQ(HoveredResourcePath(), "");
  EXPECT_EQ(ControlText(kResourceNameField), "");
  // The thumbnail names its resource when the pointer rests on it.
  EXPECT_EQ(FindWidget(hat)->toolTip().toStdString(), "hat");
}

TEST_F(ComposerTest, DirectionPicturesWalkInMoveAndShowTheChosenColumnOtherwise) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  Click(kAnimationOptionFirst);            // "move"
  const int kWalk[] = {1, 2, 1, 0, 1, 2};  // phases 1, 2, 3, 0, 1, 2
  for (int column : kWalk) {
    Post(kEventTimer, kTimerComposer);
    Run();
    for (int row = 0; row < 4; ++row)
      EXPECT_TRUE(ShowsSlot(kDirectionPictureFirst + row, kSlotFrameFirst + 3 * row + column))
          << "column " << column << " row " << row;
  }
  Click(kAnimationOptionFirst + 3);  // "Right": column 2 at once, whatever the phase
  for (int tick = 0; tick < 3; ++tick) {
    for (int row = 0; row < 4; ++row)
      EXPECT_TRUE(ShowsSlot(kDirectionPictureFirst + row, kSlotFrameFirst + 3 * row + 2));
    Post(kEventTimer, kTimerComposer);
    Run();
  }
}

TEST_F(ComposerTest, PreviewGetsEveryComposeAtOnceThePicturesAtTheNextRedraw) {
  Menu(kCmdPreview);
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  ASSERT_TRUE(ShowsSlot(kDirectionPictureFirst, kSlotFrameFirst + 1));
  std::vector<uint8_t> before;
  int w = 0, h = 0;
  PictureImage(kDirectionPictureFirst, &before, &w, &h);
  // Picking a manual background composes and redraws; switching back to the automatic one
  // composes without a redraw.
  ScriptColorDialogs({MakeColor(1, 2, 3)});
  Click(kBackgroundButton);
  PictureImage(kDirectionPictureFirst, &before, &w, &h);
  Click(kBackgroundButton);
  EXPECT_TRUE(ShowsSlot(kPreviewPicture, kSlotCharacter));
  std::vector<uint8_t> after;
  PictureImage(kDirectionPictureFirst, &after, &w, &h);
  EXPECT_EQ(before, after) << "the direction pictures wait for the next redraw";
  EXPECT_FALSE(ShowsSlot(kDirectionPictureFirst, kSlotFrameFirst + 1));
  Post(kEventTimer, kTimerComposer);
  Run();
  EXPECT_TRUE(ShowsSlot(kDirectionPictureFirst, kSlotFrameFirst + 1));
}

TEST_F(ComposerTest, LanguageSwitchRelabelsAndKeepsSelections) {
  // Appended piece by piece: GCC 12 takes "text" + std::string(n, c) for an overflow (-O3).
  std::string lan = "Hintergrund\n";
  lan.append(21, '\n').append("laufen\n").append(18, '\n').append("Standard\n");
  lan.append(41, '\n').append("Auto-Hintergrund\n");
  dir.Write("language/german/main.lan", lan);
  SelectTab(5);
  Change(kMethodList, 2);
  Change(kSchemeListFirst + 1, 3);  // "Violet" for group 2
  LoadLanguage("german");
  RelabelControls();
  EXPECT_EQ(ControlText(kAnimationOptionFirst), "laufen");
  EXPECT_EQ(ControlText(kBackgroundButton), "Auto-Hintergrund");
  EXPECT_EQ(ControlText(kDefaultButton), "Standard");
  EXPECT_EQ(ControlValue(kLayerTabs), 5);
  EXPECT_EQ(ControlValue(kMethodList), 2);
  EXPECT_EQ(ControlValue(kSchemeListFirst + 1), 3);
  EXPECT_EQ(ListItemCount(kSchemeListFirst + 1), 13);
  EXPECT_TRUE(ControlVisible(LibraryPanelId(kCategoryItem)));
  ScriptColorDialogs({MakeColor(9, 9, 9)});
  Click(kBackgroundButton);
  LoadLanguage("german");
  RelabelControls();
  EXPECT_EQ(ControlText(kBackgroundButton), "Hintergrund");
}
