// Building an update package: to-do lists, script, packing, checksum name and the new list.
#include "updater/package_build.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/block_container.h"
#include "common/files.h"
#include "updater/crc32.h"
#include "updater/date_value.h"
#include "updater/update_list.h"
#include "updater/update_log.h"

namespace {

const char kScriptName[] = "update_todo.ini";
constexpr int kPackLevel = 9;

// The to-do lists of one build, emptied at its start.
struct TodoLists {
  std::vector<std::string> create_directories;  // scan-list order, parents first
  std::vector<ScanRecord> update_files;         // changed files in list order, then new ones
  std::vector<std::string> delete_files;        // list order
  std::vector<std::string> remove_directories;  // reverse list order, children first
};

std::string UpdateLine(const ScanRecord& record) {
  return record.path + "/" + std::to_string(record.date);
}

// True when the file can be opened for reading as a regular file: only such files get a line
// and a block, so that the two stay in step.
bool IsReadableFile(const std::string& path) {
  int fd = OpenInputFile(path);
  if (fd >= 0) close(fd);
  return fd >= 0;
}

// Compares the old list with the scan and takes the matched records out of the scan; what is
// left of it is new.
void CompareWithOldList(std::vector<ScanRecord>* scan, TodoLists* todo) {
  std::vector<ScanRecord> old_list;
  if (ReadUpdateList(&old_list) != 0) {
    LogLine("Can't open updatelist.ini > update all", kIconNotice);
    ServiceUpdateWindow();
    return;
  }
  SetStatus("Check old files..");
  std::vector<std::string> scan_upper;  // the scan's paths in upper case, in step with it
  for (const ScanRecord& record : *scan) scan_upper.push_back(UpperAscii(record.path));
  for (const ScanRecord& line : old_list) {
    std::string upper = UpperAscii(line.path);
    size_t found = 0;
    while (found < scan->size() && scan_upper[found] != upper) ++found;
    if (found < scan->size()) {
      const ScanRecord& record = (*scan)[found];
      if (!IsDirectoryRecord(line) && (record.size != line.size || record.date != line.date)) {
        todo->update_files.push_back(record);
        LogLine("ToDo - Update file: " + record.path, kIconNone);
        ServiceUpdateWindow();
      }
      scan->erase(scan->begin() + static_cast<std::ptrdiff_t>(found));
      scan_upper.erase(scan_upper.begin() + static_cast<std::ptrdiff_t>(found));
      continue;
    }
    if (IsDirectoryRecord(line)) {
      todo->remove_directories.insert(todo->remove_directories.begin(), line.path);
      LogLine("ToDo - Remove directory: " + line.path, kIconSheet);
    } else {
      todo->delete_files.push_back(line.path);
      LogLine("ToDo - Delete file: " + line.path, kIconSheet);
    }
    ServiceUpdateWindow();
  }
}

// Every record still in the scan is new.
void CollectNewEntries(const std::vector<ScanRecord>& scan, TodoLists* todo) {
  SetStatus("Search for new files..");
  for (const ScanRecord& record : scan) {
    if (IsDirectoryRecord(record)) {
      todo->create_directories.push_back(record.path);
      LogLine("ToDo - Create directory: " + record.path, kIconCreated);
    } else {
      todo->update_files.push_back(record);
      LogLine("ToDo - Create file: " + record.path, kIconCreated);
    }
    ServiceUpdateWindow();
  }
}

// Leaves out files that cannot be read, with a log line; returns their paths.
std::vector<std::string> DropUnreadableFiles(TodoLists* todo) {
  std::vector<std::string> dropped;
  std::vector<ScanRecord> kept;
  for (const ScanRecord& record : todo->update_files) {
    if (IsReadableFile(record.path)) {
      kept.push_back(record);
    } else {
      dropped.push_back(UpperAscii(record.path));
      LogLine("Can't read file: " + record.path, kIconFailure);
      ServiceUpdateWindow();
    }
  }
  todo->update_files.swap(kept);
  return dropped;
}

std::string ScriptText(const TodoLists& todo) {
  std::string text = "/CreateDirectory\r\n";
  for (const std::string& path : todo.create_directories) text += path + "\r\n";
  text += "/UpdateFiles\r\n";
  for (const ScanRecord& record : todo.update_files) text += UpdateLine(record) + "\r\n";
  text += "/DeleteFiles\r\n";
  for (const std::string& path : todo.delete_files) text += path + "\r\n";
  text += "/RemoveDirecctory\r\n";
  for (const std::string& path : todo.remove_directories) text += path + "\r\n";
  text += "/End\r\n";
  return text;
}

// Adds a file as one block; a file of zero bytes as an empty block. Returns 0, or -1.
int PackFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, &bytes) != 0) return -1;
  if (bytes.empty()) return BlockWriterAddEmptyBlock();
  return BlockWriterAddBlock(bytes.data(), bytes.size(), kPackLevel);
}

// Logs what failed when a file could not be added: the package being written (a full disk,
// with the system's reason) or the file itself.
void LogPackFailure(const std::string& date_text, const std::string& path) {
  if (int error = BlockWriterError())
    LogLine("Can't write: " + date_text + ".update (" + std::strerror(error) + ")", kIconFailure);
  else
    LogLine("Can't pack file: " + path, kIconFailure);
}

// Packs the script, then every file to update. Returns 0, or -1 when a block could not be
// written or the container not finished.
int PackAll(const std::string& date_text, const TodoLists& todo) {
  int result = 0;
  SetStatus("Add to " + date_text + " " + kScriptName);
  if (PackFile(kScriptName) != 0) {
    LogPackFailure(date_text, kScriptName);
    result = -1;
  } else {
    LogLine(std::string("Pack file: ") + kScriptName, kIconCreated);
  }
  ServiceUpdateWindow();
  for (size_t i = 0; i < todo.update_files.size() && result == 0; ++i) {
    const std::string& path = todo.update_files[i].path;
    SetStatus("Add to " + date_text + " " + path);
    if (PackFile(path) != 0) {
      LogPackFailure(date_text, path);
      result = -1;
    } else {
      LogLine("Pack file: " + path, kIconSuccess);
    }
    ServiceUpdateWindow();
  }
  // The last bytes reach the disk only here, so a full disk may show first now.
  if (BlockWriterClose() != 0 && result == 0) {
    LogPackFailure(date_text, "");
    result = -1;
  }
  return result;
}

// Names the package after its checksum.
void NameByChecksum(const std::string& date_text) {
  std::string plain = date_text + ".update";
  if (FileSize(plain) <= 0) {
    LogLine("Can't create CRC-Checksum:filesize<0", kIconFailure);
    return;
  }
  uint32_t crc;
  if (Crc32OfFile(plain, &crc) != 0) {
    LogLine("Can't create CRC-Checksum:file not found)", kIconFailure);
    return;
  }
  std::string named = PackageName(date_text, crc);
  if (RenameFile(plain, named) != 0) LogLine("Can't rename: " + plain, kIconFailure);
  LogLine("CRC-Checksum:" + HexUpper(crc), kIconSuccess);
}

}  // namespace

int BuildPackage(std::time_t now) {
  SetStatus("Read file list");
  std::vector<ScanRecord> scan;
  std::vector<std::string> skipped_links;
  ScanTree(&scan, &skipped_links);
  LogLine("File list readed.", kIconSuccess);
  LogSkippedLinks(skipped_links);
  TodoLists todo;
  CompareWithOldList(&scan, &todo);
  CollectNewEntries(scan, &todo);
  std::vector<std::string> dropped = DropUnreadableFiles(&todo);

  if (todo.create_directories.empty() && todo.update_files.empty() && todo.delete_files.empty() &&
      todo.remove_directories.empty()) {
    LogLine("No Update needed!", kIconNotice);
    ServiceUpdateWindow();
    SetStatus("No Update needed!");
    return kBuildNothingToDo;
  }

  std::string script = ScriptText(todo);
  if (WriteFileAtomic(kScriptName, script.data(), script.size()) != 0) {
    std::string text = std::string("Can't create: ") + kScriptName;
    LogLine(text, kIconFailure);
    ServiceUpdateWindow();
    SetStatus(text);
    return kBuildNoScript;
  }
  SetStatus(std::string("Create: ") + kScriptName);
  LogLine(std::string("Create: ") + kScriptName, kIconCreated);
  ServiceUpdateWindow();

  std::string date_text = BuildDateText(now);
  int result = kBuildDone;
  bool created = BlockWriterCreate(date_text + ".update") == 0;
  if (!created || PackAll(date_text, todo) != 0) {
    // A package with blocks missing would put later files out of step with their lines.
    if (created) DeleteFile(date_text + ".update");
    LogLine("Can't create: " + date_text, kIconFailure);
    ServiceUpdateWindow();
    SetStatus("ERROR: Can't create: " + date_text);
    result = kBuildNoPackage;
  } else {
    NameByChecksum(date_text);
    SetStatus("Create: updatelist.ini");
    ScanTree(&scan);
    // A file left out of the package stays out of the list, so the next build packs it.
    std::vector<ScanRecord> recorded;
    for (const ScanRecord& record : scan) {
      bool left_out = false;
      for (const std::string& path : dropped)
        left_out = left_out || UpperAscii(record.path) == path;
      if (!left_out) recorded.push_back(record);
    }
    WriteUpdateList(recorded);
    LogLine("Create: updatelist.ini", kIconCreated);
    ServiceUpdateWindow();
    SetStatus("Update " + date_text + " is created!");
  }
  DeleteFile(kScriptName);
  LogLine(std::string("Delete: ") + kScriptName, kIconCreated);
  ServiceUpdateWindow();
  return result;
}
