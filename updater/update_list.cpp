// Tree scan, update list file and package names.
#include "updater/update_list.h"

#include <deque>

#include "common/files.h"
#include "updater/crc32.h"
#include "updater/date_value.h"
#include "updater/update_log.h"

namespace {

const char kUpdateList[] = "updatelist.ini";
const char kUpdateListBackup[] = "updatelist.ini.bak";
// The updater's replacement travels in every package and is therefore never recorded.
const char kNewUpdaterUpper[] = "VELMOR.UPDATER.EXE.NEW";

// Development images, the tool's own files, backups, icons and packages stay out of the list.
bool IsExcludedFile(const std::string& name) {
  static const char* const kExtensions[] = {"BMP",  "PNG", "GID", "ZK",    "ZKI",
                                            "ZKFL", "BAK", "ICO", "UPDATE"};
  // The updater itself, its lists and record of applied packages, the editor's preferences and a package's script.
  static const char* const kNames[] = {"VELMOR.UPDATER.EXE", "UPDATELIST.INI", "VELMOR.EX.INI",
                                       "UPDATE_TODO.INI", "UPDATE", "UPDATELIST.DONE"};
  std::string upper = UpperAscii(name);
  size_t dot = upper.rfind('.');
  std::string extension = dot == std::string::npos ? "" : upper.substr(dot + 1);
  for (const char* e : kExtensions)
    if (extension == e) return true;
  for (const char* n : kNames)
    if (upper == n) return true;
  return false;
}

}  // namespace

bool IsDirectoryRecord(const ScanRecord& record) {
  return record.size == 0 && record.date == 0;
}

std::string ScanRecordText(const ScanRecord& record) {
  return record.path + "/" + std::to_string(record.size) + "/" + std::to_string(record.date);
}

ScanRecord ParseScanRecord(const std::string& line) {
  ScanRecord record{line, 0, 0};
  size_t first = line.find('/');
  if (first == std::string::npos) return record;
  record.path = line.substr(0, first);
  size_t second = line.find('/', first + 1);
  record.size = ParseDecimal(line.substr(first + 1, second - first - 1));
  if (second != std::string::npos) record.date = ParseDecimal(line.substr(second + 1));
  return record;
}

void ScanTree(std::vector<ScanRecord>* list, std::vector<std::string>* skipped) {
  list->clear();
  if (skipped) skipped->clear();
  std::deque<std::string> work = {".\\"};
  std::vector<FolderEntry> entries;
  while (!work.empty()) {
    std::string folder = work.front();
    work.pop_front();
    std::string prefix = folder.substr(2);
    // Every name, with or without a dot.
    if (ListFolder(folder, "*", &entries) != 0) continue;
    for (const FolderEntry& entry : entries) {
      std::string path = prefix + entry.name;
      if (entry.is_folder ? entry.name[0] == '.'
                          : IsExcludedFile(entry.name) || IsAtomicTempName(entry.name))
        continue;
      if (entry.is_link && (entry.is_folder || !ResolvesInsideProgramFolder(path))) {
        if (skipped) skipped->push_back(path);
        continue;
      }
      if (entry.is_folder) {
        list->push_back({path, 0, 0});
        work.push_back(folder + entry.name + "\\");
        continue;
      }
      int64_t size = FileSize(path);
      // No regular file (a pipe, a socket): date -1 keeps it a file record, which the build
      // then leaves out as unreadable instead of taking it for a directory (0/0).
      if (size < 0)
        list->push_back({path, 0, -1});
      else
        list->push_back({path, size, LastWriteDateValue(path)});
    }
  }
}

void LogSkippedLinks(const std::vector<std::string>& skipped) {
  for (const std::string& path : skipped) {
    LogLine("Don't follow link: " + path, kIconFailure);
    ServiceUpdateWindow();
  }
}

int WriteUpdateList(const std::vector<ScanRecord>& list) {
  std::string text;
  for (const ScanRecord& record : list)
    if (UpperAscii(record.path) != kNewUpdaterUpper) text += ScanRecordText(record) + "\r\n";
  // The new list is complete on disk before the old one becomes the backup, so that a crash or
  // a full disk at any moment leaves a list.
  AtomicFile file;
  if (AtomicCreate(kUpdateList, &file) != 0) return -1;
  if (AtomicWrite(&file, text.data(), text.size()) != 0) {
    AtomicAbort(&file);
    return -1;
  }
  return AtomicCommitWithBackup(&file, kUpdateListBackup);
}

void SplitLines(const std::string& text, std::vector<std::string>* lines) {
  lines->clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines->push_back(text.substr(start));
      break;
    }
    lines->push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
}

int ReadUpdateList(std::vector<ScanRecord>* list) {
  list->clear();
  std::vector<uint8_t> bytes;
  if (ReadTextFile(kUpdateList, kListFileMax, &bytes) != 0) return -1;
  std::vector<std::string> lines;
  SplitLines(std::string(bytes.begin(), bytes.end()), &lines);
  for (const std::string& line : lines)
    if (!line.empty()) list->push_back(ParseScanRecord(line));
  return 0;
}

std::string PackageName(const std::string& date_text, uint32_t crc) {
  return date_text + " " + HexUpper(crc) + ".update";
}

uint32_t ChecksumField(const std::string& name) {
  std::string field = name.size() > 9 ? name.substr(9, 8) : "";
  uint32_t value = 0;
  size_t pos = 0;
  while (pos < field.size() && field[pos] == ' ') ++pos;
  if (pos < field.size() && field[pos] == '$') ++pos;
  for (; pos < field.size(); ++pos) {
    char c = field[pos];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == ' ') continue;
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) break;
    value = value * 16 + static_cast<uint32_t>(digit);
  }
  return value;
}
