// The library's thumbnails by the keyboard on a real screen: Tab from the layer tabs reaches
// them, the focus mark starts on the layer's piece (each item layer its own in the shared
// panel), the arrows move it, the name field shows the marked piece's name, Enter takes it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_display.h"
#include "tests/support/x11_harness.h"

namespace {

constexpr int kHairTab = 2, kItem1Tab = 4;

class X11Keyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
    SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
    // Every thumbnail of a panel on the screen at once, none of them reaching its button's
    // edge where the focus mark shows: the session's library keeps the first pieces of the
    // categories looked at, the hero's among them.
    KeepPieces("hair", {"balding.kfr", "beard.kfr", "bob.kfr", "braids.kfr", "bun.kfr", "curly.kfr",
                        "long.kfr", "moustache.kfr", "parted.kfr", "ponytail.kfr", "short.kfr",
                        "short_beard.kfr", "spiky.kfr"});
    KeepPieces("item",
               {"backpack.kfr", "bandana.kfr", "cap.kfr", "cape.kfr", "crown.kfr", "eyepatch.kfr",
                "glasses.kfr", "helmet.kfr", "hood.kfr", "horned_helmet.kfr", "shield.kfr",
                "spear.kfr", "staff.kfr", "sword.kfr", "wizard_hat.kfr"});
    ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate", s.folder + "examples/hero.char"}),
              0);
    ASSERT_EQ(FindComposer(s, &c), 0);
  }
  void TearDown() override {
    if (HasFailure())
      SaveFailureScreenshot(s, ::testing::UnitTest::GetInstance()->current_test_info()->name());
    StopX11Session(&s);
  }
  // Removes the pieces of a category of the session's set but those named.
  void KeepPieces(const char* category, const std::vector<std::string>& keep) {
    for (const std::string& name : Names(category))
      if (std::find(keep.begin(), keep.end(), name) == keep.end())
        std::filesystem::remove(s.folder + "normal/" + category + "/" + name);
  }
  // The file names of a category of the starter set in the list's order (byte order), after
  // the empty resource, which is entry 0.
  std::vector<std::string> Names(const char* category) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(s.folder + "normal/" + category))
      if (e.path().extension() == ".kfr") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  int Entry(const std::vector<std::string>& names, const std::string& file) {
    const auto at = std::find(names.begin(), names.end(), file);
    EXPECT_NE(at, names.end()) << file;
    return static_cast<int>(at - names.begin()) + 1;
  }
  std::vector<uint8_t> Screen() {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    EXPECT_EQ(GrabScreen(s, &rgb, &w, &h), 0);
    return rgb;
  }
  // The thumbnail among the first `count` whose left edge shows the focus mark where the others
  // show their bevel; -1 when none or more than one stands out.
  int MarkedThumbnail(int count) {
    const std::vector<uint8_t> screen = Screen();
    // A few pixels across each left edge, wherever the edge falls among them.
    std::vector<std::vector<Rgb>> edges;
    for (int k = 0; k < count; ++k) {
      int x = 0, y = 0;
      ThumbnailPoint(c, k, &x, &y);
      std::vector<Rgb> edge;
      for (int dx = -3; dx <= 3; ++dx)
        edge.push_back(ScreenPixel(screen, s.screen_width, x - kThumbButtonWidth / 2 + dx, y));
      edges.push_back(edge);
    }
    int marked = -1;
    for (int k = 0; k < count; ++k) {
      if (std::count(edges.begin(), edges.end(), edges[static_cast<size_t>(k)]) != 1) continue;
      if (marked >= 0) return -1;
      marked = k;
    }
    return count > 2 ? marked : -1;
  }
  // The pixels inside the resource-name field.
  std::vector<uint8_t> NameField() {
    const std::vector<uint8_t> screen = Screen();
    std::vector<uint8_t> field;
    for (const ComposerControl& p : ComposerControls()) {
      if (p.id != kResourceNameField) continue;
      int x0 = 0, y0 = 0;
      ColumnPoint(c, kResourceNameField, 2, 2, &x0, &y0);
      for (int y = y0; y < y0 + p.height - 4; ++y)
        for (int x = x0; x < x0 + p.width - 4; ++x) {
          const Rgb px = ScreenPixel(screen, s.screen_width, x, y);
          field.insert(field.end(), {px.r, px.g, px.b});
        }
    }
    return field;
  }
  // The name field while the pointer rests on thumbnail k of the shown panel; the pointer then
  // goes to the tab row's free end, on no thumbnail.
  std::vector<uint8_t> HoveredName(int k) {
    int x = 0, y = 0;
    ThumbnailPoint(c, k, &x, &y);
    MovePointer(s, x, y);
    std::vector<uint8_t> field = NameField();
    MovePointer(s, c.tab_x.back() + 80, c.tab_y);
    return field;
  }

  X11Session s;
  ComposerScreen c;
};

}  // namespace

TEST_F(X11Keyboard, TabFromTheLayerTabsMarksTheLayersPieceWhoseNameShowsAndEnterTakesAnother) {
  const std::vector<std::string> hairs = Names("hair"), items = Names("item");
  const int hair = Entry(hairs, "spiky.kfr"), hair_before = hair - 1;
  const int cape = Entry(items, "cape.kfr"), sword = Entry(items, "sword.kfr");
  const int hair_count = static_cast<int>(hairs.size()) + 1;
  const int item_count = static_cast<int>(items.size()) + 1;
  // The names as the pointer shows them, to be told apart from the keyboard's.
  ClickTab(s, c, kItem1Tab);
  const std::vector<uint8_t> cape_name = HoveredName(cape), sword_name = HoveredName(sword);
  const std::vector<uint8_t> none = NameField();
  ClickTab(s, c, kHairTab);
  const std::vector<uint8_t> hair_name = HoveredName(hair);
  const std::vector<uint8_t> before_name = HoveredName(hair_before);
  EXPECT_NE(cape_name, none);
  EXPECT_NE(cape_name, sword_name);
  // The keyboard in the right column, then a click on the Hair tab: Tab goes on from the tabs.
  ClickColumn(s, c, kAnimationOptionFirst + 2);  // "Mid", as it is
  ClickTab(s, c, kHairTab);
  Keys(s, "Tab");
  EXPECT_EQ(MarkedThumbnail(hair_count), hair) << "the mark on the hair the character wears";
  EXPECT_EQ(NameField(), hair_name) << "the name field shows the marked piece";
  Keys(s, "Left");
  EXPECT_EQ(MarkedThumbnail(hair_count), hair_before);
  EXPECT_EQ(NameField(), before_name);
  Keys(s, "Return");
  // Each item layer brings its own piece into the shared panel.
  const struct {
    const char* name;
    int marked;  // 0: the empty piece
    const std::vector<uint8_t>* shown;
  } kItems[] = {
      {"Item 1", cape, &cape_name}, {"Item 2", sword, &sword_name}, {"Item 3", 0, nullptr}};
  Keys(s, "ctrl+Tab");  // the Suit
  for (const auto& item : kItems) {
    SCOPED_TRACE(item.name);
    Keys(s, "ctrl+Tab");
    EXPECT_EQ(MarkedThumbnail(item_count), item.marked);
    if (item.shown) {
      EXPECT_EQ(NameField(), *item.shown);
    }
  }
  // Enter took the hair before the character's: saved, the file says so.
  Keys(s, "ctrl+s");
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, "keyboard_save"), 0);
  const std::string path = SessionRoot(s) + "keyboard.char";
  AnswerFileDialog(s, path);
  ASSERT_EQ(WaitIdle(s), 0);
  std::string info;
  ASSERT_EQ(RunCommand(s.folder + "velmor char info '" + path + "'", &info), 0);
  const std::string taken = hairs[static_cast<size_t>(hair_before - 1)];
  EXPECT_NE(info.find("2 Hair: \"" + taken + "\""), std::string::npos) << info;
  kill(s.program, SIGTERM);
  EXPECT_TRUE(WIFEXITED(WaitProgramEnd(&s, 10000)));
}
