// Windows stand-in for <sys/statfs.h>: the file system's kind is not known.
#pragma once
struct statfs {
  long f_type;
};
#ifdef __cplusplus
extern "C" {
#endif
int statfs(const char* path, struct statfs* info);
int fstatfs(int fd, struct statfs* info);
#ifdef __cplusplus
}
#endif
