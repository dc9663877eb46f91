// Windows stand-in for <sys/wait.h>: the status pclose gives is the exit code itself.
#pragma once
#define WIFEXITED(status) 1
#define WEXITSTATUS(status) (status)
#define WIFSIGNALED(status) 0
#define WTERMSIG(status) 0
#include <sys/types.h>
#ifdef __cplusplus
extern "C" {
#endif
pid_t waitpid(pid_t pid, int* status, int options);
#ifdef __cplusplus
}
#endif
