// The wait for the editor and the job of one run.
#include "updater/update_run.h"

#include <unistd.h>

#include "common/applied_packages.h"
#include "common/files.h"
#include "updater/package_build.h"
#include "updater/update_list.h"
#include "updater/update_log.h"

int WaitForProgram(const std::string& program) {
  std::string status = "Wait for end of " + program + " ";
  for (;;) {
    SetStatus(status);
    ServiceUpdateWindow();
    if (!FileExists(program) || CanOpenExclusive(program)) return 0;
    if (StopRequested()) return -1;
    usleep(100 * 1000);
    status += ".";
  }
}

int RequireWritableFolder() {
  if (access(ProgramFolder().c_str(), W_OK) == 0) return 0;
  LogLine("Can't write the folder " + ProgramFolder() + ": nothing is updated here.", kIconFailure);
  SetStatus("Nothing updated.");
  return -1;
}

int RunUpdateJob(std::time_t now, std::vector<FoundPackage>* found, std::vector<int>* results) {
  if (results) results->clear();
  found->clear();
  if (RequireWritableFolder() != 0) return -1;
  FindPackages(found);
  if (found->empty()) {
    int built = BuildPackage(now);
    return built == kBuildNoPackage || built == kBuildNoScript ? -1 : 0;
  }
  int outcome = 0;
  std::vector<std::string> done;
  ReadAppliedPackages(&done);
  for (const FoundPackage& package : *found) {
    // A package kept after it was applied would otherwise be applied, with its questions, at
    // every start of the editor.
    if (IsAppliedPackage(done, package.name)) {
      LogLine("Already applied: " + package.name, kIconNotice);
      if (results) results->push_back(0);
      continue;
    }
    int applied = ApplyPackage(package.name, package.key);
    if (applied != 0) outcome = -1;
    if (applied == 0) done.push_back(AppliedPackageKey(package.name));
    if (results) results->push_back(applied);
  }
  WriteAppliedPackages(done);
  std::vector<ScanRecord> scan;
  std::vector<std::string> skipped_links;
  ScanTree(&scan, &skipped_links);
  LogSkippedLinks(skipped_links);
  if (WriteUpdateList(scan) != 0) outcome = -1;
  LogLine("create: updatelist.ini", kIconCreated);
  ServiceUpdateWindow();
  SetStatus("Update done.");
  return outcome;
}
