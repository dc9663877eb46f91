// Tests of the credits an export carries: gathering them from a character's layer resources in
// the set folders, merging them into one text, and the file the export adds for them.
#include "editor/resources/layer_credits.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/language.h"
#include "editor/export/engine_export.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/png_chunk.h"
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
       {{"suit/a.kfr"}, {Credits("Ada", "CC0-1.0", "https://a.org", "hat")}, {}, {}},
       "Credits of hero\n\nAda\n  licence: CC0-1.0\n  source: https://a.org\n  note: hat\n"},
      {"same pair twice, another licence",
       {{},
        {Credits("Ada\nBo", "CC-BY-4.0", "https://a.org"), Credits("Cy", "CC0-1.0"),
         Credits("Ada\nBo", "CC-BY-4.0", "https://a.org", "cape")},
        {},
        {}},
       "Credits of hero\n\nAda, Bo\n  licence: CC-BY-4.0\n  source: https://a.org\n  note: cape\n"
       "\nCy\n  licence: CC0-1.0\n"},
      {"the pieces each pair covers",
       {{},
        {Credits("Ada", "CC-BY-4.0"), Credits("Cy", "CC0-1.0"), Credits("Ada", "CC-BY-4.0")},
        {},
        {"body/slim.kfr", "head/round.kfr", "suit/robe.kfr"}},
       "Credits of hero\n\nAda\n  licence: CC-BY-4.0\n  pieces: body/slim.kfr, suit/robe.kfr\n"
       "\nCy\n  licence: CC0-1.0\n  pieces: head/round.kfr\n"},
      {"without credits",
       {{}, {Credits("", "")}, {"body/slim.kfr", "item/cape.kfr"}, {}},
       "Credits of hero\n\n(no author named)\n  licence: (none stated)\n"
       "\nWithout credits (ask their makers):\n  body/slim.kfr\n  item/cape.kfr\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, MergedCreditsText("hero", c.gathered)) << c.name;
}

class LayerCreditsFiles : public ::testing::Test {
 protected:
  void SetUp() override { StartResourceTest(); }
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

// An export with credits adds NAME.credits.txt after its own files, holding the text, and each
// of its PNG pictures carries the text in a chunk, the picture otherwise unchanged; one without
// adds nothing.
TEST(LayerCredits, ExportAddsTheCreditsFileLast) {
  OpenImageLibrary();
  std::vector<Color> cell(kCellPixels, MakeColor(1, 2, 3));
  ExportSource source;
  source.count = 1;
  source.cells[0] = cell.data();
  source.name = "hero";
  std::vector<ExportFile> plain, credited;
  ASSERT_EQ(0, BuildEngineExport(kEngineGodot, source, &plain));
  const std::string text = "Credits of hero\n\nAda\n  licence: CC0-1.0\n";
  source.credits_text = text;
  ASSERT_EQ(0, BuildEngineExport(kEngineGodot, source, &credited));
  ASSERT_EQ(plain.size() + 1, credited.size());
  int pictures = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(plain[i].name, credited[i].name);
    EXPECT_NE("hero.credits.txt", plain[i].name);
    std::vector<uint8_t> expected = plain[i].bytes;
    if (plain[i].name.ends_with(".png")) {
      ++pictures;
      ASSERT_EQ(InsertPngChunk(&expected, MakeCreditsChunk(text)), 0) << plain[i].name;
      std::vector<uint8_t> data;
      ASSERT_EQ(FindPngChunk(credited[i].bytes.data(), credited[i].bytes.size(), "tEXt", &data), 0);
      EXPECT_EQ(std::string(data.begin(), data.end()),
                std::string("Credits\0", 8) + "Ada\n  licence: CC0-1.0\n")
          << "keyword and the text without its title";
      EXPECT_NE(FindPngChunk(credited[i].bytes.data(), credited[i].bytes.size(), "iTXt", &data), 0)
          << "an ASCII text needs no international chunk";
    }
    EXPECT_EQ(expected, credited[i].bytes) << plain[i].name;
  }
  EXPECT_GT(pictures, 0);
  EXPECT_EQ("hero.credits.txt", credited.back().name);
  EXPECT_EQ(text, std::string(credited.back().bytes.begin(), credited.back().bytes.end()));
}

}  // namespace

// The credits chunks of a picture: the text without its title line in a tEXt chunk, in Latin-1
// with "?" for what Latin-1 lacks, and beyond ASCII the exact UTF-8 in an iTXt chunk after it.
TEST(LayerCredits, PictureChunksHoldTheTextInLatin1AndUtf8) {
  const struct {
    const char* name;
    std::string text;
    std::string latin1;  // "" when no chunk is made
    bool international;
  } kCases[] = {
      {"plain ASCII", "Credits of a\n\nAda\n  licence: CC0-1.0\n", "Ada\n  licence: CC0-1.0\n",
       false},
      {"Latin-1 letters", "Credits of a\n\nZo\xc3\xab \xc3\x89lan\n", "Zo\xeb \xc9lan\n", true},
      {"beyond Latin-1", "Credits of a\n\n\xe6\x9d\xb1 \xe2\x82\xac\n", "? ?\n", true},
      {"a broken sequence", "Credits of a\n\nA\xc3 B\n", "A? B\n", true},
      {"a title alone", "Credits of a\n", "", false},
      {"nothing", "", "", false},
  };
  for (const auto& c : kCases) {
    const std::vector<uint8_t> chunks = MakeCreditsChunk(c.text);
    if (c.latin1.empty()) {
      EXPECT_TRUE(chunks.empty()) << c.name;
      continue;
    }
    std::vector<uint8_t> png = PngOfChunks({chunks}), data;
    ASSERT_EQ(FindPngChunk(png.data(), png.size(), "tEXt", &data), 0) << c.name;
    EXPECT_EQ(std::string(data.begin(), data.end()), std::string("Credits\0", 8) + c.latin1)
        << c.name;
    const std::string body = c.text.substr(c.text.find("\n\n") + 2);
    if (c.international) {
      ASSERT_EQ(FindPngChunk(png.data(), png.size(), "iTXt", &data), 0) << c.name;
      EXPECT_EQ(std::string(data.begin(), data.end()), std::string("Credits\0\0\0\0\0", 12) + body)
          << c.name;
    } else {
      EXPECT_NE(FindPngChunk(png.data(), png.size(), "iTXt", &data), 0) << c.name;
    }
  }
}

// Which licences ask for attribution and which for share-alike too, ignoring case; what the
// export says for them, naming its credits file.
TEST(LayerCredits, TheLicencesAsksAndTheNotice) {
  const struct {
    const char* licence;
    int asks;
  } kCases[] = {
      {"CC0-1.0", 0},
      {"", 0},
      {"my own terms", 0},
      {"MIT", 0},
      {"CC-BY-4.0", kAsksAttribution},
      {"cc-by-3.0", kAsksAttribution},
      {"CC-BY-SA-4.0", kAsksAttribution | kAsksShareAlike},
      {"CC-BY-NC-SA-3.0", kAsksAttribution | kAsksShareAlike},
      {"CC-BY-SA", kAsksAttribution | kAsksShareAlike},
      {"OGA-BY-3.0", kAsksAttribution},
      {"GPL-3.0-or-later", kAsksAttribution | kAsksShareAlike},
      {"GPL-2.0-only", kAsksAttribution | kAsksShareAlike},
      {"CC-BYSAX", kAsksAttribution},  // no share-alike part, only a longer word
  };
  for (const auto& c : kCases) EXPECT_EQ(LicenceAsks(c.licence), c.asks) << c.licence;
  GatheredCredits gathered;
  gathered.credits = {{"Ada", "CC0-1.0", "", ""}, {"Bo", "OGA-BY-3.0", "", ""}};
  EXPECT_EQ(CreditsAsks(gathered), kAsksAttribution);
  EXPECT_EQ(CreditsNotice(0, "hero"), "");
  EXPECT_EQ(CreditsNotice(kAsksAttribution, "hero"),
            "The licences of these pieces ask you to name their authors where you ship them: see "
            "hero.credits.txt.");
  EXPECT_EQ(CreditsNotice(kAsksAttribution | kAsksShareAlike, "hero"),
            "The licences of these pieces ask you to name their authors where you ship them: see "
            "hero.credits.txt. Some of these licences also ask that what is made from the pieces "
            "is shared under the same licence.");
}

// The credits text and the notice speak the language the editor speaks, in each shipped
// language: the title, the labels, and the credits file's name put into the notice.
TEST(LayerCredits, TheTextsFollowTheLanguage) {
  GatheredCredits gathered;
  gathered.credits = {{"Ada", "OGA-BY-3.0", "https://a.org", "hat"}};
  gathered.uncredited = {"body/slim.kfr"};
  for (const char* language : {"english", "german", "french", "spanish"}) {
    SCOPED_TRACE(language);
    std::vector<uint8_t> main_lan;
    ASSERT_EQ(
        ReadWholeFile(std::string(VELMOR_SOURCE_DIR) + "/data/language/" + language + "/main.lan",
                      &main_lan),
        0);
    LoadLanguageFromBytes(&main_lan, nullptr, nullptr);
    const std::string text = MergedCreditsText("hero", gathered);
    EXPECT_EQ(text, UiTextAt(kTextCreditsOf) + " hero\n\nAda\n  " +
                        UiTextAt(kTextCreditsLicenceLine) + " OGA-BY-3.0\n  " +
                        UiTextAt(kTextCreditsSourceLine) + " https://a.org\n  " +
                        UiTextAt(kTextCreditsNoteLine) + " hat\n\n" +
                        UiTextAt(kTextCreditsWithout) + "\n  body/slim.kfr\n");
    if (std::string(language) != "english") {
      EXPECT_NE(UiTextAt(kTextCreditsOf), "Credits of");
    }
    const std::string notice = CreditsNotice(kAsksAttribution, "hero");
    EXPECT_NE(notice.find("hero.credits.txt"), std::string::npos) << notice;
    EXPECT_EQ(notice.find("%1"), std::string::npos) << notice;
  }
  ResetUiTexts();
}
