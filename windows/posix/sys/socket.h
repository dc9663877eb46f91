// Windows stand-in for <sys/socket.h>: local sockets only name a desktop bus, which Windows has
// not; a socket is never made, as where no bus runs.
#pragma once
#include <stddef.h>
#include <sys/types.h>
#define sockaddr velmor_sockaddr
typedef int socklen_t;
typedef unsigned short sa_family_t;
struct sockaddr {
  sa_family_t sa_family;
  char sa_data[14];
};
#define AF_UNIX 1
#define SOCK_STREAM 1
#define SOCK_CLOEXEC 0x01000000
#define SOCK_NONBLOCK 0x04000000
#define MSG_NOSIGNAL 0x4000
#define SOL_SOCKET 0xffff
#define SO_ERROR 0x1007
#ifdef __cplusplus
extern "C" {
#endif
int velmor_socket(int domain, int type, int protocol);
int velmor_connect(int fd, const struct sockaddr* address, socklen_t length);
ssize_t velmor_send(int fd, const void* data, size_t size, int flags);
ssize_t velmor_recv(int fd, void* data, size_t size, int flags);
int velmor_getsockopt(int fd, int level, int name, void* value, socklen_t* length);
#define getsockopt velmor_getsockopt
int velmor_bind(int fd, const struct sockaddr* address, socklen_t length);
int velmor_listen(int fd, int backlog);
int velmor_accept(int fd, struct sockaddr* address, socklen_t* length);
int velmor_shutdown(int fd, int how);
#define bind velmor_bind
#define listen velmor_listen
#define accept velmor_accept
#define shutdown velmor_shutdown
#define SHUT_RDWR 2
#define socket velmor_socket
#define connect velmor_connect
#define send velmor_send
#define recv velmor_recv
#ifdef __cplusplus
}
#endif
