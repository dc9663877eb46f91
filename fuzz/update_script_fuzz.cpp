// Fuzzes the script of an update package: any script, applied to an installation folder that
// holds a link to a sentinel folder beside it, must leave the sentinel and everything outside
// the installation untouched and must not crash.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/block_container.h"
#include "common/files.h"
#include "common/hooks.h"
#include "updater/package_apply.h"
#include "updater/update_log.h"

namespace fs = std::filesystem;

namespace {

// The temporary root with "install" and "sentinel"; removed at exit.
std::string g_root;

void RemoveRoot() {
  std::error_code ec;
  if (!g_root.empty()) fs::remove_all(g_root, ec);
}

int Silent(const std::string&, const std::string&, int) {
  return kAnswerOk;
}
int AnswerYes(const std::string&, int64_t, int64_t) {
  return kNewerYes;
}

// Everything below the root except the installation, as "path=content" lines.
std::string OutsideState() {
  std::string state;
  for (const auto& e : fs::recursive_directory_iterator(g_root)) {
    std::string rel = e.path().lexically_relative(g_root).string();
    if (rel == "install" || rel.rfind("install/", 0) == 0) continue;
    state += rel + "=";
    if (e.is_regular_file()) {
      std::ifstream in(e.path(), std::ios::binary);
      state.append(std::istreambuf_iterator<char>(in), {});
    }
    state += "\n";
  }
  return state;
}

// The installation as each run finds it: a folder, a file and links in and out.
void ResetInstall() {
  std::error_code ec;
  fs::remove_all(g_root + "/install", ec);
  fs::create_directories(g_root + "/install/body/sub");
  std::ofstream(g_root + "/install/body/a.kfr") << "a";
  fs::create_directory_symlink("../sentinel", g_root + "/install/out", ec);
  fs::create_directory_symlink("body", g_root + "/install/in", ec);
}

void WriteSeeds(const char* folder) {
  const char* seeds[] = {
      ("/CreateDirectory\r\nnew\r\nnew\\sub\r\n/UpdateFiles\r\nnew\\x.kfr/1103893200\r\n"
       "body\\a.kfr\r\n/DeleteFiles\r\nbody\\a.kfr\r\n/RemoveDirecctory\r\nbody\\sub\r\n/End\r\n"),
      "/UPDATEFILES\n.\\..\\sentinel\\keep.txt\nout\\keep.txt\nin\\b.kfr\n",
      "/deletefiles\rout\\keep.txt\r..\\sentinel\\keep.txt\r/removedirecctory\rout\rin\r",
      "/CreateDirectory\r\nC:\\x\r\n\\abs\r\na\\\\b\r\n/Other\r\nz\r\n",
  };
  int n = 0;
  for (const char* seed : seeds) {
    std::ofstream(std::string(folder) + "/seed" + std::to_string(n++), std::ios::binary) << seed;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (const char* seeds = std::getenv("VELMOR_MAKE_SEEDS")) {
    WriteSeeds(seeds);
    std::exit(0);
  }
  char templ[64] = "/tmp/velmor-update-fuzz-XXXXXX";
  if (fs::exists("/dev/shm"))
    std::snprintf(templ, sizeof templ, "/dev/shm/velmor-update-fuzz-XXXXXX");
  if (!mkdtemp(templ)) std::abort();
  g_root = templ;
  std::atexit(RemoveRoot);
  fs::create_directories(g_root + "/sentinel/dir");
  std::ofstream(g_root + "/sentinel/keep.txt") << "sentinel";
  InstallHooks({Silent, nullptr, nullptr, nullptr, nullptr});
  InstallUpdateLogHooks({nullptr, nullptr, [] {}, AnswerYes, nullptr});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  static const std::string before = OutsideState();
  ResetInstall();
  SetProgramFolder(g_root + "/install");
  ResetAnswerForAll();
  BlockWriterCreate("p.update");
  BlockWriterAddBlock(data, size, 0);
  for (const char* block : {"one", "two!", "three"})
    BlockWriterAddBlock(reinterpret_cast<const uint8_t*>(block), std::string(block).size(), 0);
  BlockWriterClose();
  ApplyPackage("p.update", 0);
  if (OutsideState() != before) {
    std::fprintf(stderr, "the script reached outside the installation:\n%s---\n%s", before.c_str(),
                 OutsideState().c_str());
    std::abort();
  }
  return 0;
}
