// Opens the archive library and finds the calls the packs use (the Windows build links the
// library and takes windows/archive_binding.cpp instead).
#include "editor/resources/archive_binding.h"

#include <dlfcn.h>

namespace {

// The soname of every libarchive 3 release.
constexpr char kArchiveLibraryName[] = "libarchive.so.13";

const ArchiveCalls* OpenArchiveLibrary() {
  void* handle = dlopen(kArchiveLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return nullptr;
  static ArchiveCalls calls;
  bool complete = true;
#define VELMOR_ARCHIVE_CALL_FIND(name)                                                  \
  calls.name = reinterpret_cast<decltype(calls.name)>(dlsym(handle, "archive_" #name)); \
  complete = complete && calls.name != nullptr;
  VELMOR_ARCHIVE_CALLS(VELMOR_ARCHIVE_CALL_FIND)
#undef VELMOR_ARCHIVE_CALL_FIND
  // The library stays loaded for the rest of the run: the calls found in it are kept.
  return complete ? &calls : nullptr;
}

}  // namespace

const ArchiveCalls* ArchiveLibrary() {
  // Cache: opened once per run.
  static const ArchiveCalls* const library = OpenArchiveLibrary();
  return library;
}
