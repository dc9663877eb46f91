// Windows stand-in for <dirent.h>: folder listings by FindFirstFile, with each entry's type, and
// dirfd for the folder's identity.
#pragma once
#include <sys/types.h>

#define DT_UNKNOWN 0
#define DT_DIR 4
#define DT_REG 8
#define DT_LNK 10

#ifdef __cplusplus
extern "C" {
#endif
struct dirent {
  unsigned char d_type;
  char d_name[1024];
};
typedef struct VelmorDir DIR;
DIR* opendir(const char* path);
struct dirent* readdir(DIR* dir);
int closedir(DIR* dir);
int dirfd(DIR* dir);
#ifdef __cplusplus
}
#endif
