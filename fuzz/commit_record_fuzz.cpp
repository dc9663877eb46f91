// Fuzz target: a batch commit's record read from any bytes names only temporary files of its own
// folder, in their order, and taking back or completing it there leaves no record behind.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "common/commit_journal.h"
#include "common/files.h"
#include "fuzz/fuzz_seeds.h"

namespace {

// The scratch folder the records are recovered in, native, ending in "/". Made once.
std::string g_folder;

std::vector<uint8_t> Bytes(const std::string& text) {
  return std::vector<uint8_t>(text.begin(), text.end());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::string head = "velmor commit record 1\n";
  FuzzWriteSeedsAndExit({
      Bytes(head + "temp .a.png.tmp-AAAAAA\ntemp .b.png.tmp-BBBBBB\n"),
      Bytes(head + "temp .a.png.tmp-AAAAAA\nbackup .a.png.tmp-KKKKKK\ncommit\n"),
      Bytes(head + "temp .a.png.tmp-AAAAAA\nbackup .a.png.tmp-KKKKKK\ncommit\nundo\n"),
  });
  char templ[] = "/tmp/velmor-commit-fuzz-XXXXXX";
  if (!mkdtemp(templ)) std::abort();
  g_folder = std::string(templ) + "/";
  std::atexit([] { rmdir(g_folder.c_str()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CommitRecord record;
  if (ParseCommitRecord(data, size, &record) == 0) {
    if (record.undone && !record.committed) std::abort();
    for (const auto* names : {&record.temps, &record.backups})
      for (const std::string& name : *names)
        if (!IsAtomicTempName(name) || name.find('/') != std::string::npos) std::abort();
  }
  const std::string path = g_folder + kCommitJournalName;
  if (WriteFileAtomic(path, data, size) != 0) return 0;
  if (RecoverCommitJournal(g_folder) != 0 || access(path.c_str(), F_OK) == 0) std::abort();
  return 0;
}
