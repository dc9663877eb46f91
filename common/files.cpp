// File and folder helpers: case-insensitive resolution of system paths, listings, atomic writes
// and program locks.
#include "common/files.h"

#include "common/commit_journal.h"
#include "common/folder_names.h"
#include "common/system_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <map>
#include <random>
#include <utility>

namespace {

// The program folder, native, ending in "/". Owned here; set once at start-up.
std::string g_program_folder;

// The folders (native, ending in "/") swept of stale temporary files, with the second of the
// monotonic clock each was swept last: a folder is swept at its first write of the run and again
// only once a minute has passed, not at every write. Owned here.
std::map<std::string, int64_t> g_swept_folders;

// The entry of a native folder that matches the name: exact first, then ignoring case.
std::string ResolveComponent(const std::string& folder, const std::string& name) {
  return ResolveFolderEntry(folder, name);
}

}  // namespace

// [SECTION] Program folder

int SetProgramFolder(const std::string& native_folder) {
  std::string folder = native_folder;
  if (folder.empty()) return -1;
  if (folder.back() != '/') folder += '/';
  if (chdir(folder.c_str()) != 0) return -1;
  char buffer[4096];
  if (getcwd(buffer, sizeof buffer)) {
    folder = buffer;
    if (folder.back() != '/') folder += '/';
  }
  g_program_folder = folder;
  return 0;
}

const std::string& ProgramFolder() {
  if (g_program_folder.empty()) {
    char buffer[4096];
    if (getcwd(buffer, sizeof buffer)) {
      g_program_folder = buffer;
      if (g_program_folder.back() != '/') g_program_folder += '/';
    }
  }
  return g_program_folder;
}

std::string ExecutableFolder() {
  char buffer[4096];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// [SECTION] Paths

std::string NativePath(const std::string& path) {
  if (IsSystemAbsolute(path)) return SystemPathForm(path);
  std::string p = path;
  std::replace(p.begin(), p.end(), '\\', '/');
  std::string result;
  size_t pos = 0;
  if (!p.empty() && p[0] == '/') {
    result.assign(1, '/');  // assigning a literal trips a false GCC 12 -Wrestrict
    pos = 1;
  } else {
    result = ProgramFolder();
  }
  while (pos <= p.size()) {
    size_t next = p.find('/', pos);
    if (next == std::string::npos) next = p.size();
    std::string component = p.substr(pos, next - pos);
    if (!component.empty() && component != ".") {
      if (component == "..") {
        result += "../";
      } else {
        result += ResolveComponent(result, component);
        if (next < p.size()) result += '/';
      }
    }
    pos = next + 1;
  }
  if (result.size() > 1 && result.back() == '/' && !(p.empty() || p.back() == '/'))
    result.pop_back();
  return result;
}

std::string UserPath(const std::string& given) {
  if (given.empty() || IsSystemAbsolute(given)) return given;
  char buffer[PATH_MAX];
  if (!getcwd(buffer, sizeof buffer)) return given;
  std::string folder = buffer;
  if (folder.back() != '/') folder += '/';
  return folder + given;
}

std::string ChildPath(const std::string& folder, const std::string& name) {
  if (folder.empty() || !IsSystemAbsolute(folder)) return folder + "\\" + name;
  const std::string parent = folder.back() == '/' ? folder : folder + "/";
  return parent + ResolveComponent(parent, name);
}

std::string FileNamePart(const std::string& path) {
  size_t cut = path.find_last_of("\\/");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

// One letter in the other case, for ASCII letters only: names compare ignoring case this way.
static char LowerLetter(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
static char UpperLetter(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerAscii(std::string text) {
  for (char& c : text) c = LowerLetter(c);
  return text;
}

std::string UpperAscii(std::string text) {
  for (char& c : text) c = UpperLetter(c);
  return text;
}

bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && LowerAscii(a) == LowerAscii(b);
}

bool MatchPattern(const std::string& pattern, const std::string& name) {
  const std::string& p = pattern;
  const std::string& n = name;
  size_t pi = 0, ni = 0, star = std::string::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || LowerLetter(p[pi]) == LowerLetter(n[ni]))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// [SECTION] Queries

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(NativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ResolvesInsideProgramFolder(const std::string& path) {
  char buffer[PATH_MAX];
  if (!realpath(NativePath(path).c_str(), buffer)) return false;
  std::string real = buffer;
  if (!realpath(ProgramFolder().c_str(), buffer)) return false;
  std::string root = buffer;
  if (root.back() != '/') root += '/';
  return real + "/" == root || real.compare(0, root.size(), root) == 0;
}

bool FolderExists(const std::string& path) {
  struct stat st;
  return stat(NativePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t FileSize(const std::string& path) {
  struct stat st;
  if (stat(NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return static_cast<int64_t>(st.st_size);
}

// [SECTION] Listing

namespace {

// Puts the keys in the order of their `head`, equal heads in the order given: a radix sort by
// the head's bytes, least significant first, which skips each byte all keys share (names of a
// folder mostly begin alike).
template <typename Key>
void SortKeysByHead(std::vector<Key>* keys) {
  const size_t n = keys->size();
  if (n < 2) return;
  static_assert(sizeof(Key::head) == 8);
  std::vector<uint32_t> counts(8 * 256, 0);
  for (const Key& k : *keys)
    for (int b = 0; b < 8; ++b)
      ++counts[static_cast<size_t>(b) * 256 + ((k.head >> (8 * b)) & 0xFF)];
  std::vector<Key> spare(n);
  for (int b = 0; b < 8; ++b) {
    uint32_t* count = counts.data() + static_cast<size_t>(b) * 256;
    if (count[((*keys)[0].head >> (8 * b)) & 0xFF] == n) continue;  // one value: order kept
    uint32_t at = 0;
    for (int v = 0; v < 256; ++v) at += std::exchange(count[v], at);
    for (const Key& k : *keys) spare[count[(k.head >> (8 * b)) & 0xFF]++] = k;
    keys->swap(spare);
  }
}

}  // namespace

int ListFolder(const std::string& folder, const std::string& pattern,
               std::vector<FolderEntry>* out) {
  out->clear();
  std::string native = NativePath(folder.empty() ? "." : folder);
  if (native.empty() || native.back() != '/') native += '/';
  DIR* dir = opendir(native.c_str());
  if (!dir) return -1;
  // Room for as many entries as the folder's size could hold at 16 bytes each (the least a
  // file system's entry takes), so that a large folder's list is not copied as it grows; what
  // is not filled is never touched. Only a guess: a list longer still just grows.
  struct stat folder_stat;
  if (fstat(dirfd(dir), &folder_stat) == 0 && folder_stat.st_size > 0)
    out->reserve(static_cast<size_t>(std::min<int64_t>(folder_stat.st_size / 16, 1 << 18)));
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    // Every listed name goes into a system path, where "\" separates folders: a name holding
    // one ("..\..\x.kfr") would lead elsewhere, outside the program folder even.
    if (name.find('\\') != std::string::npos) continue;
    if (!MatchPattern(pattern, name)) continue;
    // The listing's own type spares two stats per name; only a link, or a file system that
    // does not say, needs them.
    bool is_link = entry->d_type == DT_LNK, is_folder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN || is_link) {
      struct stat st;
      is_link = lstat((native + name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
      is_folder = stat((native + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    out->push_back({std::move(name), is_folder, is_link});
  }
  closedir(dir);
  // Sorted by keys made once per name rather than twice per comparison: the names in capitals,
  // one after the other in one buffer, compared as std::string compares (bytes as unsigned, a
  // prefix first), equal keys by the names themselves. Most names differ in their first eight
  // letters, which each key also holds as one number (no name holds a zero byte, so a shorter
  // name's padding orders it before the longer names it begins): the keys are put in the order
  // of that number by a stable radix sort, and only runs that share it are compared in full.
  struct Key {
    uint64_t head;
    uint32_t at, size, index;
  };
  std::string capitals;
  capitals.reserve(out->size() * 16);
  std::vector<Key> keys(out->size());
  for (size_t i = 0; i < out->size(); ++i) {
    const std::string& name = (*out)[i].name;
    Key& k = keys[i];
    k = {0, static_cast<uint32_t>(capitals.size()), static_cast<uint32_t>(name.size()),
         static_cast<uint32_t>(i)};
    capitals.resize(capitals.size() + name.size());
    char* upper = capitals.data() + k.at;
    for (size_t c = 0; c < name.size(); ++c) {
      upper[c] = UpperLetter(name[c]);
      if (c < 8)
        k.head |= static_cast<uint64_t>(static_cast<unsigned char>(upper[c])) << (56 - 8 * c);
    }
  }
  SortKeysByHead(&keys);
  const char* base = capitals.data();
  const auto full_order = [base, out](const Key& a, const Key& b) {
    if (a.head != b.head) return a.head < b.head;
    const uint32_t common = std::min(a.size, b.size);
    const int order = common > 8 ? std::memcmp(base + a.at + 8, base + b.at + 8, common - 8) : 0;
    if (order != 0) return order < 0;
    if (a.size != b.size) return a.size < b.size;
    return (*out)[a.index].name < (*out)[b.index].name;
  };
  for (size_t from = 0; from < keys.size();) {
    size_t to = from + 1;
    while (to < keys.size() && keys[to].head == keys[from].head) ++to;
    if (to - from > 1)
      std::sort(keys.begin() + static_cast<std::ptrdiff_t>(from),
                keys.begin() + static_cast<std::ptrdiff_t>(to), full_order);
    from = to;
  }
  // The entries put in that order in place, one cycle of the permutation after the other,
  // rather than moved into a second list as large as the first.
  constexpr uint32_t kPlaced = UINT32_MAX;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i].index == kPlaced) continue;
    FolderEntry first = std::move((*out)[i]);
    size_t at = i;
    while (keys[at].index != i) {
      const size_t from = keys[at].index;
      (*out)[at] = std::move((*out)[from]);
      keys[at].index = kPlaced;
      at = from;
    }
    (*out)[at] = std::move(first);
    keys[at].index = kPlaced;
  }
  return 0;
}

// [SECTION] Reading and writing

int OpenInputFile(const std::string& path) {
  return OpenNativeInputFile(NativePath(path));
}

int OpenNativeInputFile(const std::string& native_path) {
  int fd = open(native_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st;
  int error = 0;
  if (fstat(fd, &st) != 0)
    error = errno;
  else if (S_ISDIR(st.st_mode))
    error = EISDIR;
  else if (!S_ISREG(st.st_mode))
    error = ENXIO;  // "No such device or address": a pipe, socket or device
  int flags = error ? 0 : fcntl(fd, F_GETFL);
  if (!error && (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)) error = errno;
  if (error) {
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

FILE* OpenInputStream(const std::string& path) {
  int fd = OpenInputFile(path);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "rb");
  if (!f) close(fd);
  return f;
}

int ReadWholeFile(const std::string& path, std::vector<uint8_t>* out) {
  return ReadTextFile(path, SIZE_MAX, out);
}

int ReadTextFile(const std::string& path, size_t limit, std::vector<uint8_t>* out) {
  return ReadNativeFile(NativePath(path), limit, out);
}

int ReadNativeFile(const std::string& native_path, size_t limit, std::vector<uint8_t>* out) {
  out->clear();
  const int fd = OpenNativeInputFile(native_path);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return -1;
  }
  // The size is checked before anything is reserved: a sparse file claims gigabytes for free.
  if (static_cast<uint64_t>(st.st_size) > limit) {
    close(fd);
    errno = EFBIG;
    return -1;
  }
  out->resize(static_cast<size_t>(st.st_size));
  size_t got = 0;
  while (got < out->size()) {
    const ssize_t n = read(fd, out->data() + got, out->size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // an error, or a file that shrank since it was measured
    got += static_cast<size_t>(n);
  }
  close(fd);
  if (got != out->size()) {
    out->clear();
    return -1;
  }
  return 0;
}

bool IsAtomicTempName(const std::string& name) {
  static const char kMark[] = ".tmp-";
  const size_t tail = sizeof kMark - 1 + 6;
  if (name.size() < tail + 2 || name[0] != '.') return false;
  if (name.compare(name.size() - tail, sizeof kMark - 1, kMark) != 0) return false;
  for (size_t i = name.size() - 6; i < name.size(); ++i) {
    char c = name[i];
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
  }
  return true;
}

// The mkstemp template of a temporary file beside the native target: "folder/.name.tmp-XXXXXX",
// the form IsAtomicTempName and the sweep know.
static std::string TempNameTemplate(const std::string& target) {
  const size_t slash = target.rfind('/');
  const size_t start = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, start) + "." + target.substr(start) + ".tmp-XXXXXX";
}

static int64_t MonotonicSeconds() {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec);
}

// Removes the temporary files that killed writers left in the native folder: unlocked, and a
// minute old (a live writer locks its file at once, so the age only guards that moment). A file
// becomes stale only a minute after it was written, so sweeping a folder more often than once a
// minute finds nothing new; a folder of thousands of files is not listed at every write.
static void RemoveStaleTempFiles(const std::string& folder) {
  const int64_t now = MonotonicSeconds();
  auto swept = g_swept_folders.find(folder);
  if (swept != g_swept_folders.end() && now - swept->second < 60) return;
  if (g_swept_folders.size() >= 4096) g_swept_folders.clear();  // a long run over many folders
  g_swept_folders[folder] = now;
  // A batch a crash cut short is completed first; while a live one runs, its files are its own.
  if (RecoverCommitJournal(folder.empty() ? ProgramFolder() : folder) != 0 && errno == EBUSY)
    return;
  DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return;
  std::vector<std::string> stale;
  while (dirent* entry = readdir(dir)) {
    if (!IsAtomicTempName(entry->d_name)) continue;
    std::string path = folder + entry->d_name;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime < std::time(nullptr) - 60 &&
        flock(fd, LOCK_EX | LOCK_NB) == 0)
      stale.push_back(path);
    close(fd);
  }
  closedir(dir);
  for (const std::string& path : stale) unlink(path.c_str());
}

// The mode a new file gets: what the system's default (0666) leaves after the umask. The mask
// can only be read by setting it, so it is set back at once; nothing else runs meanwhile.
static mode_t NewFileMode() {
  mode_t mask = umask(022);
  umask(mask);
  return 0666 & ~mask;
}

// The file a chain of symbolic links names, native; the path itself when it is no link. A
// relative link is taken from the folder of the link. A chain longer than the system follows
// stops where it is, so the write fails there as an open would.
static std::string FollowLinks(const std::string& path) {
  std::string current = path;
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st;
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char buffer[PATH_MAX];
    ssize_t n = readlink(current.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return current;
    std::string target(buffer, static_cast<size_t>(n));
    if (target[0] != '/') {
      size_t slash = current.rfind('/');
      target = (slash == std::string::npos ? "" : current.substr(0, slash + 1)) + target;
    }
    current = target;
  }
  return current;
}

// A target that exists and is no regular file or folder (a device, a pipe, a socket) is written
// through directly: renaming over it would destroy the node. The open never waits (a pipe
// without a reader fails at once); the writes then block as usual.
static int OpenDirectTarget(AtomicFile* file) {
  int fd = open(file->target_path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    file->error = errno;
    return -1;
  }
  int flags = fcntl(fd, F_GETFL);
  FILE* f = flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ? nullptr : fdopen(fd, "wb");
  if (!f) {
    file->error = errno;
    close(fd);
    errno = file->error;
    return -1;
  }
  file->handle = f;
  file->direct = true;
  return 0;
}

// Makes the temporary file beside file->target_path, with the mode the new file is to have.
static int OpenTempFile(AtomicFile* file, mode_t mode) {
  size_t slash = file->target_path.rfind('/');
  std::string folder = slash == std::string::npos ? "" : file->target_path.substr(0, slash + 1);
  std::string templ = TempNameTemplate(file->target_path);
  std::vector<char> buffer(templ.begin(), templ.end());
  buffer.push_back('\0');
  int fd = mkstemp(buffer.data());
  if (fd < 0) {
    file->error = errno;
    return -1;
  }
  // Held until the file is closed (or the process ends), it tells the file is being written.
  flock(fd, LOCK_EX | LOCK_NB);
  RemoveStaleTempFiles(folder);
  fchmod(fd, mode);
  FILE* f = fdopen(fd, "wb");
  if (!f) {
    file->error = errno;
    close(fd);
    unlink(buffer.data());
    errno = file->error;
    return -1;
  }
  file->handle = f;
  file->temp_path = buffer.data();
  return 0;
}

int AtomicCreate(const std::string& path, AtomicFile* file) {
  *file = AtomicFile();
  file->target_path = NativePath(path);
  // The system follows the links to a device or a pipe itself, also those that name no path
  // (/dev/stdout on a pipe leads to "pipe:[...]").
  struct stat target;
  bool exists = stat(file->target_path.c_str(), &target) == 0;
  if (exists && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode)) return OpenDirectTarget(file);
  // A link stays a link: the file it names is the one replaced (or created).
  file->target_path = FollowLinks(file->target_path);
  // A replaced file keeps its permissions (an executable stays one, a private file private);
  // set-user and set-group bits stay with the bytes they were given for.
  return OpenTempFile(file,
                      exists && S_ISREG(target.st_mode) ? target.st_mode & 0777 : NewFileMode());
}

// The verdict of CheckOwnFileTarget on a native path, with the mode a replacing file takes.
static int OwnTargetMode(const std::string& native, mode_t* mode) {
  struct stat st;
  if (lstat(native.c_str(), &st) != 0) {
    if (errno != ENOENT) return -1;
    *mode = NewFileMode();
    return 0;
  }
  if (!S_ISREG(st.st_mode)) {
    errno = S_ISLNK(st.st_mode) ? ELOOP : S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    return -1;
  }
  *mode = st.st_mode & 0777;
  return 0;
}

int CheckOwnFileTarget(const std::string& path) {
  mode_t mode;
  return OwnTargetMode(NativePath(path), &mode);
}

int AtomicCreateOwn(const std::string& path, AtomicFile* file) {
  *file = AtomicFile();
  file->target_path = NativePath(path);
  mode_t mode;
  if (OwnTargetMode(file->target_path, &mode) != 0) {
    file->error = errno;
    return -1;
  }
  // Should a link or a device take the name meanwhile, the rename replaces that entry itself.
  return OpenTempFile(file, mode);
}

int AtomicMakeExecutable(AtomicFile* file) {
  if (!file->handle) return -1;
  int fd = fileno(static_cast<FILE*>(file->handle));
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  // Whoever may read the program may run it.
  mode_t mode = st.st_mode & 0777;
  mode |= (mode & 0444) >> 2;
  return fchmod(fd, mode) == 0 ? 0 : -1;
}

// Notes the first failure of the file and its reason.
static void NoteFailure(AtomicFile* file) {
  if (!file->error) file->error = errno ? errno : EIO;
  file->failed = true;
}

int AtomicWrite(AtomicFile* file, const void* data, size_t size) {
  if (!file->handle || file->failed) return -1;
  errno = 0;
  if (size && std::fwrite(data, 1, size, static_cast<FILE*>(file->handle)) != size) {
    NoteFailure(file);
    return -1;
  }
  return 0;
}

// Flushes, syncs and closes the temporary file. Returns 0, or -1 (temporary file removed).
static int FinishTempFile(AtomicFile* file) {
  FILE* f = static_cast<FILE*>(file->handle);
  if (!f) return -1;
  errno = 0;
  // A pipe or a character device has nothing to sync (fsync fails there): the flush is all.
  if (!file->failed && (std::fflush(f) != 0 || (!file->direct && fsync(fileno(f)) != 0)))
    NoteFailure(file);
  if (std::fclose(f) != 0 && !file->failed) NoteFailure(file);
  file->handle = nullptr;
  if (!file->failed) return 0;
  if (!file->direct) unlink(file->temp_path.c_str());
  errno = file->error;
  return -1;
}

static int RenameTempFile(AtomicFile* file) {
  if (file->direct) return 0;
  if (std::rename(file->temp_path.c_str(), file->target_path.c_str()) == 0) return 0;
  NoteFailure(file);
  unlink(file->temp_path.c_str());
  errno = file->error;
  return -1;
}

int AtomicCommit(AtomicFile* file) {
  if (FinishTempFile(file) != 0) return -1;
  return RenameTempFile(file);
}

int AtomicCommitWithBackup(AtomicFile* file, const std::string& backup) {
  if (FinishTempFile(file) != 0) return -1;
  if (file->direct) return 0;  // a device or a pipe has nothing to keep
  std::string native_backup = NativePath(backup);
  unlink(native_backup.c_str());
  struct stat st;
  if (lstat(file->target_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      link(file->target_path.c_str(), native_backup.c_str()) != 0) {
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(file->target_path, &bytes) == 0)
      WriteFileAtomic(backup, bytes.data(), bytes.size());
  }
  return RenameTempFile(file);
}

int AtomicClose(AtomicFile* file) {
  FILE* f = static_cast<FILE*>(file->handle);
  if (!f) return -1;
  errno = 0;
  if (!file->failed && std::fflush(f) != 0) NoteFailure(file);
  if (!file->failed && !file->direct) sync_file_range(fileno(f), 0, 0, SYNC_FILE_RANGE_WRITE);
  if (std::fclose(f) != 0 && !file->failed) NoteFailure(file);
  file->handle = nullptr;
  if (!file->failed) {
    file->closed = true;
    return 0;
  }
  if (!file->direct) unlink(file->temp_path.c_str());
  file->temp_path.clear();
  errno = file->error;
  return -1;
}

void AtomicAbort(AtomicFile* file) {
  if (file->handle) std::fclose(static_cast<FILE*>(file->handle));
  file->handle = nullptr;
  if (!file->direct && !file->temp_path.empty()) unlink(file->temp_path.c_str());
}

// [SECTION] Writing several files as one

// A name for a second link to `target` in its folder, of the temporary files' form, so that the
// sweep takes it away should this process be killed before it does.
static std::string BackupCandidate(const std::string& target) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random(std::random_device{}());
  std::string name = TempNameTemplate(target);
  for (size_t i = name.size() - 6; i < name.size(); ++i)
    name[i] = kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// A backup name for the target that no entry has yet.
static std::string FreeBackupName(const std::string& target) {
  std::string name = BackupCandidate(target);
  struct stat st;
  for (int attempt = 0; attempt < 100 && lstat(name.c_str(), &st) == 0; ++attempt)
    name = BackupCandidate(target);
  return name;
}

// Keeps the regular file at the target under the backup name: a second link, or a copy where
// the file system has none. With `lock`, the backup is locked while this process holds `fd`, so
// that no sweep takes it meanwhile (a batch with a journal needs none: the sweep leaves its folder
// alone while it runs). Returns 0, or -1.
static int KeepReplacedFile(const std::string& target, const std::string& backup, bool lock,
                            int* fd) {
  *fd = -1;
  if (link(target.c_str(), backup.c_str()) == 0) {
    if (lock) {
      *fd = open(backup.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
      if (*fd >= 0) flock(*fd, LOCK_EX | LOCK_NB);
    }
    return 0;
  }
  if (errno == EEXIST) return -1;
  // No links here (FAT file systems): a copy of the bytes, which needs no sync, for it only
  // serves to put the file back while this process runs.
  std::vector<uint8_t> bytes;
  struct stat st;
  if (stat(target.c_str(), &st) != 0 || ReadWholeFile(target, &bytes) != 0) return -1;
  const int out = open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) return -1;
  if (lock) flock(out, LOCK_EX | LOCK_NB);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(out, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (done == bytes.size()) {
    if (lock)
      *fd = out;
    else
      close(out);
    return 0;
  }
  close(out);
  unlink(backup.c_str());
  return -1;
}

// Syncs a temporary file that AtomicClose closed, through a descriptor of its own.
static int SyncClosedFile(AtomicFile* file) {
  const int fd = open(file->temp_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  errno = 0;
  const bool synced = fd >= 0 && fsync(fd) == 0;
  if (!synced) NoteFailure(file);
  if (fd >= 0) close(fd);
  return synced ? 0 : -1;
}

int AtomicCommitAll(AtomicFile* files, size_t count, size_t* failed, CommitJournal* journal) {
  // Every file flushed and its writing started first, then the syncs: the system writes them
  // together, and a sync after the first finds little left to wait for.
  for (size_t i = 0; i < count; ++i) {
    AtomicFile* file = &files[i];
    FILE* f = static_cast<FILE*>(file->handle);
    errno = 0;
    if (file->closed && !file->failed) continue;
    if (!f || file->failed || std::fflush(f) != 0) {
      NoteFailure(file);
      continue;
    }
    if (!file->direct) sync_file_range(fileno(f), 0, 0, SYNC_FILE_RANGE_WRITE);
  }
  size_t bad = count;
  for (size_t i = 0; i < count && bad == count; ++i)
    if (files[i].failed) bad = i;
  for (size_t i = 0; i < count; ++i) {
    AtomicFile* file = &files[i];
    FILE* f = static_cast<FILE*>(file->handle);
    errno = 0;
    if (f && bad == count && !file->direct && fsync(fileno(f)) != 0) NoteFailure(file);
    if (f && std::fclose(f) != 0 && !file->failed) NoteFailure(file);
    if (!f && file->closed && bad == count && !file->direct) SyncClosedFile(file);
    file->handle = nullptr;
    if (file->failed && bad == count) bad = i;
  }

  // The backups' names are known before the first rename, so that the journal can tell them.
  std::vector<std::string> kept(count);
  std::vector<int> kept_fd(count, -1);
  if (bad == count) {
    std::vector<std::string> backups;
    for (size_t i = 0; i < count; ++i) {
      struct stat st;
      if (files[i].direct || lstat(files[i].target_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        continue;
      kept[i] = FreeBackupName(files[i].target_path);
      backups.push_back(kept[i]);
    }
    if (journal && CommitJournalReady(journal, backups) != 0) {
      files[0].error = errno;
      files[0].failed = true;
      bad = 0;
    }
  }
  // Renamed one by one, each file it replaces kept until all are in place.
  size_t renamed = 0;
  for (; bad == count && renamed < count; ++renamed) {
    AtomicFile* file = &files[renamed];
    if (file->direct) continue;
    errno = 0;
    if (!kept[renamed].empty() &&
        KeepReplacedFile(file->target_path, kept[renamed], !journal, &kept_fd[renamed]) != 0) {
      kept[renamed].clear();
      NoteFailure(file);
      bad = renamed;
      break;
    }
    if (std::rename(file->temp_path.c_str(), file->target_path.c_str()) != 0) {
      NoteFailure(file);
      bad = renamed;
      break;
    }
    file->temp_path.clear();
    if (g_commit_rename_hook) g_commit_rename_hook(renamed + 1);
  }
  // A failure takes back what the batch did: the files it replaced are put back, the ones it
  // created removed, and no temporary file stays. The journal says so first, so that a crash on
  // the way back is taken back too rather than completed.
  if (bad < count) {
    if (journal) NoteCommitUndo(journal);
    for (size_t i = 0; i < renamed; ++i) {
      const AtomicFile& file = files[i];
      if (file.direct) continue;
      if (!kept[i].empty())
        std::rename(kept[i].c_str(), file.target_path.c_str());
      else
        unlink(file.target_path.c_str());
      kept[i].clear();
    }
  }
  for (size_t i = 0; i < count; ++i) {
    struct stat st;
    if (!kept[i].empty() && lstat(kept[i].c_str(), &st) == 0) unlink(kept[i].c_str());
    if (kept_fd[i] >= 0) close(kept_fd[i]);
    if (!files[i].direct && !files[i].temp_path.empty()) unlink(files[i].temp_path.c_str());
    files[i].temp_path.clear();
  }
  if (bad == count) return 0;
  *failed = bad;
  errno = files[bad].error;
  return -1;
}

// Writes the bytes through a file made by AtomicCreate or AtomicCreateOwn.
static int WriteWhole(AtomicFile* file, const void* data, size_t size) {
  if (AtomicWrite(file, data, size) != 0) {
    AtomicAbort(file);
    errno = file->error;
    return -1;
  }
  return AtomicCommit(file);
}

int WriteOwnFileAtomic(const std::string& path, const void* data, size_t size) {
  AtomicFile file;
  if (AtomicCreateOwn(path, &file) != 0) return -1;
  return WriteWhole(&file, data, size);
}

int WriteFileAtomic(const std::string& path, const void* data, size_t size) {
  AtomicFile file;
  if (AtomicCreate(path, &file) != 0) return -1;
  return WriteWhole(&file, data, size);
}

// [SECTION] Changing the file system

int DeleteFile(const std::string& path) {
  std::string native = NativePath(path);
  struct stat st;
  if (lstat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return -1;
  return unlink(native.c_str()) == 0 ? 0 : -1;
}

int RenameFile(const std::string& from, const std::string& to) {
  return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0 ? 0 : -1;
}

int CreateFolder(const std::string& path) {
  return mkdir(NativePath(path).c_str(), 0755) == 0 ? 0 : -1;
}

int CreateFolderPath(const std::string& path) {
  const std::string native = NativePath(path);
  for (size_t at = native.find('/', 1);; at = native.find('/', at + 1)) {
    const std::string part = native.substr(0, at);
    // Another program may create the same folder meanwhile: what counts is that it is there.
    if (!part.empty() && mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return -1;
    if (at == std::string::npos) break;
  }
  struct stat st;
  return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
}

int RemoveFolder(const std::string& path) {
  return rmdir(NativePath(path).c_str()) == 0 ? 0 : -1;
}

// [SECTION] Program locks

int HoldProgramLock(const std::string& executable_path) {
  // The descriptor stays open for the life of the process; the lock ends with it.
  int fd = open(NativePath(executable_path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    close(fd);
    return -1;
  }
  return 0;
}

bool ProgramLockHeld(const std::string& executable_path) {
  int fd = open(NativePath(executable_path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

bool CanOpenExclusive(const std::string& path) {
  int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
  close(fd);
  return free;
}
