// The per-user program folder of an installation that cannot be written: its path, its first
// filling from the installed folder, and the choice between the two at start.
#include "editor/shell/user_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/files.h"
#include "editor/shell/shell_state.h"

namespace {

// Sets are two levels deep (set, layer folder, files); anything deeper is not copied.
constexpr int kCopyDepth = 3;

// The entries of a native folder, without "." and "..". Returns 0, or -1.
int ListNames(const std::string& folder, std::vector<std::string>* names) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return -1;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names->push_back(name);
  }
  closedir(dir);
  return 0;
}

// Copies one regular file; the target must not exist yet and is never reached through a link.
int CopyFile(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (in < 0) return -1;
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    close(in);
    return -1;
  }
  char buffer[65536];
  int result = 0;
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0 || write(out, buffer, static_cast<size_t>(n)) != n) {
      result = -1;
      break;
    }
  }
  close(in);
  if (close(out) != 0) result = -1;
  if (result != 0) unlink(to.c_str());
  return result;
}

// Copies a folder's regular files and folders (not its links) into a new folder.
int CopyFolder(const std::string& from, const std::string& to, int depth) {
  if (depth <= 0 || mkdir(to.c_str(), 0755) != 0) return -1;
  std::vector<std::string> names;
  if (ListNames(from, &names) != 0) return -1;
  int result = 0;
  for (const std::string& name : names) {
    struct stat st;
    const std::string source = from + "/" + name;
    if (lstat(source.c_str(), &st) != 0) continue;
    if (S_ISREG(st.st_mode)) {
      if (CopyFile(source, to + "/" + name) != 0) result = -1;
    } else if (S_ISDIR(st.st_mode)) {
      if (CopyFolder(source, to + "/" + name, depth - 1) != 0) result = -1;
    }
  }
  return result;
}

// What the installation ships for every user to read as it is, linked rather than copied: the
// language folders, the help pages ("manual" and "credits", with or without a language, in the
// forms the help looks for) and the empty resource. Nothing else is linked: the files the editor
// writes into its program folder (preferences, session, saved characters) are each user's own,
// and a run in the installed folder (root's, who can write it) leaves its own there.
bool IsLinkedShipment(const std::string& name, bool folder) {
  if (folder) return EqualsIgnoreCase(name, "language");
  if (EqualsIgnoreCase(name, "leer.kfr")) return true;
  for (const char* base : {"manual", "credits"})
    for (const char* ext : {".html", ".chm", ".hlp"})
      if (MatchPattern(std::string(base) + ext, name) ||
          MatchPattern(std::string(base) + "-*" + ext, name))
        return true;
  return false;
}

bool IsRealFolder(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes the folder and the missing folders above it (private to the user, as the XDG base
// folders are). Returns 0 when it exists as a folder afterwards.
int MakeFolders(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1))
    mkdir(path.substr(0, slash).c_str(), 0700);
  mkdir(path.c_str(), 0700);
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
}

}  // namespace

std::string UserFolderPath(const char* xdg_data_home, const char* home) {
  if (xdg_data_home != nullptr && xdg_data_home[0] == '/')
    return std::string(xdg_data_home) + "/velmor/";
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.local/share/velmor/";
  return "";
}

int FillUserFolder(const std::string& installed, const std::string& user, bool fresh) {
  if (MakeFolders(user.substr(0, user.size() - 1)) != 0) return -1;
  std::vector<std::string> names;
  if (ListNames(installed, &names) != 0) return 0;
  for (const std::string& name : names) {
    if (name[0] == '.') continue;
    const std::string source = installed + name, target = user + name;
    struct stat st, existing;
    if (lstat(source.c_str(), &st) != 0) continue;
    if (lstat(target.c_str(), &existing) == 0) continue;  // the user's own, whatever it is
    if (S_ISREG(st.st_mode) && (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) continue;
    // The user writes into sets (imported resources) and the examples: those are copies.
    const bool copied =
        S_ISDIR(st.st_mode) && (IsRealFolder(source + "/head") || name == "examples");
    if (copied) {
      if (fresh) CopyFolder(source, target, kCopyDepth);
    } else if ((S_ISDIR(st.st_mode) || S_ISREG(st.st_mode)) &&
               IsLinkedShipment(name, S_ISDIR(st.st_mode))) {
      symlink(source.c_str(), target.c_str());
    }
  }
  return 0;
}

std::string ChooseProgramFolder(const std::string& installed) {
  g_shell->per_user_folder = false;
  if (access(installed.c_str(), W_OK) == 0) return installed;
  const std::string user = UserFolderPath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (user.empty()) return installed;
  // Until the editor has written its preferences there, the user has made nothing of the
  // starter library their own: a first start, or one that ended early, gets the missing sets.
  struct stat st;
  const bool fresh = lstat((user + "Velmor.EX.ini").c_str(), &st) != 0;
  if (FillUserFolder(installed, user, fresh) != 0) return installed;
  g_shell->per_user_folder = true;
  return user;
}
