// The composer built as the editor's start-up builds it, offscreen, in a program folder of the
// test's own with small sets of resources; events are posted and dispatched as the loop does.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/charset/charset_history.h"
#include "editor/charset/charset_sheet.h"
#include "editor/charset/charset_window.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_view_state.h"
#include "editor/composer/composer_window.h"
#include "editor/composer/library_panels.h"
#include "editor/composer/preview_window.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_library.h"
#include "editor/app/editor_app.h"
#include "editor/app/editor_state.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/language.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/progress_window.h"
#include "editor/shell/relabel.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/startup.h"
#include "editor/widgets/scroll_panel.h"
#include "platform/testing.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

class ComposerTest : public ::testing::Test {
 protected:
  // Resource files of the program folder (system paths), each made with its own seed; a set is
  // a folder holding "head".
  virtual std::vector<std::string> Resources() {
    return {"leer.kfr",
            "normal\\body\\a.kfr",
            "normal\\body\\b.kfr",
            "normal\\head\\h.kfr",
            "normal\\hair\\long.kfr",
            "normal\\item\\hat.kfr",
            "normal\\item\\sword.kfr"};
  }

  void SetUp() override {
    OpenImageLibrary();
    RecordHooks();
    int seed = 1;
    for (const std::string& path : Resources())
      ASSERT_EQ(WriteSampleResourceFile(path, seed++), 0) << path;
    static char arg0[] = "Velmor.EX.exe";
    char* argv[] = {arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
    ResetEditorState();
    ScriptMessageBoxes({});
    ScriptFileDialogs({});
    ScriptColorDialogs({});
    InstallHooks({ShowMessageBox, ProgressWindowShow, ProgressWindowSetLine, ProgressWindowHide,
                  ProcessMessages});
    CreateProgressWindow();
    ScanSets();
    ScanLanguages();
    g_shell->prefs.window_x = g_shell->prefs.window_y = 0;
    g_shell->prefs.window_width = 800;
    g_shell->prefs.window_height = 640;
    ConfigurePreferences();
    ASSERT_EQ(CreateComposerWindow(), 0);
    CreateComposerPictures();
    // As the start-up: the preview and a hidden CharSet generator are made when first shown.
    if (g_shell->prefs.charset_hide == 0) CreateCharsetWindow();
    ActivateWindow(kWindowComposer);
    Compose();
    ASSERT_EQ(CreateComposerControls(), 0);
    BuildResourceLists();
    SelectAnimationOption(g_composer->animation_mode);
    Run();
    ScriptMessageBoxes({});
  }

  void TearDown() override {
    FreeLibraryPanels();  // as the composer's close does, while its controls still stand
    PlatformStop();
    ResetEditorState();  // nothing of this case is left for the next
    ResetHooks();
    // What lies outside the program: the scripted dialogs and the clipboard its copies reached.
    EndDialogScripts();
    ClearClipboard();
  }

  // Preferences the test wants before the composer is built.
  virtual void ConfigurePreferences() {}

  // Dispatches every queued event as the editor's loop does, and its idle work when nothing
  // waits.
  void Run() {
    Event e;
    do {
      while (PollEvent(&e)) DispatchEditorEvent(e);
    } while (CheckLibraryWhenIdle());
  }
  void Post(int kind, int id, int sub = 0, int x = 0, int y = 0, int window = kWindowComposer) {
    Event e;
    e.kind = kind;
    e.window = window;
    e.id = id;
    e.sub = sub;
    e.x = x;
    e.y = y;
    PostEvent(e);
  }
  void Click(int id) {
    Post(kEventControl, id, kSubClicked);
    Run();
  }
  // A user's change of a list, spin, trackbar or tab: the control takes the value, then its event.
  void Change(int id, int value) {
    SetControlValue(id, value);
    Event e;
    e.kind = kEventControl;
    e.window = kWindowComposer;
    e.id = id;
    e.sub = kSubChanged;
    e.value = value;
    PostEvent(e);
    Run();
  }
  void Menu(int id) {
    Post(kEventMenu, id);
    Run();
  }
  void SelectTab(int layer) { Change(kLayerTabs, layer); }

  // Copies of one resource file under numbered names in a folder, made faster than new files.
  void AddCopies(const std::string& folder, int count) {
    std::vector<uint8_t> bytes;
    ASSERT_EQ(ReadWholeFile("leer.kfr", &bytes), 0);
    for (int i = 0; i < count; ++i) {
      std::string path = folder + "\\m" + std::to_string(100 + i) + ".kfr";
      ASSERT_EQ(WriteFileAtomic(path, bytes.data(), bytes.size()), 0);
    }
  }

  // The button of the entry with that path in the category's list, or -1.
  int Button(int category, const std::string& path) {
    for (const ResourceEntry& e : g_library->resource_lists[category])
      if (e.path == path) return e.button;
    ADD_FAILURE() << "no entry " << path;
    return -1;
  }

  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  Rect RectOf(int id) {
    Rect r;
    EXPECT_EQ(ControlRect(id, &r.x, &r.y, &r.w, &r.h), 0) << id;
    return r;
  }

  // The picture a control shows equals the slot's pixels.
  bool ShowsSlot(int control, int slot) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (PictureImage(control, &rgb, &w, &h) != 0) return false;
    const ImageSlot& s = g_slots[slot];
    return w == s.width && h == s.height &&
           std::equal(rgb.begin(), rgb.end(), s.rgb, s.rgb + rgb.size());
  }

  TempProgramFolder dir;
};
