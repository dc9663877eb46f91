// Credits of layer resources: the credits block's layout and the file operations on it.
#include "editor/resources/resource_credits.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/block_container.h"
#include "common/byte_order.h"
#include "editor/resources/resource_file.h"

// Compression level of the block, as for the resource's other blocks.
constexpr int kCreditsLevel = 9;
// Largest thumbnail block passed over on the way to the credits (see resource_file.cpp).
constexpr int64_t kThumbnailClaimMax = 65536;
// The credits follow the thumbnail, or the resource block when a file has no thumbnail: a
// reader looks at the two blocks after the resource block and at no more.
constexpr int kBlocksAfterResource = 2;

bool CreditsEmpty(const ResourceCredits& credits) {
  return credits.authors.empty() && credits.licence.empty() && credits.source.empty() &&
         credits.note.empty();
}

bool CreditsFieldFits(const std::string& text, bool lines) {
  if (text.size() > kCreditsFieldMax) return false;
  for (unsigned char c : text) {
    // Control characters would reach a terminal or a window's text as they are.
    if (c == '\n' && lines) continue;
    if (c < 0x20 || c == 0x7F) return false;
  }
  return true;
}

bool CreditsFit(const ResourceCredits& credits) {
  return CreditsFieldFits(credits.authors, true) && CreditsFieldFits(credits.licence, false) &&
         CreditsFieldFits(credits.source, false) && CreditsFieldFits(credits.note, true);
}

int EncodeCreditsBlock(const ResourceCredits& credits, std::vector<uint8_t>* out) {
  out->clear();
  if (!CreditsFit(credits)) return -1;
  out->assign(kCreditsMagic, kCreditsMagic + 4);
  out->push_back(kCreditsVersion);
  for (const std::string* field :
       {&credits.authors, &credits.licence, &credits.source, &credits.note}) {
    out->push_back(static_cast<uint8_t>(field->size() & 255));
    out->push_back(static_cast<uint8_t>(field->size() >> 8));
    out->insert(out->end(), field->begin(), field->end());
  }
  return 0;
}

int DecodeCreditsBlock(const uint8_t* data, size_t size, ResourceCredits* credits) {
  if (!data || size < 5 || std::memcmp(data, kCreditsMagic, 4) != 0 || data[4] < 1) return -1;
  ResourceCredits read;
  size_t at = 5;
  for (std::string* field : {&read.authors, &read.licence, &read.source, &read.note}) {
    if (size - at < 2) return -1;
    const size_t length = data[at] | static_cast<size_t>(data[at + 1]) << 8;
    at += 2;
    if (length > kCreditsFieldMax || length > size - at) return -1;
    field->assign(reinterpret_cast<const char*>(data + at), length);
    at += length;
  }
  if (!CreditsFit(read)) return -1;
  *credits = std::move(read);
  return 0;
}

// Takes the next block when its claimed size is at most `largest`. Returns its bytes or null.
static const uint8_t* NextBlockUpTo(int64_t largest, int64_t* size) {
  const int64_t claim = BlockReaderNextSize();
  const uint8_t* data = claim > 0 && claim <= largest ? BlockReaderNext() : nullptr;
  *size = data ? BlockReaderBlockSize() : -1;
  return data;
}

// Reads the open container's resource block into *resource, the thumbnail's bytes into
// *thumbnail (empty for none) and the credits into *credits; null for the two blocks leaves
// them uncopied, for a reader of the credits alone. Returns 0, or -1 when the resource block
// does not read.
static int ReadOpenResource(std::vector<uint8_t>* resource, std::vector<uint8_t>* thumbnail,
                            ResourceCredits* credits) {
  int64_t size = 0;
  const uint8_t* data = NextBlockUpTo(static_cast<int64_t>(kResourceBlockSize), &size);
  if (!data || size != static_cast<int64_t>(kResourceBlockSize)) return -1;
  if (resource) resource->assign(data, data + size);
  if (thumbnail) thumbnail->clear();
  for (int k = 0; k < kBlocksAfterResource; ++k) {
    data = NextBlockUpTo(std::max<int64_t>(kThumbnailClaimMax, kCreditsBlockMax), &size);
    if (!data) break;
    if (DecodeCreditsBlock(data, static_cast<size_t>(size), credits) == 0) break;
    // Only the block right after the resource block is the thumbnail.
    if (thumbnail && k == 0 && size <= kThumbnailClaimMax) thumbnail->assign(data, data + size);
  }
  return 0;
}

int ReadResourceCredits(const std::string& path, ResourceCredits* credits) {
  *credits = {};
  if (BlockReaderOpen(path) != 0) return -1;
  const int result = ReadOpenResource(nullptr, nullptr, credits);
  BlockReaderClose();
  return result;
}

int PeekResourceCredits(const std::string& path, ResourceCredits* credits) {
  *credits = {};
  if (BlockReaderOpen(path) != 0) return -1;
  int result = -1;
  if (BlockReaderNextSize() == static_cast<int64_t>(kResourceBlockSize) && BlockReaderSkip() == 0) {
    result = 0;
    for (int k = 0; k < kBlocksAfterResource; ++k) {
      const int64_t claim = BlockReaderNextSize();
      // What the full reader would not take ends the look, as it ends its own.
      if (claim <= 0 || claim > std::max<int64_t>(kThumbnailClaimMax, kCreditsBlockMax)) break;
      // Larger than any credits block: the thumbnail, passed over unread.
      if (claim > static_cast<int64_t>(kCreditsBlockMax)) {
        if (BlockReaderSkip() != 0) break;
        continue;
      }
      const uint8_t* data = BlockReaderNext();
      if (!data) break;
      if (DecodeCreditsBlock(data, static_cast<size_t>(BlockReaderBlockSize()), credits) == 0)
        break;
    }
  }
  BlockReaderClose();
  return result;
}

int SetResourceCredits(const std::string& path, const ResourceCredits& credits) {
  std::vector<uint8_t> block;
  if (!CreditsEmpty(credits) && EncodeCreditsBlock(credits, &block) != 0) return -1;
  std::vector<uint8_t> resource, thumbnail;
  ResourceCredits old;
  if (BlockReaderOpen(path) != 0) return -1;
  const int read = ReadOpenResource(&resource, &thumbnail, &old);
  BlockReaderClose();
  if (read != 0 || BlockWriterCreate(path) != 0) return -1;
  if (BlockWriterAddBlock(resource.data(), resource.size(), kCreditsLevel) != 0 ||
      (!thumbnail.empty() &&
       BlockWriterAddBlock(thumbnail.data(), thumbnail.size(), kCreditsLevel) != 0) ||
      (!block.empty() && BlockWriterAddBlock(block.data(), block.size(), kCreditsLevel) != 0)) {
    BlockWriterAbort();
    return -1;
  }
  return BlockWriterClose();
}

int AddCreditsBlock(const ResourceCredits& credits) {
  if (CreditsEmpty(credits)) return 0;
  std::vector<uint8_t> block;
  if (EncodeCreditsBlock(credits, &block) != 0) return -1;
  return BlockWriterAddBlock(block.data(), block.size(), kCreditsLevel);
}

std::string CreditsAuthorsLine(const ResourceCredits& credits) {
  std::string line;
  size_t from = 0;
  while (from <= credits.authors.size()) {
    size_t end = credits.authors.find('\n', from);
    if (end == std::string::npos) end = credits.authors.size();
    if (end > from) {
      if (!line.empty()) line += ", ";
      line.append(credits.authors, from, end - from);
    }
    from = end + 1;
  }
  return line;
}

std::string CreditsAuthorsFromLine(const std::string& line) {
  std::string authors;
  size_t from = 0;
  while (from <= line.size()) {
    size_t end = line.find(',', from);
    if (end == std::string::npos) end = line.size();
    size_t first = line.find_first_not_of(' ', from);
    size_t last = line.find_last_not_of(' ', end == 0 ? 0 : end - 1);
    if (first != std::string::npos && first < end && last != std::string::npos && last >= first) {
      if (!authors.empty()) authors += '\n';
      authors.append(line, first, last - first + 1);
    }
    from = end + 1;
  }
  return authors;
}
