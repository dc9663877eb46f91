// Absolute paths on Windows: from a drive ("C:/", "C:\"), a share ("\\server\...") or the
// current drive's root ("/", "\"), joined with "/" as the helpers split them (Windows takes
// both separators).
#include <algorithm>

#include "common/system_path.h"

bool IsSystemAbsolute(const std::string& path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  const bool letter = path.size() >= 3 &&
                      ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
  return letter && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

std::string SystemPathForm(const std::string& path) {
  std::string form = path;
  std::replace(form.begin(), form.end(), '\\', '/');
  return form;
}
