// Path checks for the items of a package.
#include "updater/item_path.h"

#include <sys/stat.h>

#include <vector>

#include "common/files.h"

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

}  // namespace

std::string TrimTrailingSeparator(const std::string& path) {
  if (path.size() > 1 && IsSeparator(path.back())) return path.substr(0, path.size() - 1);
  return path;
}

int CheckItemPath(const std::string& path) {
  if (path.empty() || IsSeparator(path[0])) return -1;
  std::vector<std::string> components;
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !IsSeparator(path[i])) continue;
    components.push_back(path.substr(start, i - start));
    start = i + 1;
  }
  const std::string& first = components[0];
  if (first.size() >= 2 && first[1] == ':') return -1;  // a drive, as "C:" or "C:name"
  for (const std::string& c : components) {
    if (c.empty() || c == "." || c == "..") return -1;
    for (unsigned char ch : c)
      if (ch < 0x20 || ch == 0x7F) return -1;
  }
  // Existing components may be links; each must resolve inside the installation directory.
  std::string prefix;
  for (const std::string& c : components) {
    prefix += (prefix.empty() ? "" : "\\") + c;
    struct stat st;
    if (lstat(NativePath(prefix).c_str(), &st) != 0) break;  // nothing below a missing one exists
    if (S_ISLNK(st.st_mode) && !ResolvesInsideProgramFolder(prefix)) return -1;
  }
  return 0;
}
