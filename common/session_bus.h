// Whether a session bus answers, found before a program's window system starts: the platform's
// accessibility bridge and menus ask the bus in blocking calls, which a bus that is missing or
// never answers holds for ever (at start, deaf to SIGTERM).
#pragma once

#include <string>

// Whether one of the unix sockets of a D-Bus address list ("unix:path=...;unix:abstract=...",
// values %-escaped) answers the first line of the authentication within timeout_ms. Addresses
// of other transports are not probed and count as answering: the bus library is left to them.
bool SessionBusAnswers(const std::string& address, int timeout_ms);

// The address the bus library would use when DBUS_SESSION_BUS_ADDRESS is unset: the
// per-user socket of XDG_RUNTIME_DIR, or "" when that is unset too.
std::string DefaultSessionBusAddress();

// How long a bus may take to answer: a running bus daemon answers in well under a millisecond,
// so a second means it is stuck, and it is what a start without a bus waits at most.
constexpr int kSessionBusProbeMs = 1000;

// When no session bus answers (DBUS_SESSION_BUS_ADDRESS unset with no per-user socket, or
// naming sockets that refuse or stay silent), sets DBUS_SESSION_BUS_ADDRESS to "disabled:", an
// address the bus library refuses at once, so that what would ask the bus gives up instead of
// waiting (or starting a bus of its own). A bus that answers is left alone, and accessibility
// with it. Returns true when it set the variable.
bool DisableMissingSessionBus();
