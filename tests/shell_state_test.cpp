// The shell's state lives behind g_shell: pointed at another state, the preferences, the names,
// the texts and the window table work on that one and leave the program's own alone, and a reset
// brings a used state back to that of a fresh program.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

void CheckFresh(const ShellState& shell) {
  const ShellState fresh{};
  EXPECT_EQ(shell.prefs.standard_file, "");
  EXPECT_EQ(shell.prefs.language, "");
  EXPECT_EQ(shell.prefs.animation, 0);
  EXPECT_EQ(shell.prefs.window_width, 0);
  EXPECT_EQ(shell.prefs.recent_files[0], "");
  EXPECT_EQ(shell.preset_colors[0], 0);
  EXPECT_FALSE(shell.first_run);
  EXPECT_FALSE(shell.preferences_refused);
  EXPECT_EQ(shell.shutdown_placement.width, 0);
  EXPECT_FALSE(shell.shutdown_placement.preview_hidden);
  EXPECT_EQ(shell.set_file, "");
  EXPECT_EQ(shell.unfound_set_file, "");
  EXPECT_EQ(shell.set_count, 0);
  EXPECT_EQ(shell.set_names[0], "");
  EXPECT_EQ(shell.language_count, 0);
  EXPECT_EQ(shell.language_names[0], "");
  EXPECT_TRUE(shell.folder_name_entries.empty());
  EXPECT_FALSE(shell.loop.quit);
  EXPECT_EQ(shell.loop.animation_phase, 0);
  EXPECT_FALSE(shell.loop.redraw_pictures);
  EXPECT_FALSE(shell.progress.showing);
  EXPECT_EQ(shell.selected_pattern, 0);
  EXPECT_EQ(shell.custom_colors[15], 0);
  EXPECT_FALSE(shell.per_user_folder);
  EXPECT_EQ(shell.window_rows, nullptr);
  EXPECT_FALSE(shell.second_editor);
  EXPECT_EQ(shell.run_end, fresh.run_end);
}

TEST(ShellStateTest, PreferencesAreReadIntoAndWrittenFromTheStateThePointerNames) {
  ShellState* program = g_shell;
  const int program_animation = program->prefs.animation;
  const Color program_blue = program->preset_colors[0];
  auto own = std::make_unique<ShellState>();
  g_shell = own.get();
  AddSetName("normal");
  AddSetName("other");
  const std::vector<uint8_t> ini = Bytes(
      "[global]\r\nsetfile = other\r\nanimation = 3\r\nrecent2 = a.char\r\n[fenster]\r\n"
      "Breite = 900\r\nCharset-Hide = 0\r\n[farbe]\r\nblau = 5\r\n");
  ReadPreferencesFromBytes(&ini);
  const std::string text = PreferencesFileText();
  g_shell = program;

  EXPECT_EQ(own->prefs.animation, 3) << "the rows name fields of the state pointed at";
  EXPECT_EQ(own->prefs.set_index, 1);
  EXPECT_EQ(own->prefs.recent_files[1], "a.char");
  EXPECT_EQ(own->prefs.window_width, 900);
  EXPECT_EQ(own->shutdown_placement.width, 900) << "the placement starts as read";
  EXPECT_FALSE(own->shutdown_placement.charset_hidden);
  EXPECT_EQ(own->preset_colors[0], 5);
  EXPECT_EQ(own->set_file, "other");
  EXPECT_NE(text.find("animation = 3\r\n"), std::string::npos);
  EXPECT_NE(text.find("setfile = other\r\n"), std::string::npos);
  EXPECT_NE(text.find("Breite = 900\r\n"), std::string::npos);
  EXPECT_NE(text.find("blau = 5\r\n"), std::string::npos);
  EXPECT_EQ(program->prefs.animation, program_animation) << "the program's own are left alone";
  EXPECT_EQ(program->preset_colors[0], program_blue);
  EXPECT_EQ(program->set_count, 0);
}

TEST(ShellStateTest, TheProgramStartsWithTheBuiltInTexts) {
  std::string background = kBuiltInUiText[kTextBackground];
  EXPECT_EQ(UiTextAt(kTextBackground), background);
  EXPECT_EQ(g_shell->ui_text[kUiTextCount], "");
  EXPECT_EQ(TipTextAt(1), BuiltInTip(1));
  EXPECT_EQ(WindowTable()[0], nullptr) << "no window rows before a program installs its own";
}

TEST(ShellStateTest, ResetLeavesNothingOfTheRunBehind) {
  ShellState* program = g_shell;
  auto own = std::make_unique<ShellState>();
  g_shell = own.get();
  SetPreferenceDefaults();
  const std::vector<uint8_t> ini = Bytes("[global]\r\nanimation = 1\r\nrecent1 = b.char\r\n");
  ReadPreferencesFromBytes(&ini);
  AddSetName("normal");
  AddLanguageName("english");
  g_shell->ui_text[kTextBackground] = "Fond";
  g_shell->tip_text[0] = "Astuce";
  g_shell->folder_name_entries.push_back("Body/Corps");
  g_shell->loop.quit = true;
  AdvanceAnimationPhase();
  g_shell->progress.showing = true;
  g_shell->selected_pattern = 2;
  g_shell->custom_colors[15] = 77;
  g_shell->per_user_folder = true;
  static const WindowRow kRow = {"row", 1, 2, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
  static const WindowRow* const kRows[] = {&kRow, nullptr};
  InstallWindowTable(kRows);
  g_shell->second_editor = true;
  g_shell->run_end = 1;

  ResetShellState();
  const ShellState* reset = g_shell;
  const std::string background = UiTextAt(kTextBackground);
  const std::string tip = TipTextAt(0);
  const WindowRow* first_row = WindowTable()[0];
  g_shell = program;

  CheckFresh(*reset);
  EXPECT_EQ(background, kBuiltInUiText[kTextBackground]) << "the built-in texts come back";
  EXPECT_EQ(tip, program->tip_text[0]);
  EXPECT_EQ(first_row, nullptr);
}

}  // namespace
