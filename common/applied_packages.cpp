// The record of applied update packages ("updatelist.done"): one "name/size/modified" a line, CR
// LF.
#include "common/applied_packages.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "common/files.h"
#include "common/program_names.h"

std::string AppliedPackageKey(const std::string& name) {
  struct stat st;
  if (stat(NativePath(name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return name + "/-1";
  char tail[64];
  std::snprintf(tail, sizeof tail, "/%lld/%lld.%09ld", static_cast<long long>(st.st_size),
                static_cast<long long>(st.st_mtim.tv_sec), static_cast<long>(st.st_mtim.tv_nsec));
  return name + tail;
}

void ReadAppliedPackages(std::vector<std::string>* keys) {
  keys->clear();
  std::vector<uint8_t> bytes;
  if (ReadTextFile(kAppliedPackagesRecord, kAppliedRecordMax, &bytes) != 0) return;
  std::string line;
  for (uint8_t c : bytes) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) keys->push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  if (!line.empty()) keys->push_back(line);
}

bool IsAppliedPackage(const std::vector<std::string>& keys, const std::string& name) {
  const std::string key = AppliedPackageKey(name);
  return std::any_of(keys.begin(), keys.end(),
                     [&](const std::string& k) { return EqualsIgnoreCase(k, key); });
}

int WriteAppliedPackages(const std::vector<std::string>& keys) {
  std::string text;
  for (const std::string& key : keys) {
    const size_t slash = key.find('/');
    if (slash == std::string::npos) continue;
    const std::string name = key.substr(0, slash);
    if (!FileExists(name) || AppliedPackageKey(name) != key) continue;
    text += key + "\r\n";
  }
  if (text.empty())
    return FileExists(kAppliedPackagesRecord) ? DeleteFile(kAppliedPackagesRecord) : 0;
  return WriteFileAtomic(kAppliedPackagesRecord, text.data(), text.size());
}
