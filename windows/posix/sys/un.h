// Windows stand-in for <sys/un.h>: the address of a local socket (see <sys/socket.h>).
#pragma once
#include <sys/socket.h>
struct sockaddr_un {
  sa_family_t sun_family;
  char sun_path[108];
};
