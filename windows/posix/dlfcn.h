// Windows stand-in for <dlfcn.h>: libraries by LoadLibrary; a name "libNAME.so[.N]" is opened as
// Windows names the same library, "NAME.dll".
#pragma once
#define RTLD_LAZY 1
#define RTLD_NOW 2
#define RTLD_LOCAL 0
#define RTLD_GLOBAL 0x100

#ifdef __cplusplus
extern "C" {
#endif
void* dlopen(const char* file, int mode);
void* dlsym(void* library, const char* name);
int dlclose(void* library);
char* dlerror(void);
#ifdef __cplusplus
}
#endif
