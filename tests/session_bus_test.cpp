// The probe of the session bus made before the window system starts: a bus that answers is
// found, one that is missing or never answers is not, and the bus library keeps what it alone
// can judge.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "common/session_bus.h"
#include "tests/support/test_support.h"

namespace {

// A listening unix socket (a path, or an abstract name with `abstract`); with `answers` a thread
// takes its connections and replies as a bus replies to "AUTH", else nothing is ever accepted.
struct FakeBus {
  FakeBus(const std::string& name, bool abstract, bool answers) {
    fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un where = {};
    where.sun_family = AF_UNIX;
    std::memcpy(where.sun_path + (abstract ? 1 : 0), name.data(), name.size());
    const socklen_t length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + name.size() + 1);
    EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&where), length), 0) << name;
    EXPECT_EQ(listen(fd, 4), 0);
    if (answers)
      server = std::thread([this] {
        for (int c; (c = accept(fd, nullptr, nullptr)) >= 0; close(c)) {
          char request[16];
          if (recv(c, request, sizeof request, 0) <= 0) continue;
          static const char kReply[] = "REJECTED EXTERNAL\r\n";
          send(c, kReply, sizeof kReply - 1, MSG_NOSIGNAL);
        }
      });
  }
  ~FakeBus() {
    shutdown(fd, SHUT_RDWR);
    if (server.joinable()) server.join();
    close(fd);
  }
  int fd;
  std::thread server;
};

TEST(SessionBus, ABusIsFoundOnlyWhereASocketAnswers) {
  TempProgramFolder dir;
  const std::string abstract = "velmor-test-bus-" + std::to_string(getpid());
  FakeBus answering(dir.path + "answering", false, true);
  FakeBus silent(dir.path + "silent", false, false);
  FakeBus answering_abstract(abstract, true, true);
  struct Case {
    const char* what;
    std::string address;
    bool answers;
  } cases[] = {
      {"a bus that answers", "unix:path=" + dir.path + "answering", true},
      {"a socket that never answers", "unix:path=" + dir.path + "silent", false},
      {"no socket at all", "unix:path=" + dir.path + "missing", false},
      {"an abstract name that answers", "unix:abstract=" + abstract + ",guid=0123", true},
      {"the next address answers", "unix:path=" + dir.path + "missing;unix:abstract=" + abstract,
       true},
      {"a broken escape", "unix:path=" + dir.path + "%zzanswering", false},
      {"another transport, left to the bus library", "tcp:host=localhost,port=1", true},
      {"nothing", "", false},
  };
  for (const Case& c : cases) EXPECT_EQ(SessionBusAnswers(c.address, 200), c.answers) << c.what;
}

// Without the variable and without a per-user socket there is no bus, and the variable then
// names one the bus library refuses at once; the variable is restored after.
TEST(SessionBus, NoBusAnywhereIsSaidToTheBusLibrary) {
  const char* was_address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  const char* was_runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string old_address = was_address ? was_address : "";
  const std::string old_runtime = was_runtime ? was_runtime : "";
  TempProgramFolder dir;
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", dir.path.c_str(), 1);
  EXPECT_EQ(DefaultSessionBusAddress(), "unix:path=" + dir.path + "/bus");
  EXPECT_TRUE(DisableMissingSessionBus());
  EXPECT_STREQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), "disabled:");
  EXPECT_FALSE(DisableMissingSessionBus()) << "told once, it is left as it is";
  {
    FakeBus bus(dir.path + "/bus", false, true);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(DisableMissingSessionBus()) << "the per-user bus answers";
    EXPECT_EQ(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr);
  }
  if (was_address)
    setenv("DBUS_SESSION_BUS_ADDRESS", old_address.c_str(), 1);
  else
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
  if (was_runtime)
    setenv("XDG_RUNTIME_DIR", old_runtime.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
