// The archive library's calls on Windows: the build links the library itself, so every call is
// there from the start.
#include "editor/resources/archive_binding.h"

namespace {

const ArchiveCalls* LinkedArchiveCalls() {
  static ArchiveCalls calls;
#define VELMOR_ARCHIVE_CALL_LINKED(name) calls.name = &::archive_##name;
  VELMOR_ARCHIVE_CALLS(VELMOR_ARCHIVE_CALL_LINKED)
#undef VELMOR_ARCHIVE_CALL_LINKED
  return &calls;
}

}  // namespace

const ArchiveCalls* ArchiveLibrary() {
  // Cache: filled once per run.
  static const ArchiveCalls* const library = LinkedArchiveCalls();
  return library;
}
