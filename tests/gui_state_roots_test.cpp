// How far one user action reaches: a thumbnail click changes the character through the library,
// the composer, its windows' view, the shell, the image slots and the platform, and no other
// state root. The roots it must not reach are taken away while it runs, so that a reach would
// stop the test at once under the sanitizers.
#include "tests/gui_composer_fixture.h"

#include "editor/charset/charset_state.h"
#include "editor/import/import_state.h"

namespace {

class StateRoots : public ComposerTest {};

TEST_F(StateRoots, AThumbnailClickReachesSixStateRoots) {
  CharsetState* const charset = g_charset;
  ImportState* const import = g_import;
  g_charset = nullptr;
  g_import = nullptr;
  SelectTab(2);
  Click(Button(kCategoryHair, "normal\\hair\\long.kfr"));
  g_charset = charset;
  g_import = import;
  EXPECT_EQ(g_composer->layers[2].name, "long.kfr");
}

}  // namespace
