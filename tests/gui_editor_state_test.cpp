// The editor's whole state: installing one points every subsystem at its members and back, and
// a reset leaves nothing of what a run changed.
#include "editor/app/editor_state.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/shell/window_table.h"

namespace {

// Installing a state reaches every subsystem; null gives each its own instance back.
TEST(EditorState, InstallPointsEverySubsystemAtItsMemberAndNullBack) {
  const ShellState* own_shell = g_shell;
  const ComposerState* own_composer = g_composer;
  auto mine = std::make_unique<EditorState>();
  InstallEditorState(mine.get());
  EXPECT_EQ(g_shell, &mine->shell);
  EXPECT_EQ(g_library, &mine->library);
  EXPECT_EQ(g_composer, &mine->composer);
  EXPECT_EQ(g_view, &mine->view);
  EXPECT_EQ(g_charset, &mine->charset);
  EXPECT_EQ(g_import, &mine->import);
  InstallEditorState(nullptr);
  EXPECT_EQ(g_shell, own_shell);
  EXPECT_EQ(g_composer, own_composer);
}

// What a run leaves in each subsystem is gone after the reset, and the preferences, the texts
// and the window table are those of a fresh program.
TEST(EditorState, ResetLeavesNothingOfARun) {
  auto mine = std::make_unique<EditorState>();
  InstallEditorState(mine.get());
  ResetEditorState();
  const auto fresh_language = g_shell->prefs.language;
  const auto fresh_engine = g_shell->prefs.export_engine;
  const auto fresh_text = g_shell->ui_text[0];
  g_shell->prefs.language = "klingon";
  g_shell->prefs.export_engine = 5;
  g_shell->ui_text[0] = "changed";
  g_shell->set_count = 3;
  g_composer->layers[2].name = "hair.kfr";
  g_composer->current_layer = 4;
  g_view->menu_layer = 6;
  g_charset->used[3] = true;
  g_charset->names[3] = "hero";
  g_import->selected_group = 3;
  g_import->buffer.palette[7] = 123;
  ResetEditorState();
  EXPECT_EQ(g_shell->prefs.language, fresh_language);
  EXPECT_EQ(g_shell->prefs.export_engine, fresh_engine);
  EXPECT_EQ(g_shell->ui_text[0], fresh_text);
  EXPECT_EQ(g_shell->set_count, 0);
  EXPECT_EQ(g_composer->layers[2].name, "");
  EXPECT_EQ(g_composer->current_layer, 0);
  EXPECT_EQ(g_view->menu_layer, ComposerViewState{}.menu_layer);
  EXPECT_FALSE(g_charset->used[3]);
  EXPECT_EQ(g_charset->names[3], "");
  EXPECT_EQ(g_import->selected_group, ImportState{}.selected_group);
  EXPECT_NE(g_import->buffer.palette[7], 123);
  const WindowRow* const* rows = WindowTable();
  ASSERT_NE(rows, nullptr);
  EXPECT_NE(rows[0], nullptr) << "the editor's windows are installed";
  InstallEditorState(nullptr);
}

}  // namespace
