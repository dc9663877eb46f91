// What the windowed programs need of the process limits a shell may have lowered ("ulimit -n",
// "-v", "-d"), checked at start: below them the window system's libraries abort deep inside or
// hang instead of failing, so the program says why it cannot run and ends.
#pragma once

#include <cstdint>
#include <string>

// Limits of a process; kNoLimit for none.
constexpr uint64_t kNoLimit = UINT64_MAX;
struct ProcessLimits {
  uint64_t open_files = kNoLimit;     // descriptors (RLIMIT_NOFILE)
  uint64_t address_space = kNoLimit;  // bytes (RLIMIT_AS)
  uint64_t data = kNoLimit;           // bytes of data segments and private mappings (RLIMIT_DATA)
};

// What a program needs; 0 means that limit is not checked.
struct ProgramNeeds {
  uint64_t open_files = 0;
  uint64_t memory = 0;  // bytes of address space, and of data
};

// The editor and the updater. Descriptors: their start-up holds 12 under X (the display, the
// wake-up and signal pipes, the program lock) and about 14 on the way; work adds a file read or
// written with its folder synced, the image library's, a file dialog's watch of its folder and
// the pipes of a started program, so 64 leaves room and stays far below the usual 1024. Memory:
// the editor reaches its window with 150 MiB of address space and fails to make its threads at
// 100 MiB, so 256 MiB leaves room for a picture imported and the undo history; the updater
// starts Qt's pool of threads (a stack and a memory arena each) and builds a package of whole
// files, which fails to make threads at 400 MiB and runs at 512 MiB. A sanitized build
// reserves terabytes of shadow memory before main and cannot start under any such limit, so
// its memory is not checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr ProgramNeeds kEditorNeeds = {64, 0};
constexpr ProgramNeeds kUpdaterNeeds = {64, 0};
#else
constexpr ProgramNeeds kEditorNeeds = {64, uint64_t{256} << 20};
constexpr ProgramNeeds kUpdaterNeeds = {64, uint64_t{512} << 20};
#endif

// Why a program with these needs cannot run under these limits: one English line for stderr
// naming the program, the need, the limit and the shell's option; "" when it can run.
std::string LimitShortfall(const char* program, const ProcessLimits& limits,
                           const ProgramNeeds& needs);

// Raises this process's soft limits that lie below the needs as far as the hard limits allow,
// then checks the needs against them. Returns 0, or -1 with the reason written to stderr.
int EnsureProcessLimits(const char* program, const ProgramNeeds& needs);
