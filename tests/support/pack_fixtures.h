// Hand-made pack archives for the tests and the fuzz target: tar entries of any kind, name and
// claimed size, gzip around them, and manifests; so that hostile packs need no tool.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// A tar header block (ustar) and the data padded to 512 bytes. `claimed` is the size the header
// states (-1: the data's); above 8 GiB - 1 it is written in base-256, as tar writers do. The
// data written is the data given, whatever is claimed.
inline std::vector<uint8_t> TarEntry(const std::string& name, char type, const std::string& data,
                                     int64_t claimed = -1, const std::string& link = "") {
  std::vector<uint8_t> h(512, 0);
  std::memcpy(h.data(), name.data(), std::min<size_t>(name.size(), 100));
  std::memcpy(h.data() + 100, "0000644", 7);
  std::memcpy(h.data() + 108, "0000000", 7);
  std::memcpy(h.data() + 116, "0000000", 7);
  const uint64_t size = claimed < 0 ? data.size() : static_cast<uint64_t>(claimed);
  if (size < (uint64_t{1} << 33)) {
    char octal[13];
    std::snprintf(octal, sizeof octal, "%011llo", static_cast<unsigned long long>(size));
    std::memcpy(h.data() + 124, octal, 11);
  } else {
    h[124] = 0x80;
    for (int i = 0; i < 8; ++i) h[135 - i] = static_cast<uint8_t>(size >> (8 * i));
  }
  std::memcpy(h.data() + 136, "00000000000", 11);
  h[156] = static_cast<uint8_t>(type);
  std::memcpy(h.data() + 157, link.data(), std::min<size_t>(link.size(), 100));
  std::memcpy(h.data() + 257, "ustar", 6);
  std::memcpy(h.data() + 263, "00", 2);
  std::memset(h.data() + 148, ' ', 8);
  unsigned sum = 0;
  for (uint8_t b : h) sum += b;
  char check[8];
  std::snprintf(check, sizeof check, "%06o", sum);
  std::memcpy(h.data() + 148, check, 7);
  h.insert(h.end(), data.begin(), data.end());
  h.resize(h.size() + (512 - data.size() % 512) % 512, 0);
  return h;
}

// The end of a tar archive: two zero blocks.
inline std::vector<uint8_t> TarEnd() {
  return std::vector<uint8_t>(1024, 0);
}

inline std::vector<uint8_t> Joined(const std::vector<std::vector<uint8_t>>& parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The bytes gzip-compressed (a gzip header, deflate at level 9).
inline std::vector<uint8_t> Gzipped(const std::vector<uint8_t>& data) {
  z_stream z = {};
  deflateInit2(&z, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY);
  std::vector<uint8_t> out(deflateBound(&z, data.size()) + 64);
  z.next_in = const_cast<Bytef*>(data.data());
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// A manifest of the given contents, as JSON text.
inline std::string ManifestText(const std::vector<std::string>& contents,
                                const std::string& name = "Test Pack",
                                const std::string& version = "1.0") {
  std::string text = "{\"name\":\"" + name + "\",\"version\":\"" + version +
                     "\",\"author\":\"Ada\",\"licence\":\"CC0-1.0\",\"contents\":[";
  for (size_t i = 0; i < contents.size(); ++i) text += (i ? ",\"" : "\"") + contents[i] + "\"";
  return text + "]}";
}
