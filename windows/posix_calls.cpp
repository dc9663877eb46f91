// The POSIX calls the core makes, over the Windows calls: files opened so that they can be
// renamed and deleted while open (as on POSIX systems), a rename that replaces, whole-file locks,
// stat with the file's identity, folder listings, libraries. No links, no FIFOs, no signals but
// the C library's few, no local sockets, no file watches.
#include <windows.h>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <io.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

// The C library's own signal, which the stand-in wraps.
#undef signal

namespace {

// [SECTION] Errors and times

int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_TOO_MANY_OPEN_FILES:
      return EMFILE;
    default:
      return EIO;
  }
}

int Fail(DWORD error) {
  errno = ErrnoOf(error);
  return -1;
}

// 100-nanosecond ticks since 1601 to a time since 1970.
timespec TimeOf(FILETIME time) {
  ULARGE_INTEGER ticks;
  ticks.LowPart = time.dwLowDateTime;
  ticks.HighPart = time.dwHighDateTime;
  const unsigned long long since_1970 = ticks.QuadPart - 116444736000000000ull;
  timespec t;
  t.tv_sec = static_cast<time_t>(since_1970 / 10000000ull);
  t.tv_nsec = static_cast<long>(since_1970 % 10000000ull) * 100;
  return t;
}

FILETIME FileTimeOf(const timespec& t) {
  ULARGE_INTEGER ticks;
  ticks.QuadPart = static_cast<unsigned long long>(t.tv_sec) * 10000000ull +
                   static_cast<unsigned long long>(t.tv_nsec / 100) + 116444736000000000ull;
  FILETIME time;
  time.dwLowDateTime = ticks.LowPart;
  time.dwHighDateTime = ticks.HighPart;
  return time;
}

// [SECTION] stat

int StatOfHandle(HANDLE handle, struct velmor_stat* st) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(handle, &info)) return Fail(GetLastError());
  std::memset(st, 0, sizeof *st);
  st->st_dev = info.dwVolumeSerialNumber;
  st->st_ino = (static_cast<unsigned long long>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  st->st_nlink = info.nNumberOfLinks;
  const bool folder = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const bool read_only = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  st->st_mode = folder ? (_S_IFDIR | 0755) : (_S_IFREG | (read_only ? 0444 : 0644));
  if (GetFileType(handle) == FILE_TYPE_CHAR) st->st_mode = _S_IFCHR | 0666;
  st->st_size =
      folder ? 0
             : static_cast<long long>((static_cast<unsigned long long>(info.nFileSizeHigh) << 32) |
                                      info.nFileSizeLow);
  st->st_mtim = TimeOf(info.ftLastWriteTime);
  st->st_mtime = st->st_mtim.tv_sec;
  // The time of the last change to the file or its entry (a rename too), as POSIX's ctime; where
  // the file system keeps none, the later of its creation and its last write.
  FILE_BASIC_INFO basic;
  if (GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) &&
      basic.ChangeTime.QuadPart != 0) {
    FILETIME change;
    change.dwLowDateTime = basic.ChangeTime.LowPart;
    change.dwHighDateTime = static_cast<DWORD>(basic.ChangeTime.HighPart);
    st->st_ctim = TimeOf(change);
  } else {
    st->st_ctim = CompareFileTime(&info.ftCreationTime, &info.ftLastWriteTime) > 0
                      ? TimeOf(info.ftCreationTime)
                      : st->st_mtim;
  }
  return 0;
}

HANDLE OpenForInfo(const char* path, DWORD access) {
  return CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                     OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

}  // namespace

extern "C" {

int velmor_stat(const char* path, struct velmor_stat* st) {
  if (!path || !*path) {
    errno = ENOENT;
    return -1;
  }
  // The console's devices are named without a folder.
  if (_stricmp(path, "NUL") == 0 || _stricmp(path, "CON") == 0) {
    std::memset(st, 0, sizeof *st);
    st->st_mode = _S_IFCHR | 0666;
    return 0;
  }
  HANDLE handle = OpenForInfo(path, 0);
  if (handle == INVALID_HANDLE_VALUE) return Fail(GetLastError());
  const int result = StatOfHandle(handle, st);
  CloseHandle(handle);
  return result;
}

int velmor_fstat(int fd, struct velmor_stat* st) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    std::memset(st, 0, sizeof *st);
    st->st_mode = GetFileType(handle) == FILE_TYPE_PIPE ? _S_IFIFO | 0600 : _S_IFCHR | 0666;
    return 0;
  }
  return StatOfHandle(handle, st);
}

int utimensat(int, const char* path, const struct timespec times[2], int) {
  HANDLE handle = OpenForInfo(path, FILE_WRITE_ATTRIBUTES);
  if (handle == INVALID_HANDLE_VALUE) return Fail(GetLastError());
  FILETIME access, write;
  FILETIME* access_p = nullptr;
  FILETIME* write_p = nullptr;
  if (times && times[0].tv_nsec != UTIME_OMIT) access = FileTimeOf(times[0]), access_p = &access;
  if (times && times[1].tv_nsec != UTIME_OMIT) write = FileTimeOf(times[1]), write_p = &write;
  const BOOL ok = SetFileTime(handle, nullptr, access_p, write_p);
  const DWORD error = GetLastError();
  CloseHandle(handle);
  return ok ? 0 : Fail(error);
}

int fchmod(int, mode_t) {
  return 0;
}

// [SECTION] Opening, locking, syncing

// Files open with every sharing, so that they can be renamed over and deleted while open.
int open(const char* path, int flags, ...) {
  int mode = 0666;
  if (flags & O_CREAT) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, int);
    va_end(args);
  }
  const int access_mode = flags & (O_RDONLY | O_WRONLY | O_RDWR);
  DWORD access = access_mode == O_WRONLY ? GENERIC_WRITE
                 : access_mode == O_RDWR ? GENERIC_READ | GENERIC_WRITE
                                         : GENERIC_READ;
  DWORD creation = OPEN_EXISTING;
  if ((flags & O_CREAT) && (flags & O_EXCL))
    creation = CREATE_NEW;
  else if ((flags & O_CREAT) && (flags & O_TRUNC))
    creation = CREATE_ALWAYS;
  else if (flags & O_CREAT)
    creation = OPEN_ALWAYS;
  else if (flags & O_TRUNC)
    creation = TRUNCATE_EXISTING;
  const DWORD attributes =
      (flags & O_CREAT) && !(mode & 0200) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, (flags & O_CLOEXEC) ? FALSE : TRUE};
  HANDLE handle = CreateFileA(path, access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              &inherit, creation, attributes | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Fail(GetLastError());
  if (flags & O_DIRECTORY) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(handle, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      CloseHandle(handle);
      errno = ENOTDIR;
      return -1;
    }
  }
  int crt_flags = _O_BINARY;
  if (access_mode == O_RDONLY) crt_flags |= _O_RDONLY;
  if (flags & O_APPEND) crt_flags |= _O_APPEND;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), crt_flags);
  if (fd < 0) CloseHandle(handle);
  return fd;
}

int fcntl(int fd, int command, ...) {
  if (_get_osfhandle(fd) == -1) {
    errno = EBADF;
    return -1;
  }
  return command == F_GETFL ? O_RDWR : 0;
}

int sync_file_range(int, long long, long long, unsigned) {
  return 0;
}

int fsync(int fd) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  // A folder, or a file open only for reading, has nothing of its own to write.
  if (!FlushFileBuffers(handle) && GetLastError() != ERROR_ACCESS_DENIED &&
      GetLastError() != ERROR_INVALID_HANDLE)
    return Fail(GetLastError());
  return 0;
}

// Every file of the volume the folder is on reaches the disk, as with syncfs: Windows flushes a
// whole volume only for an elevated process. Otherwise nothing is waited for (0 all the same):
// the files written are in the system's cache, so an ended or killed program loses none of
// them; only a power loss in the next moments could keep a later file and lose an earlier one.
int syncfs(int fd) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  wchar_t path[MAX_PATH];
  wchar_t volume_path[MAX_PATH];
  if (GetFinalPathNameByHandleW(handle, path, MAX_PATH, VOLUME_NAME_DOS) == 0 ||
      !GetVolumePathNameW(path, volume_path, MAX_PATH))
    return 0;
  // \\?\C:\ names the root of the volume, \\.\C: the volume itself.
  std::wstring name = volume_path;
  if (name.rfind(L"\\\\?\\", 0) == 0) name = name.substr(4);
  if (name.size() < 2 || name[1] != L':') return 0;
  const std::wstring device = L"\\\\.\\" + name.substr(0, 2);
  HANDLE volume = CreateFileW(device.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (volume == INVALID_HANDLE_VALUE) return 0;
  FlushFileBuffers(volume);
  CloseHandle(volume);
  return 0;
}

int flock(int fd, int operation) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  OVERLAPPED at = {};
  if (operation & LOCK_UN) return UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &at) ? 0 : -1;
  DWORD how = (operation & LOCK_EX) ? LOCKFILE_EXCLUSIVE_LOCK : 0;
  if (operation & LOCK_NB) how |= LOCKFILE_FAIL_IMMEDIATELY;
  if (LockFileEx(handle, how, 0, MAXDWORD, MAXDWORD, &at)) return 0;
  errno = GetLastError() == ERROR_LOCK_VIOLATION || GetLastError() == ERROR_IO_PENDING
              ? EWOULDBLOCK
              : ErrnoOf(GetLastError());
  return -1;
}

// [SECTION] Names: rename, links, the current folder, full paths

int rename(const char* from, const char* to) {
  if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) return 0;
  return Fail(GetLastError());
}

int renameat2(int, const char* from, int, const char* to, unsigned flags) {
  const DWORD how = (flags & RENAME_NOREPLACE) ? MOVEFILE_COPY_ALLOWED
                                               : MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED;
  return MoveFileExA(from, to, how) ? 0 : Fail(GetLastError());
}

int velmor_mkstemp(char* name_template) {
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const size_t length = std::strlen(name_template);
  if (length < 6 || std::strcmp(name_template + length - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return -1;
  }
  LARGE_INTEGER seed;
  QueryPerformanceCounter(&seed);
  unsigned long long state = static_cast<unsigned long long>(seed.QuadPart) ^ GetCurrentProcessId();
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = length - 6; i < length; ++i) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      name_template[i] = kLetters[(state >> 33) % (sizeof kLetters - 1)];
    }
    const int fd = open(name_template, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

ssize_t pread(int fd, void* buffer, size_t size, long long offset) {
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  OVERLAPPED at = {};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(static_cast<unsigned long long>(offset) >> 32);
  DWORD got = 0;
  if (!ReadFile(handle, buffer, static_cast<DWORD>(size), &got, &at))
    return GetLastError() == ERROR_HANDLE_EOF ? 0 : Fail(GetLastError());
  return static_cast<ssize_t>(got);
}

// No links: the core then copies where it would link. (A file that another name holds open
// cannot be replaced by a rename on Windows, so a kept copy must be a file of its own.)
int link(const char*, const char*) {
  errno = EPERM;
  return -1;
}

int symlink(const char*, const char*) {
  errno = EPERM;
  return -1;
}

// No links; the one name read as a link is the running program's own.
ssize_t readlink(const char* path, char* buffer, size_t size) {
  if (std::strcmp(path, "/proc/self/exe") != 0) {
    errno = EINVAL;
    return -1;
  }
  const DWORD n = GetModuleFileNameA(nullptr, buffer, static_cast<DWORD>(size));
  if (n == 0 || n >= size) {
    errno = ENAMETOOLONG;
    return -1;
  }
  for (DWORD i = 0; i < n; ++i)
    if (buffer[i] == '\\') buffer[i] = '/';
  return static_cast<ssize_t>(n);
}

char* velmor_getcwd(char* buffer, int size) {
  char* got = _getcwd(buffer, size);
  if (got)
    for (char* c = got; *c; ++c)
      if (*c == '\\') *c = '/';
  return got;
}

char* realpath(const char* path, char* resolved) {
  char full[MAX_PATH * 4];
  const DWORD n = GetFullPathNameA(path, sizeof full, full, nullptr);
  if (n == 0 || n >= sizeof full) {
    errno = ENAMETOOLONG;
    return nullptr;
  }
  if (GetFileAttributesA(full) == INVALID_FILE_ATTRIBUTES) {
    Fail(GetLastError());
    return nullptr;
  }
  for (char* c = full; *c; ++c)
    if (*c == '\\') *c = '/';
  if (!resolved) return _strdup(full);
  std::strcpy(resolved, full);
  return resolved;
}

int setenv(const char* name, const char* value, int overwrite) {
  if (!overwrite && std::getenv(name)) return 0;
  return _putenv_s(name, value) == 0 ? 0 : -1;
}

int unsetenv(const char* name) {
  return _putenv_s(name, "") == 0 ? 0 : -1;
}

// [SECTION] Folder listings

}  // extern "C"

struct VelmorDir {
  HANDLE find = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAA data;
  bool first = true;
  std::string path;
  int fd = -1;  // for dirfd, opened when first asked
  dirent entry;
};

extern "C" {

DIR* opendir(const char* path) {
  auto* dir = new VelmorDir;
  dir->path = path;
  std::string pattern = dir->path;
  if (!pattern.empty() && pattern.back() != '/' && pattern.back() != '\\') pattern += '/';
  pattern += '*';
  dir->find = FindFirstFileA(pattern.c_str(), &dir->data);
  if (dir->find == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    delete dir;
    Fail(error == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : error);
    if (error == ERROR_DIRECTORY) errno = ENOTDIR;
    return nullptr;
  }
  return dir;
}

struct dirent* readdir(DIR* dir) {
  if (!dir->first && !FindNextFileA(dir->find, &dir->data)) return nullptr;
  dir->first = false;
  std::strncpy(dir->entry.d_name, dir->data.cFileName, sizeof dir->entry.d_name - 1);
  dir->entry.d_name[sizeof dir->entry.d_name - 1] = '\0';
  dir->entry.d_type = (dir->data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? DT_DIR : DT_REG;
  return &dir->entry;
}

int closedir(DIR* dir) {
  if (dir->find != INVALID_HANDLE_VALUE) FindClose(dir->find);
  if (dir->fd >= 0) _close(dir->fd);
  delete dir;
  return 0;
}

int dirfd(DIR* dir) {
  if (dir->fd < 0) dir->fd = open(dir->path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return dir->fd;
}

// [SECTION] Libraries

namespace {
char g_dl_error[256];
}

void* dlopen(const char* file, int) {
  std::string name = file;
  // "libNAME.so" or "libNAME.so.N": the same library as Windows names it.
  const size_t so = name.find(".so");
  if (name.rfind("lib", 0) == 0 && so != std::string::npos) name = name.substr(3, so - 3) + ".dll";
  HMODULE library = LoadLibraryA(name.c_str());
  if (!library) std::snprintf(g_dl_error, sizeof g_dl_error, "cannot load %s", name.c_str());
  return reinterpret_cast<void*>(library);
}

void* dlsym(void* library, const char* name) {
  FARPROC found = GetProcAddress(static_cast<HMODULE>(library), name);
  if (!found) std::snprintf(g_dl_error, sizeof g_dl_error, "no symbol %s", name);
  return reinterpret_cast<void*>(found);
}

int dlclose(void* library) {
  return FreeLibrary(static_cast<HMODULE>(library)) ? 0 : -1;
}

char* dlerror(void) {
  return g_dl_error[0] ? g_dl_error : nullptr;
}

// [SECTION] What Windows has not: pipes for signals, sockets, watches, limits

int pipe(int fds[2]) {
  return _pipe(fds, 4096, _O_BINARY);
}

int pipe2(int*, int) {
  errno = ENOSYS;
  return -1;
}

velmor_sighandler_t velmor_signal(int number, velmor_sighandler_t handler) {
  switch (number) {
    case SIGINT:
    case SIGILL:
    case SIGFPE:
    case SIGSEGV:
    case SIGTERM:
    case SIGABRT:
      return ::signal(number, handler);
    default:
      return SIG_DFL;
  }
}

int sigemptyset(sigset_t* set) {
  *set = 0;
  return 0;
}

int sigaction(int, const struct sigaction*, struct sigaction*) {
  errno = ENOSYS;
  return -1;
}

int kill(pid_t pid, int) {
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(pid));
  if (!process) return Fail(GetLastError());
  const BOOL ok = TerminateProcess(process, 1);
  CloseHandle(process);
  return ok ? 0 : -1;
}

int velmor_poll(struct pollfd*, unsigned long, int) {
  errno = ENOSYS;
  return -1;
}

int velmor_getsockopt(int, int, int, void*, socklen_t*) {
  errno = EBADF;
  return -1;
}

int velmor_socket(int, int, int) {
  errno = EAFNOSUPPORT;
  return -1;
}

int velmor_connect(int, const struct sockaddr*, socklen_t) {
  errno = EBADF;
  return -1;
}

ssize_t velmor_send(int, const void*, size_t, int) {
  errno = EBADF;
  return -1;
}

ssize_t velmor_recv(int, void*, size_t, int) {
  errno = EBADF;
  return -1;
}

int inotify_init1(int) {
  errno = ENOSYS;
  return -1;
}

int inotify_add_watch(int, const char*, uint32_t) {
  errno = ENOSYS;
  return -1;
}

int inotify_rm_watch(int, int) {
  return 0;
}

int statfs(const char*, struct statfs* info) {
  info->f_type = 0;
  return 0;
}

int fstatfs(int, struct statfs* info) {
  info->f_type = 0;
  return 0;
}

int getrlimit(int, struct rlimit* limit) {
  limit->rlim_cur = limit->rlim_max = RLIM_INFINITY;
  return 0;
}

int setrlimit(int, const struct rlimit*) {
  errno = EPERM;
  return -1;
}

}  // extern "C"
