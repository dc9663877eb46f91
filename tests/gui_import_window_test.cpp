// The import window on the offscreen platform, driven through the event queue with scripted
// dialogs: its layout and texts, grouping by mouse, blinking, its menu commands, the zoom window,
// and the way a picture becomes a recolourable layer.
#include <gtest/gtest.h>

#include <cstring>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/app/editor_app.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/image/recolor.h"
#include "editor/import/group_pictures.h"
#include "editor/import/import_state.h"
#include "editor/import/import_window.h"
#include "editor/import/import_windows.h"
#include "editor/import/picture_convert.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/language.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/relabel.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "platform/testing.h"
#include "platform/platform_internal.h"
#include "tests/support/test_support.h"

namespace {

char g_arg0[] = "gui_import_window_test";

const Color kWhite = MakeColor(255, 255, 255);
const Color kGrey = MakeColor(100, 100, 100);
const Color kNearA = MakeColor(119, 81, 100);
const Color kNearB = MakeColor(81, 119, 119);
const Color kFar = MakeColor(120, 100, 100);
const Color kRed = MakeColor(200, 30, 20);

// Where the test picture has its colours: a white cell, four greys in a row at y = 40 and a red
// shirt in every frame.
struct Spot {
  int x, y;
  Color color;
};
const Spot kSpots[] = {{30, 40, kGrey}, {31, 40, kNearA}, {32, 40, kNearB}, {33, 40, kFar}};

void DrawTestPicture(int slot) {
  ASSERT_EQ(0, CreateSlot(slot, kCellWidth, kCellHeight));
  FillSlotBox(slot, 0, 0, kCellWidth, kCellHeight, kWhite);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) FillSlotBox(slot, 24 * c + 6, 32 * r + 12, 12, 10, kRed);
  for (const Spot& s : kSpots) SetSlotPixel(slot, s.x, s.y, s.color);
}

void Post(int kind, int id, int x = 0, int y = 0, int window = kWindowImport) {
  Event e;
  e.kind = kind;
  e.window = window;
  e.id = id;
  e.x = x;
  e.y = y;
  PostEvent(e);
}

// Serves the queued events as the editor's loop does, row by row of the window table.
void Pump() {
  Event e;
  while (PollEvent(&e)) {
    const WindowRow* row = WindowRowFor(e.window);
    if (row != nullptr && row->handle != nullptr) row->handle(e);
  }
}

// A mouse event on the picture pixel (x, y): the picture control shows it at twice the size.
void AtPixel(int kind, int x, int y) {
  Post(kind, kImportPicture, 2 * x + 1, 2 * y + 1);
}

void Choose(int command) {
  Post(kEventMenu, command);
  Pump();
}

// The user sets a control and it reports the change.
void SetByUser(int control, int value) {
  SetControlValue(control, value);
  Event e;
  e.kind = kEventControl;
  e.window = kWindowImport;
  e.id = control;
  e.sub = kSubChanged;
  e.value = value;
  PostEvent(e);
  Pump();
}

// The user types the text into a field and it reports the change.
void TypeByUser(int field, const std::string& text) {
  SetControlText(field, text);
  Event e;
  e.kind = kEventControl;
  e.window = kWindowImport;
  e.id = field;
  e.sub = kSubChanged;
  PostEvent(e);
  Pump();
}

int GroupAt(int x, int y) {
  return g_import->buffer.groups[g_import->buffer.pixels[ColumnMajorIndex(x, y)]];
}

// True when the picture control shows the slot's image.
bool Shows(int control, int slot) {
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  if (PictureImage(control, &rgb, &w, &h) != 0 || w != g_slots[slot].width ||
      h != g_slots[slot].height)
    return false;
  return std::memcmp(rgb.data(), g_slots[slot].rgb, rgb.size()) == 0;
}

class ImportWindow : public ::testing::Test {
 protected:
  TempProgramFolder dir;
  void SetUp() override {
    char* argv[] = {g_arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
    InstallEditorWindows();
    OpenImageLibrary();
    InitImageModel();
    ResetImportState();
    SetPreferenceDefaults();
    ResetUiTexts();
    ScriptMessageBoxes({});
    ScriptFileDialogs({});
    InstallHooks({ShowMessageBox, nullptr, nullptr, nullptr, nullptr});
    DrawTestPicture(1);
    ASSERT_EQ(0, SaveImageFile(1, "hero.png"));
    FreeSlot(1);
  }
  void TearDown() override {
    kImportWindowRow.close();
    ResetHooks();
    EndDialogScripts();
    ClearClipboard();
    PlatformStop();
  }
  // Opens the window; the test sends the blink ticks itself.
  void Open() {
    ASSERT_EQ(0, OpenImportWindow());
    StopTimer(kTimerImport);
    Pump();
  }
  void ImportHero() {
    ScriptFileDialogs({dir.path + "hero.png"});
    Choose(kImportCmdImportImage);
  }
  void Select(int group) {
    const int order[] = {0, -2, 1, 2, 3, 4};
    for (int i = 0; i < 6; ++i)
      if (order[i] == group) SetByUser(kImportOptionFirst + i, 1);
  }
};

}  // namespace

// [SECTION] Layout and texts

// The window opens fresh, with its settings from the preferences: the buffer reset (white, all
// unassigned), background selected, the plain view and black swatches on show.
TEST_F(ImportWindow, OpensFreshWithItsSettings) {
  g_shell->prefs.blink = 0;
  g_shell->prefs.zoom_factor = 4;
  g_shell->prefs.multi_select_range = 7;
  g_import->buffer.groups[3] = 2;
  Open();
  EXPECT_EQ("Velmor.EX - Import", WindowTitle(kWindowImport));
  int x = 0, y = 0, w = 0, h = 0;
  WindowPlacement(kWindowImport, &x, &y, &w, &h);
  EXPECT_EQ(294, w);
  EXPECT_EQ(432, h);
  for (int i = 0; i < kPaletteSize; ++i) {
    ASSERT_EQ(kWhite, g_import->buffer.palette[i]);
    ASSERT_EQ(kGroupFixed, g_import->buffer.groups[i]);
  }
  EXPECT_EQ(1, ControlValue(kImportOptionFirst));
  EXPECT_EQ("Background", ControlText(kImportOptionFirst));
  EXPECT_EQ("Delete-Group", ControlText(kImportOptionFirst + 1));
  EXPECT_EQ("Group 4", ControlText(kImportOptionFirst + 5));
  EXPECT_EQ("Small-Feet-Correction", ControlText(kImportSmallFeet));
  EXPECT_EQ("Line behind Char\n(only Item)", ControlText(kImportBehindText));
  EXPECT_EQ("Multi-Select range", ControlText(kImportRangeText));
  EXPECT_EQ("Zoom factor", ControlText(kImportZoomFactorText));
  EXPECT_EQ("l", ControlText(kImportBehindFirst + 3));
  EXPECT_EQ(0, ControlValue(kImportBlink));
  EXPECT_EQ(4, ControlValue(kImportZoomSlider));
  EXPECT_EQ(7, ControlValue(kImportRangeField));
  EXPECT_EQ("Import battle-image", MenuText(kImportMenuImportBattle));
  EXPECT_EQ("Pose 3", MenuText(kImportCmdExportPoseFirst + 2));
  EXPECT_TRUE(Shows(kImportPicture, ImportViewSlot(kPlainView)));
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(Shows(kImportSwatchFirst + i, kSlotImportSwatchFirst));
  EXPECT_EQ(MakeColor(0, 0, 0), GetSlotPixel(kSlotImportSwatchFirst, 0, 0));
}

// A language switch gives every label, tool tip carrier and menu entry its new text; the two
// lines of "Line behind Char|(only Item)" stay two lines.
TEST_F(ImportWindow, LanguageSwitchRelabelsTheWindow) {
  Open();
  std::string lines;
  for (int i = 0; i < kUiTextCount; ++i)
    lines.append("T").append(std::to_string(i)).append(i == 21 ? "|b" : "").append("\r\n");
  const std::vector<uint8_t> main_lan(lines.begin(), lines.end());
  LoadLanguageFromBytes(&main_lan, nullptr, nullptr);
  RelabelControls();
  EXPECT_EQ("T0", ControlText(kImportOptionFirst));
  EXPECT_EQ("T6", ControlText(kImportOptionFirst + 1));
  EXPECT_EQ("T89", ControlText(kImportSmallFeet));
  EXPECT_EQ("T21\nb", ControlText(kImportBehindText));
  EXPECT_EQ("T82", ControlText(kImportRangeText));
  EXPECT_EQ("T70", ControlText(kImportZoom));
  EXPECT_EQ("T84", ControlText(kImportBlink));
  EXPECT_EQ("T85", ControlText(kImportBehindFirst));
  EXPECT_EQ("T61", MenuText(kImportMenuFile));
  EXPECT_EQ("T91", MenuText(kImportMenuImportBattle));
  EXPECT_EQ("T92", MenuText(kImportCmdImportPoseFirst));
  EXPECT_EQ("T11", MenuText(kImportCmdExit));
  EXPECT_EQ("T89", FromQt(FindWidget(kImportSmallFeet)->toolTip()));
  EXPECT_EQ("T4", FromQt(FindWidget(kImportOptionFirst + 5)->toolTip()));
  // The "Zoom factor" label keeps its text until the window opens again.
  EXPECT_EQ("Zoom factor", ControlText(kImportZoomFactorText));
  ResetUiTexts();
}

// [SECTION] Grouping by mouse

// Right clicks select by the range typed into the field, strictly less per component; the
// selected group's swatch and default colour follow its members.
TEST_F(ImportWindow, RightClicksGroupNearColours) {
  struct Case {
    const char* name;
    int range;
    std::vector<int> groups;  // of the four greys afterwards
  };
  const Case cases[] = {
      {"range 20", 20, {1, 1, 1, -1}},
      {"range 0 selects nothing", 0, {-1, -1, -1, -1}},
      {"range 1 only the exact colour", 1, {1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open();
    ImportHero();
    Select(1);
    SetByUser(kImportRangeField, c.range);
    EXPECT_EQ(c.range, g_shell->prefs.multi_select_range);
    AtPixel(kEventRightDown, 30, 40);
    Pump();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c.groups[i], GroupAt(kSpots[i].x, kSpots[i].y)) << i;
    const Color swatch = GroupSwatchColor(g_import->buffer, 1);
    EXPECT_EQ(swatch, g_import->buffer.defaults[0]);
    EXPECT_EQ(swatch, GetSlotPixel(ImportSwatchSlot(1), 7, 7));
    EXPECT_TRUE(Shows(kImportSwatchFirst + 2, ImportSwatchSlot(1)));
  }
}

// A colour of another group is left alone; a right click on a colour of the selected group
// takes it and its near colours out of that group only.
TEST_F(ImportWindow, RightClickRemovesOnlyFromTheSelectedGroup) {
  Open();
  ImportHero();
  Select(2);
  AtPixel(kEventRightDown, 30, 40);  // (100, 100, 100) with range 20: three greys
  Pump();
  Select(3);
  AtPixel(kEventRightDown, 31, 40);  // a colour of group 2: nothing
  AtPixel(kEventRightDown, 0, 0);    // white joins group 3
  Pump();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(2, GroupAt(kSpots[i].x, kSpots[i].y)) << i;
  EXPECT_EQ(-1, GroupAt(33, 40));
  EXPECT_EQ(3, GroupAt(0, 0));
  Select(2);
  SetByUser(kImportRangeField, 2);
  AtPixel(kEventRightDown, 30, 40);
  Pump();
  EXPECT_EQ(-1, GroupAt(30, 40));
  EXPECT_EQ(2, GroupAt(31, 40));
  EXPECT_EQ(3, GroupAt(0, 0));
  // What is left, (119, 81, 100) and (81, 119, 119), gives the default colour.
  EXPECT_EQ(MakeColor(100, 100, 109), g_import->buffer.defaults[1]);
}

// Holding the left button paints exact colours: the stroke starts on the pressed pixel, takes
// every colour on its way however far apart the moves arrive, and ends with the release.
TEST_F(ImportWindow, LeftButtonPaintsExactColoursAlongTheStroke) {
  Open();
  ImportHero();
  Select(4);
  AtPixel(kEventLeftDown, 30, 40);
  Pump();
  EXPECT_EQ(4, GroupAt(30, 40));
  EXPECT_EQ(-1, GroupAt(31, 40)) << "near colours stay unassigned";
  AtPixel(kEventMouseMove, 33, 40);  // one move across three more colours
  Pump();
  for (const Spot& s : kSpots) EXPECT_EQ(4, GroupAt(s.x, s.y));
  EXPECT_EQ(-1, GroupAt(0, 0)) << "white is not under the stroke";
  AtPixel(kEventLeftUp, 33, 40);
  AtPixel(kEventMouseMove, 0, 0);
  Pump();
  EXPECT_EQ(-1, GroupAt(0, 0)) << "the release ends the stroke";

  // Pressing on a colour of the selected group removes along the stroke; a menu or control
  // event in between ends the stroke too.
  AtPixel(kEventLeftDown, 31, 40);
  AtPixel(kEventMouseMove, 32, 40);
  Pump();
  EXPECT_EQ(-1, GroupAt(31, 40));
  EXPECT_EQ(-1, GroupAt(32, 40));
  SetByUser(kImportBlink, 1);
  AtPixel(kEventMouseMove, 33, 40);
  Pump();
  EXPECT_EQ(4, GroupAt(33, 40));

  // A press on another group's colour paints nothing.
  Select(1);
  AtPixel(kEventLeftDown, 33, 40);
  AtPixel(kEventMouseMove, 0, 0);
  Pump();
  EXPECT_EQ(4, GroupAt(33, 40));
  EXPECT_EQ(-1, GroupAt(0, 0));
}

// Ticks flip between the plain view and the selected group's view while "Blink" is on; with
// "Blink" off, and while the left button paints, the group's view stays.
TEST_F(ImportWindow, BlinkShowsTheSelectedGroup) {
  Open();
  ImportHero();
  Select(1);
  AtPixel(kEventRightDown, 40, 20);  // red
  Pump();
  const int plain = ImportViewSlot(kPlainView), group = ImportViewSlot(1);
  auto tick = [] {
    Post(kEventTimer, kTimerImport);
    Pump();
  };
  tick();
  const bool first = Shows(kImportPicture, group);
  EXPECT_TRUE(first || Shows(kImportPicture, plain));
  tick();
  EXPECT_EQ(!first, Shows(kImportPicture, group));
  tick();
  EXPECT_EQ(first, Shows(kImportPicture, group));
  SetByUser(kImportBlink, 0);
  EXPECT_EQ(0, g_shell->prefs.blink);
  for (int i = 0; i < 3; ++i) {
    tick();
    EXPECT_TRUE(Shows(kImportPicture, group)) << i;
  }
  SetByUser(kImportBlink, 1);
  AtPixel(kEventLeftDown, 0, 0);
  Pump();
  for (int i = 0; i < 3; ++i) {
    tick();
    EXPECT_TRUE(Shows(kImportPicture, group)) << "painting " << i;
  }
}

// [SECTION] Menu commands

// "Import image" imports through the dialog and remembers the path without its extension;
// "Save resource" adds ".kfr" to a bare name and asks before replacing a file; "Load resource"
// brings the buffer back with its behind flags on the boxes.
TEST_F(ImportWindow, ImportSaveAndLoadThroughTheDialogs) {
  Open();
  ImportHero();
  EXPECT_EQ(dir.path + "hero", g_shell->prefs.import_standard_file);
  EXPECT_EQ(kRed, g_import->buffer.palette[1]);
  SetByUser(kImportBehindFirst + 1, 1);
  SetByUser(kImportBehindFirst + 3, 1);
  EXPECT_EQ(0x000A, g_import->buffer.behind);
  const ResourceBuffer saved = g_import->buffer;

  ScriptFileDialogs({dir.path + "hat"});
  Choose(kImportCmdSaveResource);
  EXPECT_TRUE(FileExists("hat.kfr"));
  EXPECT_EQ(dir.path + "hat", g_shell->prefs.import_standard_file);
  ASSERT_EQ(1u, ShownFileDialogs().size());
  EXPECT_EQ(dir.path.substr(0, dir.path.size() - 1), ShownFileDialogs()[0].folder);
  EXPECT_EQ("hero", ShownFileDialogs()[0].name);

  ScriptMessageBoxes({kAnswerNo});
  ScriptFileDialogs({dir.path + "hat.kfr"});
  SetByUser(kImportBehindFirst + 3, 0);
  Choose(kImportCmdSaveResource);
  ASSERT_EQ(1u, ShownMessageBoxes().size());
  EXPECT_EQ("Overwrite file?\nhat.kfr", ShownMessageBoxes()[0].text);

  ASSERT_EQ(0, OpenImportWindow());  // afresh, without a question
  EXPECT_EQ(kWhite, g_import->buffer.palette[1]);
  EXPECT_EQ(1u, ShownMessageBoxes().size());
  ScriptFileDialogs({dir.path + "hat.kfr"});
  Choose(kImportCmdLoadResource);
  EXPECT_EQ(0, std::memcmp(saved.pixels, g_import->buffer.pixels, sizeof saved.pixels));
  EXPECT_EQ(0x000A, g_import->buffer.behind);
  EXPECT_EQ(0, ControlValue(kImportBehindFirst));
  EXPECT_EQ(1, ControlValue(kImportBehindFirst + 1));
  EXPECT_EQ(1, ControlValue(kImportBehindFirst + 3));
  EXPECT_TRUE(Shows(kImportPicture, ImportViewSlot(kPlainView)));
  EXPECT_EQ(kRed, GetSlotPixel(ImportViewSlot(kPlainView), 2 * 10, 2 * 20));
}

// The credits fields: what the user types is saved with the resource and offered again by the
// next import window (from the preferences); a loaded resource shows its own, one without
// credits empty fields; a resource that does not load leaves them.
TEST_F(ImportWindow, CreditsAreSavedRememberedAndShown) {
  Open();
  EXPECT_EQ("Author(s):", ControlText(kImportCreditsTextFirst));
  EXPECT_EQ("Note:", ControlText(kImportCreditsTextFirst + 3));
  for (int i = 0; i < 4; ++i) EXPECT_EQ("", ControlText(kImportCreditsFieldFirst + i)) << i;
  ImportHero();
  TypeByUser(kImportCreditsFieldFirst, " Ada Pixel ,Bo ");
  TypeByUser(kImportCreditsFieldFirst + 1, "CC-BY-4.0");
  TypeByUser(kImportCreditsFieldFirst + 2, "https://example.org/hat");
  TypeByUser(kImportCreditsFieldFirst + 3, "Red hat.");
  ScriptFileDialogs({dir.path + "hat"});
  Choose(kImportCmdSaveResource);
  ResourceCredits saved;
  ASSERT_EQ(0, ReadResourceCredits("hat.kfr", &saved));
  EXPECT_EQ("Ada Pixel\nBo", saved.authors);
  EXPECT_EQ("CC-BY-4.0", saved.licence);
  EXPECT_EQ("https://example.org/hat", saved.source);
  EXPECT_EQ("Red hat.", saved.note);
  EXPECT_EQ("Ada Pixel, Bo", g_shell->prefs.credits_authors);
  EXPECT_EQ("CC-BY-4.0", g_shell->prefs.credits_licence);

  ImportHero();
  ScriptFileDialogs({dir.path + "plain"});
  TypeByUser(kImportCreditsFieldFirst, "");
  TypeByUser(kImportCreditsFieldFirst + 1, "");
  TypeByUser(kImportCreditsFieldFirst + 2, "");
  TypeByUser(kImportCreditsFieldFirst + 3, "");
  Choose(kImportCmdSaveResource);
  ASSERT_EQ(0, ReadResourceCredits("plain.kfr", &saved));
  EXPECT_TRUE(CreditsEmpty(saved));
  EXPECT_EQ("", g_shell->prefs.credits_authors);
  g_shell->prefs.credits_authors = "Ada Pixel, Bo";
  g_shell->prefs.credits_licence = "CC-BY-4.0";

  ASSERT_EQ(0, OpenImportWindow());
  EXPECT_EQ("Ada Pixel, Bo", ControlText(kImportCreditsFieldFirst));
  EXPECT_EQ("CC-BY-4.0", ControlText(kImportCreditsFieldFirst + 1));
  ScriptFileDialogs({dir.path + "plain.kfr"});
  Choose(kImportCmdLoadResource);
  for (int i = 0; i < 4; ++i) EXPECT_EQ("", ControlText(kImportCreditsFieldFirst + i)) << i;
  ScriptFileDialogs({dir.path + "hat.kfr"});
  Choose(kImportCmdLoadResource);
  EXPECT_EQ("Ada Pixel, Bo", ControlText(kImportCreditsFieldFirst));
  EXPECT_EQ("Red hat.", ControlText(kImportCreditsFieldFirst + 3));
  ScriptMessageBoxes({kAnswerOk});
  ScriptFileDialogs({dir.path + "none.kfr"});
  Choose(kImportCmdLoadResource);
  EXPECT_EQ("https://example.org/hat", ControlText(kImportCreditsFieldFirst + 2));
  EXPECT_EQ("https://example.org/hat", g_import->credits.source);
}

// A battle image exported in pose 2 and imported back in pose 2 gives the same pixels; the
// picture export writes the buffer as a 72 x 128 picture.
TEST_F(ImportWindow, BattleImageAndPictureRoundTrips) {
  Open();
  ImportHero();
  const ResourceBuffer imported = g_import->buffer;
  ScriptFileDialogs({dir.path + "battle"});
  Choose(kImportCmdExportPoseFirst + 1);
  ASSERT_TRUE(FileExists("battle.png"));
  ScriptFileDialogs({dir.path + "battle.png"});
  Choose(kImportCmdImportPoseFirst + 1);
  EXPECT_EQ(0, std::memcmp(imported.pixels, g_import->buffer.pixels, sizeof imported.pixels));
  EXPECT_EQ(dir.path + "battle", g_shell->prefs.import_standard_file);

  ScriptFileDialogs({dir.path + "copy.bmp"});
  Choose(kImportCmdExportImage);
  ASSERT_EQ(0, LoadImageFile(2, "copy.bmp"));
  DrawTestPicture(1);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      ASSERT_EQ(GetSlotPixel(1, x, y), GetSlotPixel(2, x, y)) << x << "," << y;
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// The picture goes to the clipboard and comes back; grouped, its colours keep their groups.
TEST_F(ImportWindow, ClipboardRoundTripKeepsGroupsWhenGrouped) {
  Open();
  ImportHero();
  Select(1);
  AtPixel(kEventRightDown, 40, 20);  // red
  Pump();
  Choose(kImportCmdExportClipboard);
  for (int i = 0; i < kPaletteSize; ++i) g_import->buffer.groups[i] = kGroupFixed;
  Choose(kImportCmdImportClipboardGrouped);
  EXPECT_EQ(-1, GroupAt(40, 20)) << "the groups as they were when importing";
  AtPixel(kEventRightDown, 40, 20);
  Pump();
  Choose(kImportCmdImportClipboardGrouped);
  EXPECT_EQ(1, GroupAt(40, 20));
  Choose(kImportCmdImportClipboard);
  EXPECT_EQ(-1, GroupAt(40, 20)) << "without grouping the palette starts afresh";
  EXPECT_EQ(kRed, g_import->buffer.palette[g_import->buffer.pixels[ColumnMajorIndex(40, 20)]]);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// "Group automatically" sorts the picture at once: white (the corners' colour) the background,
// the red shirt group 1 with its colour as default, the four lone greys unassigned; "Group 1"
// is selected and its view shown. "Import image and group automatically" gives the same buffer
// in one step.
TEST_F(ImportWindow, GroupingAutomaticallyShowsTheGroupsAtOnce) {
  Open();
  EXPECT_EQ("Group automatically", MenuText(kImportCmdGroupAutomatically));
  EXPECT_EQ("Import image and group automatically", MenuText(kImportCmdImportImageGrouped));
  ImportHero();
  Choose(kImportCmdGroupAutomatically);
  EXPECT_EQ(kGroupBackground, GroupAt(0, 0));
  EXPECT_EQ(1, GroupAt(10, 15));
  for (const Spot& spot : kSpots) EXPECT_EQ(kGroupFixed, GroupAt(spot.x, spot.y));
  EXPECT_EQ(kRed, g_import->buffer.defaults[0]);
  EXPECT_EQ(0, ControlValue(kImportOptionFirst));
  EXPECT_EQ(1, ControlValue(kImportOptionFirst + 2));
  EXPECT_TRUE(Shows(kImportPicture, ImportViewSlot(1)));
  EXPECT_EQ(kRed, GetSlotPixel(ImportSwatchSlot(1), 7, 7));
  const ResourceBuffer grouped = g_import->buffer;

  ASSERT_EQ(0, OpenImportWindow());
  StopTimer(kTimerImport);
  ScriptFileDialogs({dir.path + "hero.png"});
  Choose(kImportCmdImportImageGrouped);
  EXPECT_EQ(0, std::memcmp(&grouped, &g_import->buffer, sizeof grouped));
  EXPECT_TRUE(Shows(kImportPicture, ImportViewSlot(1)));
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// A clipboard picture with transparency: its transparent pixels become the background by
// themselves, apart from the opaque black of the same colour.
TEST_F(ImportWindow, ClipboardTransparencyBecomesTheBackground) {
  Open();
  std::vector<uint8_t> rgb(kCellPixels * 3, 0), alpha(kCellPixels, 0);
  for (int y = 40; y < 60; ++y)
    for (int x = 20; x < 40; ++x) {
      alpha[y * kCellWidth + x] = 255;
      if (x > 20 && x < 39 && y > 40 && y < 59) rgb[3 * (y * kCellWidth + x)] = 200;  // red
    }
  ASSERT_EQ(0, PutClipboardImage(rgb.data(), kCellWidth, kCellHeight, alpha.data()));
  Choose(kImportCmdImportClipboard);
  EXPECT_EQ(kGroupBackground, GroupAt(0, 0));
  EXPECT_EQ(kGroupFixed, GroupAt(20, 40));
  EXPECT_NE(g_import->buffer.pixels[ColumnMajorIndex(0, 0)],
            g_import->buffer.pixels[ColumnMajorIndex(20, 40)]);
  EXPECT_EQ(MakeColor(0, 0, 0),
            g_import->buffer.palette[g_import->buffer.pixels[ColumnMajorIndex(20, 40)]]);
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// "Exit" and the close box ask every time; No keeps the window and the buffer.
TEST_F(ImportWindow, ClosingAsksEveryTime) {
  Open();
  ImportHero();
  const ResourceBuffer before = g_import->buffer;
  ScriptMessageBoxes({kAnswerNo, kAnswerNo, kAnswerYes});
  Choose(kImportCmdExit);
  Post(kEventClose, 0);
  Pump();
  EXPECT_TRUE(WindowExists(kWindowImport));
  EXPECT_EQ(0, std::memcmp(&before, &g_import->buffer, sizeof before));
  Choose(kImportCmdExit);
  EXPECT_FALSE(WindowExists(kWindowImport));
  ASSERT_EQ(3u, ShownMessageBoxes().size());
  for (const ShownMessageBox& m : ShownMessageBoxes()) {
    EXPECT_EQ("Velmor.EX - Import", m.title);
    EXPECT_EQ("Changes lost!\rRealy close?", m.text);
    EXPECT_EQ(kButtonsYesNo, m.buttons);
  }
  for (int slot = kSlotImportFirst; slot <= kSlotImportLast; ++slot)
    EXPECT_FALSE(SlotExists(slot)) << slot;
  EXPECT_EQ(0, std::memcmp(&before, &g_import->buffer, sizeof before)) << "the buffer survives";
}

// "Small-Feet-Correction" cuts the background of the feet lines and draws the pictures anew.
TEST_F(ImportWindow, SmallFeetCorrectionButton) {
  Open();
  ImportHero();
  Select(0);
  AtPixel(kEventRightDown, 0, 0);  // white is background
  Pump();
  SetByUser(kImportSmallFeet, 0);
  EXPECT_EQ(kGroupDelete, g_import->buffer.groups[255]);
  EXPECT_EQ(kGroupDelete, GroupAt(0, 31));
  EXPECT_EQ(kGroupBackground, GroupAt(0, 27));
  EXPECT_EQ(g_import->buffer.palette[255], GetSlotPixel(ImportViewSlot(kPlainView), 0, 2 * 31));
}

// [SECTION] Zoom window

// "Zoom" opens the magnifier at the import window's top-right corner and keeps it there; it never
// keeps the focus, and the factor slider is its factor. Where there is no screen to read (the
// offscreen platform) its picture is black.
TEST_F(ImportWindow, ZoomWindowFollowsAndMagnifies) {
  Open();
  EXPECT_FALSE(WindowExists(kWindowZoom));
  SetByUser(kImportZoom, 1);
  ASSERT_TRUE(WindowExists(kWindowZoom));
  EXPECT_EQ(1, g_shell->prefs.import_zoom);
  auto expect_at_corner = [] {
    int ix = 0, iy = 0, iw = 0, ih = 0, zx = 0, zy = 0, zw = 0, zh = 0;
    WindowFrame(kWindowImport, &ix, &iy, &iw, &ih);
    WindowFrame(kWindowZoom, &zx, &zy, &zw, &zh);
    EXPECT_EQ(ix + iw, zx);
    EXPECT_EQ(iy, zy);
  };
  expect_at_corner();
  EXPECT_EQ("Velmor.EX Zoom", WindowTitle(kWindowZoom));
  EXPECT_EQ("Zoom factor: 2", ControlText(kZoomText));
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  ASSERT_EQ(0, PictureImage(kZoomPicture, &rgb, &w, &h));
  EXPECT_EQ(200, w);
  EXPECT_EQ(std::vector<uint8_t>(rgb.size(), 0), rgb);

  MoveWindow(kWindowImport, 37, 41);
  Pump();
  expect_at_corner();
  SetByUser(kImportZoomSlider, 5);
  EXPECT_EQ(5, g_shell->prefs.zoom_factor);
  EXPECT_EQ("Zoom factor: 5", ControlText(kZoomText));

  Post(kEventActivate, 0, 0, 0, kWindowZoom);
  Pump();
  EXPECT_NE(kWindowZoom, ActiveWindow());

  SetByUser(kImportZoom, 0);
  EXPECT_FALSE(WindowExists(kWindowZoom));
  EXPECT_EQ(0, g_shell->prefs.import_zoom);
  g_shell->prefs.import_zoom = 1;
  Open();
  EXPECT_TRUE(WindowExists(kWindowZoom));
  EXPECT_EQ(1, ControlValue(kImportZoom));
  kImportWindowRow.close();
  EXPECT_FALSE(WindowExists(kWindowZoom));
}

// [SECTION] From picture to recoloured layer

// A user's way: import a picture file, group its colours with right clicks, save the resource,
// assign it to a layer as the composer does, pick another colour for group 1: the composed
// pixels are the recoloured palette colours, the background stays empty.
TEST_F(ImportWindow, ImportedPictureBecomesARecolourableLayer) {
  Open();
  ImportHero();
  Select(0);
  AtPixel(kEventRightDown, 0, 0);
  Pump();
  Select(1);
  AtPixel(kEventRightDown, 40, 20);  // red
  AtPixel(kEventRightDown, 30, 40);  // three greys
  Pump();
  const Color red_default = g_import->buffer.defaults[0];
  ScriptFileDialogs({dir.path + "shirt.kfr"});
  Choose(kImportCmdSaveResource);
  ASSERT_TRUE(FileExists("shirt.kfr"));

  g_composer->current_layer = 3;
  LoadWorkingCopy();
  ASSERT_EQ(0, AssignResource(dir.path + "shirt.kfr"));
  EXPECT_EQ(red_default, g_composer->layers[3].defaults[0]);
  const Color blue = MakeColor(20, 40, 220);
  g_composer->working_copy.current[0] = blue;
  Compose();
  const LayerRecord& layer = g_composer->layers[3];
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const int e = layer.pixels[RowMajorIndex(x, y)];
      Color want = layer.palette[e];
      if (layer.groups[e] == kGroupBackground) want = kNoColor;
      if (layer.groups[e] == 1) want = Recolor(want, blue, red_default, layer.method);
      ASSERT_EQ(want, g_composer->composite[RowMajorIndex(x, y)]) << x << "," << y;
    }
  EXPECT_EQ(kNoColor, g_composer->composite[RowMajorIndex(0, 0)]);
  EXPECT_NE(kRed, g_composer->composite[RowMajorIndex(40, 20)]);
}

// The composer's right click opens the window when it is closed and queues the request to load
// the hovered resource; the window reads the hovered path when it serves the request, and
// loads nothing for "".
TEST_F(ImportWindow, LoadRequestLoadsTheHoveredResource) {
  Open();
  ImportHero();
  SetByUser(kImportBehindFirst + 2, 1);
  ScriptFileDialogs({dir.path + "cape.kfr"});
  Choose(kImportCmdSaveResource);
  const ResourceBuffer saved = g_import->buffer;
  kImportWindowRow.close();

  g_composer->hovered_resource = "";
  PostImportLoadRequest();
  EXPECT_TRUE(WindowExists(kWindowImport));
  g_composer->hovered_resource = dir.path + "cape.kfr";  // read when the request is served
  Pump();
  EXPECT_EQ(0, std::memcmp(saved.pixels, g_import->buffer.pixels, sizeof saved.pixels));
  EXPECT_EQ(1, ControlValue(kImportBehindFirst + 2));
  EXPECT_EQ(dir.path + "cape", g_shell->prefs.import_standard_file);

  g_composer->hovered_resource = "";
  SetByUser(kImportBehindFirst + 2, 0);
  PostImportLoadRequest();
  Pump();
  EXPECT_EQ(0, ControlValue(kImportBehindFirst + 2)) << "nothing hovered, nothing loaded";
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// "Save resource" proposes the picture's name in the current set's folder of the current
// layer's category, where the library will show the resource, and keeps a name already there.
TEST_F(ImportWindow, SaveResourceStartsInTheSetsFolderOfTheLayer) {
  dir.MakeFolder("Normal/Hair");
  dir.MakeFolder("Normal/head");
  ClearNames();
  ASSERT_EQ(AddSetName("Normal"), 0);
  g_shell->prefs.set_index = 0;
  g_composer->current_layer = 2;  // Hair
  Open();
  ImportHero();
  ScriptFileDialogs({""});
  Choose(kImportCmdSaveResource);
  ASSERT_EQ(1u, ShownFileDialogs().size());
  EXPECT_EQ(dir.path + "Normal/Hair", ShownFileDialogs()[0].folder) << "found ignoring case";
  EXPECT_EQ("hero", ShownFileDialogs()[0].name);
  ScriptFileDialogs({dir.path + "Normal/Hair/bob"});
  Choose(kImportCmdSaveResource);
  EXPECT_TRUE(FileExists("normal\\hair\\bob.kfr"));
  // Saved there, the next proposal stays there even for another layer's tab.
  g_composer->current_layer = 0;
  ScriptFileDialogs({""});
  Choose(kImportCmdSaveResource);
  ASSERT_EQ(1u, ShownFileDialogs().size());
  EXPECT_EQ(dir.path + "Normal/Hair", ShownFileDialogs()[0].folder);
  EXPECT_EQ("bob", ShownFileDialogs()[0].name);
  ClearNames();
}
