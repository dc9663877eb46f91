// The composer's commands through the event queue: thumbnails, tabs, colours and method, the
// file commands with scripted dialogs, the background, reset, clipboard, preview, CharSet and
// the "Sets" menu.
#include <cstring>

#include "editor/charset/charset_window.h"
#include "editor/image/composer_state.h"
#include "editor/resources/library_state.h"
#include "editor/shell/file_dialogs.h"
#include "editor/imageio/image_files.h"
#include "editor/import/import_window.h"
#include "editor/resources/character_file.h"
#include "editor/app/menu_bar.h"
#include "editor/shell/shell_state.h"
#include "editor/imageio/png_chunk.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/character_picture.h"
#include "tests/gui_composer_fixture.h"

namespace {

uint64_t g_composes_from = 0;
// Counts the composes from here on.
void CountComposes() {
  g_composes_from = g_composer->compose_count;
}
int Composes() {
  return static_cast<int>(g_composer->compose_count - g_composes_from);
}

struct LayersSnapshot {
  LayerRecord layers[kLayerCount];
  LayersSnapshot() {
    for (int l = 0; l < kLayerCount; ++l) layers[l] = g_composer->layers[l];
  }
  bool Unchanged() const {
    for (int l = 0; l < kLayerCount; ++l)
      if (!SameLayer(layers[l], g_composer->layers[l])) return false;
    return true;
  }
};

std::vector<std::string> MessageTexts() {
  std::vector<std::string> texts;
  for (const ShownMessageBox& m : ShownMessageBoxes()) texts.push_back(m.text);
  return texts;
}

}  // namespace

TEST_F(ComposerTest, ThumbnailAssignsToTheCurrentLayerOnly) {
  const int a = Button(kCategoryBody, "normal\\body\\a.kfr");
  const int hat = Button(kCategoryItem, "normal\\item\\hat.kfr");
  Menu(kCmdPreview);  // open, the preview gets every new character
  Click(a);
  EXPECT_EQ(g_composer->layers[0].name, "a.kfr");
  EXPECT_TRUE(ShowsSlot(kDirectionPictureFirst + 2, kSlotFrameFirst + 3 * 2 + 1));
  EXPECT_TRUE(ShowsSlot(kPreviewPicture, kSlotCharacter));
  Click(hat);  // not in the Body list
  EXPECT_EQ(g_composer->layers[0].name, "a.kfr");
  SelectTab(5);
  Click(hat);
  EXPECT_EQ(g_composer->layers[5].name, "hat.kfr");
  EXPECT_EQ(g_composer->layers[4].name, "");
  // The colour controls show the new layer's defaults.
  EXPECT_EQ(ControlValue(ComponentControl(0, kComponentSpin)),
            ColorRed(g_composer->layers[5].defaults[0]));
  EXPECT_EQ(ControlValue(ComponentControl(0, kComponentTrack)),
            ColorRed(g_composer->layers[5].defaults[0]));
}

TEST_F(ComposerTest, TabsAndTheSameMethodComposeNothing) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  CountComposes();
  SelectTab(3);
  SelectTab(0);
  EXPECT_EQ(Composes(), 0);
  Change(kMethodList, 0);
  EXPECT_EQ(Composes(), 0) << "the method already chosen";
  Change(kMethodList, 3);
  EXPECT_EQ(Composes(), 1);
  EXPECT_EQ(g_composer->layers[0].method, 3);
  SelectTab(1);
  EXPECT_EQ(ControlValue(kMethodList), 0) << "the Head layer's own method";
  SelectTab(0);
  EXPECT_EQ(ControlValue(kMethodList), 3);
}

TEST_F(ComposerTest, ColourControlsRecolourTheCurrentLayer) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  CountComposes();
  Change(ComponentControl(0, kComponentTrack), 77);
  EXPECT_EQ(Composes(), 1);
  EXPECT_EQ(ColorRed(g_composer->layers[0].current[0]), 77);
  EXPECT_EQ(ControlValue(ComponentControl(0, kComponentSpin)), 77);
  EXPECT_EQ(ControlText(kSchemeListFirst), "Costom");
  EXPECT_TRUE(ShowsSlot(kDirectionPictureFirst, kSlotFrameFirst + 1));
  // Linked: green and blue follow red at their distances.
  Change(ComponentControl(0, kComponentTrack), 10);
  Change(ComponentControl(1, kComponentTrack), 20);
  Change(ComponentControl(2, kComponentTrack), 30);
  Post(kEventControl, kLinkBox, kSubClicked);
  SetControlValue(kLinkBox, 1);
  Run();
  Change(ComponentControl(0, kComponentSpin), 250);
  EXPECT_EQ(g_composer->layers[0].current[0], MakeColor(250, 255, 255));
  Change(ComponentControl(0, kComponentTrack), 10);
  EXPECT_EQ(g_composer->layers[0].current[0], MakeColor(10, 20, 30));
  // A preset for group 3, then "Default" brings every group back.
  Change(kSchemeListFirst + 2, 6);  // "Red"
  EXPECT_EQ(g_composer->layers[0].current[2], g_shell->preset_colors[6]);
  EXPECT_EQ(ControlValue(kGroupRadioFirst + 2), 1);
  Click(kDefaultButton);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(g_composer->layers[0].current[k], g_composer->layers[0].defaults[k]);
    EXPECT_EQ(ControlText(kSchemeListFirst + k), "Default");
  }
  // "Costom" never changes a colour, and the list falls back to what the colour matches.
  Change(kSchemeListFirst, 11);
  EXPECT_EQ(ControlText(kSchemeListFirst), "Default");
}

TEST_F(ComposerTest, LoadCharacter) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  SelectTab(2);
  Click(Button(kCategoryHair, "normal\\hair\\long.kfr"));
  ASSERT_EQ(WriteCharacterFile(dir.path + "hero.char"), 0);
  dir.Write("bad.char", "no character");
  Click(kResetButton);
  ScriptFileDialogs({"", dir.path + "bad.char", dir.path + "hero.char"});
  g_shell->prefs.standard_file = dir.path + "start";
  LayersSnapshot reset;
  Menu(kCmdLoadChar);  // cancelled
  EXPECT_TRUE(reset.Unchanged());
  EXPECT_TRUE(ShownMessageBoxes().empty());
  Menu(kCmdLoadChar);
  EXPECT_TRUE(reset.Unchanged()) << "a damaged file changes no layer";
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't open file.\rbad.char"});
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX");
  EXPECT_EQ(g_shell->prefs.standard_file, dir.path + "start");
  Menu(kCmdLoadChar);
  EXPECT_EQ(g_composer->layers[0].name, "a.kfr");
  EXPECT_EQ(g_composer->layers[2].name, "long.kfr");
  EXPECT_EQ(g_shell->prefs.standard_file, dir.path + "hero");
  // Every dialog proposed the remembered file name with the character pattern.
  ASSERT_EQ(ShownFileDialogs().size(), 3u);
  EXPECT_EQ(ShownFileDialogs()[0].folder + "/" + ShownFileDialogs()[0].name, dir.path + "start");
  EXPECT_EQ(ShownFileDialogs()[0].filters[0].description, "Velmor.EX Char");
  // The working copy follows the current (hair) layer.
  EXPECT_EQ(g_composer->working_copy.defaults[0], g_composer->layers[2].defaults[0]);
  EXPECT_TRUE(ShowsSlot(kDirectionPictureFirst, kSlotFrameFirst + 1));
}

// Characters loaded or saved join the end of the "File" menu, newest first; an entry loads its
// file again.
TEST_F(ComposerTest, RecentFilesOfTheFileMenu) {
  for (std::string& f : g_shell->prefs.recent_files) f.clear();
  BuildMenuBar();
  EXPECT_EQ(MenuText(kCmdRecentFirst), "") << "no entries without recent files";
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  ScriptFileDialogs({dir.path + "first.char", dir.path + "second.char"});
  Menu(kCmdSaveChar);
  Click(Button(kCategoryBody, "normal\\body\\b.kfr"));
  Menu(kCmdSaveChar);
  EXPECT_EQ(MenuText(kCmdRecentFirst), "&1 second.char");
  EXPECT_EQ(MenuText(kCmdRecentFirst + 1), "&2 first.char");
  Menu(kCmdRecentFirst + 1);
  EXPECT_EQ(g_composer->layers[0].name, "a.kfr");
  EXPECT_EQ(MenuText(kCmdRecentFirst), "&1 first.char") << "loading moves it to the front";
  EXPECT_EQ(g_shell->prefs.recent_files[1], dir.path + "second.char");
}

// The picture is the project: "Save picture" writes a PNG that "Load CHAR" opens as the
// character, which saves to the same bytes as the character saved directly; a picture without a
// character is "Can't open file.".
TEST_F(ComposerTest, APictureLoadsAsTheCharacterItShows) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  SelectTab(2);
  Click(Button(kCategoryHair, "normal\\hair\\long.kfr"));
  Change(kSchemeListFirst, 6);
  ScriptFileDialogs({dir.path + "direct.char", dir.path + "picture.png"});
  Menu(kCmdSaveChar);
  Click(kSavePictureButton);
  ASSERT_TRUE(FileExists(dir.path + "picture.png"));
  Click(kResetButton);
  ASSERT_EQ(SaveImageFile(kSlotCharacter, dir.path + "plain.png"), 0);
  ScriptFileDialogs({dir.path + "plain.png", dir.path + "picture.png", dir.path + "again.char"});
  ScriptMessageBoxes({});
  Menu(kCmdLoadChar);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Can't open file.\rplain.png"});
  Menu(kCmdLoadChar);
  EXPECT_EQ(g_composer->layers[2].name, "long.kfr");
  Menu(kCmdSaveChar);
  EXPECT_EQ(ReadFileText(dir.path + "again.char"), ReadFileText(dir.path + "direct.char"));
}

// "Save picture" writes the credits of the character's pieces into the PNG's text chunk, the
// picture's own name left out of it, so that they go wherever the picture goes.
TEST_F(ComposerTest, ASavedPictureCarriesItsPiecesCredits) {
  ASSERT_EQ(SetResourceCredits("normal\\body\\a.kfr", {"Ada", "CC-BY-4.0", "", ""}), 0);
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  SelectTab(2);
  Click(Button(kCategoryHair, "normal\\hair\\long.kfr"));
  ScriptFileDialogs({dir.path + "knight.png"});
  Click(kSavePictureButton);
  const std::string png = ReadFileText(dir.path + "knight.png");
  std::vector<uint8_t> data;
  ASSERT_EQ(FindPngChunk(reinterpret_cast<const uint8_t*>(png.data()), png.size(), "tEXt", &data),
            0);
  EXPECT_EQ(std::string(data.begin(), data.end()),
            std::string("Credits\0", 8) +
                "Ada\n  licence: CC-BY-4.0\n  pieces: body/a.kfr\n\nWithout credits (ask their "
                "makers):\n"
                "  hair/long.kfr\n");
  // The character is still carried beside them.
  EXPECT_EQ(ReadCharacterPicture(dir.path + "knight.png"), 0);
}

TEST_F(ComposerTest, SaveCharacter) {
  Click(Button(kCategoryBody, "normal\\body\\b.kfr"));
  dir.Write("kept.char", "old");
  ScriptFileDialogs({dir.path + "hero", dir.path + "plain", dir.path + "kept.char"});
  ScriptFileDialogFilters({0, 1});
  ScriptMessageBoxes({kAnswerNo});
  Menu(kCmdSaveChar);
  EXPECT_TRUE(FileExists(dir.path + "hero.char")) << "the extension of the pattern";
  EXPECT_EQ(g_shell->prefs.standard_file, dir.path + "hero");
  Menu(kCmdSaveChar);
  EXPECT_TRUE(FileExists(dir.path + "plain")) << "\"all\" keeps the name as typed";
  EXPECT_EQ(g_shell->prefs.standard_file, dir.path + "plain");
  Menu(kCmdSaveChar);
  EXPECT_EQ(ReadFileText(dir.path + "kept.char"), "old") << "No to \"Overwrite file?\" cancels";
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Overwrite file?\nkept.char"});
  EXPECT_EQ(g_shell->prefs.standard_file, dir.path + "plain");
  InitImageModel();
  ASSERT_EQ(ReadCharacterFile(dir.path + "hero.char"), 0);
  EXPECT_EQ(g_composer->layers[0].name, "b.kfr");
}

TEST_F(ComposerTest, SavePictureWarnsFirstWhenTheBackgroundIsUsed) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  // A colour the body draws (a fixed colour of the sample resource) as the background.
  const Color used = g_composer->layers[0].palette[1];
  ScriptColorDialogs({used});
  Click(kBackgroundButton);
  ASSERT_TRUE(g_composer->background_used);
  ScriptMessageBoxes({});
  ScriptFileDialogs({dir.path + "hero", dir.path + "noext"});
  ScriptFileDialogFilters({0, 2});
  Click(kSavePictureButton);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Warning!\rBackground color is used in char"});
  ASSERT_TRUE(FileExists(dir.path + "hero.png"));
  EXPECT_EQ(g_shell->prefs.standard_file, dir.path + "hero");
  ASSERT_EQ(LoadImageFile(kSlotTemp, dir.path + "hero.png"), 0);
  EXPECT_EQ(g_slots[kSlotTemp].width, 72);
  EXPECT_EQ(GetSlotPixel(kSlotTemp, 0, 0), GetSlotPixel(kSlotCharacter, 0, 0));
  // Without an extension the picture cannot be saved.
  ScriptMessageBoxes({});
  Click(kSavePictureButton);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Warning!\rBackground color is used in char",
                                                      "Can't save file.\rnoext"}));
  EXPECT_EQ(g_shell->prefs.standard_file, dir.path + "hero");
}

TEST_F(ComposerTest, ExportToClipboard) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  Menu(kCmdExportToClipboard);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_EQ(PictureFromClipboard(kSlotTemp), 0);
  for (int y = 0; y < 128; y += 3)
    for (int x = 0; x < 72; x += 2)
      ASSERT_EQ(GetSlotPixel(kSlotTemp, x, y), GetSlotPixel(kSlotCharacter, x, y));
  ScriptColorDialogs({g_composer->layers[0].palette[1]});
  Click(kBackgroundButton);
  ScriptMessageBoxes({});
  Menu(kCmdExportToClipboard);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Warning!\rBackground color is used in char"});
}

TEST_F(ComposerTest, BackgroundButton) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  const struct {
    const char* name;
    std::vector<int> dialog;
    bool auto_after;
    const char* text;
    int dialogs_left;
  } kPresses[] = {
      {"Auto background, cancelled: stays automatic", {-1}, true, "Auto background", 0},
      {"Auto background, a colour picked", {MakeColor(1, 2, 3)}, false, "Background", 0},
      {"Background switches back without a dialog",
       {MakeColor(9, 9, 9)},
       true,
       "Auto background",
       1},
  };
  for (const auto& p : kPresses) {
    ScriptColorDialogs(p.dialog);
    Click(kBackgroundButton);
    EXPECT_EQ(g_composer->auto_background, p.auto_after) << p.name;
    EXPECT_EQ(ControlText(kBackgroundButton), p.text) << p.name;
    int unused = 0;
    EXPECT_EQ(ChooseColor(0, &unused) == 0, p.dialogs_left == 1) << p.name;
    if (!p.auto_after) {
      EXPECT_EQ(g_composer->background_color, MakeColor(1, 2, 3));
    }
  }
  EXPECT_TRUE(ShownMessageBoxes().empty());
  // A picked colour the character uses is warned about.
  ScriptColorDialogs({g_composer->layers[0].palette[1]});
  Click(kBackgroundButton);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Warning!\rBackground color is used in char"});
}

TEST_F(ComposerTest, ResetClearsEveryLayerAndKeepsTheColourControls) {
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  SelectTab(4);
  Click(Button(kCategoryItem, "normal\\item\\hat.kfr"));
  Change(ComponentControl(1, kComponentTrack), 99);
  const Color chosen = g_composer->layers[4].current[0];
  CountComposes();
  Click(kResetButton);
  EXPECT_EQ(Composes(), 1);
  for (int l = 0; l < kLayerCount; ++l) EXPECT_EQ(g_composer->layers[l].name, "") << l;
  EXPECT_EQ(ControlValue(ComponentControl(1, kComponentSpin)), 99);
  EXPECT_EQ(g_composer->layers[4].current[0], chosen) << "the compose wrote the working copy back";
  for (int p = 0; p < kCellPixels; ++p) ASSERT_EQ(g_composer->composite[p], kNoColor);
}

// A window manager's close box on the preview hides it as its "Close" button does, and the
// editor goes on.
TEST_F(ComposerTest, APreviewCloseRequestHidesThePreview) {
  Menu(kCmdPreview);
  ASSERT_TRUE(WindowVisible(kWindowPreview));
  Post(kEventClose, 0, 0, 0, 0, kWindowPreview);
  Run();
  EXPECT_FALSE(WindowVisible(kWindowPreview));
  EXPECT_TRUE(WindowExists(kWindowPreview));
  EXPECT_TRUE(WindowVisible(kWindowComposer));
}

TEST_F(ComposerTest, PreviewCharsetAndExit) {
  EXPECT_FALSE(WindowExists(kWindowPreview)) << "made when first shown";
  EXPECT_FALSE(WindowExists(kWindowCharset)) << "hidden at start, made when first shown";
  Menu(kCmdPreview);
  EXPECT_TRUE(WindowVisible(kWindowPreview));
  EXPECT_TRUE(ShowsSlot(kPreviewPicture, kSlotCharacter)) << "the character at once";
  Post(kEventControl, kPreviewClose, kSubClicked, 0, 0, kWindowPreview);
  Run();
  EXPECT_FALSE(WindowVisible(kWindowPreview));
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  for (int i = 0; i < kCharsetCells; ++i) Click(kCopyToCharsetButton);
  for (int i = 0; i < kCharsetCells; ++i) EXPECT_TRUE(g_charset->used[i]);
  EXPECT_EQ(std::memcmp(g_charset->cells[7], g_composer->composite, sizeof g_composer->composite),
            0);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  Click(kCopyToCharsetButton);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"CharSet is full!"});
  EXPECT_EQ(ActiveWindow(), kWindowCharset);
  EXPECT_FALSE(g_shell->loop.quit);
  Menu(kCmdExit);
  EXPECT_TRUE(g_shell->loop.quit);
}

TEST_F(ComposerTest, RightClickOverNoThumbnailOpensTheImportWindow) {
  Post(kEventRightDown, 0);
  Run();
  EXPECT_TRUE(WindowExists(kWindowImport));
}

// Two sets: "chibi" (listed first) and "normal", the current one.
class SetSwitchTest : public ComposerTest {
 protected:
  std::vector<std::string> Resources() override {
    return {"leer.kfr",
            "normal\\body\\a.kfr",
            "normal\\head\\h.kfr",
            "normal\\hair\\long.kfr",
            "normal\\item\\hat.kfr",
            "normal\\item\\sword.kfr",
            "chibi\\body\\a.kfr",
            "chibi\\head\\H.kfr",
            "chibi\\hair\\short.kfr",
            "chibi\\item\\hat.kfr",
            "chibi\\suit\\coat.kfr"};
  }
  void ConfigurePreferences() override {
    ASSERT_EQ(SetNameAt(0), "chibi");
    g_shell->prefs.set_index = 1;
  }
};

TEST_F(SetSwitchTest, TheCharacterMovesToTheResourcesOfTheSameNames) {
  ASSERT_EQ(ControlText(kSetNameField), "normal");
  Click(Button(kCategoryBody, "normal\\body\\a.kfr"));
  Change(ComponentControl(0, kComponentTrack), 123);  // a colour the user picked
  const Color picked = g_composer->layers[0].current[0];
  const int kAssign[][2] = {{1, 0}, {2, 0}, {4, 0}, {5, 1}, {6, 0}};  // layer, item entry
  const char* kPaths[] = {"normal\\head\\h.kfr", "normal\\hair\\long.kfr", "normal\\item\\hat.kfr",
                          "normal\\item\\sword.kfr", "normal\\item\\hat.kfr"};
  for (int i = 0; i < 5; ++i) {
    SelectTab(kAssign[i][0]);
    Click(Button(CategoryOfLayer(kAssign[i][0]), kPaths[i]));
  }
  SelectTab(2);
  LayersSnapshot before;
  Menu(kMenuSetFirst + 0);
  EXPECT_EQ(g_shell->prefs.set_index, 0);
  EXPECT_EQ(ControlText(kSetNameField), "chibi");
  EXPECT_EQ(ControlValue(kLayerTabs), 2) << "the tab selected before";
  EXPECT_EQ(g_composer->current_layer, 2);
  EXPECT_TRUE(ControlVisible(LibraryPanelId(kCategoryHair)));
  // Same-named files are taken from the new set; the user's colour stays.
  ResourceBuffer chibi_a;
  MakeSampleResource(7, &chibi_a);
  EXPECT_EQ(g_composer->layers[0].palette[3], chibi_a.palette[3]);
  EXPECT_EQ(g_composer->layers[0].current[0], picked);
  // "H.kfr" differs in letter case, "long.kfr" is missing, "sword.kfr" too: all kept.
  EXPECT_TRUE(SameLayer(g_composer->layers[1], before.layers[1]));
  EXPECT_TRUE(SameLayer(g_composer->layers[2], before.layers[2]));
  EXPECT_TRUE(SameLayer(g_composer->layers[5], before.layers[5]));
  // Item 1 and Item 3 both held hat.kfr: both switched.
  ResourceBuffer chibi_hat;
  MakeSampleResource(10, &chibi_hat);
  EXPECT_EQ(g_composer->layers[4].palette[3], chibi_hat.palette[3]);
  EXPECT_EQ(g_composer->layers[6].palette[3], chibi_hat.palette[3]);
  EXPECT_EQ(g_composer->layers[3].name, "") << "an empty layer stays empty";
  EXPECT_EQ(Button(kCategorySuit, "chibi\\suit\\coat.kfr"),
            g_library->resource_lists[kCategorySuit][1].button);
  EXPECT_TRUE(ShowsSlot(kDirectionPictureFirst, kSlotFrameFirst + 1));
  // The hover is forgotten: the next movement always updates the field.
  Post(kEventMouseMove, 0);
  Run();
  EXPECT_EQ(ControlText(kResourceNameField), "");
}
