// The record of update packages applied in full, kept beside them in the program folder: the
// editor hands over only for a package not in it, and the updater applies only those, so that a
// package the user chose to keep is not applied again at every start.
#pragma once

#include <string>
#include <vector>

// "name/size/modified" of one package file (modified to the nanosecond): the name carries the
// package's date and checksum, size and time tell a file written anew under the same name (a
// package brought again, or altered), which is applied, or refused, as any other.
std::string AppliedPackageKey(const std::string& name);

// The keys of the record; an unreadable or missing record gives none. A record longer than
// any real one (kAppliedRecordMax) is not read.
void ReadAppliedPackages(std::vector<std::string>* keys);

// Whether the package file is recorded as applied in full.
bool IsAppliedPackage(const std::vector<std::string>& keys, const std::string& name);

// Writes the record anew with the given keys, leaving out those whose package file is gone, so
// that the record never outgrows the packages lying in the folder. Returns 0, or -1.
int WriteAppliedPackages(const std::vector<std::string>& keys);

constexpr size_t kAppliedRecordMax = 64 << 10;
