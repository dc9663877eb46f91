// Finds the user's pictures folder from the environment and the XDG user dirs file.
#include "editor/shell/pictures_folder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <vector>

#include "common/files.h"

namespace {

bool IsAbsolute(const char* path) {
  return path != nullptr && path[0] == '/';
}

// A user's path is taken as the system gives it: no letters matched ignoring case.
bool IsFolder(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutFinalSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The value of the XDG_PICTURES_DIR line of a user-dirs.dirs text: a quoted "$HOME/..." or
// absolute path, backslash escapes taken; "" when there is none.
std::string PicturesLine(const std::string& text, const std::string& home) {
  const std::string key = "XDG_PICTURES_DIR=\"";
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line.compare(first, key.size(), key) != 0) continue;
    std::string value;
    bool closed = false;
    for (size_t i = first + key.size(); i < line.size(); ++i) {
      if (line[i] == '\\' && i + 1 < line.size()) {
        value += line[++i];
      } else if (line[i] == '"') {
        closed = true;
        break;
      } else {
        value += line[i];
      }
    }
    if (!closed) return "";
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) {
      if (home.empty()) return "";
      return home + value.substr(5);
    }
    return value[0] == '/' ? value : "";
  }
  return "";
}

}  // namespace

std::string PicturesFolderFor(const char* xdg_pictures_dir, const char* xdg_config_home,
                              const char* home) {
  const std::string home_folder = IsAbsolute(home) ? WithoutFinalSlash(home) : "";
  if (IsAbsolute(xdg_pictures_dir) && IsFolder(xdg_pictures_dir))
    return WithoutFinalSlash(xdg_pictures_dir);
  std::string config;
  if (IsAbsolute(xdg_config_home))
    config = WithoutFinalSlash(xdg_config_home);
  else if (!home_folder.empty())
    config = home_folder + "/.config";
  std::vector<uint8_t> bytes;
  if (!config.empty() && ReadNativeFile(config + "/user-dirs.dirs", kTextFileMax, &bytes) == 0) {
    const std::string pictures =
        WithoutFinalSlash(PicturesLine(std::string(bytes.begin(), bytes.end()), home_folder));
    if (IsFolder(pictures)) return pictures;
  }
  return home_folder;
}

std::string PicturesFolder() {
  return PicturesFolderFor(std::getenv("XDG_PICTURES_DIR"), std::getenv("XDG_CONFIG_HOME"),
                           std::getenv("HOME"));
}
