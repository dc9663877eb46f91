// The editor as a user meets it: the built program folder on a real X server, driven by real
// pointer and keyboard input, checked by files and by pixels read back from the screen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/socket.h>
#include <sys/un.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "tests/support/test_support.h"
#include "tests/support/x11_display.h"
#include "tests/support/x11_harness.h"

namespace {

class X11Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    ASSERT_EQ(StartX11Session(&s, &why), 0) << why;
  }
  void TearDown() override { StopX11Session(&s); }

  // The sanitizer's report, if the editor wrote one.
  std::string EditorErrors() const {
    return ReadFileText(std::filesystem::path(s.folder).parent_path().parent_path().string() +
                        "/Velmor.EX.exe.stderr");
  }

  X11Session s;
};

TEST_F(X11Editor, EditorOpensAndATerminationSignalEndsItThroughItsShutdown) {
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  WindowBox composer;
  ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 800), 0);
  kill(s.program, SIGTERM);
  int status = WaitProgramEnd(&s, 10000);
  ASSERT_TRUE(WIFEXITED(status)) << EditorErrors();
  EXPECT_EQ(WEXITSTATUS(status), 0) << EditorErrors();
  EXPECT_FALSE(ReadFileText(s.folder + "Velmor.EX.ini").empty()) << "preferences written";
  EXPECT_EQ(EditorErrors().find("ERROR: AddressSanitizer"), std::string::npos) << EditorErrors();
}

// The flows' inputs wait for the program instead of a fixed time: the wait must end only on the
// program's own answer. A stopped editor cannot answer and the wait fails; once it goes on, it
// answers; a process without windows has nothing input could reach and is not waited for.
TEST_F(X11Editor, TheWaitForTheProgramEndsOnlyOnItsAnswer) {
  ASSERT_EQ(StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"}), 0);
  WindowBox composer;
  ASSERT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 800), 0);
  EXPECT_EQ(ProgramAt(s, composer.x + 10, composer.y + 10), s.program);
  EXPECT_EQ(WaitIdle(s), 0) << "the running editor";
  ASSERT_EQ(kill(s.program, SIGSTOP), 0);
  EXPECT_EQ(WaitIdle(s, 300), -1) << "the stopped editor";
  ASSERT_EQ(kill(s.program, SIGCONT), 0);
  EXPECT_EQ(WaitIdle(s), 0) << "the editor going on";
  EXPECT_EQ(WaitProgramIdle(s, getpid(), 300), 0) << "a process without windows";
}

// Under limits too low for the window system the programs say why they cannot run and end with
// 1, instead of aborting deep in a library or hanging. A sanitized build cannot start under an
// address-space limit at all, so only plain builds try those.
TEST_F(X11Editor, TooLowLimitsEndTheProgramsWithTheirReason) {
  struct Case {
    const char* program;
    const char* limit;
    const char* says;
  } cases[] = {
    {"Velmor.EX.exe", "-n 16", "Velmor.EX cannot run: it needs 64 open files at least"},
    {"Velmor.Updater.exe", "-n 16", "Velmor.Updater cannot run: it needs 64 open files"},
#if !defined(__SANITIZE_ADDRESS__)
    {"Velmor.EX.exe", "-v 131072", "Velmor.EX cannot run: it needs 256 MiB of address space"},
    {"Velmor.Updater.exe", "-d 262144", "Velmor.Updater cannot run: it needs 512 MiB of data"},
#endif
  };
  for (const Case& c : cases) {
    std::string out;
    const int code =
        RunCommand("cd '" + s.folder + "' && DISPLAY=" + s.display + " sh -c 'ulimit " + c.limit +
                       " && exec timeout -s KILL 30 ./" + c.program + " noupdate 2>&1'",
                   &out);
    EXPECT_EQ(code, 1) << c.program << " " << c.limit << ": " << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << c.program << " " << c.limit << ": " << out;
  }
}

// A session bus that takes connections and never answers (as a stuck one does) would hold the
// start in the accessibility bridge, deaf to SIGTERM: the editor reaches its window and ends on
// the signal all the same.
TEST_F(X11Editor, ASessionBusThatNeverAnswersDoesNotHoldTheStart) {
  const std::string socket_path = SessionRoot(s) + "bus";
  const int bus = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un where = {};
  where.sun_family = AF_UNIX;
  std::strncpy(where.sun_path, socket_path.c_str(), sizeof where.sun_path - 1);
  ASSERT_EQ(bind(bus, reinterpret_cast<sockaddr*>(&where), sizeof where), 0) << socket_path;
  ASSERT_EQ(listen(bus, 16), 0);
  const char* was = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string old = was ? was : "";
  setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + socket_path).c_str(), 1);
  const int started = StartProgramIn(&s, "Velmor.EX.exe", {"noupdate"});
  if (was)
    setenv("DBUS_SESSION_BUS_ADDRESS", old.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  ASSERT_EQ(started, 0);
  WindowBox composer;
  EXPECT_EQ(WaitWindow(s, "Velmor.EX", &composer, kWindowWaitMs, "composer", 800), 0);
  kill(s.program, SIGTERM);
  const int status = WaitProgramEnd(&s, 10000);
  close(bus);
  ASSERT_TRUE(WIFEXITED(status)) << EditorErrors();
  EXPECT_EQ(WEXITSTATUS(status), 0) << EditorErrors();
}

}  // namespace
