// The composer's "Edit" menu as a user works it: every kind of change of the character undone
// and redone through the menu, the greyed entries, and "Randomize" with the layer locks of the
// tabs' pop-up menu.
#include <functional>

#include "editor/app/menu_bar.h"
#include "editor/composer/composer_layout.h"
#include "editor/composer/history.h"
#include "editor/composer/history_testing.h"
#include "editor/image/composer_state.h"
#include "editor/resources/character_file.h"
#include "editor/shell/shell_state.h"
#include "tests/gui_composer_fixture.h"

namespace {

int64_t StoppedClock() {
  return 0;
}

// Two sets: "chibi" and "normal" (the current one) with resources of the same names.
class EditMenuTest : public ComposerTest {
 protected:
  std::vector<std::string> Resources() override {
    std::vector<std::string> files = {"leer.kfr"};
    for (const char* set : {"normal", "chibi"})
      for (const char* file : {"body\\a.kfr", "body\\b.kfr", "head\\h.kfr", "hair\\long.kfr",
                               "suit\\coat.kfr", "item\\hat.kfr", "item\\sword.kfr"})
        files.push_back(std::string(set) + "\\" + file);
    return files;
  }
  void ConfigurePreferences() override { g_shell->prefs.set_index = 1; }

  void SetUp() override {
    ComposerTest::SetUp();
    // Every change of one control joins its step however slowly the test runs.
    SetHistoryClock(StoppedClock);
    ResetHistory();
    // The menu bar after the controls, so that a control that moved with it would show.
    for (const ComposerControl& p : ComposerControls()) placed.push_back(RectOf(p.id));
    ASSERT_EQ(BuildMenuBar(), 0);
    Run();
  }
  void TearDown() override {
    SetHistoryClock(nullptr);
    ComposerTest::TearDown();
  }

  // The thumbnail of a file of the current set's category folder.
  int Thumb(int category, const std::string& file) {
    return Button(category, CurrentSetName() + "\\" + CategoryFolder(category) + "\\" + file);
  }

  std::vector<LayerRecord> Layers() {
    return {g_composer->layers, g_composer->layers + kLayerCount};
  }
  static bool Same(const std::vector<LayerRecord>& a, const std::vector<LayerRecord>& b) {
    for (int l = 0; l < kLayerCount; ++l)
      if (!SameLayer(a[l], b[l])) return false;
    return true;
  }
  // What the colour controls show.
  std::vector<int> Shown() {
    std::vector<int> values;
    for (int k = 0; k < 4; ++k) values.push_back(ControlValue(kGroupRadioFirst + k));
    for (int k = 0; k < 4; ++k) values.push_back(ControlValue(kSchemeListFirst + k));
    for (int c = 0; c < 3; ++c) {
      values.push_back(ControlValue(ComponentControl(c, kComponentSpin)));
      values.push_back(ControlValue(ComponentControl(c, kComponentTrack)));
    }
    values.push_back(ControlValue(kLinkBox));
    values.push_back(ControlValue(kMethodList));
    return values;
  }

  // The tab strip's pop-up menu for the layer, then its "Lock layer".
  void LockByMenu(int layer) {
    Post(kEventContextMenu, kLayerTabs, layer);
    Run();
    Menu(kCmdLockLayer);
  }

  std::vector<Rect> placed;
};

struct StepCase {
  const char* name;
  HistoryStepKind kind;
  std::function<void()> prepare;  // what the user did before (its own steps)
  std::function<void()> act;      // the change that must be one step
};

}  // namespace

// Each kind of change is one step; undo brings back every byte of the layers and the colour
// controls show the restored values; redo brings back the change.
TEST_F(EditMenuTest, EveryKindOfChangeIsOneStepUndoneAndRedone) {
  auto click_body = [this] {
    SelectTab(0);
    Click(kGroupRadioFirst);
    Click(Thumb(kCategoryBody, g_composer->layers[0].name == "a.kfr" ? "b.kfr" : "a.kfr"));
  };
  auto dress = [this, click_body] {
    click_body();
    SelectTab(2);
    Click(Thumb(kCategoryHair, "long.kfr"));
    SelectTab(0);
  };
  const int red_track = ComponentControl(kComponentRed, kComponentTrack);
  const int green_spin = ComponentControl(kComponentGreen, kComponentSpin);
  const StepCase cases[] = {
      {"thumbnail click", kStepResource, nullptr, click_body},
      {"set switch", kStepSetSwitch, dress,
       [this] { Menu(kMenuSetFirst + 1 - g_shell->prefs.set_index); }},
      {"scheme list", kStepColor, dress,
       [this] { Change(kSchemeListFirst, ControlValue(kSchemeListFirst) == 3 ? 4 : 3); }},
      {"Default", kStepColor,
       [this, dress] {
         dress();
         Change(kSchemeListFirst, 5);
       },
       [this] { Click(kDefaultButton); }},
      {"trackbar drag", kStepColor, dress,
       [this, red_track] {
         for (int v : {10, 40, 90, 140}) Change(red_track, v);
       }},
      {"held spin arrow", kStepColor, dress,
       [this, green_spin] {
         for (int v = 20; v < 25; ++v) Change(green_spin, v);
       }},
      {"spin with link", kStepColor,
       [this, dress] {
         dress();
         Change(kLinkBox, 1);
       },
       [this, green_spin] {
         for (int v = 60; v < 63; ++v) Change(green_spin, v);
       }},
      {"method", kStepMethod, dress,
       [this] { Change(kMethodList, (g_composer->layers[0].method + 1) % kMethodCount); }},
      {"Reset", kStepReset, dress, [this] { Click(kResetButton); }},
      {"Load CHAR", kStepLoadChar,
       [this, dress] {
         dress();
         ASSERT_EQ(WriteCharacterFile(dir.path + "hero.char"), 0);
         Click(kResetButton);
         Click(Thumb(kCategoryBody, "b.kfr"));
       },
       [this] {
         ScriptFileDialogs({dir.path + "hero.char"});
         Menu(kCmdLoadChar);
       }},
      {"Randomize", kStepRandomize, dress, [this] { Menu(kCmdRandomize); }},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.prepare) c.prepare();
    const int steps = UndoStepCount();
    const std::vector<LayerRecord> before = Layers();
    const std::vector<int> shown_before = Shown();
    const std::string set_before = ControlText(kSetNameField);
    c.act();
    const std::vector<LayerRecord> after = Layers();
    const std::vector<int> shown_after = Shown();
    const std::string set_after = ControlText(kSetNameField);
    ASSERT_FALSE(Same(before, after)) << "the change changed nothing";
    EXPECT_EQ(UndoStepCount(), steps + 1);
    EXPECT_EQ(UndoStepKind(), c.kind);

    Menu(kCmdUndo);
    EXPECT_TRUE(Same(Layers(), before));
    EXPECT_EQ(Shown(), shown_before);
    EXPECT_EQ(ControlText(kSetNameField), set_before) << "the set of the restored resources";
    EXPECT_EQ(UndoStepCount(), steps);
    Menu(kCmdRedo);
    EXPECT_TRUE(Same(Layers(), after));
    EXPECT_EQ(Shown(), shown_after);
    EXPECT_EQ(ControlText(kSetNameField), set_after);
    EXPECT_EQ(RedoStepCount(), 0);
  }
}

// The bar takes its height from the client area below it: the controls keep their places
// from its top, and the bottom row rises with its bottom.
TEST_F(EditMenuTest, EditFollowsFileMovesNoControlAndGreysWhatCannotBeDone) {
  const int bar_height = MenuBarHeight(kWindowComposer);
  ASSERT_GT(bar_height, 0);
  const std::vector<ComposerControl>& controls = ComposerControls();
  for (size_t i = 0; i < controls.size(); ++i) {
    const Rect now = RectOf(controls[i].id);
    EXPECT_EQ(now.x, placed[i].x) << i;
    EXPECT_EQ(now.y, placed[i].y - (controls[i].from_bottom ? bar_height : 0)) << i;
  }
  const std::vector<MenuItemInfo> bar = MenuBarItems(kWindowComposer);
  ASSERT_GE(bar.size(), 2u);
  EXPECT_EQ(bar[1].text, "Edit");
  std::vector<std::string> entries;
  for (const MenuItemInfo& item : MenuItems(kMenuEdit))
    entries.push_back(item.id == 0 ? "-" : item.text + " [" + item.shortcut + "]");
  EXPECT_EQ(entries, (std::vector<std::string>{"Undo [Ctrl+Z]", "Redo [Ctrl+Shift+Z]", "-",
                                               "Randomize [Ctrl+R]"}));

  auto greyed = [] {
    return std::make_pair(MenuCommandEnabled(kCmdUndo), MenuCommandEnabled(kCmdRedo));
  };
  EXPECT_EQ(greyed(), std::make_pair(false, false)) << "nothing done yet";
  Click(Thumb(kCategoryBody, "a.kfr"));
  EXPECT_EQ(greyed(), std::make_pair(true, false));
  Menu(kCmdUndo);
  EXPECT_EQ(greyed(), std::make_pair(false, true));
  Menu(kCmdUndo);  // nothing left: changes nothing
  EXPECT_EQ(g_composer->layers[0].name, "");
  // A new change after an undo drops what could be redone.
  Click(Thumb(kCategoryBody, "b.kfr"));
  EXPECT_EQ(greyed(), std::make_pair(true, false));
  Menu(kCmdRedo);
  EXPECT_EQ(g_composer->layers[0].name, "b.kfr");
  // The bar built anew (a language switch) keeps the greying.
  ASSERT_EQ(BuildMenuBar(), 0);
  EXPECT_EQ(greyed(), std::make_pair(true, false));
}

TEST_F(EditMenuTest, LockedLayerKeepsItsResourceAndColoursThroughRandomize) {
  Click(Thumb(kCategoryBody, "a.kfr"));
  SelectTab(2);
  Click(Thumb(kCategoryHair, "long.kfr"));
  Change(ComponentControl(kComponentRed, kComponentTrack), 77);
  LockByMenu(2);
  EXPECT_EQ(ListItemText(kLayerTabs, 2), "[Hair]");
  EXPECT_EQ(ListItemText(kLayerTabs, 0), "Body");
  Post(kEventContextMenu, kLayerTabs, 2);
  Run();
  EXPECT_TRUE(MenuItems(kMenuLayerTab)[0].checked) << "the pop-up shows the layer's lock";

  const LayerRecord hair = g_composer->layers[2];
  const LayerRecord body = g_composer->layers[0];
  bool body_changed = false;
  for (int i = 0; i < 6; ++i) {
    Menu(kCmdRandomize);
    EXPECT_TRUE(SameLayer(g_composer->layers[2], hair)) << i;
    body_changed = body_changed || !SameLayer(g_composer->layers[0], body);
  }
  EXPECT_TRUE(body_changed) << "the unlocked layers were randomized";
  // The hair tab is current: the colour controls show the locked layer's own colours.
  EXPECT_EQ(ControlValue(ComponentControl(kComponentRed, kComponentSpin)), 77);

  // The lock is in the preferences the next start reads.
  ASSERT_EQ(WritePreferences(), 0);
  SetPreferenceDefaults();
  ASSERT_EQ(ReadPreferences(), 0);
  RelabelControls();
  EXPECT_EQ(ListItemText(kLayerTabs, 2), "[Hair]");
  LockByMenu(2);  // unlocks
  EXPECT_EQ(ListItemText(kLayerTabs, 2), "Hair");
  EXPECT_EQ(g_shell->prefs.locked_layers, 0);
}
