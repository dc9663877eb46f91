// Windows stand-in for <stdio.h>: renameat2, whose RENAME_NOREPLACE Windows' move gives.
#pragma once
#include_next <stdio.h>
#define RENAME_NOREPLACE 1
#ifdef __cplusplus
extern "C" {
#endif
int renameat2(int from_dir, const char* from, int to_dir, const char* to, unsigned flags);
#ifdef __cplusplus
}
#endif
