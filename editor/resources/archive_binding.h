// The archive library's calls the packs use, the library opened by name at the first pack read
// or written: a run that touches no pack never loads it, nor the libraries it loads in turn.
#pragma once

#include <archive.h>
#include <archive_entry.h>

// clang-format off
#define VELMOR_ARCHIVE_CALLS(X) \
  X(read_new) \
  X(read_free) \
  X(read_support_filter_gzip) \
  X(read_support_format_tar) \
  X(read_open_fd) \
  X(read_open_memory) \
  X(read_next_header) \
  X(read_data) \
  X(read_close) \
  X(filter_bytes) \
  X(write_new) \
  X(write_free) \
  X(write_set_format_pax_restricted) \
  X(write_add_filter_gzip) \
  X(write_set_filter_option) \
  X(write_set_bytes_in_last_block) \
  X(write_open_FILE) \
  X(write_header) \
  X(write_data) \
  X(write_close) \
  X(entry_new) \
  X(entry_free) \
  X(entry_pathname) \
  X(entry_hardlink) \
  X(entry_symlink) \
  X(entry_filetype) \
  X(entry_size_is_set) \
  X(entry_size) \
  X(entry_set_pathname) \
  X(entry_set_filetype) \
  X(entry_set_perm) \
  X(entry_set_size) \
  X(entry_set_mtime)
// clang-format on

// Each call of the library by its name without the "archive_" prefix.
struct ArchiveCalls {
#define VELMOR_ARCHIVE_CALL_MEMBER(name) decltype(&::archive_##name) name = nullptr;
  VELMOR_ARCHIVE_CALLS(VELMOR_ARCHIVE_CALL_MEMBER)
#undef VELMOR_ARCHIVE_CALL_MEMBER
};

// The calls, the library opened at the first use from any thread; null when it cannot be opened
// or lacks one of them.
const ArchiveCalls* ArchiveLibrary();
