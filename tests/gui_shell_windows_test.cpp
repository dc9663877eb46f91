// The about window (its built-in pictures, layout and links), the tips window, and the start-up's
// first-run help and tips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/image/image_slots.h"
#include "editor/shell/about_pictures.h"
#include "editor/shell/about_window.h"
#include "editor/app/editor_app.h"
#include "editor/shell/icon_picture.h"
#include "editor/shell/language.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/tips_window.h"
#include "editor/shell/ui_text.h"
#include "platform/testing.h"
#include "tests/support/test_support.h"

namespace {

// Opens the about and tips windows on the test platform, posts one event at a time and hands it
// straight to the window's handler, then checks controls, picture slots and g_prefs. The start-up
// tests instead queue events, run the whole editor in a temporary folder and look at what it
// opened and what it wrote to its settings file. Preferences are shared by the process, so the
// fixture resets them before and after each test.
char g_arg0[] = "Velmor.EX.exe";

struct ShellWindowTest : ::testing::Test {
  TempProgramFolder dir;

  void SetUp() override {
    char* argv[] = {g_arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
    ScriptMessageBoxes({});
    RecordDesktopOpenings();
    SetPreferenceDefaults();
    LoadLanguage("");
  }
  void TearDown() override {
    CloseAboutWindow();
    PlatformStop();
    SetPreferenceDefaults();
    EndDialogScripts();
  }
};

// Drops what the windows queued on their own, so that the next event taken is this one.
void Post(int kind, int window, int id) {
  DiscardEvents();
  Event event;
  event.kind = kind;
  event.window = window;
  event.id = id;
  PostEvent(event);
}

struct Box {
  int x, y, w, h;
  // Compares all four members, which lets EXPECT_EQ take a whole placement at once.
  bool operator==(const Box&) const = default;
};
Box PlaceOf(int id) {
  // Starts at -1, so a lookup that fills nothing in cannot pass for a real placement.
  Box b{-1, -1, -1, -1};
  ControlPlacement(id, &b.x, &b.y, &b.w, &b.h);
  return b;
}
// The client area's size (at 0, 0).
Box ClientSize(int window) {
  // The window's position on the desktop is read into these two and dropped; the box keeps 0, 0.
  int x = 0, y = 0;
  Box b{0, 0, -1, -1};
  WindowPlacement(window, &x, &y, &b.w, &b.h);
  return b;
}

// [SECTION] About window

TEST(AboutPictures, BuiltInPicturesUnpackToTheirIconSizes) {
  // The sizes fit 62 header bytes plus 24-bit pixel rows and 1-bit mask rows, each padded to 4
  // bytes: for 168 x 69 that is 62 + 504 * 69 + 24 * 69 = 36494.
  const struct {
    int width, height;
    size_t unpacked;
  } expected[kAboutPictureCount] = {{168, 69, 36494}, {168, 69, 36494}, {168, 69, 36494},
                                    {168, 69, 36494}, {100, 35, 11122}, {222, 67, 46694},
                                    {222, 58, 40430}};
  for (int i = 0; i < kAboutPictureCount; ++i) {
    std::vector<uint8_t> file;
    // Fatal, because parsing needs the unpacked bytes; the index in the message tells which
    // picture failed.
    ASSERT_EQ(UnpackPicture(kAboutPictures[i].bytes, kAboutPictures[i].size, &file), 0) << i;
    EXPECT_EQ(file.size(), expected[i].unpacked) << i;
    IconPicture picture;
    ASSERT_EQ(ParseIconFile(file.data(), file.size(), &picture), 0) << i;
    EXPECT_EQ(picture.width, expected[i].width) << i;
    EXPECT_EQ(picture.height, expected[i].height) << i;
  }
}

// 400 x 528 with the site link, 123 pixels lower without it (a build without the project's
// address); below the credit, the starter library's licence.
TEST_F(ShellWindowTest, AboutWindowIs400By528WithTheMosaicLicenceAndClose) {
  ASSERT_EQ(OpenAboutWindow(), 0);
  const int less = kProjectWebAddress[0] != '\0' ? 0 : 123;
  EXPECT_EQ(ClientSize(kWindowAbout), (Box{0, 0, 400, 528 - less}));
  EXPECT_EQ(WindowTitle(kWindowAbout), "Velmor.EX - About");
  // The mosaic covers x 32 to 367 and y 0 to 137.
  EXPECT_EQ(PlaceOf(kAboutPictureFirst), (Box{32, 0, 168, 69}));
  EXPECT_EQ(PlaceOf(kAboutPictureFirst + 1), (Box{200, 0, 168, 69}));
  EXPECT_EQ(PlaceOf(kAboutPictureFirst + 2), (Box{32, 69, 168, 69}));
  EXPECT_EQ(PlaceOf(kAboutPictureFirst + 3), (Box{200, 69, 168, 69}));
  EXPECT_EQ(PlaceOf(kAboutClose), (Box{150, 498 - less, 100, 20}));
  EXPECT_EQ(PlaceOf(kAboutLicence), (Box{0, 468 - less, 400, 20}));
  EXPECT_EQ(ControlText(kAboutLicence),
            "Starter library: CC0-1.0, free to ship without conditions");
  EXPECT_EQ(PlaceOf(kAboutDevelopedWith), (Box{150, 228, 100, 20}));
  EXPECT_EQ(ControlText(kAboutVersion), "Version 2.04.10.02");
  EXPECT_EQ(ControlText(kAboutClose), "Close");
  EXPECT_NE(ControlText(kAboutCredit).find("the Velmor.EX developers"), std::string::npos);
  for (int i = 0; i < kAboutPictureCount; ++i) EXPECT_TRUE(SlotExists(kSlotAboutFirst + i)) << i;

  // Opening it again replaces it; closing releases the pictures.
  ASSERT_EQ(OpenAboutWindow(), 0);
  Post(kEventControl, kWindowAbout, kAboutClose);
  Event event = WaitEvent();
  AboutHandler(event);
  EXPECT_FALSE(WindowExists(kWindowAbout));
  EXPECT_FALSE(SlotExists(kSlotAboutFirst));
  EXPECT_FALSE(SlotExists(kSlotAboutFirst + 6));
}

TEST_F(ShellWindowTest, NoTwoControlsOfTheAboutWindowOverlap) {
  ASSERT_EQ(OpenAboutWindow(), 0);
  std::vector<int> ids;
  for (int id = kAboutBlockFirst; id <= kAboutBlockLast; ++id)
    if (ControlExists(id)) ids.push_back(id);
  // Without the project's address the site link and its two texts are not there.
  ASSERT_GE(ids.size(), kProjectWebAddress[0] != '\0' ? 14u : 11u);
  for (size_t i = 0; i < ids.size(); ++i)
    for (size_t j = i + 1; j < ids.size(); ++j) {
      const Box a = PlaceOf(ids[i]), b = PlaceOf(ids[j]);
      const bool apart =
          a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << ids[i] << " and " << ids[j];
    }
}

// Escape closes the about and the tips window as their close box does, wherever the focus is in
// them.
TEST_F(ShellWindowTest, EscapeClosesTheAboutAndTheTipsWindow) {
  const struct {
    const char* name;
    int (*open)();
    int window;
    int focused;
    void (*handler)(const Event&);
  } cases[] = {
      {"about", OpenAboutWindow, kWindowAbout, kAboutClose, AboutHandler},
      {"tips", OpenTipsWindow, kWindowTips, kTipsNext, TipsHandler},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.open(), 0);
    FocusControl(c.focused);
    DiscardEvents();
    ASSERT_EQ(SendKeyPress("Escape"), 0);
    Event event;
    ASSERT_TRUE(PollEvent(&event));
    EXPECT_EQ(event.kind, kEventClose);
    EXPECT_EQ(event.window, c.window);
    c.handler(event);
    EXPECT_FALSE(WindowExists(c.window));
  }
}

TEST_F(ShellWindowTest, AboutLinksOpenTheSiteInTheLanguageAndTheToolkitsSite) {
  g_shell->prefs.language = "Dutch";
  ASSERT_EQ(OpenAboutWindow(), 0);
  // The site link stands only where the build has the project's address.
  const bool site = kProjectWebAddress[0] != '\0';
  EXPECT_EQ(ControlExists(kAboutSiteLink), site);
  EXPECT_EQ(ControlExists(kAboutSite), site);
  for (int id : {kAboutSiteLink, kAboutToolkitLink, kAboutVersion}) {
    Post(kEventLeftDown, kWindowAbout, id);
    AboutHandler(WaitEvent());
  }
  std::vector<std::string> opened = {"web https://www.qt.io"};
  if (site) opened.insert(opened.begin(), "web " + std::string(kProjectWebAddress) + "?lang=ne");
  EXPECT_EQ(DesktopOpenings(), opened);
  Post(kEventClose, kWindowAbout, 0);
  AboutHandler(WaitEvent());
  EXPECT_FALSE(WindowExists(kWindowAbout));
}

// [SECTION] Tips window

void Press(int id) {
  // The event goes directly to the handler, so the tips window works here without the editor's
  // loop.
  Post(kEventControl, kWindowTips, id);
  TipsHandler(WaitEvent());
}

TEST_F(ShellWindowTest, TipsWindowShowsTheStoredTipAndGoesRound) {
  g_shell->prefs.tip_index = kTipCount - 1;
  ASSERT_EQ(OpenTipsWindow(), 0);
  EXPECT_EQ(ClientSize(kWindowTips), (Box{0, 0, 400, 280}));
  EXPECT_EQ(WindowTitle(kWindowTips), "Velmor.EX - Did you know?");
  EXPECT_EQ(PlaceOf(kTipsText), (Box{25, 5, 350, 200}));
  EXPECT_EQ(PlaceOf(kTipsClose), (Box{300, 230, 100, 20}));
  EXPECT_EQ(ControlText(kTipsText), TipTextAt(kTipCount - 1));
  EXPECT_EQ(ControlValue(kTipsDontShow), 0);
  Press(kTipsNext);
  EXPECT_EQ(ControlText(kTipsText), TipTextAt(0));
  Press(kTipsPrevious);
  EXPECT_EQ(ControlText(kTipsText), TipTextAt(kTipCount - 1));
  // Opening it while it is open shows the next tip.
  ASSERT_EQ(OpenTipsWindow(), 0);
  EXPECT_EQ(ControlText(kTipsText), TipTextAt(0));
  EXPECT_EQ(g_shell->prefs.tip_index, 0);
}

TEST_F(ShellWindowTest, StoredTipOutsideTheTipsStartsAtTheFirst) {
  for (int stored : {kTipCount, 57, -3}) {
    g_shell->prefs.tip_index = stored;
    ASSERT_EQ(OpenTipsWindow(), 0);
    EXPECT_EQ(ControlText(kTipsText), TipTextAt(0)) << stored;
    CloseTipsWindow();
    EXPECT_EQ(g_shell->prefs.tip_index, 1) << stored;
  }
}

TEST_F(ShellWindowTest, TickedCheckBoxTurnsTheTipsOffWhenClosing) {
  g_shell->prefs.open_tips = 1;
  ASSERT_EQ(OpenTipsWindow(), 0);
  SetControlValue(kTipsDontShow, 1);
  Press(kTipsDontShow);
  EXPECT_EQ(g_shell->prefs.open_tips, 0);
  Post(kEventClose, kWindowTips, 0);
  TipsHandler(WaitEvent());
  EXPECT_FALSE(WindowExists(kWindowTips));
  EXPECT_EQ(g_shell->prefs.open_tips, 0);
  ASSERT_EQ(OpenTipsWindow(), 0);
  EXPECT_EQ(ControlValue(kTipsDontShow), 1);  // ticked while "opendidyouknow" is 0
}

// [SECTION] Start-up

int RunEditor(const TempProgramFolder& dir, const std::vector<Event>& events) {
  // The run starts and stops the platform itself, as the program does; scripts set while it is
  // stopped hold through the run, so that what it opened can be read after it.
  PlatformStop();
  for (const Event& e : events) PostEvent(e);
  Event close;
  close.kind = kEventClose;
  close.window = kWindowComposer;
  PostEvent(close);
  char* argv[] = {g_arg0, nullptr};
  ScriptMessageBoxes({});
  RecordDesktopOpenings();
  return RunEditorIn(dir.path, 1, argv);
}

// Returns the text between "key = " and the end of its line, or "" when the key is absent. The 3
// is the length of " = ": in "didyouknowentry = 3" the key has 15 characters, so the value starts
// 18 after the match. Sections are ignored and the first match counts.
std::string Setting(const TempProgramFolder& dir, const std::string& key) {
  std::string ini = ReadFileText(dir.path + "Velmor.EX.ini");
  size_t at = ini.find(key + " = ");
  return at == std::string::npos
             ? ""
             : ini.substr(at + key.size() + 3, ini.find('\r', at) - at - key.size() - 3);
}

// Both runs share one folder, so the second finds what the first left there and no longer counts
// as a first run.
TEST_F(ShellWindowTest, FirstRunOpensTheManualAtProblems) {
  dir.Write("manual-English.html", "<h1 id=\"Problems\">");
  ASSERT_EQ(RunEditor(dir, {}), 0);
  EXPECT_EQ(DesktopOpenings(),
            (std::vector<std::string>{"page " + dir.path + "manual-English.html#Problems"}));
  // Later runs leave the manual closed.
  ASSERT_EQ(RunEditor(dir, {}), 0);
  EXPECT_TRUE(DesktopOpenings().empty());
}

TEST_F(ShellWindowTest, TipsOpenAtStartUpOnlyWhenTheyAreOn) {
  // This event shows whether the window exists: with the window open it moves the entry from 2 to
  // 3, and without it nothing takes the event and the entry stays 2.
  Event next;
  next.kind = kEventControl;
  next.window = kWindowTips;
  next.id = kTipsNext;
  dir.Write("Velmor.EX.ini", "[global]\r\ndidyouknowentry = 2\r\nopendidyouknow = 1\r\n");
  ASSERT_EQ(RunEditor(dir, {next}), 0);
  EXPECT_EQ(Setting(dir, "didyouknowentry"), "3");  // the window was there to take "Next"
  // Written anew because the first run saved its own settings, with the entry at 3, over the file.
  dir.Write("Velmor.EX.ini", "[global]\r\ndidyouknowentry = 2\r\nopendidyouknow = 0\r\n");
  ASSERT_EQ(RunEditor(dir, {next}), 0);
  EXPECT_EQ(Setting(dir, "didyouknowentry"), "2");
  EXPECT_EQ(Setting(dir, "opendidyouknow"), "0");
}

}  // namespace
