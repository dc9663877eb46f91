// The updater on an installation it cannot write (a system package): it leaves it alone and says
// so with the red cross, whether it would have applied packages or built one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <vector>

#include "tests/support/test_support.h"
#include "tests/update_test_log.h"
#include "updater/update_run.h"

namespace {

// The user "nobody", who owns nothing in a folder of root's.
constexpr uid_t kNobody = 65534;

// The update job run by that user in a child process. Returns the child's exit code: 0 when the
// job failed, logged the refusal first with the failure icon, and touched nothing.
int RunJobAsNobody() {
  const pid_t pid = fork();
  if (pid == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(3);
    InstallUpdateRecorder();
    std::vector<FoundPackage> found;
    const int result = RunUpdateJob(std::time(nullptr), &found);
    const std::vector<std::string>& log = TheUpdateRecord().log;
    const bool refused = !log.empty() && log[0].rfind("0 Can't write the folder ", 0) == 0;
    _exit(result == -1 && refused && found.empty() ? 0 : 1);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

}  // namespace

TEST(UpdateReadOnly, FolderThatCannotBeWrittenIsLeftAloneWithARedCross) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run the job as another user";
  struct Case {
    const char* name;
    bool with_package;  // a package to apply, else a package would be built
  } cases[] = {{"package_to_apply", true}, {"package_to_build", false}};
  for (const Case& c : cases) {
    TempProgramFolder dir;
    chmod(dir.path.c_str(), 0755);
    dir.Write("Velmor.EX.exe", "program");
    if (c.with_package) MakePackage("04-12-25", "/CreateDirectory\r\nnew\r\n", {});
    EXPECT_EQ(RunJobAsNobody(), 0) << c.name;
    EXPECT_FALSE(FolderExists("new")) << c.name;
    EXPECT_FALSE(FileExists("updatelist.ini")) << c.name;
  }
}
