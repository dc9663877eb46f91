// velmor update and velmor crc32: the updater's jobs on an installation folder, without a window.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/files.h"
#include "common/hooks.h"
#include "updater/crc32.h"
#include "updater/package_apply.h"
#include "updater/package_build.h"
#include "updater/update_log.h"
#include "updater/update_run.h"

namespace {

// The answer given to every newer-file question (--answer); "no" by default.
int g_cli_newer_answer = kNewerNo;
// Set when a log line reports a step that failed ("Can't ..." with the failure icon): the run
// goes on to its end as the updater's does, and then exits 1.
bool g_cli_step_failed = false;

void PrintLogLine(const std::string& text, int icon) {
  if (icon < 0)
    std::printf("- %s\n", text.c_str());
  else
    std::printf("%d %s\n", icon, text.c_str());
  std::fflush(stdout);
  if (icon == kIconFailure && text.rfind("Can't ", 0) == 0) {
    g_cli_step_failed = true;
    std::fprintf(stderr, "velmor: %s\n", text.c_str());
  }
}

int AnswerNewerFile(const std::string&, int64_t, int64_t) {
  return g_cli_newer_answer;
}

// The checksum mismatch box: its text on stderr, its lines split at the carriage returns.
int PrintMessageBox(const std::string&, const std::string& text, int buttons) {
  std::string lines = text;
  for (char& c : lines)
    if (c == '\r') c = '\n';
  std::fprintf(stderr, "%s\n", lines.c_str());
  return buttons == kButtonsYesNo || buttons == kButtonsYesNoCancel ? kAnswerNo : kAnswerOk;
}

int ParseAnswer(const char* text) {
  static const struct {
    const char* name;
    int answer;
  } kAnswers[] = {
      {"yes", kNewerYes}, {"no", kNewerNo}, {"yes-all", kNewerYesAll}, {"no-all", kNewerNoAll}};
  for (const auto& a : kAnswers)
    if (std::strcmp(text, a.name) == 0) return a.answer;
  return -1;
}

}  // namespace

int CliUpdate(int argc, char** argv) {
  if (argc < 2) return CliUsageError("update needs build DIR or apply DIR");
  std::string job = argv[0];
  if (job != "build" && job != "apply")
    return CliUsageError(("unknown update job: " + job).c_str());
  bool delete_packages = false;
  g_cli_newer_answer = kNewerNo;
  for (int i = 2; i < argc; ++i) {
    std::string option = argv[i];
    if (job == "apply" && option == "--answer" && i + 1 < argc) {
      g_cli_newer_answer = ParseAnswer(argv[++i]);
      if (g_cli_newer_answer < 0) return CliUsageError("--answer takes yes, no, yes-all or no-all");
    } else if (job == "apply" && option == "--delete-packages") {
      delete_packages = true;
    } else {
      return CliUsageError(("unknown option: " + option).c_str());
    }
  }
  if (SetProgramFolder(argv[1]) != 0) {
    std::fprintf(stderr, "velmor: cannot open the folder %s\n", argv[1]);
    return kExitFailed;
  }
  Crc32Init();
  InstallHooks({PrintMessageBox, nullptr, nullptr, nullptr, nullptr});
  InstallUpdateLogHooks({PrintLogLine, nullptr, nullptr, AnswerNewerFile, nullptr});
  ResetAnswerForAll();
  g_cli_step_failed = false;
  if (RequireWritableFolder() != 0) return kExitFailed;
  if (job == "build") {
    int built = BuildPackage(std::time(nullptr));
    bool failed = built == kBuildNoPackage || built == kBuildNoScript || g_cli_step_failed;
    return failed ? kExitFailed : kExitOk;
  }
  std::vector<FoundPackage> found;
  FindPackages(&found);
  if (found.empty()) {
    std::fprintf(stderr, "velmor: no *.update package in %s\n", argv[1]);
    return kExitFailed;
  }
  std::vector<int> results;
  int outcome = RunUpdateJob(std::time(nullptr), &found, &results);
  // A checksum mismatch has printed its message; a package that is no container logs nothing,
  // nor does a list that cannot be written.
  bool package_failed = false;
  for (size_t i = 0; i < results.size(); ++i) {
    package_failed = package_failed || results[i] != 0;
    if (results[i] == -1)
      std::fprintf(stderr, "velmor: %s cannot be read as a package\n", found[i].name.c_str());
  }
  if (outcome != 0 && !package_failed)
    std::fprintf(stderr, "velmor: cannot write updatelist.ini\n");
  if (delete_packages) DeletePackages(found);
  return outcome != 0 || g_cli_step_failed ? kExitFailed : kExitOk;
}

int CliCrc32(int argc, char** argv) {
  if (argc != 1) return CliUsageError("crc32 needs one FILE");
  uint32_t crc;
  if (Crc32OfFile(UserPath(argv[0]), &crc) != 0) {
    std::fprintf(stderr, "velmor: cannot read %s\n", argv[0]);
    return kExitFailed;
  }
  std::printf("%s\n", HexUpper(crc).c_str());
  return kExitOk;
}
