// The composer's state lives behind g_composer: pointed at another state, the layers, compose,
// the colour step and the history all work on that one and leave the program's own alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "editor/composer/history.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "tests/support/resource_fixtures.h"

namespace {

// Runs the same operations on two states in turn and checks that the second run leaves no trace in
// the first. The program's state is set up and composed first, and its picture and compose count
// are copied, so later changes would show. Then g_composer is pointed at a fresh state for the
// layer, history and colour calls.
TEST(ComposerStateTest, EveryOperationWorksOnTheStateThePointerNames) {
  ComposerState* program = g_composer;
  InitImageModel();
  ResetHistory();
  Compose();
  const std::vector<Color> program_composite(program->composite, program->composite + kCellPixels);
  const uint64_t program_composes = program->compose_count;

  auto own = std::make_unique<ComposerState>();
  g_composer = own.get();
  InitImageModel();
  InitColorControls(nullptr);
  ResetHistory();
  MakeSampleLayer(3, "a.kfr", &own->layers[0]);
  LoadWorkingCopy();
  // Nothing changes between BeginStep and EndStep; the one recorded step is the layer added after
  // ResetHistory.
  BeginStep(kStepResource);
  const int recorded = EndStep();
  RequestComponent(kComponentRed, 200);
  const int composed = ColorStep();
  // Must come before own is destroyed, or g_composer would dangle for later tests.
  g_composer = program;

  EXPECT_EQ(recorded, 1) << "the history compares the layers of the state pointed at";
  EXPECT_EQ(composed, 1);
  EXPECT_EQ(ColorRed(own->layers[0].current[0]), 200) << "the colour step stores into its layer";
  EXPECT_EQ(own->compose_count, 1u);
  EXPECT_TRUE(std::any_of(own->composite, own->composite + kCellPixels, [](Color c) {
    return c != kNoColor;
  })) << "compose draws the layers of the state pointed at";
  EXPECT_EQ(own->history.undo.size(), 1u);

  EXPECT_EQ(program->compose_count, program_composes);
  EXPECT_TRUE(program->layers[0].name.empty());
  EXPECT_EQ(std::vector<Color>(program->composite, program->composite + kCellPixels),
            program_composite);
  EXPECT_TRUE(program->history.undo.empty());
}

}  // namespace
