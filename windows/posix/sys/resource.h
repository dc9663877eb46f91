// Windows stand-in for <sys/resource.h>: Windows sets no limits of this kind on a process; asked,
// none is there, and setting one fails.
#pragma once
typedef unsigned long long rlim_t;
struct rlimit {
  rlim_t rlim_cur, rlim_max;
};
#define RLIM_INFINITY (~0ull)
#define RLIMIT_AS 9
#define RLIMIT_DATA 2
#define RLIMIT_FSIZE 1
#define RLIMIT_CPU 0
#define RLIMIT_NOFILE 7
#define RLIMIT_CORE 4
#define RLIMIT_STACK 3

#ifdef __cplusplus
extern "C" {
#endif
int getrlimit(int resource, struct rlimit* limit);
int setrlimit(int resource, const struct rlimit* limit);
struct rusage {
  long ru_maxrss;
};
#define RUSAGE_SELF 0
int getrusage(int who, struct rusage* usage);
#ifdef __cplusplus
}
#endif
