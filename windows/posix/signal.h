// Windows stand-in for <signal.h>: the C library knows only a few signals and stops a program
// that names another; termination comes by window messages, so sigaction installs nothing.
#pragma once
#include_next <signal.h>
#include <sys/types.h>

#define SIGXFSZ 25
#define SIGPIPE 13
#define SIGHUP 1
#define SIGKILL 9
#define SIGUSR1 10
#define SIGQUIT 3
#ifdef __cplusplus
extern "C" {
#endif
typedef void (*velmor_sighandler_t)(int);
typedef velmor_sighandler_t sighandler_t;
velmor_sighandler_t velmor_signal(int number, velmor_sighandler_t handler);
#define signal velmor_signal
typedef unsigned long sigset_t;
struct sigaction {
  void (*sa_handler)(int);
  sigset_t sa_mask;
  int sa_flags;
};
#define SA_RESTART 0x10000000
int sigemptyset(sigset_t* set);
int sigaction(int number, const struct sigaction* action, struct sigaction* old);
int kill(pid_t pid, int number);
#ifdef __cplusplus
}
#endif
