// Random input over every window of the editor on a real X server: clicks, drags, right clicks,
// wheel turns and key presses, dialogs closed with Escape as they appear, "Exit" left alone until
// the end. The editor must not crash, report a sanitizer finding or stop answering, and after a
// normal exit its preferences must read back. VELMOR_MONKEY_EVENTS sets the number of events
// (1000), VELMOR_MONKEY_SEED the seed (printed; the same seed gives the same input).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <random>
#include <string>

#include "common/files.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/startup.h"
#include "tests/support/test_support.h"
#include "tests/support/x11_composer.h"
#include "tests/support/x11_display.h"
#include "tests/support/x11_harness.h"

namespace {

constexpr int kAnswerMs = 5000;     // a window that does not answer this long hangs
constexpr int kEventsPerRound = 8;  // events sent before the windows are looked at again
constexpr int kFileMenu = 0;
constexpr int kEntryImport = 4, kEntryPreview = 7, kEntryAnimations = 8, kEntryCharset = 9;
// A "File" menu's last entry, "Exit", and the separator above it: no click goes there.
constexpr int kFileMenuExitBand = 40;
// How far right of its window's left edge the first menu title, and the menu dropping from it,
// may begin; the second title begins further right in every language.
constexpr int kFirstTitleInset = 12;

// Keys the monkey presses. Ctrl+Q (Exit) and Alt (which may walk the menu bar to "Exit") are
// not among them.
const char* const kKeys[] = {
    "a",      "e",      "x",         "1",      "5",     "Up",        "Down",   "Left",
    "Right",  "Tab",    "shift+Tab", "Return", "space", "BackSpace", "Delete", "Home",
    "End",    "Prior",  "Next",      "Escape", "F1",    "ctrl+z",    "ctrl+y", "ctrl+shift+c",
    "ctrl+o", "ctrl+s", "plus",      "minus",
};

// A press and release without xdotool's pause after a click.
std::string Press(int button) {
  const std::string b = std::to_string(button);
  return "mousedown " + b + " mouseup " + b + " ";
}

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The program's processor time so far, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  unsigned long utime = 0, stime = 0;
  // Fields after the name: state, then 10 numbers, then utime and stime.
  if (std::sscanf(text.c_str() + close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %lu %lu",
                  &utime, &stime) != 2)
    return 0;
  return static_cast<double>(utime + stime) / sysconf(_SC_CLK_TCK);
}

class Monkey {
 public:
  Monkey(X11Session& s, uint64_t seed) : s_(s), random_(seed) {}

  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<uint64_t>(n)); }

  // One round: looks at the windows, then sends up to kEventsPerRound events. Returns the
  // number of events sent.
  int Round(const ComposerScreen& c) {
    std::vector<ScreenWindow> windows = ListScreenWindows(s_);
    std::vector<ScreenWindow> targets;
    bool menu_open = false;
    for (const ScreenWindow& w : windows) {
      if (w.kind == "DIALOG") {
        ++dialogs_;
        // Dialogs go with Escape; a stubborn one gets a click in its title-less top first.
        if (++dialog_rounds_ > 3) Click(s_, w.x + w.width / 2, w.y + 4);
        Keys(s_, "Escape");
        Remember("Escape to the dialog \"" + w.title + "\"");
        return 1;
      }
      if (w.kind == "TOOLTIP" || w.width < 8 || w.height < 8) continue;
      if (w.kind == "POPUP_MENU" || w.kind == "DROPDOWN_MENU") menu_open = true;
      targets.push_back(w);
    }
    dialog_rounds_ = 0;
    if (targets.empty()) return 0;
    std::string chain;
    int sent = 0;
    while (sent < kEventsPerRound) {
      // An open menu takes only clicks (never on "Exit") or Escape; keys could walk to "Exit".
      const ScreenWindow& w = menu_open ? targets.back() : targets[Below(targets.size())];
      int x = w.x + Below(w.width), y = w.y + Below(w.height);
      // "File" menus (the composer's and the import window's) drop from the first title of their
      // window's menu bar: their left edge lies a few pixels right of the window's (the bar's
      // inset, 6 pixels with the desktop's style), their top under the bar, which is as high as
      // the composer's.
      bool file_menu = false;
      for (const ScreenWindow& t : targets)
        file_menu = file_menu ||
                    (menu_open && t.id != w.id && w.x >= t.x && w.x - t.x <= kFirstTitleInset &&
                     std::abs(w.y - (t.y + c.top - c.box.y)) < 4);
      if (file_menu && y > w.y + w.height - kFileMenuExitBand) y = w.y + Below(w.height / 2);
      const int kind = menu_open ? (Below(4) == 0 ? 6 : 0) : Below(100);
      const std::string at = "mousemove " + std::to_string(x) + " " + std::to_string(y) + " ";
      if (kind < 35) {
        chain += at + Press(1);
      } else if (kind < 45) {
        chain += at + Press(3);
      } else if (kind < 50) {
        chain += at + Press(1) + Press(1);
      } else if (kind < 65) {
        const int x1 = w.x + Below(w.width), y1 = w.y + Below(w.height);
        chain += at + "mousedown 1 mousemove " + std::to_string((x + x1) / 2) + " " +
                 std::to_string((y + y1) / 2) + " mousemove " + std::to_string(x1) + " " +
                 std::to_string(y1) + " mouseup 1 ";
      } else if (kind < 75) {
        const std::string wheel = Press(Below(2) ? 4 : 5);
        for (int turns = 1 + Below(3); turns > 0; --turns) chain += wheel;
      } else {
        chain +=
            std::string("key ") + (menu_open ? "Escape" : kKeys[Below(std::size(kKeys))]) + " ";
      }
      ++sent;
      // A click on the menu bar may open a menu: the round ends so the next one sees it.
      if (kind < 50 && !menu_open && y < c.top && x < c.left + c.width) break;
      if (menu_open) break;
    }
    // The ping after the round waits for the program.
    RunX(s_, "xdotool " + chain);
    Remember(chain);
    return sent;
  }

  long dialogs() const { return dialogs_; }

  // The last rounds' input, oldest first, for the report of a fault.
  std::string Recent() const {
    std::string text;
    for (const std::string& round : recent_) text += "  " + round + "\n";
    return text;
  }

 private:
  static constexpr size_t kRecentRounds = 16;

  void Remember(const std::string& round) {
    if (recent_.size() == kRecentRounds) recent_.pop_front();
    recent_.push_back(round);
  }

  X11Session& s_;
  std::mt19937_64 random_;
  long dialogs_ = 0;
  int dialog_rounds_ = 0;
  std::deque<std::string> recent_;
};

TEST(X11Monkey, RandomInputNeitherCrashesNorHangsAndThePreferencesReadBack) {
  const long events = EnvNumber("VELMOR_MONKEY_EVENTS", 1000);
  const uint64_t seed = static_cast<uint64_t>(
      EnvNumber("VELMOR_MONKEY_SEED",
                std::chrono::system_clock::now().time_since_epoch().count() % 1000000007));
  std::printf("monkey: %ld events, seed %llu (tools/monkey.sh %ld %llu repeats it)\n", events,
              static_cast<unsigned long long>(seed), events, static_cast<unsigned long long>(seed));
  std::fflush(stdout);

  X11Session s;
  // The session ends however the test does, a failed assertion included.
  struct Ending {
    X11Session* session;
    ~Ending() { StopX11Session(session); }
  } ending{&s};
  std::string why;
  ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  const std::string errors_file = SessionRoot(s) + "Velmor.EX.exe.stderr";
  SeedPreferences(s, "[global]\nopendidyouknow = 0\n");
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  ComposerScreen c;
  ASSERT_EQ(FindComposer(s, &c), 0);
  // Every window of the editor is open from the start.
  for (int entry : {kEntryPreview, kEntryAnimations, kEntryImport, kEntryCharset})
    TakeMenuEntry(s, c, kFileMenu, entry);

  Monkey monkey(s, seed);
  const auto start = std::chrono::steady_clock::now();
  auto window_start = start;
  double window_cpu = CpuSeconds(s.program);
  long sent = 0;
  std::string fault;
  while (sent < events && fault.empty()) {
    sent += monkey.Round(c);
    int status = 0;
    if (waitpid(s.program, &status, WNOHANG) == s.program) {
      s.program = -1;
      fault = "the editor ended (status " + std::to_string(status) + ")";
      break;
    }
    // The composer is asked by its current window: a window that is no longer on the screen
    // cannot answer, and that is a fault of its own.
    unsigned long composer = 0;
    for (const ScreenWindow& w : ListScreenWindows(s))
      if (IsComposerTitle(w.title) && w.width >= 700) composer = w.id;
    if (composer == 0) {
      // An editor on its way out (saving its preferences, the leak check) has closed its
      // windows but is still running: an exit the input should never have reached.
      const int status = WaitProgramEnd(&s, 20000);
      fault = s.program == -1 ? "the editor ended without a crash (status " +
                                    std::to_string(status) + "): the input reached \"Exit\""
                              : "the composer is no longer on the screen";
    } else if (PingWindow(s, composer, kAnswerMs) != 0)
      fault = "the composer did not answer for 5 s";
    const auto now = std::chrono::steady_clock::now();
    if (now - window_start >= std::chrono::seconds(5)) {
      const double cpu = CpuSeconds(s.program);
      if (cpu - window_cpu >= 4.5) fault = "the editor kept the processor busy for 5 s";
      window_start = now;
      window_cpu = cpu;
    }
    if (ReadFileText(errors_file).find("Sanitizer") != std::string::npos)
      fault = "a sanitizer report";
    if (sent % 1000 < kEventsPerRound) {
      std::printf("monkey: %ld events, %ld dialogs closed, %.0f s\n", sent, monkey.dialogs(),
                  std::chrono::duration<double>(now - start).count());
      std::fflush(stdout);
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("monkey: %ld events in %.0f s, %ld dialogs closed, seed %llu\n", sent, seconds,
              monkey.dialogs(), static_cast<unsigned long long>(seed));
  if (!fault.empty()) SaveFailureScreenshot(s, "monkey");
  ASSERT_EQ(fault, "") << "after " << sent << " events, seed " << seed << "\nlast input:\n"
                       << monkey.Recent() << "windows:\n"
                       << DescribeScreenWindows(s) << "editor's errors:\n"
                       << ReadFileText(errors_file);

  // A normal exit from the File menu, with no dialog or menu left open. The export dialog is a
  // modal window of the editor's own, not a dialog by its window type: it holds the keyboard
  // while it stands, and Escape ends it.
  for (int i = 0; i < 3; ++i) Keys(s, "Escape");
  for (int i = 0; i < 10; ++i) {
    bool open = false;
    for (const ScreenWindow& w : ListScreenWindows(s))
      open = open || w.kind == "DIALOG" || w.kind == "POPUP_MENU" || w.kind == "DROPDOWN_MENU" ||
             w.kind == "COMBO";
    if (!open) break;
    Keys(s, "Escape");
  }
  // The language may have changed on the way: the menu titles are measured again.
  ASSERT_EQ(FindComposer(s, &c), 0);
  // "Exit" stands last, after the recent files the run may have added: Up from the top.
  Click(s, c.menu_x[kFileMenu], c.menu_y);
  Keys(s, "Up Return");
  const int status = WaitProgramEnd(&s, 15000);
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status << ", seed " << seed << "\nwindows:\n"
                                 << DescribeScreenWindows(s) << ReadFileText(errors_file);
  EXPECT_EQ(WEXITSTATUS(status), 0) << ReadFileText(errors_file);
  EXPECT_EQ(ReadFileText(errors_file).find("Sanitizer"), std::string::npos)
      << ReadFileText(errors_file);

  // The preferences read back: read as the editor reads them at start, they are written again
  // as they are, but for the preview, which always starts hidden.
  std::string written = ReadFileText(s.folder + "Velmor.EX.ini");
  ASSERT_NE(written.find("[global]"), std::string::npos) << written;
  const size_t preview = written.find("Preview-Hide = 0");
  if (preview != std::string::npos) written.replace(preview, 16, "Preview-Hide = 1");
  const std::string previous_folder = ProgramFolder();
  ASSERT_EQ(SetProgramFolder(s.folder), 0);
  ClearNames();
  ScanSets();
  ScanLanguages();
  SetPreferenceDefaults();
  EXPECT_EQ(ReadPreferences(), 0);
  EXPECT_FALSE(g_shell->first_run);
  EXPECT_EQ(PreferencesFileText(), written);
  SetProgramFolder(previous_folder);
}

}  // namespace
