// Absolute paths on POSIX systems: from "/", taken as they are ("\" is a letter of a name).
#include "common/system_path.h"

bool IsSystemAbsolute(const std::string& path) {
  return !path.empty() && path[0] == '/';
}

std::string SystemPathForm(const std::string& path) {
  return path;
}
