// The wait for the editor and the job of one run.
#include "updater/update_run.h"

#include <unistd.h>

#include "common/files.h"
#include "updater/package_build.h"
#include "updater/update_list.h"
#include "updater/update_log.h"

void WaitForProgram(const std::string& program) {
  std::string status = "Wait for end of " + program + " ";
  for (;;) {
    SetStatus(status);
    ServiceUpdateWindow();
    if (!FileExists(program) || CanOpenExclusive(program)) return;
    usleep(100 * 1000);
    status += ".";
  }
}

void RunUpdateJob(std::time_t now, std::vector<FoundPackage>* found) {
  FindPackages(found);
  if (found->empty()) {
    BuildPackage(now);
    return;
  }
  for (const FoundPackage& package : *found) ApplyPackage(package.name, package.key);
  std::vector<ScanRecord> scan;
  std::vector<std::string> skipped_links;
  ScanTree(&scan, &skipped_links);
  LogSkippedLinks(skipped_links);
  WriteUpdateList(scan);
  LogLine("create: updatelist.ini", kIconCreated);
  ServiceUpdateWindow();
  SetStatus("Update done.");
}
