// Tests of the starter library in the program folder: every resource reads back and is drawn
// as an artist would (pixels in every frame, shaded ramps with their base as default colour),
// the sets follow the set rules and fit together, and the generator gives the same bytes twice.
#include "editor/image/composer_state.h"
#include "tools/starter_art/starter_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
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
#include "tools/starter_art/designs.h"

namespace {

// Behind flags of the right, front and left direction rows.
constexpr int kBehindRightRow = 2, kBehindFrontRow = 4, kBehindLeftRow = 8;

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
  const size_t kAtLeast[kCategoryCount] = {12, 24, 40, 50, 74};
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
  EXPECT_GE(checked, 2 * (12 + 24 + 40 + 50 + 74));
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

// Heads sit on the neck of every body in every frame and bob by one row at most while walking;
// the feet change between the two walking steps.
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

// [SECTION] Designs and names
const Design* const kTables[kCategoryCount] = {kBodyDesigns, kHeadDesigns, kHairDesigns,
                                               kSuitDesigns, kItemDesigns};

// The tables of a category: the items come in one table per kind after the first.
std::vector<const Design*> TablesOf(int c) {
  std::vector<const Design*> tables = {kTables[c]};
  if (c == 4)
    for (int t = 0; kItemKindDesigns[t]; ++t) tables.push_back(kItemKindDesigns[t]);
  return tables;
}

bool LowerSnakeCase(const std::string& name) {
  if (name.empty() || name.front() == '_' || name.back() == '_') return false;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    if (c == '_' && name[i + 1] == '_') return false;
  }
  return true;
}

// Every design of the generator's tables is drawn in both styles with all twelve frames
// holding pixels, under one lower_snake_case name that no other design of its folder has, and
// both sets of the program folder hold it under that name.
TEST_F(StarterLibraryTest, EveryDesignIsDrawnInBothStylesUnderOneName) {
  for (int c = 0; c < kCategoryCount; ++c) {
    std::set<std::string> names;
    for (const Design* table : TablesOf(c))
      for (const Design* d = table; d->name; ++d) {
        SCOPED_TRACE(std::string(kCategoryFolders[c]) + "/" + d->name);
        EXPECT_TRUE(LowerSnakeCase(d->name));
        EXPECT_TRUE(names.insert(d->name).second) << "a second design of the same name";
        for (const Style* style : {&kNormalStyle, &kChibiStyle}) {
          SCOPED_TRACE(style->folder);
          Art art;
          d->draw(&art, *style);
          for (int row = 0; row < 4; ++row)
            for (int column = 0; column < 3; ++column)
              EXPECT_TRUE(FrameHasPixels(art.res, column, row)) << "frame " << column << "," << row;
          EXPECT_TRUE(FileExists(ResourcePath(style->folder, c, std::string(d->name) + ".kfr")));
        }
      }
    EXPECT_EQ(names.size(), ResourceNames("normal", c).size()) << kCategoryFolders[c];
  }
}

// The word of a name that tells a non-human piece, or "".
const char* const kNonHumanTokens[] = {"skeleton", "goblin", "lizard", "slime",
                                       "orc",      "beast",  "undead"};
std::string NonHumanToken(const std::string& name) {
  std::string word;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || name[i] == '_') {
      for (const char* token : kNonHumanTokens)
        if (word == token) return word;
      word.clear();
    } else {
      word += name[i];
    }
  }
  return "";
}

// A skin a person could have: a warm hue between red and yellow, neither grey nor neon.
bool HumanTone(Color c) {
  const int r = ColorRed(c), g = ColorGreen(c), b = ColorBlue(c);
  const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
  if (hi != r || hi == lo) return false;
  const double saturation = static_cast<double>(hi - lo) / hi;
  const double hue = 60.0 * (g - b) / (hi - lo);  // red is the largest
  return hue >= 5 && hue <= 45 && saturation >= 0.2 && saturation <= 0.75;
}

// Bodies and heads of a skin no person has carry a non-human word in their names (fur may be of
// a human tone), and every such word names both a body and a head, so that random characters
// can match them; elves are human-toned.
TEST_F(StarterLibraryTest, NonHumanBodiesAndHeadsCarryTheirWordInBothCategories) {
  std::set<std::string> tokens[2];
  for (int c = 0; c < 2; ++c)
    for (const std::string& file : ResourceNames("normal", c)) {
      const std::string name = file.substr(0, file.size() - 4);
      SCOPED_TRACE(name);
      ASSERT_EQ(ReadResource(ResourcePath("normal", c, file), kSlotTemp), 0);
      const std::string token = NonHumanToken(name);
      if (token.empty()) {
        EXPECT_TRUE(HumanTone(TransferBuffer().defaults[0]));
      } else {
        tokens[c].insert(token);
      }
    }
  FreeSlot(kSlotTemp);
  EXPECT_EQ(tokens[0], tokens[1]);
  EXPECT_GE(tokens[0].size(), 5u);
}

// Hair whose name says beard or moustache draws round the mouth in the front view of both
// styles; every other style leaves the mouth free.
TEST_F(StarterLibraryTest, OnlyFacialHairCoversTheMouth) {
  int facial = 0;
  for (const Style* style : {&kNormalStyle, &kChibiStyle})
    for (const std::string& file : ResourceNames(style->folder, 2)) {
      SCOPED_TRACE(std::string(style->folder) + "/" + file);
      const bool says =
          file.find("beard") != std::string::npos || file.find("moustache") != std::string::npos;
      ASSERT_EQ(ReadResource(ResourcePath(style->folder, 2, file), kSlotTemp), 0);
      const ResourceBuffer& r = TransferBuffer();
      // The standing front view: the middle column of the third row.
      bool covers = false;
      for (int y = style->mouth_y - 1; y <= style->head_y1; ++y)
        for (int x = kCentre - 1; x <= kCentre + 1; ++x)
          if (r.groups[r.pixels[ColumnMajorIndex(kFrameWidth + x, 2 * kFrameHeight + y)]] !=
              kGroupBackground)
            covers = true;
      EXPECT_EQ(covers, says);
      if (says) ++facial;
    }
  FreeSlot(kSlotTemp);
  EXPECT_GE(facial, 2 * 8);
}

// The pieces that were there before keep their looks to the pixel, so that saved characters
// open as they were: a digest of each one's pixels, palette, groups and default colours.
uint64_t Digest(const ResourceBuffer& r) {
  uint64_t h = 1469598103934665603ull;
  auto add = [&](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  for (int i = 0; i < kCellPixels; ++i) add(r.pixels[i]);
  for (int e = 0; e < kPaletteSize; ++e) add(r.palette[e] * 16ull + r.groups[e]);
  for (int g = 0; g < kGroupCount; ++g) add(r.defaults[g]);
  return h;
}

struct KnownPiece {
  const char* path;  // set/category/name
  uint64_t digest;
};

const KnownPiece kKnownPieces[] = {
    {"normal/body/broad", 0x7d2c1f92c4059b55ull},
    {"normal/body/curvy", 0xc77d10c71dd166eeull},
    {"normal/body/slender", 0xb17eb4c6fe92e142ull},
    {"normal/body/slim", 0x631c1d201200a027ull},
    {"normal/head/elf", 0x0a7f8a9d4805075dull},
    {"normal/head/narrow", 0xa100f2821353828aull},
    {"normal/head/old", 0xc39f2a6360b44a59ull},
    {"normal/head/orc", 0xac8be54b05f454c3ull},
    {"normal/head/round", 0x659c20f716cbdb9cull},
    {"normal/head/young", 0xbe39e0666bb02c2cull},
    {"normal/hair/balding", 0x145d76c70c833c45ull},
    {"normal/hair/beard", 0x2c7e4e8a46f327e0ull},
    {"normal/hair/bob", 0xa165300eb5f8c7d7ull},
    {"normal/hair/braids", 0xb1e739024db2828full},
    {"normal/hair/bun", 0xa0131147cd0da26eull},
    {"normal/hair/curly", 0x33b8f0e70cacd0c6ull},
    {"normal/hair/long", 0x68e4c43270eb9164ull},
    {"normal/hair/moustache", 0x3d452cf048b4b5b1ull},
    {"normal/hair/parted", 0x44d72050db782703ull},
    {"normal/hair/ponytail", 0xc09ba38c84004fa0ull},
    {"normal/hair/short", 0xd81a3ed161c7e08dull},
    {"normal/hair/short_beard", 0x7193b6d171da4d55ull},
    {"normal/hair/spiky", 0x7d0556ccd20a570full},
    {"normal/suit/armour", 0x3ed694a9ffcde7bbull},
    {"normal/suit/coat", 0x549491ec7a17a839ull},
    {"normal/suit/dress", 0x458e9cb0a475a331ull},
    {"normal/suit/leather", 0xf49c8e2b59ee1352ull},
    {"normal/suit/mail", 0xe30688916369805aull},
    {"normal/suit/monk", 0xdfed687ba15d6351ull},
    {"normal/suit/noble", 0x19e44a36d30cdcd0ull},
    {"normal/suit/peasant", 0x1130206c548b7b9aull},
    {"normal/suit/robe", 0xcab67388c8d16058ull},
    {"normal/suit/tunic", 0x5a6d30433091ad03ull},
    {"normal/item/backpack", 0xfc39bb499c74b129ull},
    {"normal/item/bandana", 0xec1763bfe500c610ull},
    {"normal/item/cap", 0x9f105fbbef4fdbd9ull},
    {"normal/item/cape", 0x1593e3ff727fdc9full},
    {"normal/item/crown", 0x403d5810cb2917e1ull},
    {"normal/item/eyepatch", 0x62cd651c21cde141ull},
    {"normal/item/glasses", 0xb31956685823db46ull},
    {"normal/item/helmet", 0x8b658628efe33ba9ull},
    {"normal/item/hood", 0x9d774bbd1815109bull},
    {"normal/item/horned_helmet", 0x3ee5fd147aa3d393ull},
    {"normal/item/shield", 0xbdc12d648d53bd9eull},
    {"normal/item/spear", 0x4ed8aa7285ec892aull},
    {"normal/item/staff", 0x7198cd6a2fb91430ull},
    {"normal/item/sword", 0xc6451bf96e073d6aull},
    {"normal/item/wizard_hat", 0xfe5f05da44a958a8ull},
    {"chibi/body/broad", 0x447347195e6e0396ull},
    {"chibi/body/curvy", 0xf554c570c7c062e0ull},
    {"chibi/body/slender", 0xa91fc1fcd799e326ull},
    {"chibi/body/slim", 0x1e44628c6797e203ull},
    {"chibi/head/elf", 0xf666226e9bd90317ull},
    {"chibi/head/narrow", 0x2c94d4ae75215716ull},
    {"chibi/head/old", 0x57dcf7b65e6647dcull},
    {"chibi/head/orc", 0xac0ad6cb2e5309a2ull},
    {"chibi/head/round", 0x3794aef75a46d0e2ull},
    {"chibi/head/young", 0x0a6dbadea699d9deull},
    {"chibi/hair/balding", 0xc22f6447dcc32520ull},
    {"chibi/hair/beard", 0xa3d42c205e190458ull},
    {"chibi/hair/bob", 0xa03047ffe386f78full},
    {"chibi/hair/braids", 0x8acea1bd7e47910aull},
    {"chibi/hair/bun", 0x74247e00cf90b28full},
    {"chibi/hair/curly", 0xbc0921c8f34e66c0ull},
    {"chibi/hair/long", 0x6d9b01d5659531eaull},
    {"chibi/hair/moustache", 0x40b82413ee92814cull},
    {"chibi/hair/parted", 0x3fe3c3189e7fe475ull},
    {"chibi/hair/ponytail", 0x7dafc12609e48fcbull},
    {"chibi/hair/short", 0x683a24ee3fd3426aull},
    {"chibi/hair/short_beard", 0xaaf9cf1f362c41beull},
    {"chibi/hair/spiky", 0x637385b81c807a2full},
    {"chibi/suit/armour", 0x3ffd6b2a2dcbfce6ull},
    {"chibi/suit/coat", 0x0a346bb09f8d4a80ull},
    {"chibi/suit/dress", 0x8083c494a8f3b301ull},
    {"chibi/suit/leather", 0xcddbc39cb379cda0ull},
    {"chibi/suit/mail", 0xa55ec69aa98cc965ull},
    {"chibi/suit/monk", 0xa727397c04d949d7ull},
    {"chibi/suit/noble", 0x8735e10bb34cdef5ull},
    {"chibi/suit/peasant", 0xef8b8ee85a7849cfull},
    {"chibi/suit/robe", 0x63455e987529e0baull},
    {"chibi/suit/tunic", 0x2408165c56e0ac6full},
    {"chibi/item/backpack", 0xd21dae320181be19ull},
    {"chibi/item/bandana", 0x82fcc28d17dc2bacull},
    {"chibi/item/cap", 0x48394ab237230f55ull},
    {"chibi/item/cape", 0x306778e9885e7744ull},
    {"chibi/item/crown", 0x4600fc05901e7467ull},
    {"chibi/item/eyepatch", 0xa164471505bbd48aull},
    {"chibi/item/glasses", 0x78e399856e2c2b3aull},
    {"chibi/item/helmet", 0x6fe5fe618172e2cdull},
    {"chibi/item/hood", 0xcdf3eda7a6710aa8ull},
    {"chibi/item/horned_helmet", 0x7b44f72c3dfd0f56ull},
    {"chibi/item/shield", 0xbe87af9fadacadf6ull},
    {"chibi/item/spear", 0x5a9280e361f994baull},
    {"chibi/item/staff", 0x1916ca1813eef0b8ull},
    {"chibi/item/sword", 0xec2729b21086f70aull},
    {"chibi/item/wizard_hat", 0x61f14e6b0578a1a8ull},
};

TEST_F(StarterLibraryTest, EarlierPiecesKeepTheirLooks) {
  for (const KnownPiece& k : kKnownPieces) {
    SCOPED_TRACE(k.path);
    ASSERT_EQ(ReadResource(kProgram + k.path + ".kfr", kSlotTemp), 0);
    EXPECT_EQ(Digest(TransferBuffer()), k.digest);
  }
  FreeSlot(kSlotTemp);
  EXPECT_EQ(std::size(kKnownPieces), 2u * 48);
}

// [SECTION] Item kinds
// Where a kind of item is worn, which decides the rows it lies behind the character in and the
// hand that holds it.
enum ItemSlot {
  kSlotHead,
  kSlotFace,
  kSlotNeck,
  kSlotBack,
  kSlotWaist,
  kSlotRight,
  kSlotLeft,
  kSlotFeet
};

struct ItemKind {
  const char* token;
  ItemSlot slot;
};

const ItemKind kItemKinds[] = {
    {"hat", kSlotHead},      {"cap", kSlotHead},      {"hood", kSlotHead},
    {"helmet", kSlotHead},   {"helm", kSlotHead},     {"crown", kSlotHead},
    {"circlet", kSlotHead},  {"tiara", kSlotHead},    {"bandana", kSlotHead},
    {"turban", kSlotHead},   {"headband", kSlotHead}, {"mask", kSlotFace},
    {"glasses", kSlotFace},  {"goggles", kSlotFace},  {"eyepatch", kSlotFace},
    {"monocle", kSlotFace},  {"scarf", kSlotNeck},    {"necklace", kSlotNeck},
    {"cape", kSlotBack},     {"cloak", kSlotBack},    {"backpack", kSlotBack},
    {"quiver", kSlotBack},   {"wings", kSlotBack},    {"belt", kSlotWaist},
    {"bag", kSlotWaist},     {"pouch", kSlotWaist},   {"satchel", kSlotWaist},
    {"sword", kSlotRight},   {"axe", kSlotRight},     {"mace", kSlotRight},
    {"spear", kSlotRight},   {"bow", kSlotRight},     {"staff", kSlotRight},
    {"wand", kSlotRight},    {"dagger", kSlotRight},  {"hammer", kSlotRight},
    {"pickaxe", kSlotRight}, {"hoe", kSlotRight},     {"lute", kSlotRight},
    {"book", kSlotRight},    {"lantern", kSlotRight}, {"torch", kSlotRight},
    {"rod", kSlotRight},     {"shield", kSlotLeft},   {"buckler", kSlotLeft},
    {"pet", kSlotFeet},
};

// The pieces of the first library that lie elsewhere than their kind: the sword slung across
// the back, the staff in the left hand.
const char* const kCarriedElsewhere[] = {"sword", "staff"};

// The mean column of a frame's drawn pixels, or -1 when it has none.
double MeanColumn(const ResourceBuffer& r, int column, int row) {
  double sum = 0;
  int n = 0;
  for (int y = row * kFrameHeight; y < (row + 1) * kFrameHeight; ++y)
    for (int x = 0; x < kFrameWidth; ++x)
      if (r.groups[r.pixels[ColumnMajorIndex(column * kFrameWidth + x, y)]] != kGroupBackground &&
          r.groups[r.pixels[ColumnMajorIndex(column * kFrameWidth + x, y)]] != kGroupDelete) {
        sum += x;
        ++n;
      }
  return n ? sum / n : -1;
}

// Every item name holds exactly one kind token, so that random characters can tell a hat from
// a sword. Headgear, face, neck pieces and pets never lie behind the character; whatever is
// on the back lies behind it seen from the front and in profile; a piece in the right hand
// lies behind it facing left, where that hand is the far one, and is seen on the viewer's left
// from the front and on the right from behind; a shield on the left arm the other way round.
TEST_F(StarterLibraryTest, ItemNamesCarryOneKindAndLieWhereTheirKindIsWorn) {
  int checked = 0;
  for (const char* set : kStarterSets)
    for (const std::string& file : ResourceNames(set, 4)) {
      const std::string name = file.substr(0, file.size() - 4);
      SCOPED_TRACE(std::string(set) + " " + name);
      std::vector<const ItemKind*> kinds;
      for (size_t from = 0; from <= name.size();) {
        const size_t end = std::min(name.find('_', from), name.size());
        for (const ItemKind& k : kItemKinds)
          if (name.compare(from, end - from, k.token) == 0 && end - from == strlen(k.token))
            kinds.push_back(&k);
        from = end + 1;
      }
      ASSERT_EQ(kinds.size(), 1u);
      ASSERT_EQ(ReadResource(ResourcePath(set, 4, file), kSlotTemp), 0);
      const ResourceBuffer& r = TransferBuffer();
      const int behind = r.behind;
      const bool elsewhere = std::find(std::begin(kCarriedElsewhere), std::end(kCarriedElsewhere),
                                       name) != std::end(kCarriedElsewhere);
      // Standing frames: back row 0, front row 2.
      const double front = MeanColumn(r, 1, 2), back = MeanColumn(r, 1, 0);
      switch (kinds[0]->slot) {
        case kSlotHead:
        case kSlotFace:
        case kSlotNeck:
        case kSlotFeet:
          EXPECT_EQ(behind, 0);
          break;
        case kSlotBack:
          EXPECT_EQ(behind, kBehindRightRow | kBehindFrontRow | kBehindLeftRow);
          break;
        case kSlotWaist:
          EXPECT_EQ(behind & kBehindFrontRow, 0);
          break;
        case kSlotRight:
          EXPECT_NE(behind & kBehindLeftRow, 0);
          if (!elsewhere) {
            EXPECT_EQ(behind & kBehindFrontRow, 0) << "in front from the front";
            EXPECT_LT(front, kFrameWidth / 2.0);
            EXPECT_GT(back, kFrameWidth / 2.0);
          }
          break;
        case kSlotLeft:
          EXPECT_NE(behind & kBehindRightRow, 0);
          EXPECT_EQ(behind & (kBehindFrontRow | kBehindLeftRow), 0);
          EXPECT_GT(front, kFrameWidth / 2.0);
          EXPECT_LT(back, kFrameWidth / 2.0);
          break;
      }
      ++checked;
    }
  EXPECT_GE(checked, 2 * 74);
  FreeSlot(kSlotTemp);
}

}  // namespace
