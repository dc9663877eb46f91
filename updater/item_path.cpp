// Path checks for the items of a package.
#include "updater/item_path.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "common/files.h"

namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

// The real (link-free) path of a native path, "" when it cannot be resolved.
std::string RealPath(const std::string& native) {
  char buffer[PATH_MAX];
  return realpath(native.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool IsInside(const std::string& real, const std::string& root) {
  return real == root || (real.size() > root.size() && real.compare(0, root.size(), root) == 0 &&
                          real[root.size()] == '/');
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
  std::string root = RealPath(ProgramFolder());
  if (root.empty()) return -1;
  std::string prefix;
  for (const std::string& c : components) {
    prefix += (prefix.empty() ? "" : "\\") + c;
    std::string native = NativePath(prefix);
    struct stat st;
    if (lstat(native.c_str(), &st) != 0) break;  // nothing below a missing component exists
    if (!S_ISLNK(st.st_mode)) continue;
    std::string real = RealPath(native);
    if (real.empty() || !IsInside(real, root)) return -1;
  }
  return 0;
}
