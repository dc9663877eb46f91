// The updater as a user meets it on a real X server: the real editor hands over to the real
// updater, whose window shows its log, asks its questions and gives the editor back; and the
// updater started alone builds a package in front of the user. No stand-in and no scripted
// answers: every answer is a click or a key.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_display.h"
#include "tests/support/x11_harness.h"

namespace fs = std::filesystem;

namespace {

constexpr char kUpdaterTitle[] = "Updater";
constexpr char kNewerFileTitle[] = "Updater - Newer File ?";
// The updater's client area and its "Exit" button; the newer-file window's "No" button.
constexpr int kUpdaterWidth = 400, kUpdaterHeight = 425;
constexpr int kExitX = 10, kExitY = 365, kExitWidth = 380, kExitHeight = 25;
constexpr int kNoX = 204, kNoY = 165, kButtonWidth = 89, kButtonHeight = 25;

bool WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

class X11Updater : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  }
  void TearDown() override {
    if (HasFailure()) SaveFailureScreenshot(s, Name() + "_end");
    // The editor the updater started again is not a child of the test.
    for (pid_t pid : ProcessesOf(s.folder + "Velmor.EX.exe")) kill(pid, SIGTERM);
    StopX11Session(&s);
  }

  std::string Name() const {
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  std::string Path(const std::string& name) const { return SessionRoot(s) + name; }
  // Where the windows' pictures are kept for a look, beside the editor's.
  static std::string ScreensFolder() {
    const std::string folder = std::string(VELMOR_BINARY_DIR) + "/x11-screens/";
    fs::create_directories(folder);
    return folder;
  }
  std::string Errors(const std::string& program) const {
    return ReadFileText(SessionRoot(s) + program + ".stderr");
  }

  // The processes whose executable is the file.
  static std::vector<pid_t> ProcessesOf(const std::string& executable) {
    std::vector<pid_t> found;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code link_ec;
      if (fs::read_symlink(entry.path() / "exe", link_ec).string() == executable)
        found.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return found;
  }

  // A package made by `velmor update build` from a folder holding only the given files, each
  // with its modification time, moved into the program folder. Returns its file name.
  std::string PlacePackage(const std::vector<std::pair<std::string, std::string>>& files,
                           const std::string& touch_date) {
    const std::string source = Path("package-source/");
    fs::create_directories(source);
    for (const auto& [name, content] : files) {
      EXPECT_TRUE(WriteText(source + name, content));
      EXPECT_EQ(RunCommand("touch -d '" + touch_date + "' '" + source + name + "'"), 0);
    }
    std::string out;
    EXPECT_EQ(RunCommand(s.folder + "velmor update build '" + source + "'", &out), 0) << out;
    for (const auto& entry : fs::directory_iterator(source)) {
      if (entry.path().extension() != ".update") continue;
      const std::string name = entry.path().filename().string();
      fs::rename(entry.path(), s.folder + name);
      return name;
    }
    ADD_FAILURE() << "velmor built no package: " << out;
    return "";
  }

  // Whether the "Exit" button of the updater's window draws its label in the dark text of an
  // enabled button (a disabled one is drawn in grey).
  bool ExitEnabledOnScreen(const WindowBox& updater) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (GrabScreen(s, &rgb, &w, &h) != 0) return false;
    for (int y = updater.y + kExitY + 4; y < updater.y + kExitY + kExitHeight - 4; ++y)
      for (int x = updater.x + kExitX + 4; x < updater.x + kExitX + kExitWidth - 4; ++x) {
        const Rgb p = ScreenPixel(rgb, w, x, y);
        if (p.r + p.g + p.b < 120) return true;
      }
    return false;
  }
  // Waits for "Exit" to become enabled, then presses it with the pointer.
  void PressExitOnceEnabled(const WindowBox& updater) {
    bool enabled = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWindowWaitMs);
    while (!(enabled = ExitEnabledOnScreen(updater)) && std::chrono::steady_clock::now() < end)
      SleepMs(20);
    ASSERT_TRUE(enabled) << "\"Exit\" never became enabled";
    Click(s, updater.x + kExitX + kExitWidth / 2, updater.y + kExitY + kExitHeight / 2);
  }
  // Answers the message box that asks whether to delete the packages: Return takes "Yes",
  // Escape "No". A click on the box's empty margin gives it the keyboard first.
  void AnswerDeleteQuestion(const std::string& key) {
    WindowBox box;
    ASSERT_EQ(WaitDialog(s, &box, Name() + "_delete_question"), 0);
    Click(s, box.x + 3, box.y + 3);
    Keys(s, key);
  }
  // The updater's window, centred on the 1280 x 1024 screen with its client size.
  void ExpectUpdaterWindowAsDescribed(const WindowBox& updater) {
    EXPECT_EQ(updater.width, kUpdaterWidth);
    EXPECT_EQ(updater.height, kUpdaterHeight);
    EXPECT_NEAR(updater.x, (1280 - kUpdaterWidth) / 2, 2);
    EXPECT_NEAR(updater.y, (1024 - kUpdaterHeight) / 2, 2);
    SaveScreenshot(s, ScreensFolder() + Name() + ".png");
  }
  // Whether the log list, top left of the window, shows text: dark pixels on its white ground.
  bool LogShowsLines(const WindowBox& updater) {
    std::vector<uint8_t> rgb;
    int w = 0, h = 0;
    if (GrabScreen(s, &rgb, &w, &h) != 0) return false;
    int dark = 0;
    for (int y = updater.y + 14; y < updater.y + 330; ++y)
      for (int x = updater.x + 14; x < updater.x + 385; ++x) {
        const Rgb p = ScreenPixel(rgb, w, x, y);
        if (p.r + p.g + p.b < 200) ++dark;
      }
    return dark > 50;
  }

  X11Session s;
};

// The editor finds a package, hands over and ends; the updater's window shows the log, installs
// the package's file, takes "Exit" once enabled and the answer "Yes" to the delete question,
// and the editor's window comes back.
TEST_F(X11Updater, EditorHandsOverAndTheUpdaterWindowLeadsBackToTheEditor) {
  const std::string package = PlacePackage({{"greeting.txt", "from the package"}}, "2004-12-24");
  ASSERT_FALSE(package.empty());
  SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {}), 0);
  const int editor_status = WaitProgramEnd(&s, kWindowWaitMs);
  ASSERT_TRUE(WIFEXITED(editor_status)) << Errors("Velmor.EX.exe");
  EXPECT_EQ(WEXITSTATUS(editor_status), 0) << "the editor hands over and ends";

  WindowBox updater;
  ASSERT_EQ(WaitWindow(s, kUpdaterTitle, &updater, kWindowWaitMs, "updater", kUpdaterWidth), 0);
  ExpectUpdaterWindowAsDescribed(updater);
  ASSERT_NO_FATAL_FAILURE(PressExitOnceEnabled(updater));
  EXPECT_TRUE(LogShowsLines(updater));
  EXPECT_EQ(ReadFileText(s.folder + "greeting.txt"), "from the package");
  ASSERT_NO_FATAL_FAILURE(AnswerDeleteQuestion("Return"));
  ASSERT_EQ(WaitWindowGone(s, kUpdaterTitle), 0);

  WindowBox composer;
  ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "editor_again", 800), 0);
  EXPECT_FALSE(fs::exists(s.folder + package)) << "\"Yes\" deletes the package";
  bool updater_ended = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWindowWaitMs);
  while (!(updater_ended = ProcessesOf(s.folder + "Velmor.Updater.exe").empty()) &&
         std::chrono::steady_clock::now() < end)
    SleepMs(20);
  EXPECT_TRUE(updater_ended);
}

// An installed file newer than the package's copy: the question window appears on the screen,
// "No" keeps the file, and "No" to the delete question keeps the package, after which the editor
// starts as usual.
TEST_F(X11Updater, NewerFileQuestionAppearsAndNoKeepsTheFile) {
  const std::string package = PlacePackage({{"notes.txt", "from the package"}}, "2004-12-24");
  ASSERT_FALSE(package.empty());
  ASSERT_TRUE(WriteText(s.folder + "notes.txt", "mine"));
  ASSERT_EQ(RunCommand("touch -d '2005-06-01' '" + s.folder + "notes.txt'"), 0);
  ASSERT_EQ(StartProgramIn(&s, "Velmor.Updater.exe", {}), 0);

  WindowBox question;
  ASSERT_EQ(WaitWindow(s, kNewerFileTitle, &question, kWindowWaitMs, "newer_file"), 0);
  EXPECT_EQ(question.width, 400);
  EXPECT_EQ(question.height, 195);
  SaveScreenshot(s, ScreensFolder() + Name() + "_question.png");
  Click(s, question.x + kNoX + kButtonWidth / 2, question.y + kNoY + kButtonHeight / 2);
  ASSERT_EQ(WaitWindowGone(s, kNewerFileTitle), 0);

  WindowBox updater;
  ASSERT_EQ(WaitWindow(s, kUpdaterTitle, &updater, kWindowWaitMs, "updater", kUpdaterWidth), 0);
  ASSERT_NO_FATAL_FAILURE(PressExitOnceEnabled(updater));
  ASSERT_NO_FATAL_FAILURE(AnswerDeleteQuestion("Escape"));
  const int status = WaitProgramEnd(&s, kWindowWaitMs);
  ASSERT_TRUE(WIFEXITED(status)) << Errors("Velmor.Updater.exe");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadFileText(s.folder + "notes.txt"), "mine");
  EXPECT_TRUE(fs::exists(s.folder + package)) << "\"No\" keeps the package";

  // The package kept is not applied again: the editor starts instead of handing over and asking
  // the same question at every start.
  SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {}), 0);
  WindowBox composer;
  ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "editor_starts", 800), 0);
  EXPECT_TRUE(ProcessesOf(s.folder + "Velmor.Updater.exe").empty());
}

// Started alone where no package lies, the updater builds one in front of the user and ends on
// "Exit" without a question and without starting the editor.
TEST_F(X11Updater, StartedAloneBuildsAPackageInItsWindow) {
  // A small installation, so that packing it takes a moment even in a sanitizer build.
  for (const auto& entry : fs::directory_iterator(s.folder))
    if (entry.path().filename() != "Velmor.Updater.exe") fs::remove_all(entry.path());
  ASSERT_TRUE(WriteText(s.folder + "readme.txt", "a maintainer's new file"));
  ASSERT_EQ(StartProgramIn(&s, "Velmor.Updater.exe", {}), 0);
  WindowBox updater;
  ASSERT_EQ(WaitWindow(s, kUpdaterTitle, &updater, kWindowWaitMs, "updater", kUpdaterWidth), 0);
  ExpectUpdaterWindowAsDescribed(updater);
  ASSERT_NO_FATAL_FAILURE(PressExitOnceEnabled(updater));
  const int status = WaitProgramEnd(&s, kWindowWaitMs);
  ASSERT_TRUE(WIFEXITED(status)) << Errors("Velmor.Updater.exe");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  int packages = 0;
  for (const auto& entry : fs::directory_iterator(s.folder))
    if (entry.path().extension() == ".update") ++packages;
  EXPECT_EQ(packages, 1);
  EXPECT_TRUE(ProcessesOf(s.folder + "Velmor.EX.exe").empty());
  EXPECT_EQ(Errors("Velmor.Updater.exe").find("Sanitizer"), std::string::npos)
      << Errors("Velmor.Updater.exe");
}

}  // namespace
