// Tests of the starter library in the program folder: every resource reads back and is drawn
// as an artist would (pixels in every frame, shaded ramps with their base as default colour),
// the sets follow the set rules and fit together, and the generator gives the same bytes twice.
#include "editor/image/composer_state.h"
#include "tools/starter_art/starter_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/compose.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/language.h"
#include "editor/shell/names.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/startup.h"
#include "tests/support/test_support.h"

namespace {

const std::string kProgram = std::string(VELMOR_PROGRAM_DIR) + "/";

// The resource files of one category folder of a set, by name.
std::vector<std::string> ResourceNames(const std::string& set, int category) {
  std::vector<FolderEntry> entries;
  std::vector<std::string> names;
  if (ListFolder(kProgram + set + "/" + kCategoryFolders[category], "*.kfr", &entries) != 0)
    return names;
  for (const FolderEntry& e : entries)
    if (!e.is_folder) names.push_back(e.name);
  return names;
}

std::string ResourcePath(const std::string& set, int category, const std::string& name) {
  return kProgram + set + "/" + kCategoryFolders[category] + "/" + name;
}

bool FrameHasPixels(const ResourceBuffer& r, int column, int row) {
  for (int y = row * kFrameHeight; y < (row + 1) * kFrameHeight; ++y)
    for (int x = column * kFrameWidth; x < (column + 1) * kFrameWidth; ++x)
      if (r.groups[r.pixels[ColumnMajorIndex(x, y)]] != kGroupBackground) return true;
  return false;
}

class StarterLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenImageLibrary();
    InitImageModel();
    RecordHooks();
  }
  void TearDown() override { ResetHooks(); }
};

// The minimum a hobbyist finds in each category of each set, and the names both sets share so
// that switching sets keeps the character.
TEST_F(StarterLibraryTest, SetsHoldTheSameResourcesInEveryCategory) {
  const size_t kAtLeast[kCategoryCount] = {4, 6, 12, 10, 12};
  for (int c = 0; c < kCategoryCount; ++c) {
    SCOPED_TRACE(kCategoryFolders[c]);
    const std::vector<std::string> normal = ResourceNames("normal", c);
    EXPECT_GE(normal.size(), kAtLeast[c]);
    EXPECT_EQ(ResourceNames("chibi", c), normal);
  }
}

// Sets are the folders of the program folder that hold a folder "head"; the examples folder is
// none. Every shipped language puts both sets into one submenu of the "Sets" menu.
TEST_F(StarterLibraryTest, StartUpFindsBothSetsAndTheLanguagesGroupThem) {
  TempProgramFolder restore;  // gives the program folder back afterwards
  ASSERT_EQ(SetProgramFolder(kProgram), 0);
  ClearNames();
  ScanSets();
  std::vector<std::string> sets(g_shell->set_names, g_shell->set_names + g_shell->set_count);
  EXPECT_NE(std::find(sets.begin(), sets.end(), "normal"), sets.end());
  EXPECT_NE(std::find(sets.begin(), sets.end(), "chibi"), sets.end());
  EXPECT_EQ(std::find(sets.begin(), sets.end(), "examples"), sets.end());
  for (const char* language : {"english", "german", "french", "spanish"}) {
    SCOPED_TRACE(language);
    ASSERT_EQ(LoadLanguage(language), 0);
    const std::string normal = FolderDisplayName("normal"), chibi = FolderDisplayName("chibi");
    ASSERT_NE(normal.find('#'), std::string::npos) << normal;
    ASSERT_NE(chibi.find('#'), std::string::npos) << chibi;
    EXPECT_EQ(normal.substr(0, normal.find('#')), chibi.substr(0, chibi.find('#')));
    EXPECT_NE(normal, chibi);
  }
  LoadLanguage("");
  ClearNames();
}

// Every file reads back with its thumbnail; the empty resource is all background; every other
// resource has pixels in all twelve frames, an outline that is never recoloured, and each group
// it uses drawn as a ramp of at least three shades whose base is the default colour.
TEST_F(StarterLibraryTest, EveryResourceReadsBackAndIsShadedInRamps) {
  ASSERT_EQ(ReadResource(kProgram + "leer.kfr", kSlotTemp), 0);
  for (int i = 0; i < kCellPixels; ++i)
    ASSERT_EQ(TransferBuffer().groups[TransferBuffer().pixels[i]], kGroupBackground);
  int checked = 0;
  for (const char* set : kStarterSets)
    for (int c = 0; c < kCategoryCount; ++c)
      for (const std::string& name : ResourceNames(set, c)) {
        SCOPED_TRACE(std::string(set) + "/" + kCategoryFolders[c] + "/" + name);
        ASSERT_EQ(ReadResource(ResourcePath(set, c, name), kSlotTemp), 0);
        EXPECT_EQ(g_slots[kSlotTemp].width, kThumbnailWidth);
        EXPECT_EQ(g_slots[kSlotTemp].height, kThumbnailHeight);
        const ResourceBuffer& r = TransferBuffer();
        for (int row = 0; row < 4; ++row)
          for (int column = 0; column < 3; ++column)
            EXPECT_TRUE(FrameHasPixels(r, column, row)) << "frame " << column << "," << row;
        std::set<int> used_entries;
        for (int i = 0; i < kCellPixels; ++i) used_entries.insert(r.pixels[i]);
        bool outline = false;
        for (int e : used_entries)
          if (r.groups[e] == kGroupFixed && ColorBrightness(r.palette[e]) < 120) outline = true;
        EXPECT_TRUE(outline) << "a dark fixed outline colour";
        for (int g = 1; g <= kGroupCount; ++g) {
          std::set<int> brightness;
          bool has_default = false;
          for (int e = 0; e < kPaletteSize; ++e)
            if (r.groups[e] == g) {
              brightness.insert(ColorBrightness(r.palette[e]));
              if (r.palette[e] == r.defaults[g - 1]) has_default = true;
            }
          if (brightness.empty()) continue;
          EXPECT_GE(brightness.size(), 3u) << "group " << g;
          EXPECT_TRUE(has_default) << "group " << g;
          // The base is neither the lightest nor the darkest shade.
          const int base = ColorBrightness(r.defaults[g - 1]);
          EXPECT_LT(base, *brightness.rbegin()) << "group " << g;
          EXPECT_GT(base, *brightness.begin()) << "group " << g;
        }
        ++checked;
      }
  EXPECT_GE(checked, 2 * 44);
  FreeSlot(kSlotTemp);
  EXPECT_TRUE(RecordedMessages().empty());
}

// [SECTION] Fit
// The rows of a frame that a layer covers: first and last row with a drawn pixel, or -1.
struct RowSpan {
  int first = -1, last = -1;
};
RowSpan LayerRows(const LayerRecord& layer, int column, int row) {
  RowSpan span;
  for (int y = row * kFrameHeight; y < (row + 1) * kFrameHeight; ++y)
    for (int x = column * kFrameWidth; x < (column + 1) * kFrameWidth; ++x)
      if (layer.groups[layer.pixels[RowMajorIndex(x, y)]] != kGroupBackground) {
        if (span.first < 0) span.first = y - row * kFrameHeight;
        span.last = y - row * kFrameHeight;
      }
  return span;
}

int Assign(int layer, const std::string& path) {
  g_composer->current_layer = layer;
  LoadWorkingCopy();
  return AssignResource(path);
}

// Heads sit on the neck of every body in every frame and bob by one row at most while walking;
// the feet change between the two walking steps.
// Every piece, the empty resource too, names the project as its author and CC0-1.0 as its
// licence, so that game makers may ship it without conditions.
TEST_F(StarterLibraryTest, EveryPieceCarriesItsCredits) {
  std::vector<std::string> files = {kProgram + "leer.kfr"};
  for (const char* set : kStarterSets)
    for (int c = 0; c < kCategoryCount; ++c)
      for (const std::string& name : ResourceNames(set, c))
        files.push_back(ResourcePath(set, c, name));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    ResourceCredits credits;
    ASSERT_EQ(0, ReadResourceCredits(file, &credits));
    EXPECT_EQ(kStarterAuthors, credits.authors);
    EXPECT_EQ("CC0-1.0", credits.licence);
    EXPECT_NE(std::string::npos, credits.note.find("starter library"));
  }
}

TEST_F(StarterLibraryTest, HeadsSitOnEveryBodyAndTheFeetAlternate) {
  for (const char* set : kStarterSets)
    for (const std::string& body : ResourceNames(set, 0))
      for (const std::string& head : ResourceNames(set, 1)) {
        SCOPED_TRACE(std::string(set) + " " + body + " " + head);
        ASSERT_EQ(Assign(0, ResourcePath(set, 0, body)), 0);
        ASSERT_EQ(Assign(1, ResourcePath(set, 1, head)), 0);
        for (int row = 0; row < 4; ++row) {
          int top[3];
          for (int column = 0; column < 3; ++column) {
            const RowSpan h = LayerRows(g_composer->layers[1], column, row);
            const RowSpan b = LayerRows(g_composer->layers[0], column, row);
            top[column] = h.first;
            // The chin's outline lies on the neck: the body starts within the head's last rows.
            EXPECT_GE(b.first, h.last - 3) << "frame " << column << "," << row;
            EXPECT_LE(b.first, h.last + 1) << "frame " << column << "," << row;
          }
          EXPECT_LE(std::abs(top[0] - top[1]), 1) << "row " << row;
          EXPECT_LE(std::abs(top[2] - top[1]), 1) << "row " << row;
          // The feet: the lowest rows of the two steps differ from each other.
          bool differ = false;
          for (int y = 24; y < kFrameHeight; ++y)
            for (int x = 0; x < kFrameWidth; ++x) {
              const LayerRecord& l = g_composer->layers[0];
              const int a = l.pixels[RowMajorIndex(x, row * kFrameHeight + y)];
              const int c = l.pixels[RowMajorIndex(2 * kFrameWidth + x, row * kFrameHeight + y)];
              if (a != c) differ = true;
            }
          EXPECT_TRUE(differ) << "row " << row;
        }
      }
  EXPECT_TRUE(RecordedMessages().empty());
}

// Every suit hides the underwear of every body in every frame: clothes cover the body where
// they reach, whatever its build.
TEST_F(StarterLibraryTest, EverySuitCoversTheUnderwearOfEveryBody) {
  for (const char* set : kStarterSets)
    for (const std::string& body : ResourceNames(set, 0))
      for (const std::string& suit : ResourceNames(set, 3)) {
        SCOPED_TRACE(std::string(set) + " " + body + " " + suit);
        InitImageModel();
        ASSERT_EQ(Assign(0, ResourcePath(set, 0, body)), 0);
        ASSERT_EQ(Assign(3, ResourcePath(set, 3, suit)), 0);
        // Underwear in a colour nothing else uses, so that it can be found in the composite.
        const Color marker = MakeColor(1, 254, 3);
        g_composer->current_layer = 0;
        LoadWorkingCopy();
        g_composer->working_copy.current[1] = marker;
        g_composer->working_copy.method = 0;
        g_composer->auto_background = false;
        Compose();
        std::set<Color> underwear;
        Color colours[kPaletteSize];
        uint8_t draws[kPaletteSize];
        PassColors(g_composer->layers[0], colours, draws);
        for (int e = 0; e < kPaletteSize; ++e)
          if (g_composer->layers[0].groups[e] == 2) underwear.insert(colours[e]);
        std::string visible;
        for (int i = 0; i < kCellPixels; ++i)
          if (underwear.count(g_composer->composite[i]))
            visible +=
                " (" + std::to_string(i % kCellWidth) + "," + std::to_string(i / kCellWidth) + ")";
        EXPECT_EQ(visible, "");
      }
}

// The example characters load as "Load CHAR" loads them, hold resources of the starter set and
// picked colours.
TEST_F(StarterLibraryTest, ExampleCharactersLoad) {
  for (const char* name : kExampleNames) {
    SCOPED_TRACE(name);
    InitImageModel();
    ASSERT_EQ(ReadCharacterFile(kProgram + "examples/" + name + ".char"), 0);
    int named = 0, recoloured = 0;
    for (const LayerRecord& l : g_composer->layers) {
      if (!l.name.empty()) ++named;
      for (int k = 0; k < kGroupCount; ++k)
        if (l.current[k] != l.defaults[k]) ++recoloured;
    }
    EXPECT_GE(named, 6);
    EXPECT_GE(recoloured, 2);
  }
}

// Two runs of the generator write the same bytes.
TEST_F(StarterLibraryTest, GeneratorIsDeterministic) {
  TempProgramFolder a, b;
  ASSERT_EQ(WriteStarterLibrary(a.path), 0);
  ASSERT_EQ(WriteStarterLibrary(b.path), 0);
  std::vector<std::string> files = {"leer.kfr"};
  for (const char* set : kStarterSets)
    for (int c = 0; c < kCategoryCount; ++c)
      for (const std::string& name : ResourceNames(set, c))
        files.push_back(std::string(set) + "/" + kCategoryFolders[c] + "/" + name);
  for (const char* name : kExampleNames) files.push_back(std::string("examples/") + name + ".char");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::vector<uint8_t> x, y, shipped;
    ASSERT_EQ(ReadWholeFile(a.path + file, &x), 0);
    ASSERT_EQ(ReadWholeFile(b.path + file, &y), 0);
    EXPECT_EQ(x, y);
    // The program folder's copy comes from the same generator.
    ASSERT_EQ(ReadWholeFile(kProgram + file, &shipped), 0);
    EXPECT_EQ(x, shipped);
  }
}

}  // namespace
