// The editor's start-up, loop and shutdown driven in-process on the offscreen platform, and the
// real program ended by SIGTERM.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_window.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/character_file.h"
#include "editor/app/editor_app.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/menu_ids.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/language.h"
#include "editor/shell/preferences.h"
#include "editor/shell/progress_window.h"
#include "editor/shell/relabel.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/names.h"
#include "platform/testing.h"
#include "platform/platform_internal.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

char g_arg0[] = "Velmor.EX.exe";

int RunWith(const TempProgramFolder& dir, const char* argument) {
  std::string arg1 = argument ? argument : "";
  char* argv[] = {g_arg0, arg1.data(), nullptr};
  ScriptMessageBoxes({});
  return RunEditorIn(dir.path, argument ? 2 : 1, argv);
}

void PostClose() {
  Event close;
  close.kind = kEventClose;
  close.window = kWindowComposer;
  PostEvent(close);
}

// A stand-in updater that records its arguments and working folder.
void WriteFakeUpdater(const TempProgramFolder& dir) {
  dir.Write("Velmor.Updater.exe", "#!/bin/sh\necho \"$@\" > started.txt\npwd >> started.txt\n");
  std::filesystem::permissions(dir.path + "Velmor.Updater.exe", std::filesystem::perms::owner_all);
}

std::string WaitForFile(const std::string& path) {
  for (int i = 0; i < 400; ++i) {
    std::string text = ReadFileText(path);
    if (text.find('\n') != std::string::npos && text.back() == '\n' &&
        std::count(text.begin(), text.end(), '\n') >= 2)
      return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

// True once the child runs the editor (not the forked test, whose handlers it inherits until
// exec) and catches SIGTERM.
bool CatchesSigterm(pid_t pid, const std::string& exe) {
  char target[4096];
  ssize_t n = readlink(("/proc/" + std::to_string(pid) + "/exe").c_str(), target, sizeof target);
  if (n <= 0 || std::string(target, static_cast<size_t>(n)) != exe) return false;
  std::string status = ReadFileText("/proc/" + std::to_string(pid) + "/status");
  size_t at = status.find("SigCgt:");
  if (at == std::string::npos) return false;
  unsigned long long mask = std::stoull(status.substr(at + 7), nullptr, 16);
  return (mask >> (SIGTERM - 1)) & 1;
}

// The editor's runs script their message boxes; the next case finds the real ones again.
class EditorRun : public ::testing::Test {
 protected:
  void TearDown() override {
    EndDialogScripts();
    ClearNames();  // the sets the run found
  }
};

}  // namespace

TEST_F(EditorRun, CloseRequestEndsAfterTheEventAndWritesPreferences) {
  TempProgramFolder dir;
  PostClose();
  EXPECT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_EQ(g_shell->run_end, kRunEndedNormally);
  EXPECT_TRUE(g_shell->loop.quit);
  EXPECT_NE(ReadFileText(dir.path + "Velmor.EX.ini").find("[fenster]"), std::string::npos);
  EXPECT_FALSE(WindowExists(kWindowComposer));
}

// The preview, always hidden at start, and a CharSet generator the last session left hidden are
// made when first shown: never shown, their place is written back as it was read; shown during
// the run, they open at that place and are written back shown.
TEST_F(EditorRun, WindowsMadeWhenFirstShownKeepTheirPlace) {
  const char* stored =
      "[global]\r\nopendidyouknow = 0\r\n[fenster]\r\nCharset-X = 123\r\nCharset-Y = 77\r\n"
      "Charset-Hide = 1\r\nPreview-X = 210\r\nPreview-Y = 120\r\nPreview-Hide = 1\r\n";
  const struct {
    const char* rule;
    int command;  // 0: none
    const char* written;
  } kCases[] = {
      {"neither shown", 0,
       "Charset-X = 123\r\nCharset-Y = 77\r\nCharset-Hide = 1\r\nPreview-X = 210\r\n"
       "Preview-Y = 120\r\nPreview-Hide = 1\r\n"},
      {"the preview shown", kCmdPreview,
       "Preview-X = 210\r\nPreview-Y = 120\r\nPreview-Hide = 0\r\n"},
      {"the generator shown", kCmdCharsetGenerator,
       "Charset-X = 123\r\nCharset-Y = 77\r\nCharset-Hide = 0\r\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rule);
    TempProgramFolder dir;
    dir.Write("Velmor.EX.ini", stored);
    if (c.command != 0) {
      Event menu;
      menu.kind = kEventMenu;
      menu.window = kWindowComposer;
      menu.id = c.command;
      PostEvent(menu);
    }
    PostClose();
    EXPECT_EQ(RunWith(dir, nullptr), 0);
    const std::string ini = ReadFileText(dir.path + "Velmor.EX.ini");
    EXPECT_NE(ini.find(c.written), std::string::npos) << ini;
  }
}

namespace {

// The composer's outer size while the editor ran, taken at its first idle wait.
int g_seen_width = 0, g_seen_height = 0, g_seen_x = 0, g_seen_y = 0;
// The bottom of the set-name field, the lowest control, and the client area's height.
int g_seen_field_bottom = 0, g_seen_client_height = 0;

void SeeComposerAndClose() {
  QWidget* window = FindWidget(kWindowComposer);
  g_seen_width = window->width();
  g_seen_height = window->height();
  g_seen_x = window->x();
  g_seen_y = window->y();
  int x = 0, y = 0, w = 0, h = 0;
  ControlPlacement(kSetNameField, &x, &y, &w, &h);
  g_seen_field_bottom = y + h;
  WindowPlacement(kWindowComposer, &x, &y, &w, &g_seen_client_height);
  PostClose();
}

bool g_library_open_when_seen = true;
std::string g_library_entry_when_seen;

void SeeImageLibraryAndClose() {
  g_library_open_when_seen = ImageLibraryOpen();
  g_library_entry_when_seen = MenuItems(kMenuHelp).back().text;
  PostClose();
}

}  // namespace

// The start-up leaves the image library for the loop's first idle moment: when the composer
// first waits for the user, the library is not open yet and its menu entry names the version
// the program was built with.
TEST_F(EditorRun, TheStartUpLeavesTheImageLibraryForTheFirstIdleMoment) {
  ReleaseImageLibrary();  // whatever an earlier case of this process opened
  TempProgramFolder dir;
  dir.Write("Velmor.EX.ini", "[global]\r\nopendidyouknow = 0\r\n");
  CallWhenIdle(SeeImageLibraryAndClose);
  ASSERT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_FALSE(g_library_open_when_seen);
  EXPECT_EQ(g_library_entry_when_seen, "FreeImage " + BuiltImageLibraryVersion());
}

// The stored size is the client area with the menu bar: the window takes exactly that, and the
// same size is written back. A size beyond the screen is cut to the screen's free area and a
// position off every screen comes back onto it; what was used is written back. The controls fill
// the client area below the bar.
TEST_F(EditorRun, StoredWindowSizeIsWhatTheComposerTakesAndWritesBack) {
  struct Case {
    const char* name;
    const char* fenster;
    bool fits;  // the stored box lies on the screen and stays as it is
  };
  const Case cases[] = {
      {"stored size counts the menu bar",
       "X-Position = 20\r\nY-Position = 30\r\nBreite = 700\r\nHohe = 500\r\n", true},
      {"huge size", "Breite = 2147483647\r\nHohe = 2147483647\r\n", false},
      {"position off the screen", "X-Position = -2147483648\r\nY-Position = 2147483647\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder dir;
    dir.Write("Velmor.EX.ini",
              std::string("[global]\r\nopendidyouknow = 0\r\n[fenster]\r\n") + c.fenster);
    CallWhenIdle(SeeComposerAndClose);
    ASSERT_EQ(RunWith(dir, nullptr), 0);
    const std::string ini = ReadFileText(dir.path + "Velmor.EX.ini");
    auto written = [&](const std::string& key) {
      const size_t at = ini.find("\n" + key + " = ");
      return at == std::string::npos ? -1 : std::stoi(ini.substr(at + key.size() + 4));
    };
    EXPECT_EQ(written("Breite"), g_seen_width);
    EXPECT_EQ(written("Hohe"), g_seen_height);
    // Laid out for the client area below the menu bar: the lowest control ends at its bottom.
    EXPECT_EQ(g_seen_field_bottom, g_seen_client_height);
    if (c.fits) {
      EXPECT_EQ(g_seen_width, 700);
      EXPECT_EQ(g_seen_height, 500);
      EXPECT_EQ(g_seen_x, 20);
      EXPECT_EQ(g_seen_y, 30);
    } else {
      EXPECT_LE(g_seen_width, 10000);
      EXPECT_LE(g_seen_height, 10000);
      EXPECT_GT(g_seen_x + g_seen_width, 0);
      EXPECT_LT(g_seen_x, 10000);
      EXPECT_GE(g_seen_y, 0);
      EXPECT_LT(g_seen_y, 10000);
      EXPECT_EQ(written("X-Position"), g_seen_x);
      EXPECT_EQ(written("Y-Position"), g_seen_y);
    }
  }
}

namespace {

// What the editor showed at its first idle wait, and a change made then.
LayerRecord g_seen_layers[kLayerCount];
int g_seen_tab = -1;
void SeeLayersAndClose() {
  for (int l = 0; l < kLayerCount; ++l) g_seen_layers[l] = g_composer->layers[l];
  g_seen_tab = g_composer->current_layer;
  PostClose();
}
void ChangeHairAndClose() {
  SelectLayerTab(2);
  MakeSampleLayer(7, "braid.kfr", &g_composer->layers[2]);
  g_composer->layers[2].current[0] = MakeColor(250, 0, 0);
  LoadWorkingCopy();
  Compose();
  PostClose();
}

}  // namespace

// The character on screen when the editor ends is there again at the next start, with its layer
// tab; a damaged session file starts as before, without a word.
TEST_F(EditorRun, TheSessionComesBackAtTheNextStart) {
  TempProgramFolder dir;
  ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);
  dir.Write("Velmor.EX.ini", "[global]\r\nopendidyouknow = 0\r\n");
  CallWhenIdle(ChangeHairAndClose);
  ASSERT_EQ(RunWith(dir, nullptr), 0);
  LayerRecord expected;
  MakeSampleLayer(7, "braid.kfr", &expected);
  expected.current[0] = MakeColor(250, 0, 0);
  CallWhenIdle(SeeLayersAndClose);
  ASSERT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_TRUE(SameLayer(g_seen_layers[2], expected));
  EXPECT_EQ(g_seen_tab, 2);

  dir.Write("Velmor.EX.session", "damaged");
  CallWhenIdle(SeeLayersAndClose);
  ASSERT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_TRUE(g_seen_layers[2].name.empty());
  EXPECT_TRUE(ShownMessageBoxes().empty());
}

// At the very first start (no preferences yet) the example hero stands in the direction
// pictures; later starts without a session begin empty as before.
TEST_F(EditorRun, TheFirstStartShowsTheExampleHero) {
  TempProgramFolder dir;
  InitImageModel();
  MakeSampleLayer(3, "hero body.kfr", &g_composer->layers[0]);
  const LayerRecord hero = g_composer->layers[0];
  dir.MakeFolder("examples");
  ASSERT_EQ(WriteCharacterFile("examples\\hero.char"), 0);
  CallWhenIdle(SeeLayersAndClose);
  ASSERT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_TRUE(SameLayer(g_seen_layers[0], hero));
  std::remove((dir.path + "Velmor.EX.session").c_str());
  CallWhenIdle(SeeLayersAndClose);
  ASSERT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_TRUE(g_seen_layers[0].name.empty());
}

TEST_F(EditorRun, TimerTicksAdvanceThePhaseBeforeTheClose) {
  TempProgramFolder dir;
  for (int i = 0; i < 5; ++i) {
    Event tick;
    tick.kind = kEventTimer;
    tick.window = kWindowComposer;
    tick.id = kTimerComposer;
    PostEvent(tick);
  }
  PostClose();
  RunWith(dir, nullptr);
  EXPECT_EQ(g_shell->loop.animation_phase, 1);  // 0 -> 1 2 3 0 1
}

TEST_F(EditorRun, PackageHandsOverWithoutTouchingPreferences) {
  TempProgramFolder dir;
  WriteFakeUpdater(dir);
  dir.Write("04-12-24 1A2B3C4D.update", "package");
  dir.Write("Velmor.EX.ini", "[global]\r\nsprache = german\r\n");
  EXPECT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_EQ(g_shell->run_end, kRunHandedOver);
  std::string started = WaitForFile(dir.path + "started.txt");
  EXPECT_EQ(started.substr(0, started.find('\n')), "start Velmor.EX.exe");
  EXPECT_NE(started.find(dir.path.substr(0, dir.path.size() - 1)), std::string::npos);
  EXPECT_EQ(ReadFileText(dir.path + "Velmor.EX.ini"), "[global]\r\nsprache = german\r\n");
}

TEST_F(EditorRun, NoUpdateArgumentStartsNormallyDespitePackages) {
  TempProgramFolder dir;
  WriteFakeUpdater(dir);
  dir.Write("a.update", "package");
  PostClose();
  EXPECT_EQ(RunWith(dir, "NoUpdate"), 0);
  EXPECT_EQ(g_shell->run_end, kRunEndedNormally);
  EXPECT_FALSE(FileExists("started.txt"));
}

TEST_F(EditorRun, UpdaterThatCannotStartIsReportedAndTheEditorRuns) {
  TempProgramFolder dir;  // a package but no updater
  dir.Write("a.update", "package");
  dir.Write("Velmor.EX.ini", "");  // not the first run, which would open the help
  ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);  // nothing else to report
  PostClose();
  EXPECT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_EQ(g_shell->run_end, kRunEndedNormally);
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX");
  EXPECT_NE(ShownMessageBoxes()[0].text.find(kUpdaterExe), std::string::npos);
}

// A character named on the command line (as the desktop entry passes it) is loaded at start,
// also after "noupdate"; one that cannot be read gives the usual message and the editor runs; a
// layer resource opens in the import window.
TEST_F(EditorRun, CharacterOfTheCommandLineIsLoadedAtStart) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    bool loaded;
    const char* message;  // "" for none
  } cases[] = {
      {"file_relative_to_the_start_folder", {"hero.char"}, true, ""},
      {"file_after_noupdate", {"noupdate", "hero.char"}, true, ""},
      {"missing_file_says_cant_open", {"gone.char"}, false, "Can't open file.\rgone.char"},
      {"damaged_character_file", {"bad.char"}, false, "Can't open file.\rbad.char"},
      // As a double click on a resource: it opens in the import window, as "Load resource".
      {"layer_resource_opens_in_the_import_window", {"leer.kfr"}, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder dir;
    dir.Write("Velmor.EX.ini", "[global]\r\nopendidyouknow = 0\r\n");
    ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);
    dir.Write("bad.char", "no character");
    InitImageModel();
    g_composer->layers[2].name = "hero's hair";
    ASSERT_EQ(WriteCharacterFile("hero.char"), 0);
    InitImageModel();
    std::vector<char*> argv = {g_arg0};
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ScriptMessageBoxes({});
    PostClose();
    ASSERT_EQ(RunEditorIn(dir.path, static_cast<int>(c.args.size()) + 1, argv.data()), 0);
    EXPECT_EQ(g_shell->run_end, kRunEndedNormally);
    EXPECT_EQ(g_composer->layers[2].name == "hero's hair", c.loaded);
    // The loaded file's name is remembered for the file dialogs, as "Load CHAR" remembers it.
    EXPECT_EQ(g_shell->prefs.standard_file == dir.path + "hero", c.loaded)
        << g_shell->prefs.standard_file;
    EXPECT_EQ(g_shell->prefs.import_standard_file == dir.path + "leer", c.args[0] == "leer.kfr")
        << g_shell->prefs.import_standard_file;
    if (c.message[0] == '\0') {
      EXPECT_TRUE(ShownMessageBoxes().empty());
    } else {
      ASSERT_EQ(ShownMessageBoxes().size(), 1u);
      EXPECT_EQ(ShownMessageBoxes()[0].text, c.message);
    }
  }
}

// The window comes onto the screen only once an operation has lasted long enough for anybody to
// see it, at its next progress step; a short operation, the start-up's included, never shows it.
TEST(ProgressWindow, ComesOnTheScreenOnlyOnceAnOperationHasLastedLongEnough) {
  char* argv[] = {g_arg0, nullptr};
  ASSERT_EQ(PlatformStart(1, argv), 0);
  InstallEditorWindows();
  ASSERT_EQ(CreateProgressWindow(), 0);
  InstallHooks({nullptr, ProgressWindowShow, ProgressWindowSetLine, ProgressWindowHide, nullptr});
  // The start-up shows progress from the window's creation, and an operation within it goes on
  // showing, with its own lines.
  EXPECT_TRUE(ProgressShowing());
  ShowProgress("open...", "hair.kfr");
  EXPECT_TRUE(ProgressShowing());
  EXPECT_EQ(ControlText(kProgressLine1), "open...");
  EXPECT_EQ(ControlText(kProgressLine2), "hair.kfr");
  EXPECT_FALSE(WindowVisible(kWindowProgress));
  HideProgress();
  EXPECT_FALSE(ProgressShowing());
  // A long operation: its steps come until the window is up.
  const auto start = std::chrono::steady_clock::now();
  ShowProgress("Create pictures", "(1/7)");
  int step = 1;
  while (!WindowVisible(kWindowProgress) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    std::string line = "(";
    line.append(std::to_string(++step % 8)).append("/7)");
    SetProgressLine(line);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(WindowVisible(kWindowProgress));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
  EXPECT_EQ(ControlText(kProgressLine1), "Create pictures");
  HideProgress();
  EXPECT_FALSE(WindowVisible(kWindowProgress));
  EXPECT_FALSE(ProgressShowing());
  ResetHooks();
  PlatformStop();
}

TEST(Relabel, LanguageSwitchRelabelsThePreviewClose) {
  TempProgramFolder dir;
  dir.Write("language/german/main.lan", std::string(59, '\n') + "Schliessen\n");
  char* argv[] = {g_arg0, nullptr};
  ASSERT_EQ(PlatformStart(1, argv), 0);
  InstallEditorWindows();
  ASSERT_EQ(OpenWindow(kWindowPreview, "Velmor.EX - Preview", 0, 0, 161, 161, 0), 0);
  AddPushButton(kPreviewClose, kWindowPreview, 44, 136, 72, 20, "Close");
  LoadLanguage("german");
  RelabelControls();
  EXPECT_EQ(ControlText(kPreviewClose), "Schliessen");
  LoadLanguage("");
  RelabelControls();
  EXPECT_EQ(ControlText(kPreviewClose), "Close");
  PlatformStop();
}

TEST(EditorProcess, SigtermClosesLikeTheCloseBox) {
  TempProgramFolder dir;
  std::filesystem::copy_file(std::string(VELMOR_PROGRAM_DIR) + "/Velmor.EX.exe",
                             dir.path + "Velmor.EX.exe");
  // A missing empty resource would stop the start-up at its message.
  ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);
  pid_t pid = fork();
  if (pid == 0) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);  // the font library's caches at exit
    execl((dir.path + "Velmor.EX.exe").c_str(), "Velmor.EX.exe", nullptr);
    _exit(127);
  }
  // Wait until the editor catches SIGTERM (bit 15 of SigCgt in its status).
  bool catches = false;
  for (int i = 0; i < 600 && !(catches = CatchesSigterm(pid, dir.path + "Velmor.EX.exe")); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (!catches) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    FAIL() << "the editor did not catch SIGTERM within 30 s of its start";
  }
  kill(pid, SIGTERM);
  int status = 0;
  for (int i = 0; i < 600 && waitpid(pid, &status, WNOHANG) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  if (waitpid(pid, &status, WNOHANG) == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    FAIL() << "the editor did not end on SIGTERM";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(FileExists("Velmor.EX.ini"));
}

// Under a file-size limit with the signal at its default (as a user's "ulimit -f" leaves it) a
// write that runs over fails instead of ending the editor: the run ends normally, the
// preferences are not written and no temporary file is left. Run in a child, which takes the
// limit; a child forked after the platform started hangs, so the case runs in a process of its
// own (the suites named *Forked stay out of the one-process run).
TEST(EditorRunForked, FileSizeLimitFailsTheWriteInsteadOfEndingTheEditor) {
  TempProgramFolder dir;
  dir.Write("Velmor.EX.ini", "");  // not the first run, which would open the help
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    FileSizeLimit limit(16, false);
    PostClose();
    int code = RunWith(dir, nullptr);
    _exit(code == 0 && ReadFileText(dir.path + "Velmor.EX.ini").empty() ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  for (const FolderEntry& e : entries) EXPECT_FALSE(IsAtomicTempName(e.name)) << e.name;
}

// A second editor on a program folder whose first editor still runs leaves the preferences to
// the first: it reads them but does not overwrite them at its shutdown, and tells the user.
TEST_F(EditorRun, SecondEditorOnTheFolderLeavesThePreferencesToTheFirst) {
  TempProgramFolder dir;
  ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);
  dir.Write(kEditorExe, "editor");
  dir.Write("Velmor.EX.ini", "[global]\r\nsprache = german\r\n");
  // The first editor's lock, as it holds it while it runs.
  int first = open((dir.path + kEditorExe).c_str(), O_RDONLY);
  ASSERT_GE(first, 0);
  ASSERT_EQ(flock(first, LOCK_SH), 0);
  ScriptMessageBoxes({});
  PostClose();
  EXPECT_EQ(RunWith(dir, nullptr), 0);
  EXPECT_EQ(ReadFileText(dir.path + "Velmor.EX.ini"), "[global]\r\nsprache = german\r\n");
  // It says so, once, in the language of the preferences it read.
  ASSERT_EQ(ShownMessageBoxes().size(), 1u);
  EXPECT_EQ(ShownMessageBoxes()[0].text, UiTextAt(kTextSecondEditor));
  close(first);
}

// A preferences or session file that is a symbolic link (to anyone's file) or no regular file is
// none of the editor's: the run goes on without it (defaults, no session), says so once with
// the names refused, and leaves the link, what it names and the node as they were.
TEST_F(EditorRun, OwnFilesThatAreLinksOrNoRegularFilesAreLeftAlone) {
  struct Case {
    const char* name;
    bool ini_link, session_link, session_pipe;
    const char* names;  // what the one message names after its text
  } cases[] = {
      {"the session a link", false, true, false, "\rVelmor.EX.session"},
      {"the preferences a link", true, false, false, "\rVelmor.EX.ini"},
      {"both links", true, true, false, "\rVelmor.EX.ini\rVelmor.EX.session"},
      {"the session a pipe", false, false, true, "\rVelmor.EX.session"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder dir;
    ASSERT_EQ(WriteSampleResourceFile("leer.kfr", 1), 0);
    dir.Write("victim.ini", "someone's");
    dir.Write("victim.session", "someone's");
    const std::string ini_path = dir.path + "Velmor.EX.ini";
    const std::string session_path = dir.path + "Velmor.EX.session";
    if (!c.ini_link) dir.Write("Velmor.EX.ini", "[global]\r\nopendidyouknow = 0\r\n");
    EXPECT_TRUE(!c.ini_link || symlink("victim.ini", ini_path.c_str()) == 0);
    EXPECT_TRUE(!c.session_link || symlink("victim.session", session_path.c_str()) == 0);
    EXPECT_TRUE(!c.session_pipe || mkfifo(session_path.c_str(), 0644) == 0);
    CallWhenIdle(ChangeHairAndClose);
    ASSERT_EQ(RunWith(dir, nullptr), 0);
    ASSERT_EQ(ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX");
    EXPECT_EQ(ShownMessageBoxes()[0].text,
              std::string(kBuiltInUiText[kTextOwnFileRefused]) + c.names);
    EXPECT_EQ(ReadFileText(dir.path + "victim.ini"), "someone's");
    EXPECT_EQ(ReadFileText(dir.path + "victim.session"), "someone's");
    struct stat ini, session;
    ASSERT_EQ(lstat(ini_path.c_str(), &ini), 0);
    ASSERT_EQ(lstat(session_path.c_str(), &session), 0);
    EXPECT_EQ(S_ISLNK(ini.st_mode), c.ini_link);
    EXPECT_EQ(S_ISLNK(session.st_mode), c.session_link);
    EXPECT_EQ(S_ISFIFO(session.st_mode), c.session_pipe);
    // What was not refused is written as always.
    if (!c.ini_link) {
      EXPECT_NE(ReadFileText(ini_path).find("[fenster]"), std::string::npos);
    }
    if (!c.session_link && !c.session_pipe) {
      EXPECT_TRUE(S_ISREG(session.st_mode));
    }
  }
}
