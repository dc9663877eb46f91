// The POSIX calls only the tests make, on Windows: no child processes, users, FIFOs, devices,
// local sockets or alarms, so each fails (the tests of that behaviour are skipped there);
// temporary folders and the peak memory are Windows' own.
#include <windows.h>
#include <psapi.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern "C" {

int fork(void) {
  errno = ENOSYS;
  return -1;
}

pid_t waitpid(pid_t, int*, int) {
  errno = ECHILD;
  return -1;
}

uid_t geteuid(void) {
  return 1000;
}

int setuid(uid_t) {
  errno = EPERM;
  return -1;
}

int setgid(gid_t) {
  errno = EPERM;
  return -1;
}

unsigned alarm(unsigned) {
  return 0;
}

int mkfifo(const char*, mode_t) {
  errno = ENOSYS;
  return -1;
}

int mknod(const char*, mode_t, dev_t) {
  errno = ENOSYS;
  return -1;
}

int velmor_bind(int, const struct sockaddr*, socklen_t) {
  errno = EBADF;
  return -1;
}

int velmor_listen(int, int) {
  errno = EBADF;
  return -1;
}

int velmor_accept(int, struct sockaddr*, socklen_t*) {
  errno = EBADF;
  return -1;
}

int velmor_shutdown(int, int) {
  return 0;
}

char* mkdtemp(char* name_template) {
  const size_t length = std::strlen(name_template);
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (size_t i = length - 6; i < length; ++i)
      name_template[i] = "abcdefghijklmnopqrstuvwxyz0123456789"[(GetTickCount64() * 7919 +
                                                                 attempt * 31 + i * 131 + rand()) %
                                                                36];
    if (CreateDirectoryA(name_template, nullptr)) return name_template;
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  errno = EEXIST;
  return nullptr;
}

int getrusage(int, struct rusage* usage) {
  PROCESS_MEMORY_COUNTERS counters = {};
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  usage->ru_maxrss = static_cast<long>(counters.PeakWorkingSetSize / 1024);
  return 0;
}

}  // extern "C"
