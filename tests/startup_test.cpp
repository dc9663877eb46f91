// Start-up decisions over files: hand-over, set and language scans, the updater's pending
// replacement; the loop's animation phase and the layer model.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

#include "common/files.h"
#include "editor/image/layers.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/shell/startup.h"
#include "tests/support/test_support.h"

struct HandOverCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;  // name, content
  const char* argument;
  bool wanted;
};

TEST(Startup, HandOverDecision) {
  const HandOverCase cases[] = {
      {"no_package", {{"readme.txt", "x"}}, "", false},
      {"package_hands_over", {{"04-12-24 1A2B.update", "data"}}, "", true},
      {"noupdate_in_any_case_ignores_packages", {{"a.update", "data"}}, "NoUpdate", false},
      {"noupdate_upper_case", {{"a.update", "data"}}, "NOUPDATE", false},
      {"other_argument_still_hands_over", {{"a.update", "data"}}, "update", true},
      // Only the first package in listing order counts, even if a later one has bytes.
      {"empty_first_package_prevents", {{"a.update", ""}, {"b.update", "data"}}, "", false},
      {"extension_matched_ignoring_case", {{"A.UPDATE", "data"}}, "", true},
  };
  for (const HandOverCase& c : cases) {
    TempProgramFolder dir;
    for (auto& [name, content] : c.files) dir.Write(name, content);
    EXPECT_EQ(HandOverWanted(c.argument), c.wanted) << c.name;
  }
}

TEST(Startup, SetScanTakesFoldersWithHeadInListingOrderUpToHundred) {
  TempProgramFolder dir;
  for (int i = 0; i < 101; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "set%03d", i);
    dir.MakeFolder(std::string(name) + "/head");
  }
  dir.MakeFolder(".hidden/head");     // a dot-folder is never a set
  dir.Write("plain/head", "a file");  // "head" must be a folder
  dir.MakeFolder("nohead/body");
  dir.MakeFolder("Caps/HEAD");  // found ignoring case
  ClearNames();
  ScanSets();
  ASSERT_EQ(SetCount, 100);
  EXPECT_EQ(SetNames[0], "Caps");
  EXPECT_EQ(SetNames[1], "set000");
  EXPECT_EQ(SetNames[99], "set098");
}

TEST(Startup, LanguageScanSkipsDotFoldersAndFiles) {
  {
    TempProgramFolder dir;
    dir.MakeFolder("language/german");
    dir.MakeFolder("language/.svn");
    dir.MakeFolder("language/english");
    dir.Write("language/notes.txt", "x");
    ClearNames();
    ScanLanguages();
    ASSERT_EQ(LanguageCount, 2);
    EXPECT_EQ(LanguageNames[0], "english");
    EXPECT_EQ(LanguageNames[1], "german");
  }
  TempProgramFolder empty;
  ClearNames();
  ScanLanguages();
  EXPECT_EQ(LanguageCount, 0);  // no "language" folder
}

TEST(Startup, PendingUpdaterReplacement) {
  {  // the old updater is free: replaced
    TempProgramFolder dir;
    dir.Write("Velmor.Updater.exe", "old");
    dir.Write("Velmor.Updater.exe.NEW", "new");
    EXPECT_EQ(FinishUpdaterReplacement(1000), kReplacementDone);
    EXPECT_EQ(ReadFileText(dir.path + "Velmor.Updater.exe"), "new");
    EXPECT_FALSE(FileExists("Velmor.Updater.exe.NEW"));
  }
  {  // the old updater is missing: renamed at once
    TempProgramFolder dir;
    dir.Write("Velmor.Updater.exe.NEW", "new");
    EXPECT_EQ(FinishUpdaterReplacement(1000), kReplacementDone);
    EXPECT_EQ(ReadFileText(dir.path + "Velmor.Updater.exe"), "new");
  }
  {  // an empty ".NEW" file is no replacement
    TempProgramFolder dir;
    dir.Write("Velmor.Updater.exe", "old");
    dir.Write("Velmor.Updater.exe.NEW", "");
    EXPECT_EQ(FinishUpdaterReplacement(1000), kReplacementNone);
    EXPECT_EQ(ReadFileText(dir.path + "Velmor.Updater.exe"), "old");
  }
  {  // a running updater never lets go: the start gives up and keeps ".NEW" for next time
    TempProgramFolder dir;
    dir.Write("Velmor.Updater.exe", "old");
    dir.Write("Velmor.Updater.exe.NEW", "new");
    int fd = open((dir.path + "Velmor.Updater.exe").c_str(), O_RDONLY);
    ASSERT_EQ(flock(fd, LOCK_SH), 0);
    EXPECT_EQ(FinishUpdaterReplacement(300), kReplacementGaveUp);
    close(fd);
    EXPECT_EQ(ReadFileText(dir.path + "Velmor.Updater.exe"), "old");
    EXPECT_EQ(ReadFileText(dir.path + "Velmor.Updater.exe.NEW"), "new");
  }
}

TEST(Loop, AnimationPhaseCyclesAndRequestsRedraw) {
  InitLoopState();
  std::vector<int> phases;
  for (int i = 0; i < 6; ++i) {
    ResetEventRequests();
    AdvanceAnimationPhase();
    EXPECT_TRUE(g_loop.redraw_pictures);
    phases.push_back(g_loop.animation_phase);
  }
  EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 0, 1, 2}));
  ResetEventRequests();
  EXPECT_FALSE(g_loop.redraw_pictures);
}

TEST(Layers, ClearLayerDrawsNothingAndForgetsTheResource) {
  g_background_color = MakeColor(1, 2, 3);
  LayerRecord& layer = g_layers[3];
  layer.current[2] = 99;
  layer.defaults[1] = 5;
  layer.method = 3;
  layer.pixels[100] = 7;
  layer.groups[7] = 2;
  layer.palette[7] = 1234;
  layer.behind = 0xF;
  layer.name = "hair.kfr";
  ClearLayer(&layer);
  for (int k = 0; k < kGroupCount; ++k) EXPECT_EQ(layer.current[k] | layer.defaults[k], 0);
  EXPECT_EQ(layer.method, 0);
  EXPECT_EQ(layer.pixels[100], 0);
  for (int i = 0; i < kPaletteSize; ++i) {
    EXPECT_EQ(layer.palette[i], MakeColor(1, 2, 3));
    EXPECT_EQ(layer.groups[i], kGroupBackground);
  }
  EXPECT_EQ(layer.behind, 0);
  EXPECT_EQ(layer.name, "");
  g_background_color = MakeColor(255, 255, 255);
}

TEST(Layers, WorkingCopyFollowsTheCurrentLayer) {
  InitImageModel();
  g_layers[2].current[0] = MakeColor(10, 20, 30);
  g_layers[2].method = 2;
  g_current_layer = 2;
  LoadWorkingCopy();
  EXPECT_EQ(g_working_copy.current[0], MakeColor(10, 20, 30));
  g_working_copy.defaults[3] = 77;
  StoreWorkingCopy();
  EXPECT_EQ(g_layers[2].defaults[3], 77);
  EXPECT_EQ(g_layers[0].defaults[3], 0);
  EXPECT_EQ(ColorRed(kNoColor), 255);  // -1 reads as white
}
