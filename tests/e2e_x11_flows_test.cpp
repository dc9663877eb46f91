// What a user does with the editor and sees on a real screen: the first start, building and
// saving a character, its picture and CharSet sheet, each checked against the files the
// project's own `velmor` tool makes of the same character.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "common/block_container.h"
#include "common/files.h"
#include "editor/charset/charset_ids.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/composer/session.h"
#include "editor/image/color_scheme.h"
#include "editor/image/recolor.h"
#include "tests/support/hand_drawn_sprites.h"
#include "tests/support/test_support.h"
#include "updater/crc32.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_display.h"
#include "tests/support/x11_drop.h"
#include "tests/support/x11_harness.h"

namespace {

constexpr char kTipsTitle[] = "Velmor.EX - Did you know?";
constexpr char kCharsetTitle[] = "Velmor.EX - CharSet-Generator";
constexpr char kImportTitle[] = "Velmor.EX - Import";
constexpr char kPickerTitle[] = "Velmor.EX - Image";
constexpr int kFileMenu = 0;
// The composer's "File" menu: "Export to clipboard", "Export for engines...", "Load CHAR", "Save
// CHAR", "Import new resource", "Install pack...", "Remove pack...", "Preview", "Animations",
// "CharSet-generator" ...
constexpr int kEntryExportClipboard = 0, kEntryExportEngines = 1, kEntryLoadChar = 2,
              kEntrySaveChar = 3, kEntryImport = 4, kEntryInstallPack = 5, kEntryRemovePack = 6,
              kEntryPreview = 7, kEntryAnimations = 8, kEntryCharset = 9;
// The import window's "File" menu: "Import image", "Import image and group automatically",
// "Import from clipboard", "Import from clipboard grouped", "Group automatically", ... "Load
// resource", "Save resource", "Export to image".
constexpr int kImportEntryImage = 0, kImportEntryClipboard = 2, kImportEntryGroup = 4,
              kImportEntrySave = 7, kImportEntryExport = 8;
constexpr int kSchemeRed = 6;  // "Blue" ... "Pink", "Red"

// The PNG's header and palette: bit depth, colour type, the palette's colours and where they lie.
struct PngHeader {
  int depth = 0, color_type = -1;
  std::vector<Rgb> palette;
  size_t palette_chunk = 0;  // offset of the PLTE chunk's length field, 0 when there is none
};
uint32_t BigEndian32(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 24 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 8 |
         static_cast<uint8_t>(bytes[at + 3]);
}
PngHeader ReadPngHeader(const std::string& bytes) {
  PngHeader h;
  for (size_t at = 8; at + 8 <= bytes.size();) {
    const uint32_t length = BigEndian32(bytes, at);
    const std::string type = bytes.substr(at + 4, 4);
    if (at + 12 + length > bytes.size()) break;
    if (type == "IHDR" && length >= 10) {
      h.depth = static_cast<uint8_t>(bytes[at + 16]);
      h.color_type = static_cast<uint8_t>(bytes[at + 17]);
    } else if (type == "PLTE") {
      h.palette_chunk = at;
      for (uint32_t i = 0; i + 3 <= length; i += 3)
        h.palette.push_back({static_cast<uint8_t>(bytes[at + 8 + i]),
                             static_cast<uint8_t>(bytes[at + 9 + i]),
                             static_cast<uint8_t>(bytes[at + 10 + i])});
    }
    at += 12 + length;
  }
  return h;
}
// The PNG with palette entry 0 turned into a colour no entry has, its checksum mended, so that a
// reader of colours sees which pixels use entry 0.
std::string MarkPaletteEntry0(std::string bytes, const PngHeader& h, Rgb* marker) {
  *marker = {1, 2, 3};
  while (std::find(h.palette.begin(), h.palette.end(), *marker) != h.palette.end()) ++marker->b;
  const size_t data = h.palette_chunk + 8;
  bytes[data] = static_cast<char>(marker->r);
  bytes[data + 1] = static_cast<char>(marker->g);
  bytes[data + 2] = static_cast<char>(marker->b);
  const uint32_t length = BigEndian32(bytes, h.palette_chunk);
  const uint32_t crc = Crc32Update(
      0, reinterpret_cast<const uint8_t*>(bytes.data()) + h.palette_chunk + 4, length + 4);
  for (int i = 0; i < 4; ++i) bytes[data + length + i] = static_cast<char>(crc >> (24 - 8 * i));
  return bytes;
}

// The unpacked first block of a container file (a character file's or the session's character),
// empty when it cannot be read.
std::string FirstBlock(const std::string& path) {
  std::string block;
  if (BlockReaderOpen(path) != 0) return block;
  if (const uint8_t* data = BlockReaderNext())
    block.assign(reinterpret_cast<const char*>(data), static_cast<size_t>(BlockReaderBlockSize()));
  BlockReaderClose();
  return block;
}

// Pixels of two picture files, or a note why they cannot be compared.
std::string SamePictures(const std::string& a, const std::string& b) {
  std::vector<uint8_t> pa, pb;
  int wa = 0, ha = 0, wb = 0, hb = 0;
  if (ReadPictureRgb(a, &pa, &wa, &ha) != 0) return "cannot read " + a;
  if (ReadPictureRgb(b, &pb, &wb, &hb) != 0) return "cannot read " + b;
  if (wa != wb || ha != hb)
    return "sizes " + std::to_string(wa) + "x" + std::to_string(ha) + " and " + std::to_string(wb) +
           "x" + std::to_string(hb);
  int differences = 0;
  for (size_t i = 0; i < pa.size(); i += 3)
    if (pa[i] != pb[i] || pa[i + 1] != pb[i + 1] || pa[i + 2] != pb[i + 2]) ++differences;
  return differences == 0 ? "" : std::to_string(differences) + " pixels differ";
}

class X11Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  }
  void TearDown() override {
    if (HasFailure()) SaveFailureScreenshot(s, FlowName() + "_end");
    StopX11Session(&s);
  }

  std::string FlowName() const {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  // Starts the editor with preferences that skip the tips, and finds the composer.
  void StartEditor(const std::string& more_preferences = "") {
    SeedPreferences(s, "[global]\nopendidyouknow = 0\n" + more_preferences);
    ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
    ASSERT_EQ(FindComposer(s, &c), 0);
  }
  std::string EditorErrors() const { return ReadFileText(SessionRoot(s) + "Velmor.EX.exe.stderr"); }
  // Ends the editor through its shutdown and checks that it ended cleanly.
  void EndEditor() {
    kill(s.program, SIGTERM);
    const int status = WaitProgramEnd(&s, 10000);
    ASSERT_TRUE(WIFEXITED(status)) << EditorErrors();
    EXPECT_EQ(WEXITSTATUS(status), 0) << EditorErrors();
    EXPECT_EQ(EditorErrors().find("Sanitizer"), std::string::npos) << EditorErrors();
  }
  std::string Velmor(const std::string& args) {
    std::string out;
    EXPECT_EQ(RunCommand(s.folder + "velmor " + args, &out), 0) << args;
    return out;
  }
  std::string Path(const std::string& name) const { return SessionRoot(s) + name; }

  // Builds a character from the first resource of body, head, hair and suit.
  void PickFirstOfEachLayer() {
    for (int layer = 0; layer < 4; ++layer) {
      ClickTab(s, c, layer);
      ClickThumbnail(s, c, 1);
    }
  }
  void SaveCharacterAs(const std::string& path) {
    TakeMenuEntry(s, c, kFileMenu, kEntrySaveChar);
    WindowBox dialog;
    ASSERT_EQ(WaitDialog(s, &dialog, FlowName() + "_save_char"), 0);
    AnswerFileDialog(s, path);
    ASSERT_EQ(WaitForFile(path), 0) << path;
  }
  // Clicks a button that opens a save dialog and answers it with the path.
  void SaveThroughDialog(int x, int y, const std::string& typed, const std::string& written) {
    Click(s, x, y);
    WindowBox dialog;
    ASSERT_EQ(WaitDialog(s, &dialog, FlowName() + "_save"), 0);
    AnswerFileDialog(s, typed);
    ASSERT_EQ(WaitForFile(written), 0) << written;
  }
  // The "Sets", "Language" and "Help" menus are the last three, whether an "Edit" menu is there
  // or not.
  int LanguageMenu() const { return static_cast<int>(c.menu_x.size()) - 2; }
  int SetsMenu() const { return static_cast<int>(c.menu_x.size()) - 3; }
  // Takes a set of the starter library, "chibi" (0) or "normal" (1), from the "Sets" menu, where
  // both sit in the submenu of their group.
  void TakeSet(int set) {
    Click(s, c.menu_x[SetsMenu()], c.menu_y);
    // Keys returns once the set is read: its progress gone, the editor answers again.
    Keys(s, set == 0 ? "Down Right Return" : "Down Right Down Return");
  }
  // Opens the import window from the composer's menu; its menu bar is as high as the composer's.
  void OpenImport(WindowBox* import) {
    TakeMenuEntry(s, c, kFileMenu, kEntryImport);
    ASSERT_EQ(WaitWindow(s, kImportTitle, import, kWindowWaitMs, "import"), 0);
    import_top = import->y + (c.top - c.box.y);
  }
  // The example hero rendered on a plain magenta background as hero.png, opened in the import
  // window through "Import image".
  void ImportHeroPicture(WindowBox* import) {
    Velmor("render '" + s.folder + "examples/hero.char' '" + Path("hero.png") +
           "' --background FF00FF");
    ASSERT_NO_FATAL_FAILURE(OpenImport(import));
    TakeImportEntry(*import, kImportEntryImage);
    WindowBox dialog;
    ASSERT_EQ(WaitDialog(s, &dialog, "import_open"), 0);
    AnswerFileDialog(s, Path("hero.png"));
    ASSERT_TRUE(Eventually([&] { return ImportViewColours(*import) > 1; }, kWindowWaitMs))
        << "the import window shows no picture";
  }
  // The colours in the import window's view (the picture at twice its size, top left), up to 2:
  // the empty buffer shows one.
  // A picture file's pixels, row by row; empty when it cannot be read.
  struct Picture {
    std::vector<uint8_t> rgb;
    int width = 0, height = 0;
  };
  static Picture ReadPicture(const std::string& file) {
    Picture p;
    if (ReadPictureRgb(file, &p.rgb, &p.width, &p.height) != 0) p = Picture{};
    return p;
  }
  // The pixels of the import window's view (the picture at twice its size, top left) that differ
  // from the picture's; -1 when the screen cannot be read.
  int ImportViewDifferences(const WindowBox& import, const Picture& picture) {
    const std::vector<uint8_t> view = ScreenBox(import.x + 10, import_top + 10, 144, 256);
    if (view.empty()) return -1;
    int wrong = 0;
    for (int py = 0; py < picture.height; ++py)
      for (int px = 0; px < picture.width; ++px)
        wrong += !(ScreenPixel(view, 144, 2 * px, 2 * py) ==
                   ScreenPixel(picture.rgb, picture.width, px, py));
    return wrong;
  }
  // The import window's view comes to show the picture file at twice its size.
  void ExpectImportViewShows(const WindowBox& import, const std::string& file) {
    const Picture picture = ReadPicture(file);
    ASSERT_GT(picture.width, 0);
    EXPECT_TRUE(Eventually([&] { return ImportViewDifferences(import, picture) == 0; }))
        << ImportViewDifferences(import, picture) << " pixels differ";
  }
  int ImportViewColours(const WindowBox& import) {
    const std::vector<uint8_t> view = ScreenBox(import.x + 10, import_top + 10, 144, 256);
    for (size_t i = 3; i + 2 < view.size(); i += 3)
      if (view[i] != view[0] || view[i + 1] != view[1] || view[i + 2] != view[2]) return 2;
    return view.empty() ? 0 : 1;
  }
  // The last suit of the set (the one saved last, its name sorting after the others) picked on
  // the Suit tab, the character saved as plain.char and rendered as plain.png.
  void PickLastSuitAndRenderIt() {
    int suits = 0;
    for (const auto& e : std::filesystem::directory_iterator(s.folder + "normal/suit"))
      suits += e.path().extension() == ".kfr";
    ClickTab(s, c, 3);
    ClickThumbnail(s, c, suits);  // after the empty resource and the others
    ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("plain.char")));
    Velmor("render '" + Path("plain.char") + "' '" + Path("plain.png") + "'");
  }
  // Takes an entry of the import window's "File" menu.
  void TakeImportEntry(const WindowBox& import, int entry) {
    TakeMenuEntryAt(s, import.x + 15, import.y + (c.top - c.box.y) / 2, entry);
  }
  // Group 1 of the current layer becomes "Red" from its list, which shows "Default" first.
  void ChooseRedForGroup1() {
    ClickColumn(s, c, kSchemeListFirst);
    std::string keys;
    for (int i = kSchemeRed; i < kSchemeEntryCount - 1; ++i) keys += "Up ";
    Keys(s, keys + "Return");
  }
  // The screen's pixels in a box, row by row.
  std::vector<uint8_t> ScreenBox(int x0, int y0, int width, int height) {
    std::vector<uint8_t> rgb, box;
    int w = 0, h = 0;
    EXPECT_EQ(GrabScreen(s, &rgb, &w, &h), 0);
    if (w == 0) return box;
    for (int y = y0; y < y0 + height; ++y)
      box.insert(box.end(), rgb.begin() + 3 * (y * w + x0), rgb.begin() + 3 * (y * w + x0 + width));
    return box;
  }
  // Waits for the file, and for the editor to have ended the command that writes it.
  int WaitForFile(const std::string& path) {
    const bool found = Eventually(
        [&] {
          std::error_code ec;
          return std::filesystem::file_size(path, ec) > 0 && !ec;
        },
        kWindowWaitMs);
    return found && WaitIdle(s) == 0 ? 0 : -1;
  }
  // Whether the condition holds within ms: the screen shows a change a moment after the input.
  template <class Condition>
  bool Eventually(Condition condition, int ms = 5000) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (condition()) return true;
      SleepMs(20);
    }
    return condition();
  }
  // The front view on screen against the rendered character: the frame column the "Mid" option
  // shows, at twice its size. Returns the count of differing pixels.
  int FrontViewDifferences(const std::string& rendered_png) {
    std::vector<uint8_t> cell, screen;
    int cw = 0, ch = 0, sw = 0, sh = 0;
    EXPECT_EQ(ReadPictureRgb(rendered_png, &cell, &cw, &ch), 0);
    EXPECT_EQ(GrabScreen(s, &screen, &sw, &sh), 0);
    if (cw != 72 || ch != 128 || sw == 0) return -1;
    int x0 = 0, y0 = 0;
    ColumnPoint(c, kDirectionPictureFirst + 2, 0, 0, &x0, &y0);
    const int column = FrameColumn(2, 0);
    int differences = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 48; ++x)
        if (!(ScreenPixel(screen, sw, x0 + x, y0 + y) ==
              ScreenPixel(cell, cw, 24 * column + x / 2, 64 + y / 2)))
          ++differences;
    return differences;
  }

  X11Session s;
  ComposerScreen c;
  int import_top = 0;  // the import window's client area on screen
};

TEST_F(X11Flow, FirstStartShowsTheTipsWhoseButtonsWorkAndTheStarterThumbnails) {
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  WindowBox tips;
  ASSERT_EQ(WaitWindow(s, kTipsTitle, &tips, kWindowWaitMs, "tips"), 0);
  // The tip's text area changes with "Next".
  auto text_area = [&] {
    std::vector<uint8_t> rgb, area;
    int w = 0, h = 0;
    EXPECT_EQ(GrabScreen(s, &rgb, &w, &h), 0);
    for (int y = tips.y + 5; y < tips.y + 205; ++y)
      area.insert(area.end(), rgb.begin() + 3 * (y * w + tips.x + 25),
                  rgb.begin() + 3 * (y * w + tips.x + 375));
    return area;
  };
  // A window of fixed size offers a minimise box and a close box, and no maximise box.
  const CaptionBoxes boxes = WindowCaptionBoxes(s, tips.id);
  EXPECT_TRUE(boxes.minimize);
  EXPECT_FALSE(boxes.maximize);
  EXPECT_TRUE(boxes.close);
  const std::vector<uint8_t> first = text_area();
  Click(s, tips.x + 150, tips.y + 240);
  EXPECT_TRUE(Eventually([&] { return text_area() != first; })) << "\"Next\" shows another tip";
  Click(s, tips.x + 350, tips.y + 240);
  EXPECT_EQ(WaitWindowGone(s, kTipsTitle, 5000), 0) << "\"Close\" closes the tips";
  // The first start also opened the manual's first-run page in the browser.
  EXPECT_NE(ReadFileText(Path("browser.log")).find("manual"), std::string::npos);

  ASSERT_EQ(FindComposer(s, &c), 0);
  // Each body of the starter set is on screen as its file's thumbnail, drawn somewhere inside its
  // button.
  std::vector<std::string> bodies;
  for (const auto& e : std::filesystem::directory_iterator(s.folder + "normal/body"))
    bodies.push_back(e.path().string());
  std::sort(bodies.begin(), bodies.end());
  ASSERT_FALSE(bodies.empty());
  std::vector<uint8_t> screen;
  int sw = 0, sh = 0;
  ASSERT_EQ(GrabScreen(s, &screen, &sw, &sh), 0);
  for (size_t k = 0; k < bodies.size(); ++k) {
    const std::string png = Path("thumb.png");
    Velmor("kfr thumbnail '" + bodies[k] + "' '" + png + "'");
    std::vector<uint8_t> thumb;
    int tw = 0, th = 0;
    ASSERT_EQ(ReadPictureRgb(png, &thumb, &tw, &th), 0);
    int bx = 0, by = 0;
    ThumbnailPoint(c, static_cast<int>(k) + 1, &bx, &by);
    bool found = false;
    for (int oy = by - 40; oy < by + 10 && !found; ++oy)
      for (int ox = bx - 35; ox < bx + 10 && !found; ++ox) {
        bool same = true;
        for (int y = 0; y < th && same; y += 2)
          for (int x = 0; x < tw && same; x += 2)
            same = ScreenPixel(screen, sw, ox + x, oy + y) == ScreenPixel(thumb, tw, x, y);
        found = same;
      }
    EXPECT_TRUE(found) << bodies[k];
  }
  EndEditor();
}

TEST_F(X11Flow, ABuiltCharacterIsSavedRendersAsTheFrontViewShowsItAndUndoKeysWork) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  PickFirstOfEachLayer();
  // The suit tab is current: group 1 becomes "Red" from its list, then the red trackbar moves.
  ChooseRedForGroup1();
  int tx = 0, ty = 0;
  ColumnPoint(c, ComponentControl(0, kComponentTrack), 0, 10, &tx, &ty);
  Drag(s, tx + 250, ty, tx + 120, ty);
  const std::string char_path = Path("hero.char");
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(char_path));
  Velmor("render '" + char_path + "' '" + Path("hero.png") + "'");
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("hero.png")) == 0; }));
  // Group 1 of the suit: red from the list, then less red from the trackbar.
  const std::string info = Velmor("char info '" + char_path + "'");
  const size_t suit = info.find("current: ", info.find("3 Suit: \""));
  ASSERT_NE(suit, std::string::npos) << info;
  const std::string group1 = info.substr(suit + 9, 6);
  EXPECT_EQ(group1.substr(2), "0000") << info;
  EXPECT_NE(group1.substr(0, 2), "FF") << info;
  EXPECT_NE(group1.substr(0, 2), "00") << info;
  // The keys of the "Edit" menu: Ctrl+Z takes the colour back, Ctrl+Y and Ctrl+Shift+Z redo it.
  // Without a window manager nobody gives the composer the focus back after the file dialog: a
  // click on the library's empty space does.
  Click(s, c.left + 300, c.top + c.height - 100);
  for (const char* redo : {"ctrl+y", "ctrl+shift+z"}) {
    Keys(s, "ctrl+z");
    EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("hero.png")) > 0; })) << redo;
    Keys(s, redo);
    EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("hero.png")) == 0; })) << redo;
  }
  EndEditor();
}

TEST_F(X11Flow, SavePictureWithoutExtensionWritesAnIndexedPngAsRendered) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  PickFirstOfEachLayer();
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("hero.char")));
  int x = 0, y = 0;
  ColumnPoint(c, kSavePictureButton, 60, 10, &x, &y);
  ASSERT_NO_FATAL_FAILURE(SaveThroughDialog(x, y, Path("picture"), Path("picture.png")));
  Velmor("render '" + Path("hero.char") + "' '" + Path("rendered.png") + "'");
  EXPECT_EQ(SamePictures(Path("picture.png"), Path("rendered.png")), "");
  const std::string bytes = ReadFileText(Path("picture.png"));
  const PngHeader png = ReadPngHeader(bytes);
  EXPECT_EQ(png.depth, 8);
  ASSERT_EQ(png.color_type, 3) << "palette";
  ASSERT_FALSE(png.palette.empty());
  // The background (the corner of a character) is palette entry 0, and every background pixel
  // uses that entry.
  std::vector<uint8_t> rendered, marked;
  int w = 0, h = 0;
  ASSERT_EQ(ReadPictureRgb(Path("rendered.png"), &rendered, &w, &h), 0);
  const Rgb background = ScreenPixel(rendered, w, 0, 0);
  EXPECT_EQ(png.palette[0], background);
  Rgb marker;
  std::ofstream(Path("marked.png"), std::ios::binary) << MarkPaletteEntry0(bytes, png, &marker);
  ASSERT_EQ(ReadPictureRgb(Path("marked.png"), &marked, &w, &h), 0);
  int wrong = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      wrong += (ScreenPixel(rendered, w, x, y) == background) !=
               (ScreenPixel(marked, w, x, y) == marker);
  EXPECT_EQ(wrong, 0) << "pixels whose use of entry 0 differs from being background";
  EndEditor();
}

TEST_F(X11Flow, CopyToCharsetTwiceFillsASheetThatSavesAsVelmorDrawsIt) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  PickFirstOfEachLayer();
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("first.char")));
  ClickColumn(s, c, kCopyToCharsetButton);
  WindowBox sheet;
  ASSERT_EQ(WaitWindow(s, kCharsetTitle, &sheet, kWindowWaitMs, "charset"), 0);
  // The generator came to the front: no window of the editor lies above it.
  std::vector<ScreenWindow> stack = ListScreenWindows(s);
  ASSERT_FALSE(stack.empty());
  EXPECT_EQ(stack.back().id, sheet.id) << stack.back().title;
  // A second character: another body, copied again.
  ClickTab(s, c, 0);
  ClickThumbnail(s, c, 2);
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("second.char")));
  ClickColumn(s, c, kCopyToCharsetButton);
  ASSERT_EQ(WaitWindow(s, kCharsetTitle, &sheet, kWindowWaitMs, "charset"), 0);
  ASSERT_NO_FATAL_FAILURE(SaveThroughDialog(sheet.x + 5 + 71, CharsetClientTop(sheet) + 266 + 10,
                                            Path("sheet"), Path("sheet.png")));
  Velmor("charset '" + Path("expected.png") + "' '" + Path("first.char") + "' '" +
         Path("second.char") + "'");
  EXPECT_EQ(SamePictures(Path("sheet.png"), Path("expected.png")), "");
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_EQ(ReadPictureRgb(Path("sheet.png"), &rgb, &w, &h), 0);
  EXPECT_EQ(w, 288);
  EXPECT_EQ(h, 256);
  EndEditor();
}

TEST_F(X11Flow, TheLanguageMenuRelabelsTheComposerAndARestartKeepsTheLanguage) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  // The tab row and the column's buttons carry texts.
  auto texts = [&] {
    std::vector<uint8_t> tabs = ScreenBox(c.left, c.top, c.width - kLeftAreaMargin, 24);
    int x = 0, y = 0;
    ColumnPoint(c, kBackgroundButton, 0, 0, &x, &y);
    std::vector<uint8_t> buttons = ScreenBox(x, y, 254, 40);
    tabs.insert(tabs.end(), buttons.begin(), buttons.end());
    return tabs;
  };
  const std::vector<uint8_t> english = texts();
  TakeMenuEntry(s, c, LanguageMenu(), 2);  // "english", "french", "german"
  ASSERT_TRUE(Eventually([&] { return texts() != english; }));
  // The relabelled screen, once two grabs agree.
  std::vector<uint8_t> german = texts();
  EXPECT_TRUE(Eventually([&] {
    std::vector<uint8_t> again = texts();
    std::swap(again, german);
    return again == german;
  }));
  EndEditor();
  EXPECT_NE(ReadFileText(s.folder + "Velmor.EX.ini").find("german"), std::string::npos);

  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  ASSERT_EQ(FindComposer(s, &c), 0);
  EXPECT_TRUE(Eventually([&] { return texts() == german; }));
  EndEditor();
}

// The import window in French: its range label, longer than its box, is drawn in a readable
// font (its letters, accents and descenders as tall as an 8-point text's), cut with an ellipsis
// to its box; the pointer resting on it shows the whole text in a tool tip wider than the box.
TEST_F(X11Flow, AFrenchLabelLongerThanItsBoxReadsWholeInItsToolTip) {
  ASSERT_NO_FATAL_FAILURE(StartEditor("sprache = french\n"));
  WindowBox import;
  ASSERT_NO_FATAL_FAILURE(OpenImport(&import));
  constexpr int kLabelX = 164, kLabelY = 310, kLabelWidth = 95, kLabelHeight = 18;
  const int x0 = import.x + kLabelX, y0 = import_top + kLabelY;
  const std::vector<uint8_t> box = ScreenBox(x0, y0, kLabelWidth, kLabelHeight);
  int top = kLabelHeight, bottom = -1, right = -1;
  for (int y = 0; y < kLabelHeight; ++y)
    for (int x = 0; x < kLabelWidth; ++x) {
      const uint8_t* p = &box[3 * (y * kLabelWidth + x)];
      if (p[0] + p[1] + p[2] >= 3 * 180) continue;  // the background, or a faint edge
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      right = std::max(right, x);
    }
  // An 8-point text's accents to its descenders: 9 rows; the 8-pixel text it replaces had 7.
  EXPECT_GE(bottom - top + 1, 9) << "the text's ink is as tall as an 8-point text's";
  EXPECT_GT(right, kLabelWidth * 3 / 4) << "the label is filled with text up to its end";

  const long pid = s.program;
  auto tool_tip_width = [&] {
    for (const ScreenWindow& w : ListScreenWindows(s))
      if (w.pid == pid && w.kind == "TOOLTIP") return w.width;
    return 0;
  };
  MovePointer(s, x0 + kLabelWidth / 2, y0 + kLabelHeight / 2);
  EXPECT_TRUE(Eventually([&] { return tool_tip_width() > kLabelWidth; }, kWindowWaitMs))
      << "the tool tip shows the whole text";
  const std::string screens = std::string(VELMOR_BINARY_DIR) + "/x11-screens/";
  std::filesystem::create_directories(screens);
  SaveScreenshot(s, screens + "import_french_label.png");
  EndEditor();
}

TEST_F(X11Flow, ACharacterExportedToTheClipboardImportsWithTheSamePixels) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  PickFirstOfEachLayer();
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("hero.char")));
  TakeMenuEntry(s, c, kFileMenu, kEntryExportClipboard);
  WindowBox import;
  ASSERT_NO_FATAL_FAILURE(OpenImport(&import));
  TakeImportEntry(import, kImportEntryClipboard);
  ASSERT_TRUE(Eventually([&] { return ImportViewColours(import) > 1; }, kWindowWaitMs))
      << "the import window shows no picture";
  TakeImportEntry(import, kImportEntryExport);
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, "clipboard_export"), 0);
  AnswerFileDialog(s, Path("imported.png"));
  ASSERT_EQ(WaitForFile(Path("imported.png")), 0);
  Velmor("render '" + Path("hero.char") + "' '" + Path("rendered.png") + "'");
  EXPECT_EQ(SamePictures(Path("imported.png"), Path("rendered.png")), "");
  EndEditor();
}

TEST_F(X11Flow, AnImportedResourceJoinsTheLibraryAndFollowsItsGroupColour) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  WindowBox import;
  ASSERT_NO_FATAL_FAILURE(ImportHeroPicture(&import));
  std::vector<uint8_t> hero;
  int hw = 0, hh = 0;
  ASSERT_EQ(ReadPictureRgb(Path("hero.png"), &hero, &hw, &hh), 0);
  WindowBox dialog;
  // Group 1's option, then right clicks on two colours of the picture (shown at twice its size).
  Click(s, import.x + 190, import_top + 10 + 20 * 2 + 10);
  int picked = 0;
  Rgb first = {};
  for (int y = 40; y < 128 && picked < 2; ++y)
    for (int x = 0; x < 72 && picked < 2; ++x) {
      const Rgb p = ScreenPixel(hero, hw, x, y);
      if (p == Rgb{255, 0, 255} || (picked == 1 && p == first)) continue;
      Click(s, import.x + 10 + 2 * x + 1, import_top + 10 + 2 * y + 1, 3);
      first = p;
      ++picked;
    }
  ASSERT_EQ(picked, 2);
  TakeImportEntry(import, kImportEntrySave);
  ASSERT_EQ(WaitDialog(s, &dialog, "import_save"), 0);
  const std::string resource = s.folder + "normal/suit/zz_imported.kfr";
  AnswerFileDialog(s, resource);
  ASSERT_EQ(WaitForFile(resource), 0);
  // Saved into the current set, the new suit joins its library at once, without choosing the set
  // again.
  ASSERT_NO_FATAL_FAILURE(PickLastSuitAndRenderIt());
  EXPECT_NE(Velmor("char info '" + Path("plain.char") + "'").find("zz_imported.kfr"),
            std::string::npos);
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("plain.png")) == 0; }));
  // Group 1 in red: the front view follows.
  ChooseRedForGroup1();
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("red.char")));
  Velmor("render '" + Path("red.char") + "' '" + Path("red.png") + "'");
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("red.png")) == 0; }));
  EXPECT_NE(SamePictures(Path("plain.png"), Path("red.png")), "") << "group 1 was recoloured";
  EndEditor();
}

// Credits typed into the import window's fields are saved with the resource, as velmor kfr info
// prints them, and the next import window offers them again, in German after the language
// switch too.
TEST_F(X11Flow, CreditsTypedInTheImportWindowTravelWithTheSavedResource) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  WindowBox import;
  ASSERT_NO_FATAL_FAILURE(ImportHeroPicture(&import));
  // The fields: below the picture, one row of 22 pixels each, right of their 70-pixel labels.
  auto field = [&](int row, const std::string& text) {
    Click(s, import.x + 10 + 70 + 20, import_top + 340 + 22 * row + 10);
    Type(s, text);
  };
  field(0, "Ada Pixel, Bo");
  field(1, "CC-BY-4.0");
  field(2, "https://example.org/hat");
  field(3, "Red hat");
  // VELMOR_E2E_SHOTS names a folder that gets the window with its fields filled, to look at.
  if (const char* shots = std::getenv("VELMOR_E2E_SHOTS"))
    SaveScreenshot(s, std::string(shots) + "/import-credits-english.png");
  TakeImportEntry(import, kImportEntrySave);
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, "import_save"), 0);
  AnswerFileDialog(s, Path("hat.kfr"));
  ASSERT_EQ(WaitForFile(Path("hat.kfr")), 0);
  EXPECT_NE(Velmor("kfr info '" + Path("hat.kfr") + "'")
                .find("author: Ada Pixel\nauthor: Bo\nlicence: CC-BY-4.0\n"
                      "source: https://example.org/hat\nnote: Red hat\n"),
            std::string::npos);
  TakeMenuEntry(s, c, LanguageMenu(), 2);  // "english", "french", "german"
  ASSERT_NO_FATAL_FAILURE(OpenImport(&import));
  if (const char* shots = std::getenv("VELMOR_E2E_SHOTS"))
    SaveScreenshot(s, std::string(shots) + "/import-credits-german.png");
  // The next save, with the fields as offered, carries the same credits.
  TakeImportEntry(import, kImportEntrySave);
  ASSERT_EQ(WaitDialog(s, &dialog, "import_save"), 0);
  AnswerFileDialog(s, Path("next.kfr"));
  ASSERT_EQ(WaitForFile(Path("next.kfr")), 0);
  EXPECT_NE(Velmor("kfr info '" + Path("next.kfr") + "'").find("author: Bo\nlicence: CC-BY-4.0\n"),
            std::string::npos);
  EndEditor();
}

// "Group automatically" on an imported picture, saved into the library and picked in the
// composer: "Red" for group 1 recolours exactly the colours the file lists for group 1, each by
// the recolouring rule (method "Methode 1 (max)" against the group's default), on screen.
TEST_F(X11Flow, AnAutomaticallyGroupedImportRecoloursByTheRule) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  WindowBox import;
  ASSERT_NO_FATAL_FAILURE(ImportHeroPicture(&import));
  WindowBox dialog;
  TakeImportEntry(import, kImportEntryGroup);
  // The hero has more materials than groups: the import window says so once.
  ASSERT_EQ(WaitDialog(s, &dialog, "materials_fixed"), 0);
  Keys(s, "Return");
  TakeImportEntry(import, kImportEntrySave);
  ASSERT_EQ(WaitDialog(s, &dialog, "import_save"), 0);
  const std::string resource = s.folder + "normal/suit/zz_grouped.kfr";
  AnswerFileDialog(s, resource);
  ASSERT_EQ(WaitForFile(resource), 0);
  // What the file holds: group 1's default and colours.
  const std::string info = Velmor("kfr info '" + resource + "'");
  auto colour_at = [&](size_t at) {
    const unsigned v = static_cast<unsigned>(std::stoul(info.substr(at, 6), nullptr, 16));
    return MakeColor(static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 255),
                     static_cast<int>(v & 255));
  };
  const size_t defaults = info.find("defaults: "), group1 = info.find("group 1 colours:");
  ASSERT_NE(defaults, std::string::npos) << info;
  ASSERT_NE(group1, std::string::npos) << info;
  const Color group1_default = colour_at(defaults + 10);
  std::vector<Color> group1_colours;
  for (size_t at = group1 + 17; at + 6 <= info.size() && info[at - 1] == ' '; at += 7)
    group1_colours.push_back(colour_at(at));
  ASSERT_FALSE(group1_colours.empty()) << info;

  // Sets "chibi" and back to "normal" from the menu: the library is read anew and keeps the suit.
  TakeSet(0);
  TakeSet(1);
  ASSERT_NO_FATAL_FAILURE(PickLastSuitAndRenderIt());
  ASSERT_TRUE(Eventually([&] { return FrontViewDifferences(Path("plain.png")) == 0; }));
  ChooseRedForGroup1();
  // The front view against the plain rendering: group 1's colours recoloured, the rest as was.
  std::vector<uint8_t> cell;
  int cw = 0, ch = 0;
  ASSERT_EQ(ReadPictureRgb(Path("plain.png"), &cell, &cw, &ch), 0);
  int recoloured = 0;
  auto differences = [&] {
    std::vector<uint8_t> screen;
    int sw = 0, sh = 0;
    if (GrabScreen(s, &screen, &sw, &sh) != 0 || sw == 0) return -1;
    int x0 = 0, y0 = 0;
    ColumnPoint(c, kDirectionPictureFirst + 2, 0, 0, &x0, &y0);
    const int column = FrameColumn(2, 0);
    int wrong = 0;
    recoloured = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 48; ++x) {
        const Rgb p = ScreenPixel(cell, cw, 24 * column + x / 2, 64 + y / 2);
        Color want = MakeColor(p.r, p.g, p.b);
        if (std::find(group1_colours.begin(), group1_colours.end(), want) != group1_colours.end()) {
          want = Recolor(want, MakeColor(255, 0, 0), group1_default, 0);
          ++recoloured;
        }
        const Rgb on_screen = ScreenPixel(screen, sw, x0 + x, y0 + y);
        if (!(on_screen == Rgb{static_cast<uint8_t>(ColorRed(want)),
                               static_cast<uint8_t>(ColorGreen(want)),
                               static_cast<uint8_t>(ColorBlue(want))}))
          ++wrong;
      }
    return wrong;
  };
  EXPECT_TRUE(Eventually([&] { return differences() == 0; })) << differences() << " pixels off";
  EXPECT_GT(recoloured, 0);
  EndEditor();
}

// A sprite drawn by hand (a mage of four materials) imported as a user's picture of each kind,
// grouped automatically, saved into the library and picked in the composer: "Red" for group 1
// changes on screen the pixels of the largest material (the robe) and no others.
enum SpriteKind { kSpriteFlat, kSpriteNoisy, kSpriteJpeg, kSpriteSoftEdged };
class X11SpriteKinds : public X11Flow, public ::testing::WithParamInterface<SpriteKind> {};

TEST_P(X11SpriteKinds, RecolouringGroupOneChangesOnlyTheLargestMaterial) {
  const SpriteKind kind = GetParam();
  const HandDrawnSprite mage = Mage();
  // The picture as raw RGBA, made a PNG or a JPEG of quality 85 by ImageMagick.
  std::string raw;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 72; ++x) {
      const int fx = x % 24, fy = y % 32;
      const HandDrawnInk& ink = HandDrawnInkAt(mage, fx, fy);
      Color colour = ink.colour;
      int alpha = 255;
      if (ink.group == 0 && kind == kSpriteNoisy) {
        const int n = (x * 131 + y * 71) % 21 - 10;
        colour = MakeColor(std::clamp(ColorRed(colour) - 12 + n, 0, 255),
                           std::clamp(ColorGreen(colour) - 12 - n / 2, 0, 255),
                           std::clamp(ColorBlue(colour) - 12, 0, 255));
      }
      if (ink.group == 0 && kind == kSpriteSoftEdged) alpha = 0;
      // The outline's outer edge half transparent, as painters' soft brushes leave it.
      if (kind == kSpriteSoftEdged && ink.letter == 'o' && fx > 0 &&
          HandDrawnInkAt(mage, fx - 1, fy).group == 0)
        alpha = 128;
      raw += static_cast<char>(ColorRed(colour));
      raw += static_cast<char>(ColorGreen(colour));
      raw += static_cast<char>(ColorBlue(colour));
      raw += static_cast<char>(alpha);
    }
  {
    std::ofstream out(Path("mage.rgba"), std::ios::binary);
    out << raw;
  }
  const std::string picture = Path(kind == kSpriteJpeg ? "mage.jpg" : "mage.png");
  ASSERT_EQ(RunCommand("convert -size 72x128 -depth 8 rgba:'" + Path("mage.rgba") + "' " +
                       (kind == kSpriteJpeg ? "-background white -flatten -quality 85 " : "") +
                       "'" + picture + "'"),
            0);

  ASSERT_NO_FATAL_FAILURE(StartEditor());
  WindowBox import, dialog;
  ASSERT_NO_FATAL_FAILURE(OpenImport(&import));
  TakeImportEntry(import, kImportEntryImage);
  ASSERT_EQ(WaitDialog(s, &dialog, "import_open"), 0);
  AnswerFileDialog(s, picture);
  if (kind == kSpriteJpeg) {  // thousands of colours: the import says it reduced them
    ASSERT_EQ(WaitDialog(s, &dialog, "import_reduced"), 0);
    Keys(s, "Return");
  }
  ASSERT_TRUE(Eventually([&] { return ImportViewColours(import) > 1; }, kWindowWaitMs));
  TakeImportEntry(import, kImportEntryGroup);
  // Four materials fill the four groups without a word; the compression's scattered colours
  // may make more, which the window then names.
  const bool told = WaitDialog(s, &dialog, "materials_fixed", 1500) == 0;
  if (told) Keys(s, "Return");
  if (kind != kSpriteJpeg) {
    EXPECT_FALSE(told);
  }
  TakeImportEntry(import, kImportEntrySave);
  ASSERT_EQ(WaitDialog(s, &dialog, "import_save"), 0);
  const std::string resource = s.folder + "normal/suit/zz_mage.kfr";
  AnswerFileDialog(s, resource);
  ASSERT_EQ(WaitForFile(resource), 0);
  ASSERT_NO_FATAL_FAILURE(PickLastSuitAndRenderIt());
  ASSERT_TRUE(Eventually([&] { return FrontViewDifferences(Path("plain.png")) == 0; }));
  ChooseRedForGroup1();

  // The front view at twice its size: which frame pixels changed from the plain rendering.
  std::vector<uint8_t> cell;
  int cw = 0, ch = 0;
  ASSERT_EQ(ReadPictureRgb(Path("plain.png"), &cell, &cw, &ch), 0);
  int robe = 0, robe_changed = 0, other_changed = 0;
  auto count = [&] {
    std::vector<uint8_t> screen;
    int sw = 0, sh = 0;
    if (GrabScreen(s, &screen, &sw, &sh) != 0 || sw == 0) return false;
    int x0 = 0, y0 = 0;
    ColumnPoint(c, kDirectionPictureFirst + 2, 0, 0, &x0, &y0);
    const int column = FrameColumn(2, 0);
    robe = robe_changed = other_changed = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 24; ++x) {
        const bool changed = !(ScreenPixel(screen, sw, x0 + 2 * x, y0 + 2 * y) ==
                               ScreenPixel(cell, cw, 24 * column + x, 64 + y));
        const int group = HandDrawnInkAt(mage, x, y).group;
        const bool in_robe = group == 1;
        // The composer's automatic background may move to another free colour.
        if (group == 0) continue;
        robe += in_robe, robe_changed += in_robe && changed, other_changed += !in_robe && changed;
      }
    return true;
  };
  // Compression smears the robe's deep shade into the hood's beside it: a few of those follow.
  const bool jpeg = kind == kSpriteJpeg;
  EXPECT_TRUE(Eventually([&] { return count() && robe_changed * 10 >= robe * (jpeg ? 6 : 9); }))
      << robe_changed << " of " << robe << " robe pixels changed";
  EXPECT_LE(other_changed, jpeg ? robe / 5 : 0);
  EndEditor();
}

std::string SpriteKindName(const ::testing::TestParamInfo<SpriteKind>& info) {
  static const char* const kNames[] = {"Flat", "NoisyBackground", "Jpeg85", "SoftEdged"};
  return kNames[info.param];
}
INSTANTIATE_TEST_SUITE_P(Kinds, X11SpriteKinds,
                         ::testing::Values(kSpriteFlat, kSpriteNoisy, kSpriteJpeg,
                                           kSpriteSoftEdged),
                         SpriteKindName);

TEST_F(X11Flow, TheBackgroundPickerWaitsForAClickInsideThePicture) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  Velmor("render '" + s.folder + "examples/hero.char' '" + Path("hero.png") +
         "' --background FF00FF");
  TakeMenuEntry(s, c, kFileMenu, kEntryCharset);
  WindowBox sheet;
  ASSERT_EQ(WaitWindow(s, kCharsetTitle, &sheet, kWindowWaitMs, "charset"), 0);
  // Cell 0's menu: "Import image".
  Click(s, sheet.x + 5 + 36, CharsetClientTop(sheet) + 5 + 64);
  Keys(s, "Down Return");
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, "picker_open"), 0);
  AnswerFileDialog(s, Path("hero.png"));
  WindowBox picker;
  ASSERT_EQ(WaitWindow(s, kPickerTitle, &picker, kWindowWaitMs, "picker"), 0);
  // Clicks elsewhere are dropped: beside the picture in the picker, and a thumbnail of the
  // composer, which must not change the character.
  Click(s, picker.x + 10, picker.y + 60);
  ClickThumbnail(s, c, 1);
  ASSERT_EQ(WaitWindow(s, kPickerTitle, &picker, 1000, "picker_stays"), 0);
  // The corner of the picture is the background.
  Click(s, picker.x + 44 + 1, picker.y + 4 + 1);
  ASSERT_EQ(WaitWindowGone(s, kPickerTitle, 5000), 0);
  ASSERT_NO_FATAL_FAILURE(SaveThroughDialog(sheet.x + 5 + 71, CharsetClientTop(sheet) + 266 + 10,
                                            Path("sheet"), Path("sheet.png")));
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("empty.char")));
  EXPECT_EQ(Velmor("char info '" + Path("empty.char") + "'").find(".kfr"), std::string::npos)
      << "the composer took no click while the picker was open";
  // The keyed colour became transparent: the cell is the hero as the sheet draws characters.
  Velmor("charset '" + Path("expected.png") + "' '" + s.folder + "examples/hero.char'");
  EXPECT_EQ(SamePictures(Path("sheet.png"), Path("expected.png")), "");
  EndEditor();
}

// "Export for engines..." from the composer's "File" menu: the dialog opens with the engine
// chosen last (RPG Maker), the name typed into its field and the folder picked with "Choose..."
// name the files, "Export" writes them, and they are the files velmor exports from the saved
// character. After a restart the dialog proposes the same name and folder: "Export" alone
// writes the same files there again.
TEST_F(X11Flow, ExportForEnginesWritesWhatVelmorExportWritesAndRemembersNameAndFolder) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  PickFirstOfEachLayer();
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("hero.char")));
  std::filesystem::create_directories(Path("game"));
  auto open_dialog = [&](WindowBox* box) {
    TakeMenuEntry(s, c, kFileMenu, kEntryExportEngines);
    ASSERT_EQ(WaitWindow(s, "Export for engines...", box, kWindowWaitMs, "export_dialog"), 0);
  };
  // Then "Export" (the dialog's button at x 95, y 150), and the list of the files saved.
  auto export_files = [&](const WindowBox& box) {
    // The folder dialog gone first: a click while it still closes goes nowhere.
    ASSERT_TRUE(Eventually(
        [&] {
          for (const ScreenWindow& w : ListScreenWindows(s))
            if (w.kind == "DIALOG") return false;
          return true;
        },
        kWindowWaitMs));
    ASSERT_EQ(WaitIdle(s), 0);
    Click(s, box.x + 95 + 55, box.y + 150 + 11);
    ASSERT_EQ(WaitForFile(Path("game/$knight.png")), 0);
    WindowBox saved;
    ASSERT_EQ(WaitDialog(s, &saved, "export_saved"), 0);  // "File saved." and the file
    Keys(s, "Return");
    ASSERT_EQ(WaitWindowGone(s, "Export for engines...", 5000), 0);
  };
  WindowBox box;
  ASSERT_NO_FATAL_FAILURE(open_dialog(&box));
  // The name field (x 95, y 64), every letter of it replaced.
  Click(s, box.x + 95 + 100, box.y + 64 + 11);
  Keys(s, "ctrl+a");
  Type(s, "knight");
  // "Choose..." (x 95, y 118) opens the folder dialog.
  Click(s, box.x + 95 + 55, box.y + 118 + 11);
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, "export_choose"), 0);
  AnswerFileDialog(s, Path("game"));
  ASSERT_NO_FATAL_FAILURE(export_files(box));
  Velmor("export --engine rpgmaker --name knight --out '" + Path("expected") + "' '" +
         Path("hero.char") + "'");
  // Every file velmor writes, the walking file and the animations' sheet and files among them,
  // the dialog wrote with the same bytes, and no other.
  std::set<std::string> expected, written;
  for (const auto& e : std::filesystem::directory_iterator(Path("expected")))
    expected.insert(e.path().filename().string());
  for (const auto& e : std::filesystem::directory_iterator(Path("game")))
    written.insert(e.path().filename().string());
  EXPECT_EQ(written, expected);
  for (const char* name : {"$knight.png", "knight_animations.png", "$knight_collapse.png"})
    EXPECT_TRUE(expected.count(name)) << name;
  for (const std::string& name : expected)
    EXPECT_EQ(ReadFileText(Path("game/" + name)), ReadFileText(Path("expected/" + name))) << name;
  // Beside the pictures, the credits of the starter pieces they are built from.
  EXPECT_NE(ReadFileText(Path("game/knight.credits.txt")).find("licence: CC0-1.0"),
            std::string::npos);
  EndEditor();

  for (const std::string& name : written) std::filesystem::remove(Path("game/" + name));
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  ASSERT_EQ(FindComposer(s, &c), 0);
  ASSERT_NO_FATAL_FAILURE(open_dialog(&box));
  ASSERT_NO_FATAL_FAILURE(export_files(box));
  EndEditor();
}

// Every window of the editor comes onto the screen when the user opens it, at its size, with
// something drawn in it. Each one's picture is kept in <build>/x11-screens/ for a look.
TEST_F(X11Flow, EveryEditorWindowAppearsOnTheScreen) {
  ASSERT_NO_FATAL_FAILURE(StartEditor("[import]\nimportzoom = 1\n"));
  const int help_menu = static_cast<int>(c.menu_x.size()) - 1;
  constexpr int kHelpEntryAbout = 3, kHelpEntryTips = 4;
  struct WindowCase {
    const char* name;
    const char* title;
    int menu, entry;  // how the user opens it; -1: it comes with the one before
    int width, height;
  };
  const WindowCase cases[] = {
      {"preview", "Velmor.EX - Preview", kFileMenu, kEntryPreview, 0, 0},
      {"animations", "Velmor.EX - Animations", kFileMenu, kEntryAnimations, 0, 0},
      {"charset", kCharsetTitle, kFileMenu, kEntryCharset, 0, 0},
      {"about", "Velmor.EX - About", help_menu, kHelpEntryAbout, 0, 0},
      {"tips", kTipsTitle, help_menu, kHelpEntryTips, 400, 280},
      {"import", kImportTitle, kFileMenu, kEntryImport, 0, 0},
      {"zoom", "Velmor.EX Zoom", -1, -1, 0, 0},
      // Modal: it comes last, and the termination at the end must still get through it.
      {"export", "Export for engines...", kFileMenu, kEntryExportEngines, 330, 180},
  };
  const std::string screens = std::string(VELMOR_BINARY_DIR) + "/x11-screens/";
  std::filesystem::create_directories(screens);
  SaveScreenshot(s, screens + "composer.png");
  for (const WindowCase& w : cases) {
    SCOPED_TRACE(w.name);
    if (w.menu >= 0) TakeMenuEntry(s, c, w.menu, w.entry);
    WindowBox box;
    ASSERT_EQ(WaitWindow(s, w.title, &box, kWindowWaitMs, std::string("window_") + w.name), 0);
    if (w.width > 0) {
      EXPECT_EQ(box.width, w.width);
    }
    if (w.height > 0) {
      EXPECT_EQ(box.height, w.height);
    }
    std::vector<Rgb> colours;
    const std::vector<uint8_t> pixels = ScreenBox(box.x, box.y, box.width, box.height);
    for (size_t i = 0; i + 2 < pixels.size() && colours.size() < 3; i += 3) {
      const Rgb p = {pixels[i], pixels[i + 1], pixels[i + 2]};
      if (std::find(colours.begin(), colours.end(), p) == colours.end()) colours.push_back(p);
    }
    EXPECT_GE(colours.size(), 3u) << "the window shows something";
    SaveScreenshot(s, screens + w.name + ".png");
  }
  EndEditor();
}

// A thumbnail the pointer has left is no longer the hovered resource: a right click on empty
// library space opens the import window with nothing loaded in it.
TEST_F(X11Flow, ARightClickBesideTheThumbnailsLoadsNoResource) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  int x = 0, y = 0;
  ThumbnailPoint(c, 1, &x, &y);
  MovePointer(s, x, y);
  // Below the first row of bodies the panel is empty.
  const int empty_y = y + kThumbButtonHeight + kGridCellHeight;
  MovePointer(s, x, empty_y);
  Click(s, x, empty_y, 3);
  WindowBox import;
  ASSERT_EQ(WaitWindow(s, kImportTitle, &import, kWindowWaitMs, "import"), 0);
  import_top = import.y + (c.top - c.box.y);
  // The doubled picture of the import buffer: one colour, no resource's pixels.
  const std::vector<uint8_t> view = ScreenBox(import.x + 10, import_top + 10, 144, 256);
  ASSERT_FALSE(view.empty());
  int others = 0;
  for (size_t i = 0; i + 2 < view.size(); i += 3)
    others += view[i] != view[0] || view[i + 1] != view[1] || view[i + 2] != view[2];
  EXPECT_EQ(others, 0) << "the import window shows a resource";
  EndEditor();
}

// The character on the screen comes back at the next start, whether the editor was ended by a
// termination signal or killed a few seconds after the last change.
TEST_F(X11Flow, TheCharacterComesBackAfterATerminationSignalAndAfterAKill) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  PickFirstOfEachLayer();
  ChooseRedForGroup1();
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("signalled.char")));
  Velmor("render '" + Path("signalled.char") + "' '" + Path("signalled.png") + "'");
  ASSERT_NO_FATAL_FAILURE(EndEditor());
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  ASSERT_EQ(FindComposer(s, &c), 0);
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("signalled.png")) == 0; }));

  ClickTab(s, c, 2);
  ClickThumbnail(s, c, 2);
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("killed.char")));
  Velmor("render '" + Path("killed.char") + "' '" + Path("killed.png") + "'");
  ASSERT_NE(SamePictures(Path("signalled.png"), Path("killed.png")), "");
  // The session follows a change within a few seconds: the kill comes once it holds the
  // character just saved.
  Eventually([&] { return FirstBlock(s.folder + kSessionFile) == FirstBlock(Path("killed.char")); },
             kWindowWaitMs);
  kill(s.program, SIGKILL);
  WaitProgramEnd(&s, 10000);
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  ASSERT_EQ(FindComposer(s, &c), 0);
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("killed.png")) == 0; }));
  EndEditor();
}

// The CharSet sheet comes back with the character: a cell filled with "Copy to CharSet" shows
// the same pixels after a termination signal and after a kill, and the composer's title names
// the character's file, marked while it differs from the file. "Reset" asks, and Ctrl+Z in the
// generator brings the cells back.
TEST_F(X11Flow, TheSheetAndTheTitleComeBackAfterATerminationSignalAndAfterAKill) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  auto title = [&] {
    std::string name = RunX(s, "xdotool getwindowname " + std::to_string(c.box.id));
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  };
  EXPECT_EQ(title(), "Velmor.EX");
  PickFirstOfEachLayer();
  EXPECT_TRUE(Eventually([&] { return title() == "Velmor.EX *"; })) << title();
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("walker.char")));
  EXPECT_TRUE(Eventually([&] { return title() == "Velmor.EX - walker"; })) << title();
  ClickColumn(s, c, kCopyToCharsetButton);
  WindowBox sheet;
  ASSERT_EQ(WaitWindow(s, kCharsetTitle, &sheet, kWindowWaitMs, "charset"), 0);
  // Cell 0 as the screen shows it, the pointer away from it (the hovered cell is framed).
  MovePointer(s, c.box.x + 5, c.box.y + c.box.height - 5);
  auto cell0 = [&] { return ScreenBox(sheet.x + 5, CharsetClientTop(sheet) + 5, 72, 128); };
  auto free_cell = [&] {
    return ScreenBox(sheet.x + 5 + 72, CharsetClientTop(sheet) + 5, 72, 128);
  };
  std::vector<uint8_t> filled;
  ASSERT_TRUE(Eventually([&] { return (filled = cell0()) != free_cell(); }))
      << "cell 0 stays empty";
  SaveScreenshot(s, std::string(VELMOR_BINARY_DIR) + "/x11-screens/sheet-filled.png");
  ASSERT_NO_FATAL_FAILURE(EndEditor());

  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  ASSERT_EQ(FindComposer(s, &c), 0);
  EXPECT_EQ(title(), "Velmor.EX - walker");
  // Without a window manager the composer lies over the generator: the menu brings it up.
  TakeMenuEntry(s, c, kFileMenu, kEntryCharset);
  ASSERT_EQ(WaitWindow(s, kCharsetTitle, &sheet, kWindowWaitMs, "charset_again"), 0);
  MovePointer(s, c.box.x + 5, c.box.y + c.box.height - 5);
  EXPECT_TRUE(Eventually([&] { return cell0() == filled; })) << "cell 0 after the signal";
  SaveScreenshot(s, std::string(VELMOR_BINARY_DIR) + "/x11-screens/sheet-restarted.png");

  // A change marks the title; killed once the session holds it, the editor comes back with the
  // mark, the name and the cell.
  ClickTab(s, c, 2);
  ClickThumbnail(s, c, 2);
  EXPECT_TRUE(Eventually([&] { return title() == "Velmor.EX - walker *"; })) << title();
  // The session follows within a few seconds: the kill comes once it holds the mark.
  EXPECT_TRUE(Eventually(
      [&] {
        static SessionState state;
        return ReadSessionFile(s.folder + kSessionFile, &state) == 0 && state.sheet.unsaved;
      },
      kWindowWaitMs));
  kill(s.program, SIGKILL);
  WaitProgramEnd(&s, 10000);
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  ASSERT_EQ(FindComposer(s, &c), 0);
  EXPECT_EQ(title(), "Velmor.EX - walker *");
  TakeMenuEntry(s, c, kFileMenu, kEntryCharset);
  ASSERT_EQ(WaitWindow(s, kCharsetTitle, &sheet, kWindowWaitMs, "charset_after_kill"), 0);
  MovePointer(s, c.box.x + 5, c.box.y + c.box.height - 5);
  EXPECT_TRUE(Eventually([&] { return cell0() == filled; })) << "cell 0 after the kill";

  // "Reset" asks; Yes empties the cells, and Ctrl+Z in the generator brings them back.
  Click(s, sheet.x + 153 + 71, CharsetClientTop(sheet) + 291 + 10);
  WindowBox question;
  ASSERT_EQ(WaitDialog(s, &question, "reset_question"), 0);
  SaveScreenshot(s, std::string(VELMOR_BINARY_DIR) + "/x11-screens/reset-question.png");
  Keys(s, "Return");
  MovePointer(s, c.box.x + 5, c.box.y + c.box.height - 5);
  EXPECT_TRUE(Eventually([&] { return cell0() == free_cell(); })) << "Reset kept the cells";
  // The keyboard goes to the generator again by a click on its menu bar beside "Edit".
  const int bar_y = (sheet.y + CharsetClientTop(sheet)) / 2;
  Click(s, sheet.x + 250, bar_y);
  Keys(s, "ctrl+z");
  EXPECT_TRUE(Eventually([&] { return cell0() == filled; })) << "Ctrl+Z did not bring it back";
  SaveScreenshot(s, std::string(VELMOR_BINARY_DIR) + "/x11-screens/sheet-undone.png");
  // Edit > Redo from the window's own menu empties them again.
  TakeMenuEntryAt(s, sheet.x + 15, bar_y, 1);
  EXPECT_TRUE(Eventually([&] { return cell0() == free_cell(); })) << "Redo did not reset";
  EXPECT_EQ(title(), "Velmor.EX - walker *") << "the composer's history took the sheet's undo";
  EndEditor();
}

// "Install pack..." and "Remove pack..." on the screen: the pack chosen in the file dialog puts
// its piece into the set's Hair folder, the message naming it, and its thumbnail into the Hair
// panel (the same pixels as the piece it copies); the removal, asked about and reported, takes
// file and thumbnail away again.
TEST_F(X11Flow, APackInstalledFromTheFileMenuShowsItsPieceAndRemovingTakesItAway) {
  const std::string hair = s.folder + "normal/hair/";
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(hair))
    if (e.path().extension() == ".kfr") names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  ASSERT_FALSE(names.empty());
  const int count = static_cast<int>(names.size());
  // A copy of the first hair piece (the panel's second cell, after "leer.kfr") under a name after
  // every other: the panel's last cell.
  std::filesystem::create_directories(Path("src/hair"));
  std::filesystem::copy_file(hair + names[0], Path("src/hair/zzz-pack.kfr"));
  Velmor("pack create '" + Path("flow.pack") + "' '" + Path("src") + "' --name Flow --version 1.0");
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  ClickTab(s, c, 2);
  const int added = count + 1;  // after "leer.kfr" and the set's own
  // Whether the cell of the added piece shows what the cell of the piece it copies shows.
  auto same_cells = [&] {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (GrabScreen(s, &rgb, &w, &h) != 0) return false;
    int ax = 0, ay = 0, bx = 0, by = 0;
    ThumbnailPoint(c, added, &ax, &ay);
    ThumbnailPoint(c, 1, &bx, &by);
    for (int dy = -30; dy < 30; ++dy)
      for (int dx = -22; dx < 22; ++dx)
        for (int k = 0; k < 3; ++k)
          if (rgb[((ay + dy) * w + ax + dx) * 3 + k] != rgb[((by + dy) * w + bx + dx) * 3 + k])
            return false;
    return true;
  };
  EXPECT_FALSE(same_cells());
  const std::string screens = std::string(VELMOR_BINARY_DIR) + "/x11-screens/";
  std::filesystem::create_directories(screens);
  // The File menu with the two entries, for a look.
  Click(s, c.menu_x[kFileMenu], c.menu_y);
  SleepMs(300);
  SaveScreenshot(s, screens + "pack-file-menu.png");
  Keys(s, "Escape");
  TakeMenuEntry(s, c, kFileMenu, kEntryInstallPack);
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, FlowName() + "_open"), 0);
  AnswerFileDialog(s, Path("flow.pack"));
  WindowBox message;
  ASSERT_EQ(WaitDialog(s, &message, FlowName() + "_installed"), 0);
  EXPECT_TRUE(FileExists(hair + "zzz-pack.kfr"));
  EXPECT_TRUE(FileExists(s.folder + "normal/packs/Flow.json"));
  SaveScreenshot(s, screens + "pack-installed.png");
  Keys(s, "Return");
  // The panel was built anew; its new cell's thumbnail is read once the loop is idle again.
  EXPECT_TRUE(Eventually([&] { return same_cells(); })) << "the panel shows the new piece";

  TakeMenuEntry(s, c, kFileMenu, kEntryRemovePack);
  WindowBox question;
  ASSERT_EQ(WaitDialog(s, &question, FlowName() + "_question"), 0);
  SaveScreenshot(s, screens + "pack-remove-question.png");
  Keys(s, "Return");  // "Yes"
  ASSERT_EQ(WaitDialog(s, &message, FlowName() + "_removed"), 0);
  EXPECT_FALSE(FileExists(hair + "zzz-pack.kfr"));
  EXPECT_FALSE(FileExists(s.folder + "normal/packs/Flow.json"));
  SaveScreenshot(s, screens + "pack-removed.png");
  Keys(s, "Return");
  EXPECT_TRUE(Eventually([&] { return !same_cells(); })) << "the piece left the panel";
  EXPECT_TRUE(FileExists(hair + names[0]));
  EndEditor();
}

// The picture is the project: a picture saved on screen opens through "Load CHAR" as the
// character it shows, which saves to the very bytes the character saved directly has.
TEST_F(X11Flow, APictureSavedOnScreenOpensAsItsCharacterAndSavesTheSameBytes) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  PickFirstOfEachLayer();
  ChooseRedForGroup1();
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("direct.char")));
  Velmor("render '" + Path("direct.char") + "' '" + Path("direct.png") + "'");
  int x = 0, y = 0;
  ColumnPoint(c, kSavePictureButton, 60, 10, &x, &y);
  ASSERT_NO_FATAL_FAILURE(SaveThroughDialog(x, y, Path("picture.png"), Path("picture.png")));
  // Another character on screen: the body taken off.
  ClickTab(s, c, 0);
  ClickThumbnail(s, c, 0);
  ASSERT_TRUE(Eventually([&] { return FrontViewDifferences(Path("direct.png")) > 0; }));
  TakeMenuEntry(s, c, kFileMenu, kEntryLoadChar);
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, FlowName() + "_load"), 0);
  AnswerFileDialog(s, Path("picture.png"));
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("direct.png")) == 0; }));
  ASSERT_NO_FATAL_FAILURE(SaveCharacterAs(Path("again.char")));
  EXPECT_EQ(ReadFileText(Path("again.char")), ReadFileText(Path("direct.char")));
  EndEditor();
}

// Files dragged from outside (a small XDND source of the test, as a file manager drags them):
// a character file and a picture that carries one open on the composer, a picture dropped on the
// import window is imported.
TEST_F(X11Flow, FilesDroppedFromOutsideOpenOnTheComposerAndImportOnTheImportWindow) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  const std::string hero = s.folder + "examples/hero.char",
                    guard = s.folder + "examples/guard.char";
  Velmor("render '" + hero + "' '" + Path("hero.png") + "'");  // carries the hero
  Velmor("render '" + guard + "' '" + Path("guard.png") + "'");
  int x = 0, y = 0;
  ColumnPoint(c, kDirectionPictureFirst + 2, 10, 10, &x, &y);
  std::string why;
  ASSERT_EQ(DropFileOnWindow(s, c.box.id, x, y, guard, &why), 0) << why;
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("guard.png")) == 0; }));
  ASSERT_EQ(DropFileOnWindow(s, c.box.id, x, y, Path("hero.png"), &why), 0) << why;
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("hero.png")) == 0; }));

  WindowBox import;
  ASSERT_NO_FATAL_FAILURE(OpenImport(&import));
  ASSERT_EQ(DropFileOnWindow(s, import.id, import.x + 80, import_top + 80, Path("guard.png"), &why),
            0)
      << why;
  // The import window shows the picture at twice its size.
  ASSERT_NO_FATAL_FAILURE(ExpectImportViewShows(import, Path("guard.png")));
  EndEditor();
}

// A file dropped on the window that does not open its kind is offered to the one that does: a
// picture without a character, dropped on the composer, is imported on "Yes".
TEST_F(X11Flow, APictureWithoutACharacterDroppedOnTheComposerIsOfferedToTheImport) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  Velmor("render '" + s.folder + "examples/guard.char' '" + Path("guard.bmp") + "'");
  int x = 0, y = 0;
  ColumnPoint(c, kDirectionPictureFirst + 2, 10, 10, &x, &y);
  std::string why;
  ASSERT_EQ(DropFileOnWindow(s, c.box.id, x, y, Path("guard.bmp"), &why), 0) << why;
  WindowBox question;
  ASSERT_EQ(WaitDialog(s, &question, "no_character_question"), 0);
  Keys(s, "Return");  // "Yes"
  WindowBox import;
  ASSERT_EQ(WaitWindow(s, kImportTitle, &import, kWindowWaitMs, "import"), 0);
  import_top = import.y + (c.top - c.box.y);
  ASSERT_NO_FATAL_FAILURE(ExpectImportViewShows(import, Path("guard.bmp")));
  EndEditor();
}

// A character drawn at twice its size, imported through "Import image": the question says what
// the picture is, "Yes" scales it back, and the view shows the character pixel for pixel.
TEST_F(X11Flow, ACharacterDrawnTwiceAsLargeIsScaledBackOnImport) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  Velmor("render '" + s.folder + "examples/hero.char' '" + Path("hero.png") +
         "' --background FF00FF");
  ASSERT_EQ(RunCommand("convert '" + Path("hero.png") +
                       "' -scale 200% 'PNG24:" + Path("hero2x.png") + "'"),
            0);
  WindowBox import;
  ASSERT_NO_FATAL_FAILURE(OpenImport(&import));
  TakeImportEntry(import, kImportEntryImage);
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, "import_open"), 0);
  AnswerFileDialog(s, Path("hero2x.png"));
  WindowBox question;
  ASSERT_EQ(WaitDialog(s, &question, "scale_question"), 0);
  const std::string screens = std::string(VELMOR_BINARY_DIR) + "/x11-screens/";
  std::filesystem::create_directories(screens);
  SaveScreenshot(s, screens + "scale_question.png");
  Keys(s, "Return");  // "Yes"
  ASSERT_NO_FATAL_FAILURE(ExpectImportViewShows(import, Path("hero.png")));
  EndEditor();
}

}  // namespace

// A character built with the keyboard alone: Tab into the library panel, arrows to a thumbnail,
// Enter to take it, Ctrl+Tab and Ctrl+Shift+Tab to the other layers, Ctrl+S and the file
// dialog typed.
TEST_F(X11Flow, ACharacterIsBuiltAndSavedWithTheKeyboardAlone) {
  ASSERT_NO_FATAL_FAILURE(StartEditor());
  // The file names of a category of the starter set in the lists' order (byte order).
  auto sorted = [&](const char* category) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(s.folder + "normal/" + category))
      if (e.path().extension() == ".kfr") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  };
  // One key at a time, each once the editor is idle again, as a person types them: a tab switch
  // moves the keyboard into the new panel on an event of its own, which keys sent in one burst
  // on a loaded machine can overtake.
  const auto keys = [&](const std::string& sequence) {
    std::istringstream in(sequence);
    for (std::string key; in >> key;) Keys(s, key);
  };
  // The tab strip has the focus when the window opens; the panel of the Body tab is next.
  keys("Tab");
  keys("Right Return");  // the first body, after the empty resource
  keys("ctrl+Tab Right Return");
  keys("ctrl+Tab Right Right Return");
  keys("ctrl+Tab ctrl+Tab ctrl+shift+Tab Right Down Up Return");  // back from Item 1 to Suit
  Keys(s, "ctrl+s");
  WindowBox dialog;
  ASSERT_EQ(WaitDialog(s, &dialog, FlowName() + "_save"), 0);
  const std::string char_path = Path("keys.char");
  AnswerFileDialog(s, char_path);
  ASSERT_EQ(WaitForFile(char_path), 0) << char_path;
  const std::string info = Velmor("char info '" + char_path + "'");
  const struct {
    const char* layer;
    const char* category;
    size_t entry;  // in the list, 0 being the empty resource
  } kChosen[] = {
      {"0 Body", "body", 1}, {"1 Head", "head", 1}, {"2 Hair", "hair", 2}, {"3 Suit", "suit", 1}};
  for (const auto& k : kChosen) {
    const std::vector<std::string> names = sorted(k.category);
    ASSERT_GE(names.size(), k.entry) << k.category;
    EXPECT_NE(info.find(std::string(k.layer) + ": \"" + names[k.entry - 1] + "\""),
              std::string::npos)
        << k.layer << "\n"
        << info;
  }
  Velmor("render '" + char_path + "' '" + Path("keys.png") + "'");
  EXPECT_TRUE(Eventually([&] { return FrontViewDifferences(Path("keys.png")) == 0; }));
  EndEditor();
}
