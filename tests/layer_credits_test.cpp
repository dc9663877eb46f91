// Tests of the credits an export carries: gathering them from a character's layer resources in
// the set folders, merging them into one text, and the file the export adds for them.
#include "editor/resources/layer_credits.h"

#include <gtest/gtest.h>

#include "common/hooks.h"
#include "editor/export/engine_export.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/import/import_state.h"
#include "editor/resources/character_file.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

ResourceCredits Credits(const char* authors, const char* licence, const char* source = "",
                        const char* note = "") {
  return {authors, licence, source, note};
}

// Merging: each authors-and-licence pair once with its sources and notes once, in the order
// first met; the resources without credits listed after them; nothing gathered, no text.
TEST(LayerCredits, MergedTextNamesEachAuthorAndLicenceOnce) {
  struct Case {
    const char* name;
    GatheredCredits gathered;
    const char* text;
  };
  const Case cases[] = {
      {"nothing", {}, ""},
      {"one",
       {{"suit/a.kfr"}, {Credits("Ada", "CC0-1.0", "https://a.org", "hat")}, {}},
       "Credits of hero\n\nAda\n  licence: CC0-1.0\n  source: https://a.org\n  note: hat\n"},
      {"same pair twice, another licence",
       {{},
        {Credits("Ada\nBo", "CC-BY-4.0", "https://a.org"), Credits("Cy", "CC0-1.0"),
         Credits("Ada\nBo", "CC-BY-4.0", "https://a.org", "cape")},
        {}},
       "Credits of hero\n\nAda, Bo\n  licence: CC-BY-4.0\n  source: https://a.org\n  note: cape\n"
       "\nCy\n  licence: CC0-1.0\n"},
      {"without credits",
       {{}, {Credits("", "")}, {"body/slim.kfr", "item/cape.kfr"}},
       "Credits of hero\n\n(no author named)\n  licence: (none stated)\n"
       "\nWithout credits (ask their makers):\n  body/slim.kfr\n  item/cape.kfr\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, MergedCreditsText("hero", c.gathered)) << c.name;
}

class LayerCreditsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenImageLibrary();
    InitImageModel();
    ResetImportState();
    RecordHooks();
  }
  void TearDown() override { ResetHooks(); }
  // Saves a resource of the set's category with the credits.
  void Save(const std::string& relative, const ResourceCredits& credits) {
    MakeSampleResource(1, &g_import->buffer);
    ASSERT_EQ(0, SaveResource(g_import->buffer, relative, &credits));
  }
  TempProgramFolder folder;
};

// Each layer's resource is looked for in the set folders in order; one resource used by two
// layers counts once; the empty resource and empty layers add nothing; a file not found or
// without credits is listed as such.
TEST_F(LayerCreditsFiles, GatheredFromTheSetFoldersInOrder) {
  folder.MakeFolder("first/item");
  folder.MakeFolder("second/item");
  folder.MakeFolder("second/body");
  Save("first\\item\\cape.kfr", Credits("Ada", "CC0-1.0"));
  Save("second\\item\\cape.kfr", Credits("Bo", "CC-BY-4.0"));
  Save("second\\body\\slim.kfr", Credits("Cy", "OGA-BY-3.0"));
  MakeSampleResource(2, &g_import->buffer);
  ASSERT_EQ(0, SaveResource(g_import->buffer, "second\\item\\plain.kfr"));
  LayerRecord* layers = g_composer->layers;
  layers[0].name = "slim.kfr";
  layers[1].name = "leer.kfr";
  layers[3].name = "gone.kfr";
  layers[4].name = layers[5].name = "cape.kfr";
  layers[6].name = "plain.kfr";
  GatheredCredits gathered;
  GatherLayerCredits(layers, {"first", "second"}, &gathered);
  ASSERT_EQ(2u, gathered.credits.size());
  EXPECT_EQ("Cy", gathered.credits[0].authors);
  EXPECT_EQ("Ada", gathered.credits[1].authors);
  EXPECT_EQ((std::vector<std::string>{"suit/gone.kfr", "item/plain.kfr"}), gathered.uncredited);
  // A second character with the same cape adds nothing; the block of a character gives what
  // its layers give.
  std::vector<uint8_t> block(kCharBlockSize);
  EncodeCharacterBlock(layers, block.data());
  GatherBlockCredits(block, {"first", "second"}, &gathered);
  EXPECT_EQ(2u, gathered.credits.size());
  GatheredCredits from_block;
  GatherBlockCredits(block, {"second"}, &from_block);
  ASSERT_EQ(2u, from_block.credits.size());
  EXPECT_EQ("Bo", from_block.credits[1].authors);
  GatheredCredits broken;
  GatherBlockCredits({1, 2, 3}, {"second"}, &broken);
  EXPECT_TRUE(broken.credits.empty() && broken.uncredited.empty());
  EXPECT_TRUE(RecordedMessages().empty());
}

// An export with credits adds NAME.credits.txt after its own files, holding the text; one
// without adds nothing.
TEST(LayerCredits, ExportAddsTheCreditsFileLast) {
  OpenImageLibrary();
  std::vector<Color> cell(kCellPixels, MakeColor(1, 2, 3));
  ExportSource source;
  source.count = 1;
  source.cells[0] = cell.data();
  source.name = "hero";
  std::vector<ExportFile> plain, credited;
  ASSERT_EQ(0, BuildEngineExport(kEngineGodot, source, &plain));
  source.credits_text = "Credits of hero\n";
  ASSERT_EQ(0, BuildEngineExport(kEngineGodot, source, &credited));
  ASSERT_EQ(plain.size() + 1, credited.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i].name, credited[i].name);
    EXPECT_EQ(plain[i].bytes, credited[i].bytes);
    EXPECT_NE("hero.credits.txt", plain[i].name);
  }
  EXPECT_EQ("hero.credits.txt", credited.back().name);
  EXPECT_EQ("Credits of hero\n",
            std::string(credited.back().bytes.begin(), credited.back().bytes.end()));
}

}  // namespace
