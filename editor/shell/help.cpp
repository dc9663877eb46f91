// Finding the help files and the programs that show them.
#include "editor/shell/help.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "common/files.h"

namespace {

// Viewers looked for on $PATH, best first.
const char* const kWinHelpViewers[] = {"winhlp32"};
const char* const kHtmlHelpViewers[] = {"xchm", "kchmviewer"};

template <size_t N>
std::string FirstViewer(const char* const (&names)[N]) {
  for (const char* name : names) {
    std::string path = FindProgramOnPath(name);
    if (!path.empty()) return path;
  }
  return "";
}

bool NonEmptyFile(const std::string& path) {
  return FileSize(path) > 0;
}

}  // namespace

std::vector<std::string> HelpFileNames(const std::string& base, const std::string& language) {
  std::vector<std::string> names;
  if (language.find_first_of("\\/") == std::string::npos) names.push_back(base + "-" + language);
  names.push_back(base + "-English");
  names.push_back(base);
  return names;
}

int FindHelpTarget(const std::string& name, HelpTarget* target) {
  std::string viewer;
  if (NonEmptyFile(name + ".hlp") && !(viewer = FirstViewer(kWinHelpViewers)).empty()) {
    *target = {kHelpWinHelp, NativePath(name + ".hlp"), viewer};
    return 0;
  }
  if (NonEmptyFile(name + ".chm") && !(viewer = FirstViewer(kHtmlHelpViewers)).empty()) {
    *target = {kHelpHtmlHelp, NativePath(name + ".chm"), viewer};
    return 0;
  }
  if (NonEmptyFile(name + ".html")) {
    *target = {kHelpPage, NativePath(name + ".html"), ""};
    return 0;
  }
  return -1;
}

std::string FindProgramOnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (path == nullptr || program.empty() || program.find('/') != std::string::npos) return "";
  std::string folders = path;
  size_t start = 0;
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    std::string folder = folders.substr(start, end - start);
    start = end + 1;
    if (folder.empty()) continue;
    std::string candidate = folder + (folder.back() == '/' ? "" : "/") + program;
    struct stat info;
    if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return "";
}
