// Tests of the "Edit" commands without a window: layer locks and "Randomize" as one undo step.
#include "editor/composer/edit_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/composer/history.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/import/import_state.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

class EditCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    OpenImageLibrary();
    SetPreferenceDefaults();
    InitImageModel();
    ResetImportState();
    InitColorControls(g_shell->preset_colors);
    ClearNames();
    AddSetName("tiny");
    g_shell->prefs.set_index = 0;
    for (const char* category : {"body", "head", "hair", "suit", "item"}) {
      folder.MakeFolder(std::string("tiny/") + category);
      MakeSampleResource(category[0], &g_import->buffer);
      ASSERT_EQ(SaveResource(g_import->buffer, std::string("tiny\\") + category + "\\a.kfr"), 0);
    }
  }
  void TearDown() override { SetPreferenceDefaults(); }
  TempProgramFolder folder;
};

}  // namespace

TEST_F(EditCommandsTest, LocksLiveInThePreferencesAndMarkTheTab) {
  EXPECT_EQ(LayerTabText(2), "Hair");
  ToggleLayerLock(2);
  ToggleLayerLock(6);
  EXPECT_EQ(g_shell->prefs.locked_layers, 0x44);
  EXPECT_TRUE(LayerLocked(2));
  EXPECT_EQ(LayerTabText(2), "[Hair]");
  EXPECT_EQ(LayerTabText(6), "[Item 3]");
  ToggleLayerLock(2);
  EXPECT_EQ(LayerTabText(2), "Hair");
  // Layers outside 0 to 6 and stray bits of the file change nothing.
  ToggleLayerLock(7);
  ToggleLayerLock(-1);
  g_shell->prefs.locked_layers |= 0x100;
  EXPECT_EQ(LockedLayers(), 0x40u);
  EXPECT_FALSE(LayerLocked(8));
}

// One "Randomize" is one step; it leaves the locked layers alone, and undo brings the rest back.
TEST_F(EditCommandsTest, RandomizeIsOneStepThatKeepsLockedLayers) {
  for (int l = 0; l < kLayerCount; ++l) MakeSampleLayer(l, "mine.kfr", &g_composer->layers[l]);
  LoadWorkingCopy();
  Compose();
  ResetHistory();
  const std::vector<LayerRecord> before(g_composer->layers, g_composer->layers + kLayerCount);
  g_shell->prefs.locked_layers = 0x05;
  BeginStep(kStepRandomize);
  ASSERT_EQ(RandomizeCommand(), 0);
  EndStep();
  EXPECT_EQ(UndoStepCount(), 1);
  for (int l = 0; l < kLayerCount; ++l) {
    const bool locked = l == 0 || l == 2;
    EXPECT_EQ(SameLayer(g_composer->layers[l], before[l]), locked) << l;
  }
  ASSERT_EQ(Undo(), 0);
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_TRUE(SameLayer(g_composer->layers[l], before[l])) << l;

  // Without a set to take resources from nothing changes.
  g_shell->prefs.set_index = 5;
  EXPECT_EQ(RandomizeCommand(), -1);
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_TRUE(SameLayer(g_composer->layers[l], before[l])) << l;
}
