// Windows stand-in for <unistd.h>: what mingw's lacks (links, fsync, syncfs, pipes) over the Windows
// calls; getcwd gives forward slashes, as the core joins paths with them.
#pragma once
#include_next <unistd.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif
int link(const char* existing, const char* name);
int symlink(const char* target, const char* name);
ssize_t readlink(const char* path, char* buffer, size_t size);
int fsync(int fd);
int syncfs(int fd);
ssize_t pread(int fd, void* buffer, size_t size, long long offset);
int pipe(int fds[2]);
int pipe2(int fds[2], int flags);
char* velmor_getcwd(char* buffer, int size);
// Only the tests call these (windows/posix_test_calls.cpp): no users, no child processes.
typedef unsigned int uid_t;
typedef unsigned int gid_t;
int fork(void);
uid_t geteuid(void);
int setuid(uid_t user);
int setgid(gid_t group);
unsigned alarm(unsigned seconds);
#define getcwd velmor_getcwd
#ifdef __cplusplus
}
#endif
