// Absolute paths on POSIX systems: from "/", taken as they are ("\" is a letter of a name);
// names of entries in their exact case.
#include "common/system_path.h"

#include <sys/stat.h>

bool IsSystemAbsolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

std::string SystemPathForm(const std::string& path) {
  return path;
}

// The file system here tells case apart: an entry found is one of that very name.
bool EntryNamedExactly(const std::string& folder, const std::string& name) {
  struct stat st;
  return lstat((folder + name).c_str(), &st) == 0;
}
