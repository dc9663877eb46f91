// Windows stand-in for <poll.h>: only for the sockets of <sys/socket.h>, which never open here.
#pragma once
#define pollfd velmor_pollfd
struct pollfd {
  int fd;
  short events, revents;
};
#define POLLIN 1
#define POLLOUT 4
#define POLLERR 8
#define POLLHUP 16
#ifdef __cplusplus
extern "C" {
#endif
int velmor_poll(struct pollfd* fds, unsigned long count, int timeout_ms);
#define poll velmor_poll
#ifdef __cplusplus
}
#endif
