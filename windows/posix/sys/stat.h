// Windows stand-in for <sys/stat.h>: a stat with nanosecond times, the file's identity (volume
// and file index) and its link count, as the core compares files by them; no links or FIFOs.
#pragma once
#include_next <sys/stat.h>
#include <sys/types.h>
#include <time.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned long long velmor_ino_t;
typedef unsigned long velmor_dev_t;
#define ino_t velmor_ino_t
#define dev_t velmor_dev_t

struct velmor_stat {
  dev_t st_dev, st_rdev;
  ino_t st_ino;
  unsigned int st_mode;
  unsigned long st_nlink;
  long long st_size;
  struct timespec st_mtim, st_ctim;
  time_t st_mtime;
};
#undef stat
#undef fstat
#define stat velmor_stat
#define fstat velmor_fstat
#define lstat velmor_stat
int velmor_stat(const char* path, struct velmor_stat* st);
int velmor_fstat(int fd, struct velmor_stat* st);

#undef S_ISFIFO
#define S_ISLNK(m) 0
#define S_ISFIFO(m) 0
#define S_ISSOCK(m) 0
#define UTIME_NOW ((1l << 30) - 1l)
#define UTIME_OMIT ((1l << 30) - 2l)
int utimensat(int dirfd, const char* path, const struct timespec times[2], int flags);
int fchmod(int fd, mode_t mode);
int mkfifo(const char* path, mode_t mode);
int mknod(const char* path, mode_t mode, dev_t device);

#ifdef __cplusplus
}
// The permission bits mean nothing to Windows' folders.
inline int mkdir(const char* path, mode_t) {
  return mkdir(path);
}
#endif
