// The CharSet generator window on the offscreen platform, driven through the event queue with
// scripted dialogs: the window row handles what the test posts, the background picker takes its
// clicks from the same queue.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/hooks.h"
#include "editor/app/editor_app.h"
#include "editor/charset/charset_ids.h"
#include "editor/charset/charset_sheet.h"
#include "editor/charset/charset_window.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/window_table.h"
#include "platform/testing.h"
#include "tests/support/test_support.h"

class CharsetWindowTest : public ::testing::Test {
 protected:
  // A slot no window draws into, for the test's own pictures.
  static constexpr int kTestSlot = 200;
  static constexpr Color kWhite = 0xFFFFFF;

  void SetUp() override {
    static char arg0[] = "Velmor.EX.exe";
    char* argv[] = {arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
    InstallEditorWindows();
    OpenImageLibrary();
    SetPreferenceDefaults();
    g_shell->prefs.charset_hide = 0;
    ResetUiTexts();
    ResetCharsetState();
    InitCharsetSheet();
    InitLoopState();
    g_shell->prefs.charset_background = kWhite;
    g_shell->prefs.charset_auto_background = true;
    // The window's message boxes reach the platform's scripted boxes, as in the editor.
    Hooks hooks = {};
    hooks.message_box = ShowMessageBox;
    InstallHooks(hooks);
    ScriptMessageBoxes({});
    ScriptFileDialogs({});
    ScriptColorDialogs({});
    ASSERT_EQ(CreateCharsetWindow(), 0);
  }
  void TearDown() override {
    kCharsetWindowRow.close();
    FreeSlot(kTestSlot);
    DiscardEvents();
    // Stopped, so that the next case's scripts and notes are set on a stopped platform and are
    // kept through its own run.
    PlatformStop();
    ResetHooks();
    EndDialogScripts();
    ClearClipboard();
  }

  // Hands every queued event to the row of its window, as the main loop does.
  static void Run() {
    Event event;
    while (PollEvent(&event)) {
      const WindowRow* row = WindowRowFor(event.window);
      if (row != nullptr && row->handle != nullptr) row->handle(event);
    }
  }
  static void Post(int kind, int window, int id, int x = 0, int y = 0) {
    Event event;
    event.kind = kind;
    event.window = window;
    event.id = id;
    event.x = x;
    event.y = y;
    PostEvent(event);
  }
  static void PressButton(int id) { Post(kEventControl, kWindowCharset, id); }
  // A click on the cell's button, then the cell menu's command.
  static void CellCommand(int cell, int command) {
    Post(kEventControl, kWindowCharset, kCharsetCellFirst + cell);
    Post(kEventMenu, kWindowCharset, command);
  }
  // A left click in the background picker, in the picture's coordinates.
  static void PickAt(int x, int y) {
    Post(kEventLeftDown, kWindowCharsetImage, kCharsetPickerPicture, x, y);
  }

  // Writes the test slot to a file of the folder; returns its native path.
  std::string WritePicture(const std::string& name) {
    EXPECT_EQ(SaveImageFile(kTestSlot, name), 0);
    return folder.path + name;
  }
  static Color CellPixel(int cell, int x, int y) {
    return g_charset->cells[cell][RowMajorIndex(x, y)];
  }
  static std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (const ShownMessageBox& box : ShownMessageBoxes()) {
      EXPECT_EQ(box.title, "Velmor.EX - CharSet-Generator");
      texts.push_back(box.text);
    }
    return texts;
  }

  TempProgramFolder folder;
};
