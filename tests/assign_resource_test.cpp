// Tests of assigning a resource file to the current layer.
#include "editor/image/composer_state.h"
#include "editor/import/import_state.h"
#include "editor/resources/assign_resource.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/hooks.h"
#include "editor/composer/character_edits.h"
#include "editor/image/compose.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

// Composes since the count was last taken.
uint64_t g_composes_from = 0;
int Composes() {
  return static_cast<int>(g_composer->compose_count - g_composes_from);
}

class AssignResourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartResourceTest();
    g_composes_from = g_composer->compose_count;
    MakeSampleResource(8, &resource);
    g_import->buffer = resource;
    ASSERT_EQ(0, SaveResource(g_import->buffer, "hair\\curly.kfr"));
    RecordedProgress().clear();
  }
  void TearDown() override { ResetHooks(); }
  TempProgramFolder folder{};
  ResourceBuffer resource;
  // The folder must exist before the save in SetUp.
  bool made = (folder.MakeFolder("hair"), true);
};

// Pixels are transposed (resource 128*5 + 7 lands at layer 72*7 + 5 = 509); palette, groups,
// behind flags, defaults and the file name are taken; the working copy follows and the
// character is composed once; no progress window is shown.
TEST_F(AssignResourceTest, CopiesTransposedIntoCurrentLayer) {
  g_composer->current_layer = 2;
  ResourceBuffer marked = resource;
  marked.pixels[128 * 5 + 7] = 19;
  marked.pixels[509] = 0;
  g_import->buffer = marked;
  ASSERT_EQ(0, SaveResource(g_import->buffer, "hair\\marked.kfr"));
  RecordedProgress().clear();
  ASSERT_EQ(0, AssignToCurrentLayer("hair\\marked.kfr"));
  const LayerRecord& layer = g_composer->layers[2];
  EXPECT_EQ("marked.kfr", layer.name);
  EXPECT_EQ(19, layer.pixels[509]);
  for (int x = 0; x < 72; ++x)
    for (int y = 0; y < 128; ++y)
      ASSERT_EQ(marked.pixels[128 * x + y], layer.pixels[72 * y + x]) << x << "," << y;
  EXPECT_EQ(0, std::memcmp(layer.palette, marked.palette, sizeof layer.palette));
  EXPECT_EQ(0, std::memcmp(layer.groups, marked.groups, sizeof layer.groups));
  EXPECT_EQ(0x0009, layer.behind);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(marked.defaults[k], layer.defaults[k]);
    EXPECT_EQ(marked.defaults[k], layer.current[k]);  // cleared layer: current was default
    EXPECT_EQ(marked.defaults[k], g_composer->working_copy.current[k]);
  }
  EXPECT_EQ("", g_composer->layers[0].name);
  EXPECT_EQ(1, Composes());
  EXPECT_TRUE(RecordedProgress().empty());
  EXPECT_TRUE(RecordedMessages().empty());
}

// Group 2's default becomes blue. A layer whose current and default were both red follows to
// blue; a layer where the user picked green keeps green, with blue as the new default.
TEST_F(AssignResourceTest, PickedColoursSurvive) {
  const Color red = MakeColor(255, 0, 0), green = MakeColor(0, 255, 0), blue = MakeColor(0, 0, 255);
  resource.defaults[1] = blue;
  g_import->buffer = resource;
  ASSERT_EQ(0, SaveResource(g_import->buffer, "hair\\blue.kfr"));
  struct Case {
    const char* name;
    Color current;
    Color expected_current;
  } cases[] = {{"left at default", red, blue}, {"picked by the user", green, green}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InitImageModel();
    ResetImportState();
    g_composer->layers[0].current[1] = c.current;
    g_composer->layers[0].defaults[1] = red;
    ASSERT_EQ(0, AssignResource("hair\\blue.kfr"));
    EXPECT_EQ(c.expected_current, g_composer->layers[0].current[1]);
    EXPECT_EQ(blue, g_composer->layers[0].defaults[1]);
    EXPECT_EQ(c.expected_current, g_composer->working_copy.current[1]);
  }
}

// A file that cannot be read leaves the layer exactly as it was, name included, shows the
// reader's message, and nothing is composed; an empty path does nothing.
TEST_F(AssignResourceTest, UnreadableFileLeavesLayerUnchanged) {
  ASSERT_EQ(0, AssignResource("hair\\curly.kfr"));
  g_composer->layers[0].current[0] = MakeColor(1, 2, 3);
  LayerRecord before = g_composer->layers[0];
  folder.Write("hair\\broken.kfr", "not a container");
  g_composes_from = g_composer->compose_count;
  EXPECT_EQ(-1, AssignToCurrentLayer("hair\\broken.kfr"));
  EXPECT_EQ(-1, AssignToCurrentLayer("hair\\gone.kfr"));
  EXPECT_EQ(-1, AssignToCurrentLayer(""));
  EXPECT_TRUE(SameLayer(before, g_composer->layers[0]));
  EXPECT_EQ(0, Composes());
  ASSERT_EQ(2u, RecordedMessages().size());
  EXPECT_EQ("File is destroyed.\rbroken.kfr", RecordedMessages()[0].text);
  EXPECT_EQ("Can't open file.\rgone.kfr", RecordedMessages()[1].text);
}

}  // namespace
