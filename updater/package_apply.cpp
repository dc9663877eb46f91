// Finding, verifying and applying update packages.
#include "updater/package_apply.h"

#include <cerrno>
#include <cstring>

#include "common/applied_packages.h"
#include "common/block_container.h"
#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "updater/crc32.h"
#include "updater/date_value.h"
#include "updater/item_path.h"
#include "updater/update_list.h"
#include "updater/update_log.h"

namespace {

// The answer for all of the newer-file question, set by "Yes, all" or "No, all"; for the run.
int g_answer_for_all = kAnswerForAllNone;

const char kScriptName[] = "update_todo.ini";

// Sections of the script, as its headers select them.
enum ScriptSection {
  kSectionNone = -1,
  kSectionEnd = 0,
  kSectionCreateDirectories = 1,
  kSectionUpdateFiles = 2,
  kSectionDeleteFiles = 3,
  kSectionRemoveDirectories = 4,
};

// [SECTION] Blocks

// Takes the next block of the open container. Returns 0 with the bytes (an empty block gives
// size 0), or -1 when no block is left or it cannot be read.
int TakeNextBlock(const uint8_t** data, size_t* size) {
  const uint8_t* bytes = BlockReaderNext();
  int64_t length = BlockReaderBlockSize();
  if (length < 0 || (!bytes && length != 0)) return -1;
  *data = bytes;
  *size = static_cast<size_t>(length);
  return 0;
}

// Creates every directory along the path, outermost first; existing ones are no failure.
void CreateDirectoriesAlong(const std::string& path) {
  for (size_t i = 0; i < path.size(); ++i)
    if (path[i] == '\\' || path[i] == '/') CreateFolder(path.substr(0, i));
}

// True for a file that is run rather than read: the programs' executables by name (a new
// updater too), and any program or script by its content.
bool IsProgramFile(const std::string& path, const uint8_t* data, size_t size) {
  std::string name = FileNamePart(path);
  if (EqualsIgnoreCase(name, kEditorExe) || EqualsIgnoreCase(name, kUpdaterExe) ||
      EqualsIgnoreCase(name, kUpdaterNewExe))
    return true;
  static const uint8_t kElf[4] = {0x7F, 'E', 'L', 'F'};
  if (size >= 4 && std::memcmp(data, kElf, 4) == 0) return true;
  return size >= 2 && data[0] == '#' && data[1] == '!';
}

// Takes the next block and installs it as the file: written to a temporary file beside the
// target and renamed over it, so that the old or the new file is there at any moment. A
// program keeps or gets the execute permission. The block is taken even when the file cannot
// be written. Returns 0, or -1 (the target unchanged).
int ExtractNextBlock(const std::string& path) {
  CreateDirectoriesAlong(path);
  const uint8_t* data;
  size_t size;
  if (TakeNextBlock(&data, &size) != 0) return -1;
  AtomicFile file;
  if (AtomicCreate(path, &file) != 0) return -1;
  if (IsProgramFile(path, data, size)) AtomicMakeExecutable(&file);
  if (AtomicWrite(&file, data, size) != 0) {
    AtomicAbort(&file);
    errno = file.error;
    return -1;
  }
  return AtomicCommit(&file);
}

// [SECTION] Items

void CreateDirectoryItem(const std::string& item) {
  std::string path = TrimTrailingSeparator(item);
  SetStatus("Create directory: " + path);
  bool ok = CheckItemPath(path) == 0 && CreateFolder(path) == 0;
  LogLine((ok ? "Create directory: " : "Can't create directory: ") + path,
          ok ? kIconSuccess : kIconFailure);
  ServiceUpdateWindow();
}

void UpdateFileItem(const std::string& item, int64_t key_date) {
  size_t slash = item.find('/');
  std::string path = item.substr(0, slash);
  int64_t date = 0;
  if (slash != std::string::npos) {
    size_t next = item.find('/', slash + 1);
    date =
        ParseDecimal(item.substr(slash + 1, next == std::string::npos ? next : next - slash - 1));
  }
  if (date == 0) date = key_date;
  SetStatus("Update file: " + path);
  const uint8_t* data;
  size_t size;
  if (CheckItemPath(path) != 0) {
    TakeNextBlock(&data, &size);
    LogLine("Can't update file: " + path, kIconFailure);
    ServiceUpdateWindow();
    return;
  }
  bool install = true;
  int64_t existing = FileDate(path);
  if (existing > date) {
    if (g_answer_for_all == kAnswerForAllYes) {
      install = true;
    } else if (g_answer_for_all == kAnswerForAllNo) {
      install = false;
    } else {
      int answer = AskNewerFile(path, existing, date);
      install = answer == kNewerYes || answer == kNewerYesAll;
      if (answer == kNewerYesAll) g_answer_for_all = kAnswerForAllYes;
      if (answer == kNewerNoAll) g_answer_for_all = kAnswerForAllNo;
    }
  }
  if (install) {
    if (ExtractNextBlock(path) == 0) {
      SetFileDate(path, date);
      LogLine("Update file: " + path, kIconSuccess);
    } else {
      LogLine("Can't update file: " + path, kIconFailure);
    }
  } else {
    TakeNextBlock(&data, &size);
    LogLine("Don't update file: " + path, kIconFailure);
  }
  ServiceUpdateWindow();
}

void DeleteFileItem(const std::string& path) {
  SetStatus("Delete file: " + path);
  bool ok = CheckItemPath(path) == 0 && DeleteFile(path) == 0;
  LogLine((ok ? "Delete file: " : "Can't delete file: ") + path, ok ? kIconSuccess : kIconFailure);
  ServiceUpdateWindow();
}

void RemoveDirectoryItem(const std::string& item) {
  std::string path = TrimTrailingSeparator(item);
  SetStatus("Remove directory: " + path);
  if (CheckItemPath(path) != 0) {
    LogLine("Can't remove directory: " + path, kIconFailure);
    ServiceUpdateWindow();
    return;
  }
  // Empty means: nothing but entries whose names begin with "." (left by other tools).
  std::vector<FolderEntry> entries;
  bool empty = ListFolder(path + "\\", "*", &entries) == 0;
  for (const FolderEntry& entry : entries)
    if (entry.name[0] != '.') empty = false;
  if (!empty) {
    LogLine("Don't remove directory: " + path, kIconFailure);
    ServiceUpdateWindow();
    return;
  }
  for (const FolderEntry& entry : entries)
    if (!entry.is_folder) DeleteFile(path + "\\" + entry.name);
  RemoveFolder(path);
  bool gone = !FolderExists(path);
  LogLine((gone ? "Remove directory: " : "Can't remove directory: ") + path,
          gone ? kIconSuccess : kIconFailure);
  ServiceUpdateWindow();
}

int HeaderSection(const std::string& line, int current) {
  std::string header = LowerAscii(line);
  if (header == "/createdirectory") return kSectionCreateDirectories;
  if (header == "/updatefiles") return kSectionUpdateFiles;
  if (header == "/deletefiles") return kSectionDeleteFiles;
  if (header == "/removedirecctory") return kSectionRemoveDirectories;
  if (header == "/end") return kSectionEnd;
  return current;
}

}  // namespace

// [SECTION] Finding packages

void FindPackages(std::vector<FoundPackage>* packages) {
  packages->clear();
  std::vector<FolderEntry> entries;
  if (ListFolder(".", "*.update", &entries) != 0) return;
  for (const FolderEntry& entry : entries) {
    if (entry.is_folder) continue;
    FoundPackage found{entry.name, PackageDateKey(entry.name)};
    auto at = packages->begin();
    while (at != packages->end() && at->key <= found.key) ++at;
    packages->insert(at, found);
  }
}

void ResetAnswerForAll() {
  g_answer_for_all = kAnswerForAllNone;
}

// [SECTION] Applying

void RunScript(const std::string& text, int64_t key_date) {
  std::vector<std::string> lines;
  SplitLines(text, &lines);
  int section = kSectionNone;
  for (std::string line : lines) {
    if (line.compare(0, 2, ".\\") == 0) line.erase(0, 2);
    if (!line.empty() && line[0] == '/') {
      section = HeaderSection(line, section);
      if (section == kSectionEnd) return;
      continue;
    }
    switch (section) {
      case kSectionCreateDirectories:
        CreateDirectoryItem(line);
        break;
      case kSectionUpdateFiles:
        UpdateFileItem(line, key_date);
        break;
      case kSectionDeleteFiles:
        DeleteFileItem(line);
        break;
      case kSectionRemoveDirectories:
        RemoveDirectoryItem(line);
        break;
      default:
        break;
    }
  }
}

int ApplyPackage(const std::string& name, int64_t key_date) {
  LogLine("Updatefile: " + name, kIconPackage);
  uint32_t expected = ChecksumField(name);
  if (expected == 0) {
    LogLine("No CRC found", kIconFailure);
  } else if (FileSize(name) <= 0) {
    LogLine("CRC-Checksum:filesize-error", kIconFailure);
  } else {
    uint32_t computed;
    if (Crc32OfFile(name, &computed) != 0) {
      LogLine("CRC-Checksum:Can't open update", kIconFailure);
    } else if (computed == expected) {
      LogLine("CRC-Checksum: OK", kIconSuccess);
    } else {
      std::string pair = HexUpper(expected) + "<>" + HexUpper(computed);
      LogLine("CRC-Checksum-error:" + pair, kIconFailure);
      MessageBox("Velmor.Updater", "CRC-Checksum-Error!\r" + pair + "\rNo Update!", kButtonsOk);
      return -2;
    }
  }
  if (BlockReaderOpen(name) != 0) return -1;
  std::vector<uint8_t> script;
  if (ExtractNextBlock(kScriptName) != 0 || ReadTextFile(kScriptName, kListFileMax, &script) != 0) {
    LogLine(std::string("Can't open: ") + kScriptName, kIconFailure);
    ServiceUpdateWindow();
  } else {
    RunScript(std::string(script.begin(), script.end()), key_date);
  }
  DeleteFile(kScriptName);
  BlockReaderClose();
  return 0;
}

// [SECTION] Removing applied packages

void DeletePackages(const std::vector<FoundPackage>& packages) {
  for (const FoundPackage& package : packages) DeleteFile(package.name);
  std::vector<std::string> done;
  ReadAppliedPackages(&done);
  WriteAppliedPackages(done);
}

void RemoveAppliedPackages(const std::vector<FoundPackage>& packages) {
  if (MessageBox(kUpdaterTitle, "Delete old Updatefile(s)?", kButtonsYesNo) == kAnswerYes)
    DeletePackages(packages);
}
