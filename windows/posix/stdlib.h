// Windows stand-in for <stdlib.h>: realpath and setenv over the Windows calls.
#pragma once
#include_next <stdlib.h>
#ifdef __cplusplus
extern "C" {
#endif
char* realpath(const char* path, char* resolved);
int setenv(const char* name, const char* value, int overwrite);
int unsetenv(const char* name);
// Temporary files made by the stand-in open(), which can be deleted while open.
int velmor_mkstemp(char* name_template);
#define mkstemp velmor_mkstemp
char* mkdtemp(char* name_template);
#define mkostemp(name_template, flags) velmor_mkstemp(name_template)
#ifdef __cplusplus
}
#endif
