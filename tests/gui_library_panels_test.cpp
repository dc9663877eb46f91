// The library panels with long lists, offscreen: buttons only for the cells that can be seen,
// following every kind of scroll with the right pictures and names; damaged files reported when
// the set is read; and the keyboard: Tab into the panel, arrows, Enter, Ctrl+Tab.
#include <algorithm>

#include "editor/composer/composer_layout.h"
#include "editor/composer/history.h"
#include "editor/image/composer_state.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_file.h"
#include "tests/gui_composer_fixture.h"

namespace {

class LibraryPanelsTest : public ComposerTest {
 protected:
  // The hair list made long and shown.
  void LongHairList(int copies) {
    AddCopies("normal\\hair", copies);
    SwitchSet(0);
    SelectTab(2);
    Run();
  }
  const ScrollPanel& Panel(int category) {
    return *FindScrollPanel(&g_library->panels, LibraryPanelId(category));
  }
  // The thumb's position at the end of the bar, as far as a user can drag it.
  int BarEnd(int category) {
    const ScrollPanel& p = Panel(category);
    return ScrollBarMaximum(p.requested_height, p.visible_height);
  }
  int Columns(int category) {
    return std::max(1, (Panel(category).width - ScrollBarExtent()) / kGridCellWidth);
  }
  // The entries of the list that have a button.
  std::vector<int> Made(int category) {
    std::vector<int> made;
    const std::vector<ResourceEntry>& list = g_library->resource_lists[category];
    for (size_t k = 0; k < list.size(); ++k)
      if (ControlExists(list[k].button)) made.push_back(static_cast<int>(k));
    return made;
  }
  // The entry's button is in its cell and shows the thumbnail of its file.
  void ExpectShown(int category, int k) {
    const ResourceEntry& e = g_library->resource_lists[category][static_cast<size_t>(k)];
    ASSERT_TRUE(ControlExists(e.button)) << "entry " << k;
    int x = 0, y = 0;
    GridCellPosition(k, Columns(category), &x, &y);
    Rect r = RectOf(e.button);
    EXPECT_EQ(r.x, x) << "entry " << k;
    EXPECT_EQ(r.y, y) << "entry " << k;
    ASSERT_EQ(ReadResourceThumbnail(e.path, kSlotTemp), 0) << e.path;
    EXPECT_TRUE(ShowsSlot(e.button, kSlotTemp)) << "entry " << k;
    FreeSlot(kSlotTemp);
  }
  // Whether the entry's cell lies in the panel's frame as it is scrolled now.
  bool InFrame(int category, int k) {
    const ScrollPanel& p = Panel(category);
    int x = 0, y = 0;
    GridCellPosition(k, Columns(category), &x, &y);
    return y + p.offset_y >= 0 && y + kThumbButtonHeight + p.offset_y <= p.visible_height;
  }
  void Key(const std::string& keys) {
    ASSERT_EQ(SendKeyPress(keys), 0) << keys;
    Run();
  }
};

}  // namespace

TEST_F(LibraryPanelsTest, ButtonsAreMadeForTheCellsSeenAndFollowEveryScroll) {
  LongHairList(400);
  const std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  ASSERT_EQ(hair.size(), 402u);
  const int bar = PanelVerticalBarId(LibraryPanelId(kCategoryHair));
  const struct {
    const char* name;
    int kind, sub, x;
  } kScrolls[] = {
      {"at the start", 0, 0, 0},
      {"a step down", kEventScroll, kScrollLineDown, 0},
      {"a page down", kEventScroll, kScrollPageDown, 0},
      {"the wheel, two notches down", kEventWheel, -2, 0},
      {"the thumb dragged to the middle", kEventScroll, kScrollThumbTrack, 1500},
      {"the thumb released at the end", kEventScroll, kScrollThumbPosition, -1},
      {"a page back up", kEventScroll, kScrollPageUp, 0},
      {"the thumb back at the start", kEventScroll, kScrollThumbPosition, 0},
  };
  for (const auto& s : kScrolls) {
    SCOPED_TRACE(s.name);
    if (s.kind != 0) {
      Post(s.kind, s.kind == kEventWheel ? PanelContentId(LibraryPanelId(kCategoryHair)) : bar,
           s.sub, s.x < 0 ? BarEnd(kCategoryHair) : s.x);
      Run();
    }
    const std::vector<int> made = Made(kCategoryHair);
    ASSERT_FALSE(made.empty());
    EXPECT_LT(made.size(), hair.size() / 2) << "buttons for far more than the frame shows";
    // Every cell in the frame has its button with its picture, and the made ones are one run.
    for (int k = 0; k < static_cast<int>(hair.size()); ++k)
      if (InFrame(kCategoryHair, k)) ExpectShown(kCategoryHair, k);
    EXPECT_EQ(made.back() - made.front() + 1, static_cast<int>(made.size()));
  }
  EXPECT_TRUE(ControlExists(hair[0].button)) << "back at the start";
  EXPECT_FALSE(ControlExists(hair.back().button));
}

// A hidden panel makes no buttons of its own: shown, it makes them for the cells in its frame,
// with their pictures, and keeps them when it is hidden again.
TEST_F(LibraryPanelsTest, AHiddenPanelMakesItsButtonsOnceShown) {
  AddCopies("normal\\hair", 60);
  SwitchSet(0);
  Run();
  ASSERT_EQ(ControlValue(kLayerTabs), 0);
  EXPECT_TRUE(Made(kCategoryHair).empty());
  SelectTab(2);
  Run();
  const std::vector<int> made = Made(kCategoryHair);
  ASSERT_FALSE(made.empty());
  for (int k = 0; k < static_cast<int>(g_library->resource_lists[kCategoryHair].size()); ++k)
    if (InFrame(kCategoryHair, k)) ExpectShown(kCategoryHair, k);
  SelectTab(0);
  Run();
  EXPECT_EQ(Made(kCategoryHair), made);
}

TEST_F(LibraryPanelsTest, AThumbnailScrolledIntoViewIsHoveredAndChosenByItsIdentifier) {
  LongHairList(300);
  const std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  const ResourceEntry& last = hair.back();
  ASSERT_FALSE(ControlExists(last.button));
  // Chosen without a button, as another part of the program may name it.
  Click(last.button);
  EXPECT_EQ(g_composer->layers[2].name, FileNamePart(last.path));
  Post(kEventScroll, PanelVerticalBarId(LibraryPanelId(kCategoryHair)), kScrollThumbPosition,
       BarEnd(kCategoryHair));
  Run();
  ExpectShown(kCategoryHair, static_cast<int>(hair.size()) - 1);
  Post(kEventMouseMove, last.button);
  Run();
  EXPECT_EQ(HoveredResourcePath(), last.path);
  EXPECT_EQ(ControlText(kResourceNameField), ResourceDisplayName(last.path));
  // The button that showed the first thumbnail now serves another: a movement over the first
  // entry's identifier finds no control but still names what that identifier stands for.
  Post(kEventMouseMove, hair[1].button);
  Run();
  EXPECT_EQ(HoveredResourcePath(), hair[1].path);
}

TEST_F(LibraryPanelsTest, ADamagedFileFarDownIsReportedWhenTheSetIsRead) {
  AddCopies("normal\\hair", 200);
  ASSERT_EQ(WriteFileAtomic("normal\\hair\\zz.kfr", "JCxx", 4), 0);
  ScriptMessageBoxes({});
  SwitchSet(0);
  SelectTab(2);
  Run();
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, "File is destroyed.\rzz.kfr");
  const std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  ASSERT_EQ(hair.back().path, "normal\\hair\\zz.kfr");
  Post(kEventScroll, PanelVerticalBarId(LibraryPanelId(kCategoryHair)), kScrollThumbPosition,
       BarEnd(kCategoryHair));
  Run();
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_TRUE(ControlExists(hair.back().button));
  EXPECT_EQ(PictureImage(hair.back().button, &rgb, &w, &h), -1) << "its button has no picture";
  EXPECT_EQ(ShownMessageBoxes().size(), 1u) << "seen, it is not reported again";
}

TEST_F(LibraryPanelsTest, TabReachesThePanelWhereArrowsMoveTheFocusAndEnterChooses) {
  AddCopies("normal\\body", 120);
  SwitchSet(0);
  SelectTab(0);
  Run();
  const int panel = LibraryPanelId(kCategoryBody);
  const std::vector<ResourceEntry>& body = g_library->resource_lists[kCategoryBody];
  FocusControl(kLayerTabs);
  Run();
  ASSERT_EQ(FocusedControl(), kLayerTabs);
  Key("Tab");
  ASSERT_EQ(FocusedControl(), panel) << "the panel follows the tab strip";
  EXPECT_EQ(FocusedLibraryEntry(), 0) << "entering the panel marks the empty layer's piece";
  const int columns = Columns(kCategoryBody);
  const struct {
    const char* keys;
    int expected;
  } kMoves[] = {{"Right", 1},          {"Right", 2}, {"Down", 2 + columns},
                {"Left", 1 + columns}, {"Up", 1},    {"End", static_cast<int>(body.size()) - 1},
                {"Home", 0},           {"Right", 1}};
  for (const auto& m : kMoves) {
    Key(m.keys);
    EXPECT_EQ(FocusedLibraryEntry(), m.expected) << m.keys;
    EXPECT_TRUE(InFrame(kCategoryBody, FocusedLibraryEntry())) << m.keys << ": scrolled into view";
    EXPECT_TRUE(ControlExists(body[static_cast<size_t>(m.expected)].button)) << m.keys;
  }
  // Enter chooses as a click does: the same resource, one undo step.
  ResetHistory();
  Key("Return");
  EXPECT_EQ(g_composer->layers[0].name, FileNamePart(body[1].path));
  EXPECT_EQ(UndoStepCount(), 1);
  const LayerRecord by_key = g_composer->layers[0];
  ASSERT_EQ(Undo(), 0);
  EXPECT_NE(g_composer->layers[0].name, by_key.name);
  Click(body[1].button);
  EXPECT_EQ(UndoStepCount(), 1);
  EXPECT_TRUE(SameLayer(g_composer->layers[0], by_key)) << "the click gives the same layer";
  // A click moves the keyboard's focus to the clicked thumbnail.
  Click(body[3].button);
  EXPECT_EQ(FocusedLibraryEntry(), 3);
}

TEST_F(LibraryPanelsTest, CtrlTabSwitchesTheLayerTabsRoundAndKeepsTheKeyboardInThePanel) {
  FocusControl(LibraryPanelId(kCategoryBody));
  Run();
  const struct {
    const char* keys;
    int layer;
  } kSwitches[] = {{"Ctrl+Tab", 1},       {"Ctrl+Tab", 2},       {"Ctrl+Shift+Tab", 1},
                   {"Ctrl+Shift+Tab", 0}, {"Ctrl+Shift+Tab", 6}, {"Ctrl+Tab", 0}};
  for (const auto& s : kSwitches) {
    Key(s.keys);
    EXPECT_EQ(g_composer->current_layer, s.layer) << s.keys;
    EXPECT_EQ(ControlValue(kLayerTabs), s.layer) << s.keys;
    EXPECT_EQ(FocusedControl(), LibraryPanelId(CategoryOfLayer(s.layer))) << s.keys;
    EXPECT_TRUE(ControlVisible(LibraryPanelId(CategoryOfLayer(s.layer)))) << s.keys;
  }
  // From elsewhere in the window the keys switch too, and the focus stays where it was.
  FocusControl(kMethodList);
  Run();
  Key("Ctrl+Tab");
  EXPECT_EQ(g_composer->current_layer, 1);
  EXPECT_EQ(FocusedControl(), kMethodList);
}

TEST_F(LibraryPanelsTest, TheMarkStartsOnEachLayersPieceAndTheNameFieldShowsTheMarkedOne) {
  const struct {
    int layer;
    const char* path;
  } kPieces[] = {
      {0, "normal\\body\\b.kfr"}, {4, "normal\\item\\sword.kfr"}, {5, "normal\\item\\hat.kfr"}};
  for (const auto& p : kPieces) {
    SelectTab(p.layer);
    Click(Button(CategoryOfLayer(p.layer), p.path));
  }
  // How the keyboard reaches the layer's thumbnails.
  enum Reach {
    kTabAfterTabClick,  // the focus elsewhere, a click on the layer's tab, then Tab
    kCtrlTab,           // the keyboard in the panel of the layer before
    kCtrlShiftTab,      // ... of the layer after
    kKeysInPanel,       // already there: only the keys
  };
  const struct {
    const char* name;
    int layer;
    Reach reach;
    const char* keys;  // pressed once there
    int entry;         // marked, in the layer's list
    const char* shown;
  } kCases[] = {
      {"Body by Tab after its tab", 0, kTabAfterTabClick, "", 2, "b"},
      {"an arrow moves the mark and the name", 0, kKeysInPanel, "Left", 1, "a"},
      {"Head holds no piece: the empty one", 1, kTabAfterTabClick, "", 0, "leer"},
      {"Item 1 in the shared panel", 4, kTabAfterTabClick, "", 2, "sword"},
      {"Item 2 by Ctrl+Tab, the same panel", 5, kCtrlTab, "", 1, "hat"},
      {"Item 3 by Ctrl+Tab, no piece", 6, kCtrlTab, "", 0, "leer"},
      {"Item 2 again by Ctrl+Shift+Tab", 5, kCtrlShiftTab, "", 1, "hat"},
      {"Item 2's arrow", 5, kKeysInPanel, "Right", 2, "sword"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    if (c.reach == kTabAfterTabClick) {
      FocusControl(kMethodList);
      Run();
      int x = 0, y = 0, w = 0, h = 0;
      ASSERT_EQ(TabRect(kLayerTabs, c.layer, &x, &y, &w, &h), 0);
      ASSERT_EQ(DeliverLeftClick(kLayerTabs, x + w / 2, y + h / 2), 0);
      Run();
      EXPECT_EQ(g_composer->current_layer, c.layer);
      ASSERT_EQ(FocusedControl(), kLayerTabs) << "the click gives the tabs the keyboard";
      Key("Tab");
    }
    if (c.reach == kCtrlTab) Key("Ctrl+Tab");
    if (c.reach == kCtrlShiftTab) Key("Ctrl+Shift+Tab");
    if (*c.keys) Key(c.keys);
    EXPECT_EQ(g_composer->current_layer, c.layer);
    EXPECT_EQ(FocusedControl(), LibraryPanelId(CategoryOfLayer(c.layer)));
    EXPECT_EQ(FocusedLibraryEntry(), c.entry);
    EXPECT_EQ(ControlText(kResourceNameField), c.shown);
  }
  // The name field follows the pointer again at its next movement.
  const int hat = Button(kCategoryItem, "normal\\item\\hat.kfr");
  Post(kEventMouseMove, hat);
  Run();
  EXPECT_EQ(ControlText(kResourceNameField), "hat");
  Key("Right");
  EXPECT_EQ(ControlText(kResourceNameField), "sword");
  Post(kEventMouseMove, hat);
  Run();
  EXPECT_EQ(ControlText(kResourceNameField), "hat") << "the same thumbnail under the pointer";
}
