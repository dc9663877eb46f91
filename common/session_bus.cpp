// Owns the probe of the session bus made before the window system starts.
#include "common/session_bus.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

// Undoes the %-escapes of an address value; false for a broken escape.
bool Unescape(const std::string& value, std::string* out) {
  out->clear();
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out->push_back(value[i]);
      continue;
    }
    if (i + 2 >= value.size()) return false;
    const std::string hex = value.substr(i + 1, 2);
    if (!std::isxdigit(static_cast<unsigned char>(hex[0])) ||
        !std::isxdigit(static_cast<unsigned char>(hex[1])))
      return false;
    out->push_back(static_cast<char>(std::strtol(hex.c_str(), nullptr, 16)));
    i += 2;
  }
  return true;
}

// Milliseconds left until the deadline, at least 0.
int MsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Whether the socket answers "AUTH" (a request for the mechanisms, which a bus answers with
// REJECTED and its list) before the deadline. Needs no credentials and leaves nothing behind.
bool SocketAnswers(const sockaddr_un& where, socklen_t length,
                   std::chrono::steady_clock::time_point deadline) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  bool answers = false;
  int connected = connect(fd, reinterpret_cast<const sockaddr*>(&where), length);
  if (connected != 0 && (errno == EINPROGRESS || errno == EAGAIN)) {
    pollfd p = {fd, POLLOUT, 0};
    int error = 0;
    socklen_t size = sizeof error;
    if (poll(&p, 1, MsLeft(deadline)) == 1 &&
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0)
      connected = 0;
  }
  // The protocol begins with one nul byte (where credentials may travel), then text lines.
  static const char kHello[] = "\0AUTH\r\n";
  if (connected == 0 && send(fd, kHello, sizeof kHello - 1, MSG_NOSIGNAL) ==
                            static_cast<ssize_t>(sizeof kHello - 1)) {
    pollfd p = {fd, POLLIN, 0};
    char reply[64];
    answers = poll(&p, 1, MsLeft(deadline)) == 1 && recv(fd, reply, sizeof reply, 0) > 0;
  }
  close(fd);
  return answers;
}

// The socket address of one "unix:" entry's keys; false when it names none that can be
// connected to (a listening-only key such as "dir" or "tmpdir").
bool UnixSocketOf(const std::string& keys, sockaddr_un* where, socklen_t* length) {
  size_t at = 0;
  while (at <= keys.size()) {
    size_t comma = keys.find(',', at);
    if (comma == std::string::npos) comma = keys.size();
    const std::string pair = keys.substr(at, comma - at);
    at = comma + 1;
    const size_t equals = pair.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = pair.substr(0, equals);
    if (key != "path" && key != "abstract") continue;
    std::string value;
    // An abstract name starts with a nul byte in the address; a path is nul-terminated.
    const size_t offset = key == "abstract" ? 1 : 0;
    if (!Unescape(pair.substr(equals + 1), &value) ||
        value.size() + offset + 1 > sizeof where->sun_path)
      return false;
    *where = {};
    where->sun_family = AF_UNIX;
    std::memcpy(where->sun_path + offset, value.data(), value.size());
    *length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + value.size() +
                                     (offset == 0 ? 1 : 0));
    return true;
  }
  return false;
}

}  // namespace

bool SessionBusAnswers(const std::string& address, int timeout_ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  size_t at = 0;
  while (at < address.size()) {
    size_t end = address.find(';', at);
    if (end == std::string::npos) end = address.size();
    const std::string entry = address.substr(at, end - at);
    at = end + 1;
    const size_t colon = entry.find(':');
    if (colon == std::string::npos) continue;
    if (entry.compare(0, colon, "unix") != 0) return true;
    sockaddr_un where;
    socklen_t length = 0;
    if (UnixSocketOf(entry.substr(colon + 1), &where, &length) &&
        SocketAnswers(where, length, deadline))
      return true;
  }
  return false;
}

std::string DefaultSessionBusAddress() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return "";
  // Unescaped bytes of a path are fine as they are but for the address's own separators.
  std::string address = "unix:path=";
  for (const char* c = runtime; *c != '\0'; ++c) {
    if (*c == '%' || *c == ',' || *c == ';') {
      static const char kHex[] = "0123456789abcdef";
      address += '%';
      address += kHex[static_cast<unsigned char>(*c) >> 4];
      address += kHex[static_cast<unsigned char>(*c) & 15];
    } else {
      address += *c;
    }
  }
  return address + "/bus";
}

bool DisableMissingSessionBus() {
  const char* set = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const std::string address = set != nullptr && *set != '\0' ? set : DefaultSessionBusAddress();
  if (!address.empty() && SessionBusAnswers(address, kSessionBusProbeMs)) return false;
  setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  return true;
}
