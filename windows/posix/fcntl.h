// Windows stand-in for <fcntl.h>: the flags the core opens files with, and fcntl, open and
// sync_file_range over the Windows calls (windows/posix_calls.cpp).
#pragma once
#include_next <fcntl.h>
#include <io.h>
#include <sys/types.h>

// Flags Windows has no use for are high bits the stand-in open() drops.
#define O_CLOEXEC 0x01000000
#define O_NOFOLLOW 0x02000000
#define O_NONBLOCK 0x04000000
#define O_NOCTTY 0x08000000
#define O_DIRECTORY 0x10000000
#define F_GETFL 3
#define F_SETFL 4
#define AT_FDCWD (-100)
#define SYNC_FILE_RANGE_WRITE 2

#ifdef __cplusplus
extern "C" {
#endif
int fcntl(int fd, int command, ...);
int sync_file_range(int fd, long long offset, long long count, unsigned flags);
#ifdef __cplusplus
}
#endif
