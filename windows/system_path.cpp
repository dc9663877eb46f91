// Absolute paths on Windows: from a drive ("C:/", "C:\"), a share ("\\server\...") or the
// current drive's root ("/", "\"), joined with "/" as the helpers split them (Windows takes
// both separators). Names of entries in their exact case, which the file system ignores.
#include <windows.h>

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

// The entry's own name, as the folder lists it, against the name asked for byte for byte.
bool EntryNamedExactly(const std::string& folder, const std::string& name) {
  const std::string path = folder + name;
  if (name.empty() || name.find_first_of("*?") != std::string::npos) return false;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  return name == found.cFileName;
}
