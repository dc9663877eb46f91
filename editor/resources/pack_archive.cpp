// Pack files: the manifest's JSON, the entry-name rules, and reading and writing the archive
// through libarchive with every size bounded.
#include "editor/resources/pack_archive.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "common/files.h"
#include "editor/resources/archive_binding.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_library.h"

// [SECTION] Manifest

namespace {

bool IsLetterOrDigit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool AllOf(const std::string& text, const char* others) {
  for (char c : text)
    if (!IsLetterOrDigit(c) && !std::strchr(others, c)) return false;
  return true;
}

}  // namespace

bool PackNameFits(const std::string& name) {
  return !name.empty() && name.size() <= 64 && name[0] != '.' && name[0] != ' ' &&
         name.back() != ' ' && AllOf(name, " .-_");
}

bool PackVersionFits(const std::string& version) {
  return !version.empty() && version.size() <= 32 && AllOf(version, ".-_+");
}

bool PackTextFits(const std::string& text) {
  if (text.size() > 1024) return false;
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

std::string EncodePackManifest(const PackManifest& manifest) {
  nlohmann::ordered_json j;
  j["name"] = manifest.name;
  j["version"] = manifest.version;
  j["author"] = manifest.author;
  j["licence"] = manifest.licence;
  j["contents"] = manifest.contents;
  return j.dump(1) + "\n";
}

namespace {

// The string value of the key, or false when it is missing (allowed only when `optional`) or
// no string.
bool StringField(const nlohmann::json& j, const char* key, bool optional, std::string* out) {
  auto it = j.find(key);
  if (it == j.end()) {
    out->clear();
    return optional;
  }
  if (!it->is_string()) return false;
  *out = it->get<std::string>();
  return true;
}

}  // namespace

int ParsePackManifest(const uint8_t* data, size_t size, PackManifest* out) {
  if (size > kPackManifestMax) return -1;
  // The parser keeps its own stack of open arrays and objects, never the program's, so any
  // nesting ends within the bytes' bound.
  const nlohmann::json j = nlohmann::json::parse(data, data + size, nullptr, false);
  if (!j.is_object()) return -1;
  PackManifest m;
  if (!StringField(j, "name", false, &m.name) || !PackNameFits(m.name) ||
      !StringField(j, "version", false, &m.version) || !PackVersionFits(m.version) ||
      !StringField(j, "author", true, &m.author) || !PackTextFits(m.author) ||
      !StringField(j, "licence", true, &m.licence) || !PackTextFits(m.licence))
    return -1;
  auto contents = j.find("contents");
  if (contents == j.end() || !contents->is_array() || contents->empty() ||
      contents->size() > kPackEntriesMax)
    return -1;
  for (const nlohmann::json& entry : *contents) {
    if (!entry.is_string()) return -1;
    int category = 0;
    std::string file_name;
    const std::string name = entry.get<std::string>();
    if (CheckPackEntryName(name, &category, &file_name) != kPackOk) return -1;
    m.contents.push_back(name);
  }
  *out = std::move(m);
  return 0;
}

// [SECTION] Entry names

int CheckPackEntryName(const std::string& name, int* category, std::string* file_name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return kPackEntryOutside;
  if (name.size() >= 2 && name[1] == ':') return kPackEntryOutside;  // a drive, "C:"
  // Any ".." component, whichever separator the archive's maker used.
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '/' && name[i] != '\\') continue;
    if (name.compare(start, i - start, "..") == 0 && i - start == 2) return kPackEntryOutside;
    start = i + 1;
  }
  const size_t slash = name.find('/');
  if (slash == std::string::npos) return kPackEntryKind;
  int found = -1;
  for (int c = 0; c < kCategoryCount; ++c)
    if (name.compare(0, slash, CategoryFolder(c)) == 0 && slash == std::strlen(CategoryFolder(c)))
      found = c;
  if (found < 0) return kPackEntryKind;
  const std::string file = name.substr(slash + 1);
  if (file.empty() || file.size() > kPackFileNameMax || file[0] == '.' || file.size() <= 4 ||
      !EqualsIgnoreCase(file.substr(file.size() - 4), ".kfr") ||
      EqualsIgnoreCase(file, kEmptyResource))
    return kPackEntryKind;
  for (unsigned char c : file)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return kPackEntryKind;
  *category = found;
  *file_name = file;
  return kPackOk;
}

// [SECTION] Reading

namespace {

// The archive library's calls; every way in has checked that the library opened.
const ArchiveCalls& Lib() {
  return *ArchiveLibrary();
}

// The archive being read, freed on every way out.
struct ArchiveReader {
  archive* a = Lib().read_new();
  ~ArchiveReader() { Lib().read_free(a); }
};

int Fail(PackFailure* failure, int error, const std::string& entry = "") {
  failure->error = error;
  failure->entry = entry;
  return -1;
}

// Takes the entry's bytes into *bytes, refusing more than `limit` whatever its header claims.
int TakeEntryBytes(archive* a, archive_entry* e, size_t limit, const std::string& name,
                   std::vector<uint8_t>* bytes, PackFailure* failure) {
  if (Lib().entry_size_is_set(e) && Lib().entry_size(e) > static_cast<int64_t>(limit))
    return Fail(failure, kPackTooLarge, name);
  bytes->clear();
  uint8_t chunk[16384];
  for (;;) {
    const la_ssize_t got = Lib().read_data(a, chunk, sizeof chunk);
    if (got < 0) return Fail(failure, kPackDamaged, name);
    if (got == 0) return 0;
    if (bytes->size() + static_cast<size_t>(got) > limit) return Fail(failure, kPackTooLarge, name);
    bytes->insert(bytes->end(), chunk, chunk + got);
  }
}

int ReadOpenPack(archive* a, PackManifest* manifest, PackTake take, void* context,
                 PackFailure* failure) {
  *failure = {};
  std::vector<uint8_t> bytes;
  std::set<std::string> seen;    // every entry name, in small letters
  std::set<std::string> listed;  // the manifest's contents, in small letters, not yet met
  bool have_manifest = false;
  size_t count = 0;
  for (;;) {
    archive_entry* e = nullptr;
    const int r = Lib().read_next_header(a, &e);
    if (r == ARCHIVE_EOF) break;
    if (r != ARCHIVE_OK) return Fail(failure, kPackDamaged);
    // The headers' bytes count too: a run of long names or extended headers is bounded as well.
    if (static_cast<uint64_t>(Lib().filter_bytes(a, 0)) > kPackUnpackedMax)
      return Fail(failure, kPackTooLarge);
    const char* raw_name = Lib().entry_pathname(e);
    const std::string name = raw_name ? raw_name : "";
    if (++count > kPackEntriesMax + 1) return Fail(failure, kPackTooLarge, name);
    if (!seen.insert(LowerAscii(name)).second) return Fail(failure, kPackEntryTwice, name);
    int category = 0;
    std::string file_name;
    const int name_kind =
        name == kPackManifestName ? kPackOk : CheckPackEntryName(name, &category, &file_name);
    if (name_kind == kPackEntryOutside) return Fail(failure, kPackEntryOutside, name);
    if (Lib().entry_hardlink(e) || Lib().entry_symlink(e) || Lib().entry_filetype(e) == AE_IFLNK)
      return Fail(failure, kPackEntryLink, name);
    if (Lib().entry_filetype(e) != AE_IFREG || name_kind != kPackOk)
      return Fail(failure, kPackEntryKind, name);
    if (!have_manifest) {
      if (name != kPackManifestName) return Fail(failure, kPackBadManifest);
      if (TakeEntryBytes(a, e, kPackManifestMax, name, &bytes, failure) != 0) return -1;
      if (ParsePackManifest(bytes.data(), bytes.size(), manifest) != 0)
        return Fail(failure, kPackBadManifest);
      for (const std::string& entry : manifest->contents)
        if (!listed.insert(LowerAscii(entry)).second) return Fail(failure, kPackEntryTwice, entry);
      have_manifest = true;
      continue;
    }
    if (listed.erase(LowerAscii(name)) == 0) return Fail(failure, kPackNotListed, name);
    if (TakeEntryBytes(a, e, kPackEntryMax, name, &bytes, failure) != 0) return -1;
    if (!ResourceBytesReadable(bytes.data(), bytes.size()))
      return Fail(failure, kPackNotResource, name);
    PackItem item;
    item.entry = name;
    item.category = category;
    item.file_name = file_name;
    if (take && take(context, item, bytes.data(), bytes.size(), failure) != 0) return -1;
  }
  if (!have_manifest) return Fail(failure, kPackBadManifest);
  if (!listed.empty()) return Fail(failure, kPackNotListed, *listed.begin());
  return 0;
}

// Only the gzip filter and the tar formats: nothing else a pack is made of is ever parsed.
void SupportPackFormat(archive* a) {
  Lib().read_support_filter_gzip(a);
  Lib().read_support_format_tar(a);
}

}  // namespace

int ReadPackFile(const std::string& native_path, PackManifest* manifest, PackTake take,
                 void* context, PackFailure* failure) {
  if (ArchiveLibrary() == nullptr) return Fail(failure, kPackCantOpen);
  const int fd = OpenNativeInputFile(native_path);
  if (fd < 0) return Fail(failure, kPackCantOpen);
  ArchiveReader reader;
  SupportPackFormat(reader.a);
  if (Lib().read_open_fd(reader.a, fd, 65536) != ARCHIVE_OK) {
    close(fd);
    return Fail(failure, kPackDamaged);
  }
  const int result = ReadOpenPack(reader.a, manifest, take, context, failure);
  Lib().read_close(reader.a);
  close(fd);
  return result;
}

int ReadPackMemory(const uint8_t* data, size_t size, PackManifest* manifest, PackTake take,
                   void* context, PackFailure* failure) {
  if (ArchiveLibrary() == nullptr) return Fail(failure, kPackCantOpen);
  ArchiveReader reader;
  SupportPackFormat(reader.a);
  if (Lib().read_open_memory(reader.a, data, size) != ARCHIVE_OK)
    return Fail(failure, kPackDamaged);
  return ReadOpenPack(reader.a, manifest, take, context, failure);
}

// [SECTION] Writing

namespace {

struct ArchiveWriter {
  archive* a = Lib().write_new();
  ~ArchiveWriter() { Lib().write_free(a); }
};

int WriteEntry(archive* a, const std::string& name, const std::vector<uint8_t>& bytes) {
  archive_entry* e = Lib().entry_new();
  Lib().entry_set_pathname(e, name.c_str());
  Lib().entry_set_filetype(e, AE_IFREG);
  Lib().entry_set_perm(e, 0644);
  Lib().entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
  Lib().entry_set_mtime(e, 0, 0);
  int result = Lib().write_header(a, e) == ARCHIVE_OK ? 0 : -1;
  Lib().entry_free(e);
  if (result == 0 && !bytes.empty() &&
      Lib().write_data(a, bytes.data(), bytes.size()) != static_cast<la_ssize_t>(bytes.size()))
    result = -1;
  return result;
}

}  // namespace

int WritePackFile(const std::string& native_out, PackManifest manifest,
                  const std::vector<PackSource>& sources, PackFailure* failure) {
  *failure = {};
  manifest.contents.clear();
  for (const PackSource& s : sources) manifest.contents.push_back(s.entry);
  if (ArchiveLibrary() == nullptr) return Fail(failure, kPackCantWrite);
  AtomicFile file;
  if (AtomicCreate(native_out, &file) != 0) return Fail(failure, kPackCantWrite);
  ArchiveWriter writer;
  archive* a = writer.a;
  // No time of writing in the gzip header, as none in the entries: the same contents give the
  // same bytes.
  int result =
      Lib().write_set_format_pax_restricted(a) == ARCHIVE_OK &&
              Lib().write_add_filter_gzip(a) == ARCHIVE_OK &&
              Lib().write_set_filter_option(a, "gzip", "timestamp", nullptr) == ARCHIVE_OK &&
              Lib().write_set_bytes_in_last_block(a, 1) == ARCHIVE_OK &&
              Lib().write_open_FILE(a, static_cast<FILE*>(file.handle)) == ARCHIVE_OK
          ? 0
          : Fail(failure, kPackCantWrite);
  const std::string text = EncodePackManifest(manifest);
  if (result == 0 && WriteEntry(a, kPackManifestName, {text.begin(), text.end()}) != 0)
    result = Fail(failure, kPackCantWrite);
  std::vector<uint8_t> bytes;
  for (size_t i = 0; result == 0 && i < sources.size(); ++i) {
    if (ReadNativeFile(sources[i].native_path, kPackEntryMax, &bytes) != 0)
      result = Fail(failure, kPackCantOpen, sources[i].entry);
    else if (WriteEntry(a, sources[i].entry, bytes) != 0)
      result = Fail(failure, kPackCantWrite);
  }
  if (Lib().write_close(a) != ARCHIVE_OK && result == 0) result = Fail(failure, kPackCantWrite);
  if (result != 0) {
    const int error = errno;
    AtomicAbort(&file);
    errno = error;
    return -1;
  }
  return AtomicCommit(&file) == 0 ? 0 : Fail(failure, kPackCantWrite);
}
