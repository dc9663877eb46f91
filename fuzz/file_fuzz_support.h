// Helpers of the fuzz targets that read resource and character files: a temporary input file
// removed at exit, silent hooks, stored container blocks, blocks that claim gigabytes and seed
// writing.
#pragma once

#include "fuzz/fuzz_seeds.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "tests/support/hostile_blocks.h"

// The temporary folder of the input file; in memory where the system has /dev/shm.
inline char g_fuzz_folder[64] = "/tmp/velmor-file-fuzz-XXXXXX";
// The input file, a native absolute path.
inline std::string g_fuzz_input;

inline void FuzzRemoveTemporaryFolder() {
  DeleteFile(g_fuzz_input);
  RemoveFolder(g_fuzz_folder);
}

static int SilentMessageBox(const std::string&, const std::string&, int) {
  return kAnswerOk;
}
static void SilentShow(const std::string&, const std::string&) {}
static void SilentLine(const std::string&) {}
static void SilentHide() {}

// Makes the temporary folder (removed at exit) and silences the hooks.
inline void FuzzSetUp() {
  if (FolderExists("/dev/shm"))
    std::snprintf(g_fuzz_folder, sizeof g_fuzz_folder, "/dev/shm/velmor-file-fuzz-XXXXXX");
  if (!mkdtemp(g_fuzz_folder)) std::abort();
  g_fuzz_input = std::string(g_fuzz_folder) + "/input.bin";
  std::atexit(FuzzRemoveTemporaryFolder);
  InstallHooks({SilentMessageBox, SilentShow, SilentLine, SilentHide, nullptr});
}

// A container block stored as is: unpacked and stored size equal, then the bytes.
inline std::vector<uint8_t> FuzzStoredBlock(const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(8);
  for (int i = 0; i < 4; ++i) out[i] = out[4 + i] = static_cast<uint8_t>(data.size() >> (8 * i));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}
