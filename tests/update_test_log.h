// Shared by the updater's tests: records the log, the status and the newer-file questions, and
// makes packages from a script and blocks (an empty string is an empty block).
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/block_container.h"
#include "common/files.h"
#include "updater/crc32.h"
#include "updater/package_build.h"
#include "updater/update_list.h"
#include "updater/update_log.h"

// What the jobs reported since InstallUpdateRecorder(): log lines as "<icon> <text>" (icon -1
// for none), oldest first, the status texts, the questions asked and the answers to give.
struct UpdateRecord {
  std::vector<std::string> log;
  std::vector<std::string> status;
  std::vector<std::string> questions;  // "path|existing date|update date"
  std::deque<int> answers;             // front first; "No" when empty
};

inline UpdateRecord& TheUpdateRecord() {
  static UpdateRecord record;
  return record;
}

inline void InstallUpdateRecorder() {
  TheUpdateRecord() = UpdateRecord();
  InstallUpdateLogHooks({[](const std::string& text, int icon) {
                           TheUpdateRecord().log.push_back(std::to_string(icon) + " " + text);
                         },
                         [](const std::string& text) { TheUpdateRecord().status.push_back(text); },
                         [] {},
                         [](const std::string& path, int64_t existing, int64_t update) {
                           UpdateRecord& r = TheUpdateRecord();
                           r.questions.push_back(path + "|" + std::to_string(existing) + "|" +
                                                 std::to_string(update));
                           if (r.answers.empty()) return static_cast<int>(kNewerNo);
                           int answer = r.answers.front();
                           r.answers.pop_front();
                           return answer;
                         },
                         nullptr});
}

// True when some log line equals the text ("<icon> <text>").
inline bool Logged(const std::string& line) {
  for (const std::string& l : TheUpdateRecord().log)
    if (l == line) return true;
  return false;
}

// Writes a container of the blocks (the script first) and names it "<date> <CRC>.update", or
// "<date>.update" when with_crc is false. Returns the name.
inline std::string MakePackage(const std::string& date, const std::string& script,
                               const std::vector<std::string>& blocks, bool with_crc = true) {
  std::string plain = date + ".update";
  BlockWriterCreate(plain);
  BlockWriterAddBlock(reinterpret_cast<const uint8_t*>(script.data()), script.size(), 9);
  for (const std::string& block : blocks) {
    if (block.empty())
      BlockWriterAddEmptyBlock();
    else
      BlockWriterAddBlock(reinterpret_cast<const uint8_t*>(block.data()), block.size(), 9);
  }
  BlockWriterClose();
  if (!with_crc) return plain;
  uint32_t crc = 0;
  Crc32OfFile(plain, &crc);
  std::string named = PackageName(date, crc);
  RenameFile(plain, named);
  return named;
}
