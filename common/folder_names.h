// Resolving one name against the entries of a native folder ignoring letter case, and the cache
// of folder listings that spares a listing per new file.
#pragma once

#include <cstdint>
#include <string>

// The entry of a native folder ("" for the current one, otherwise ending in "/") that matches
// the name: the exact name when it exists, otherwise the least (by bytes) of the entries that
// match it ignoring ASCII letter case, otherwise the name itself, so that it can be created.
std::string ResolveFolderEntry(const std::string& folder, const std::string& name);
// The same by reading the whole folder every time: the plain version the cache is held to.
std::string ResolveFolderEntryPlain(const std::string& folder, const std::string& name);

// How many times ResolveFolderEntry has read a whole folder in this process.
uint64_t FolderListingsRead();
// Drops every cached listing; the next miss in each folder reads it again.
void ForgetFolderListings();
