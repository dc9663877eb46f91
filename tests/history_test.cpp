// Tests of the composer's undo and redo history.
#include "editor/composer/history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/composer/character_edits.h"
#include "editor/composer/history_testing.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/import/import_state.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "editor/resources/randomize.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

int64_t g_now = 0;
int64_t TestClock() {
  return g_now;
}

// What the composer does after an assignment.
void RefreshAndCompose() {
  RefreshColorControls();
  Compose();
}

std::vector<LayerRecord> Layers() {
  return std::vector<LayerRecord>(g_composer->layers, g_composer->layers + kLayerCount);
}

void ExpectLayers(const std::vector<LayerRecord>& expected, const char* what) {
  for (int l = 0; l < kLayerCount; ++l)
    EXPECT_TRUE(SameLayer(g_composer->layers[l], expected[l])) << what << ", layer " << l;
}

class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    OpenImageLibrary();
    g_composer->background_color = MakeColor(255, 255, 255);
    InitImageModel();
    ResetImportState();
    g_composer->auto_background = true;
    InitColorControls(presets);
    SetHistoryClock(TestClock);
    g_now = 1000;
    folder.MakeFolder("set");
    for (const char* category : {"body", "head", "hair", "suit", "item"})
      folder.MakeFolder(std::string("set/") + category);
    for (int i = 0; i < 6; ++i) {
      MakeSampleResource(i * 11, &g_import->buffer);
      ASSERT_EQ(SaveResource(g_import->buffer, "set\\body\\b" + std::to_string(i) + ".kfr"), 0);
      ASSERT_EQ(SaveResource(g_import->buffer, "set\\item\\i" + std::to_string(i) + ".kfr"), 0);
    }
    // A character on every layer, saved for "Load CHAR".
    for (int l = 0; l < kLayerCount; ++l) MakeSampleLayer(l + 3, "x.kfr", &g_composer->layers[l]);
    ASSERT_EQ(WriteCharacterFile("other.char"), 0);
    for (int l = 0; l < kLayerCount; ++l) MakeSampleLayer(l + 40, "y.kfr", &g_composer->layers[l]);
    LoadWorkingCopy();
    Compose();
    // A new start keeps whether the character was the saved one: each case starts as the
    // program does, with nothing changed, whatever the case before it left.
    MarkHistorySaved();
    ResetHistory();
  }
  void TearDown() override {
    SetHistoryClock(nullptr);
    InitColorControls(nullptr);  // the presets are the fixture's and go with it
  }
  // One colour event as the composer sees it: named, applied by the colour step, recorded.
  void SlideRed(int key, int value) {
    BeginStep(kStepColor, key);
    RequestComponent(kComponentRed, value);
    ColorStep();
    EndStep();
  }
  Color presets[11] = {};
  TempProgramFolder folder;
};

}  // namespace

// Every kind of change is one step; undo gives back the layers byte for byte, the working copy
// follows the current layer, and redo gives the changed layers back.
TEST_F(HistoryTest, UndoAndRedoRestoreEveryKindOfStep) {
  struct Case {
    const char* kind_name;
    HistoryStepKind kind;
    std::function<void()> change;
  } const cases[] = {
      {"thumbnail click", kStepResource, [] { AssignToCurrentLayer("set\\body\\b2.kfr"); }},
      {"set switch", kStepSetSwitch,
       [] {
         SelectLayer(0);
         AssignToCurrentLayer("set\\body\\b3.kfr");
         SelectLayer(5);
         AssignToCurrentLayer("set\\item\\i4.kfr");
         SelectLayer(0);
       }},
      {"scheme list", kStepColor, [] { ChooseSchemeEntry(2, 6), ColorStep(); }},
      {"Default", kStepColor, [] { DefaultAll(), ColorStep(); }},
      {"spin", kStepColor, [] { RequestComponent(kComponentBlue, 17), ColorStep(); }},
      {"method", kStepMethod, [] { ChooseMethod((g_composer->working_copy.method + 1) % 4); }},
      {"Reset", kStepReset,
       [] {
         for (LayerRecord& layer : g_composer->layers) ClearLayer(&layer);
         Compose();
       }},
      {"Load CHAR", kStepLoadChar,
       [] {
         ReadCharacterFile("other.char");
         LoadWorkingCopy();
         RefreshAndCompose();
       }},
      {"Randomize", kStepRandomize,
       [] {
         RandomizeCharacter("set", 0, 7);
         RefreshAndCompose();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind_name);
    ResetHistory();
    const std::vector<LayerRecord> before = Layers();
    BeginStep(c.kind);
    c.change();
    ASSERT_EQ(EndStep(), 1);
    const std::vector<LayerRecord> after = Layers();
    ASSERT_EQ(UndoStepCount(), 1);
    EXPECT_EQ(UndoStepKind(), c.kind);
    ASSERT_EQ(Undo(), 0);
    ExpectLayers(before, "undone");
    EXPECT_EQ(0, memcmp(g_composer->working_copy.current,
                        g_composer->layers[g_composer->current_layer].current,
                        sizeof g_composer->working_copy.current));
    const int group = g_composer->color_controls.selected_group;
    EXPECT_EQ(g_composer->color_controls.value[kComponentRed],
              ColorRed(g_composer->layers[g_composer->current_layer].current[group - 1]));
    EXPECT_FALSE(CanUndo());
    ASSERT_TRUE(CanRedo());
    ASSERT_EQ(Redo(), 0);
    ExpectLayers(after, "redone");
    EXPECT_FALSE(CanRedo());
  }
}

// A step keeps only the layers it changed, with the layer bodies shared, and a change that
// changed nothing is no step.
TEST_F(HistoryTest, StepsKeepOnlyWhatChanged) {
  BeginStep(kStepResource);
  EXPECT_EQ(EndStep(), 0);
  BeginStep(kStepMethod);
  ChooseMethod(g_composer->working_copy.method);
  EXPECT_EQ(EndStep(), 0);
  EXPECT_EQ(UndoStepCount(), 0);

  // A thousand clicks between six thumbnails hold six bodies, not a thousand.
  const size_t empty = HistoryBytes();
  for (int i = 0; i < kHistoryLimit; ++i) {
    BeginStep(kStepResource);
    ASSERT_EQ(AssignResource("set\\body\\b" + std::to_string(i % 6) + ".kfr"), 0);
    EndStep();
  }
  EXPECT_EQ(UndoStepCount(), kHistoryLimit);
  EXPECT_LT(HistoryBytes() - empty, 30 * sizeof(LayerRecord));
}

// A trackbar drag or a held spin arrow is one step; a pause, another control, another layer or
// an undo ends it, and a drag back to where it began leaves no step.
TEST_F(HistoryTest, ConsecutiveChangesOfOneControlAreOneStep) {
  const Color start = g_composer->layers[0].current[0];
  for (int v = 0; v <= 200; v += 5, g_now += 30) SlideRed(1, v);
  EXPECT_EQ(UndoStepCount(), 1);
  ASSERT_EQ(Undo(), 0);
  EXPECT_EQ(g_composer->layers[0].current[0], start);
  ASSERT_EQ(Redo(), 0);
  EXPECT_EQ(ColorRed(g_composer->layers[0].current[0]), 200);

  struct {
    const char* rule;
    std::function<void()> between;
    int steps;  // steps added by two slides around it
  } const cases[] = {
      {"the same control within the pause joins", [] { g_now += 300; }, 0},
      {"a pause ends it", [] { g_now += kCoalescePauseMs + 1; }, 1},
      {"an undo ends it", [] { Undo(), Redo(); }, 1},
      {"another kind of change ends it",
       [] {
         BeginStep(kStepMethod);
         ChooseMethod((g_composer->working_copy.method + 1) % 4);
         EndStep();
       },
       2},
      {"another layer ends it", [] { SelectLayer(1); }, 1},
  };
  int value = 10;
  for (const auto& c : cases) {
    SelectLayer(0);
    SlideRed(1, value++);
    const int steps = UndoStepCount();
    c.between();
    SlideRed(1, value++);
    EXPECT_EQ(UndoStepCount(), steps + c.steps) << c.rule;
    g_now += 10 * kCoalescePauseMs;
  }
  const int red = ColorRed(g_composer->layers[g_composer->current_layer].current[0]);
  const int steps = UndoStepCount();
  SlideRed(2, red + 50);
  g_now += 10;
  SlideRed(2, red);
  EXPECT_EQ(UndoStepCount(), steps) << "a drag back where it began";
}

// At most 1,000 steps, the oldest dropped first; a new step after an undo drops the redo steps.
TEST_F(HistoryTest, HistoryIsBoundedAndANewStepDropsRedo) {
  for (int i = 1; i <= kHistoryLimit + 5; ++i) {
    BeginStep(kStepColor);
    g_composer->layers[0].current[0] = i;
    EndStep();
  }
  EXPECT_EQ(UndoStepCount(), kHistoryLimit);
  while (CanUndo()) Undo();
  // The five oldest steps are gone: undoing everything stops after the fifth change.
  EXPECT_EQ(g_composer->layers[0].current[0], 5);
  EXPECT_EQ(RedoStepCount(), kHistoryLimit);
  Redo();
  BeginStep(kStepColor);
  RequestComponent(kComponentRed, 1);
  ColorStep();
  EndStep();
  EXPECT_FALSE(CanRedo());
  EXPECT_EQ(UndoStepCount(), 2);
}

// A change nobody named still becomes a step, recorded before an undo.
TEST_F(HistoryTest, UnnamedChangesAreRecordedBeforeUndo) {
  const std::vector<LayerRecord> before = Layers();
  g_composer->layers[4].behind ^= 3;
  EXPECT_TRUE(Undo() == 0);
  ExpectLayers(before, "undone");
  EXPECT_EQ(Undo(), -1);
}

// The title follows the character back and forth to the file it was loaded from or saved to: a
// change marks it, an undo back to the file's state unmarks it, a redo marks it again, and a
// slide that returns where it began leaves it as it was.
TEST_F(HistoryTest, TheTitleMarksChangesAwayFromTheSavedCharacter) {
  auto title = [] { return ComposerTitle(g_composer->character_name, !HistoryAtSaved()); };
  EXPECT_EQ(title(), "Velmor.EX") << "a new character never saved";
  SlideRed(1, 99);
  EXPECT_EQ(title(), "Velmor.EX *");
  struct {
    const char* step;
    std::function<void()> act;
    const char* title;
  } const steps[] = {
      {"loaded",
       [] {
         EXPECT_EQ(LoadCharacter("other.char"), 0);
         EndStep();
       },
       "Velmor.EX - other"},
      {"changed", [this] { g_now += 5000, SlideRed(1, 7); }, "Velmor.EX - other *"},
      {"changed once more", [this] { g_now += 5000, SlideRed(1, 8); }, "Velmor.EX - other *"},
      {"undone once", [] { Undo(); }, "Velmor.EX - other *"},
      {"undone to the file", [] { Undo(); }, "Velmor.EX - other"},
      {"redone", [] { Redo(); }, "Velmor.EX - other *"},
      {"saved under another name",
       [] {
         EXPECT_EQ(SaveCharacter("hero.char"), 0);
         EndStep();
       },
       "Velmor.EX - hero"},
      {"undone behind the save", [] { Undo(); }, "Velmor.EX - hero *"},
      {"redone to the save", [] { Redo(); }, "Velmor.EX - hero"},
      {"a drag back where it began",
       [this] {
         g_now += 5000;
         const int red = ColorRed(g_composer->layers[g_composer->current_layer].current[0]);
         SlideRed(2, red + 40);
         g_now += 10;
         SlideRed(2, red);
       },
       "Velmor.EX - hero"},
      {"a failed load",
       [] {
         EXPECT_EQ(LoadCharacter("missing.char"), -1);
         EndStep();
       },
       "Velmor.EX - hero"},
  };
  for (const auto& s : steps) {
    s.act();
    EXPECT_EQ(title(), s.title) << s.step;
  }
  // A new start keeps whether the character is the saved one; a session that ended unsaved
  // stays marked, with nothing to undo back to the file.
  ResetHistory();
  EXPECT_EQ(title(), "Velmor.EX - hero");
  SlideRed(1, 3);
  ResetHistory();
  EXPECT_EQ(title(), "Velmor.EX - hero *");
  MarkHistoryUnsaved();
  ResetHistory();
  EXPECT_EQ(title(), "Velmor.EX - hero *");
  MarkHistorySaved();
  ResetHistory();
  EXPECT_EQ(title(), "Velmor.EX - hero");
}
