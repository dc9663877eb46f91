// Start-up decisions over files: pending updater replacement, hand-over, set and language scans.
#include "editor/shell/startup.h"

#include <chrono>
#include <thread>
#include <vector>

#include "common/applied_packages.h"
#include "common/files.h"
#include "common/system_path.h"
#include "editor/shell/names.h"

int FinishUpdaterReplacement(int wait_ms) {
  if (FileSize(kUpdaterNewExe) <= 0) return kReplacementNone;
  if (FileExists(kUpdaterExe)) {
    int waited = 0;
    while (!CanOpenExclusive(kUpdaterExe)) {
      if (waited >= wait_ms) return kReplacementGaveUp;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      waited += 100;
    }
    if (DeleteFile(kUpdaterExe) != 0) return kReplacementFailed;
  }
  return RenameFile(kUpdaterNewExe, kUpdaterExe) == 0 ? kReplacementDone : kReplacementFailed;
}

bool HandOverWanted(const std::string& first_argument) {
  if (LowerAscii(first_argument) == "noupdate") return false;
  std::vector<FolderEntry> entries;
  if (ListFolder(".", "*.update", &entries) != 0) return false;
  std::vector<std::string> done;
  ReadAppliedPackages(&done);
  for (const FolderEntry& e : entries) {
    // A package applied in full and kept by the user's choice is passed over, or every start
    // would hand over and apply it again.
    if (e.is_folder || IsAppliedPackage(done, e.name)) continue;
    return FileSize(e.name) > 0;
  }
  return false;
}

std::string FileToOpen(int argc, char** argv, const std::string& start_folder) {
  int at = 1;
  if (argc > at && LowerAscii(argv[at]) == "noupdate") ++at;
  if (argc <= at || argv[at][0] == '\0' || argv[at][0] == '-') return "";
  const std::string path = argv[at];
  return IsSystemAbsolute(path) ? path : start_folder + path;
}

void ScanSets() {
  std::vector<FolderEntry> entries;
  ListFolder(".", "*", &entries);
  for (const FolderEntry& e : entries) {
    if (!e.is_folder || e.name[0] == '.') continue;
    if (!FolderExists(e.name + "\\head")) continue;
    if (AddSetName(e.name) != 0) break;
  }
}

void ScanLanguages() {
  std::vector<FolderEntry> entries;
  if (ListFolder("language", "*", &entries) != 0) return;
  for (const FolderEntry& e : entries) {
    if (!e.is_folder || e.name[0] == '.') continue;
    if (AddLanguageName(e.name) != 0) break;
  }
}
