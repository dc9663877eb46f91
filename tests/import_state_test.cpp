// The import window's state lives behind g_import: a reset brings back a fresh program's, and
// the resource file saves and loads the buffer it is given.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/import/import_state.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

// ResetImportState takes no argument and works on whatever g_import points at, so the test points
// it at a local object and fills that with leftovers first.
TEST(ImportStateTest, ResetLeavesNothingOfTheLastUseBehind) {
  ImportState* program = g_import;
  ImportState own;
  g_import = &own;
  MakeSampleResource(7, &own.buffer);
  own.selected_group = 3;
  own.paint_mode = kPaintRemove;
  own.blink_phase = 1;
  own.pointer_known = own.stroke_started = true;
  own.pointer_x = own.pointer_y = own.stroke_x = own.stroke_y = 9;

  ResetImportState();
  // The pointer goes back before any check. Left as it was, it would dangle once own goes out of
  // scope, and later tests would use it.
  g_import = program;

  const ResourceBuffer zero = {};
  // memcmp looks at every byte of the buffer, so a reset that cleared only some of its members
  // would show here.
  EXPECT_EQ(std::memcmp(&own.buffer, &zero, sizeof zero), 0);
  EXPECT_EQ(own.selected_group, kGroupBackground);
  EXPECT_EQ(own.paint_mode, kPaintNone);
  EXPECT_EQ(own.blink_phase, 0);
  EXPECT_FALSE(own.pointer_known);
  EXPECT_FALSE(own.stroke_started);
  EXPECT_EQ(own.pointer_x, 0);
  EXPECT_EQ(own.pointer_y, 0);
  EXPECT_EQ(own.stroke_x, 0);
  EXPECT_EQ(own.stroke_y, 0);
}

TEST(ImportStateTest, SavingAndLoadingUseTheBufferGiven) {
  TempProgramFolder folder;
  RecordHooks();
  ResourceBuffer saved, loaded = {};
  MakeSampleResource(11, &saved);
  // A copy taken before the save and the load, so that the last check notices if either of them
  // wrote to the window's buffer instead of the one passed in.
  const ResourceBuffer program_buffer = g_import->buffer;
  ASSERT_EQ(SaveResource(saved, "given.kfr"), 0);
  ASSERT_EQ(LoadResourceIntoBuffer("given.kfr", &loaded), 0);

  EXPECT_EQ(std::memcmp(&loaded, &saved, sizeof saved), 0);
  EXPECT_EQ(std::memcmp(&g_import->buffer, &program_buffer, sizeof program_buffer), 0)
      << "the import window's buffer stays as it was";
}

}  // namespace
