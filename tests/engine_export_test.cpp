// The engine export's core without velmor: the names each target takes, the sets of a sheet and
// their names, what it refuses to build, a GIF of more colours than one GIF palette holds (read
// back by ImageMagick), and a write that cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files.h"
#include "editor/export/engine_export.h"
#include "editor/shell/ui_text.h"
#include "tests/support/test_support.h"

namespace {

TEST(EngineExport, NamesAreTakenAsTheyAreOrRefused) {
  const struct {
    const char* rule;
    int target;
    std::string name;
    int refusal;  // -1: taken
  } kCases[] = {
      {"letters, digits, _ - . are portable", kEngineGodot, "Hero_2-b.v1", -1},
      {"empty", kEngineGodot, "", kTextExportNameRefused},
      {"a path separator", kEngineTiled, "a/b", kTextExportNameRefused},
      {"a backslash", kEngineTiled, "a\\b", kTextExportNameRefused},
      {"a space", kEngineAseprite, "my hero", kTextExportNameRefused},
      {"a letter outside A to Z", kEngineGif, "h\xc3\xa9ro", kTextExportNameRefused},
      {"a leading dot hides the file", kEngineRpgMaker, ".hero", kTextExportNameRefused},
      {"a leading hyphen reads as an option", kEngineCharset, "-hero", kTextExportNameRefused},
      {"a \"$\" is RPG Maker's own mark", kEngineRpgMaker, "$hero", kTextExportNameRefused},
      {"64 characters", kEngineGodot, std::string(64, 'a'), -1},
      {"65 characters", kEngineGodot, std::string(65, 'a'), kTextExportNameRefused},
      {"a GameMaker identifier", kEngineGameMaker, "_hero2", -1},
      {"GameMaker: no digit first", kEngineGameMaker, "2hero", kTextExportGameMakerName},
      {"GameMaker: no hyphen", kEngineGameMaker, "my-hero", kTextExportGameMakerName},
      {"GameMaker: no dot", kEngineGameMaker, "hero.v1", kTextExportGameMakerName},
      {"a digit first elsewhere", kEngineTiled, "2hero", -1},
      {"a Windows device", kEngineGodot, "CON", kTextExportNameReserved},
      {"a Windows device in any case", kEngineRpgMaker, "nul", kTextExportNameReserved},
      {"a numbered Windows device", kEngineGameMaker, "COM1", kTextExportNameReserved},
      {"a Windows device before a dot", kEngineTiled, "aux.txt", kTextExportNameReserved},
      {"a trailing dot", kEngineGif, "a.", kTextExportNameReserved},
      {"a device name within a longer one", kEngineGodot, "console", -1},
      {"COM0 and LPT0 too", kEngineGodot, "lpt0", kTextExportNameReserved},
      {"a device number of two digits is none", kEngineGodot, "com10", -1},
  };
  for (const auto& c : kCases) EXPECT_EQ(ExportNameRefusal(c.target, c.name), c.refusal) << c.rule;
}

// A sheet to a target of single characters gives one set per used cell, and each set's text file
// names the picture of its own set, in the form its engine resolves.
TEST(EngineExport, EachSetOfASheetNamesItsOwnPicture) {
  std::vector<Color> cell(kCellPixels, MakeColor(1, 2, 3));
  ExportSource sheet;
  sheet.sheet = true;
  sheet.count = 8;
  sheet.cells[0] = sheet.cells[2] = cell.data();
  sheet.name = "party";
  const struct {
    int target;
    const char* extension;
    const char* reference;  // the picture's reference, NAME for the set's name
  } kCases[] = {
      {kEngineGodot, ".tres", "path=\"NAME.png\""},
      {kEngineTiled, ".tsx", "<image source=\"NAME.png\""},
      {kEngineDefold, ".tilesource", "image: \"/NAME.png\""},
  };
  for (const auto& c : kCases) {
    std::vector<ExportFile> files;
    ASSERT_EQ(BuildEngineExport(c.target, sheet, &files), 0) << c.extension;
    std::vector<std::string> names;
    for (const ExportFile& f : files) names.push_back(f.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"party_1.png", std::string("party_1") + c.extension,
                                        "party_3.png", std::string("party_3") + c.extension}));
    for (size_t i = 1; i < files.size(); i += 2) {
      const std::string text(files[i].bytes.begin(), files[i].bytes.end());
      std::string reference = c.reference;
      reference.replace(reference.find("NAME"), 4, i == 1 ? "party_1" : "party_3");
      EXPECT_NE(text.find(reference), std::string::npos) << files[i].name << "\n" << text;
    }
  }
}

// A sheet's cell is named after its character where the target takes that name, else after the
// sheet and its cell; the picture of each set is the first file of the set.
TEST(EngineExport, ASheetsSetsTakeTheirCharactersNamesWhereTheTargetTakesThem) {
  std::vector<Color> cell(kCellPixels, MakeColor(1, 2, 3));
  const struct {
    const char* rule;
    int target;
    const char* names[3];     // cells 0, 2 and 3
    const char* pictures[3];  // the first file of each set
  } kCases[] = {
      {"names the target takes",
       kEngineGodot,
       {"my-mage", "hero", ""},
       {"my-mage.png", "hero.png", "party_4.png"}},
      {"GameMaker takes no hyphen",
       kEngineGameMaker,
       {"my-mage", "hero", ""},
       {"party_1_walk_up_strip4.png", "hero_walk_up_strip4.png", "party_4_walk_up_strip4.png"}},
      {"a character's name that is another cell's number",
       kEngineGif,
       {"party_4", "", ""},
       {"party_4.gif", "party_3.gif", "party_4_2.gif"}},
      {"the same name twice", kEngineTiled, {"a", "A", "a"}, {"a.png", "A_3.png", "a_4.png"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rule);
    ExportSource sheet;
    sheet.sheet = true;
    sheet.count = 8;
    sheet.name = "party";
    const int cells[3] = {0, 2, 3};
    for (int k = 0; k < 3; ++k) {
      sheet.cells[cells[k]] = cell.data();
      sheet.cell_names[cells[k]] = c.names[k];
    }
    std::vector<ExportFile> files;
    ASSERT_EQ(BuildEngineExport(c.target, sheet, &files), 0);
    const size_t per_set = files.size() / 3;
    ASSERT_EQ(files.size(), 3 * per_set);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(files[k * per_set].name, c.pictures[k]);
  }
}

TEST(EngineExport, BuildsNothingFromWhatNoTargetTakes) {
  std::vector<Color> cell(kCellPixels, MakeColor(1, 2, 3));
  ExportSource ok;
  ok.count = 1;
  ok.cells[0] = cell.data();
  ok.name = "x";
  std::vector<ExportFile> files;
  ASSERT_EQ(BuildEngineExport(kEngineGodot, ok, &files), 0);
  const struct {
    const char* rule;
    int target;
    ExportSource source;
  } kCases[] = {
      {"no such target", kEngineTargetCount, ok},
      {"scale 0", kEngineGodot,
       [&] {
         ExportSource s = ok;
         s.scale = 0;
         return s;
       }()},
      {"scale 9", kEngineGodot,
       [&] {
         ExportSource s = ok;
         s.scale = 9;
         return s;
       }()},
      {"no cell", kEngineGodot,
       [&] {
         ExportSource s = ok;
         s.count = 0;
         return s;
       }()},
      {"a sheet of free cells", kEngineRpgMaker,
       [&] {
         ExportSource s = ok;
         s.sheet = true;
         s.count = 8;
         s.cells[0] = nullptr;
         return s;
       }()},
  };
  for (const auto& c : kCases) {
    files.assign(1, ExportFile{"left", {}});
    EXPECT_EQ(BuildEngineExport(c.target, c.source, &files), -1) << c.rule;
    EXPECT_TRUE(files.empty()) << c.rule;
  }
}

// 12 x 64 colours: one GIF palette holds 255 and the transparent entry, so the colours are
// reduced; every frame still walks, empty pixels stay transparent and the rest come close.
TEST(EngineExport, AGifOfMoreColoursThanAPaletteHoldsKeepsItsShapeAndNearlyItsColours) {
  TempProgramFolder dir;
  std::vector<Color> cell(kCellPixels, kNoColor);
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x)
      if ((x % kFrameWidth) >= 2 && (y % kFrameHeight) >= 1)
        cell[RowMajorIndex(x, y)] = MakeColor(3 * x, 60 + (y % kFrameHeight) * 4, 2 * y);
  std::vector<uint8_t> gif;
  ASSERT_EQ(EncodeWalkGif(cell.data(), MakeColor(0, 0, 0), 1, &gif), 0);
  ASSERT_EQ(WriteFileAtomic(dir.path + "walk.gif", gif.data(), gif.size()), 0);
  std::string pixels;
  FILE* pipe = popen(("convert '" + dir.path + "walk.gif' -coalesce -depth 8 rgba:-").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[65536];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) pixels.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0);
  constexpr int kWidth = 4 * kFrameWidth;
  ASSERT_EQ(pixels.size(), static_cast<size_t>(4 * kWidth * kFrameHeight * 4));
  int wrong_alpha = 0, worst = 0;
  for (int step = 0; step < 4; ++step)
    for (int y = 0; y < kFrameHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto* p = reinterpret_cast<const uint8_t*>(
            &pixels[((static_cast<size_t>(step) * kFrameHeight + y) * kWidth + x) * 4]);
        const Color c = cell[RowMajorIndex(kFrameWidth * kWalkCycle[step] + x % kFrameWidth,
                                           kFrameHeight * (x / kFrameWidth) + y)];
        if (c == kNoColor) {
          wrong_alpha += p[3] != 0;
          continue;
        }
        wrong_alpha += p[3] != 255;
        worst = std::max({worst, std::abs(p[0] - ColorRed(c)), std::abs(p[1] - ColorGreen(c)),
                          std::abs(p[2] - ColorBlue(c))});
      }
  EXPECT_EQ(wrong_alpha, 0);
  EXPECT_LE(worst, 24) << "the reduced colours lie near the character's";
}

TEST(EngineExport, AFolderThatIsNotThereGetsNoFile) {
  TempProgramFolder dir;
  const std::vector<ExportFile> files = {{"a.png", {1, 2}}, {"a.tres", {3}}};
  std::string failed;
  EXPECT_EQ(WriteExportFiles(dir.path + "missing", files, &failed), -1);
  EXPECT_EQ(failed, "a.png");
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(dir.path, "*", &entries), 0);
  EXPECT_TRUE(entries.empty());
}

// An export is written all or none: when its third file cannot be put in place (a folder of that
// name), the file it replaced keeps its old bytes and the files it would have created are not
// there, nor any temporary file; the name of the file that failed is told.
TEST(EngineExport, AFailureMidwayLeavesTheFolderAsItWas) {
  TempProgramFolder dir;
  dir.Write("hero.png", "old");
  dir.MakeFolder("hero_2.png");
  const std::vector<ExportFile> files = {
      {"hero.png", {1, 2}}, {"hero.tres", {3}}, {"hero_2.png", {4}}, {"hero.json", {5}}};
  std::string failed;
  EXPECT_EQ(WriteExportFiles(dir.path, files, &failed), -1);
  EXPECT_EQ(failed, "hero_2.png");
  EXPECT_EQ(ReadFileText(dir.path + "hero.png"), "old");
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(dir.path, "*", &entries), 0);
  std::vector<std::string> names;
  for (const FolderEntry& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"hero.png", "hero_2.png"}));
}

}  // namespace
