// The velmor commands "jc" (one compressed block) and "container" (list, create, extract).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/block_container.h"
#include "common/byte_order.h"
#include "common/files.h"
#include "common/jc_codec.h"

// Level given by "--level N" at argv[*i]; advances *i past it. Returns 0, or -1 on a bad value.
static int ParseLevel(int argc, char** argv, int* i, int* level) {
  if (*i + 1 >= argc) return -1;
  char* end = nullptr;
  long value = std::strtol(argv[*i + 1], &end, 10);
  if (!*argv[*i + 1] || *end || value < -1000000 || value > 1000000) return -1;
  *level = static_cast<int>(value);
  *i += 2;
  return 0;
}

static int Fail(const std::string& text) {
  std::fprintf(stderr, "velmor: %s\n", text.c_str());
  return kExitFailed;
}

// "<what> <path>: <the system's reason>", from errno or the given error.
static int FailWithReason(const std::string& what, const std::string& path, int error = 0) {
  return Fail(what + " " + path + ": " + std::strerror(error ? error : errno));
}

// The most bytes one block may claim for velmor to decode it. A block holds one file of an
// installation, while a few stored bytes may claim (and really unpack to) up to 4 GiB: a larger
// claim is refused before anything is reserved, so memory stays bounded.
constexpr uint64_t kLargestClaim = uint64_t{1} << 30;

static int RefuseClaim(const std::string& what, uint64_t claim) {
  return Fail(what + " claims " + std::to_string(claim) + " bytes; velmor decodes at most " +
              std::to_string(kLargestClaim));
}

// Refuses the next block of the open container when it claims more than velmor decodes.
// Returns 0, or the exit code of the refusal (the container is closed then).
static int CheckNextClaim(const std::string& path, int index) {
  int64_t claim = BlockReaderNextSize();
  if (claim <= static_cast<int64_t>(kLargestClaim)) return 0;
  BlockReaderClose();
  return RefuseClaim("block " + std::to_string(index) + " of " + path,
                     static_cast<uint64_t>(claim));
}

// [SECTION] jc

int CliJc(int argc, char** argv) {
  if (argc < 1) return CliUsageError("jc: compress or decompress?");
  std::string what = argv[0];
  int level = 9;
  std::vector<std::string> files;
  for (int i = 1; i < argc;) {
    std::string arg = argv[i];
    if (arg == "--level" && what == "compress") {
      if (ParseLevel(argc, argv, &i, &level) != 0)
        return CliUsageError("jc: --level needs a number");
    } else {
      files.push_back(arg);
      ++i;
    }
  }
  if ((what != "compress" && what != "decompress") || files.size() != 2)
    return CliUsageError("jc compress [--level N] IN OUT | jc decompress IN OUT");
  std::vector<uint8_t> in, out;
  if (ReadWholeFile(UserPath(files[0]), &in) != 0) return FailWithReason("cannot read", files[0]);
  if (what == "compress") {
    if (CompressBlock(in.data(), in.size(), level, &out) != 0)
      return Fail("compression does not pay for " + files[0]);
  } else if (in.size() >= kJcHeaderSize && LoadLe32(in.data() + 2) > kLargestClaim) {
    return RefuseClaim(files[0], LoadLe32(in.data() + 2));
  } else if (DecompressBlock(in.data(), in.size(), &out) != 0) {
    return Fail(files[0] + " is no valid JC block");
  }
  if (WriteFileAtomic(UserPath(files[1]), out.data(), out.size()) != 0)
    return FailWithReason("cannot write", files[1]);
  return kExitOk;
}

// [SECTION] container

// "<index from 1> <unpacked size> <stored size> stored|jc" per block; the stored size comes from
// the block's own header, read alongside the reader.
static int ListContainer(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(UserPath(path), &bytes) != 0 || BlockReaderOpen(UserPath(path)) != 0)
    return FailWithReason("cannot open", path);
  size_t at = 0;
  int index = 0;
  while (true) {
    if (int refused = CheckNextClaim(path, index + 1)) return refused;
    if (!BlockReaderNext()) break;
    uint32_t n = LoadLe32(bytes.data() + at), s = LoadLe32(bytes.data() + at + 4);
    std::printf("%d %u %u %s\n", ++index, n, s, s == n ? "stored" : "jc");
    at += 8 + size_t{s};
  }
  BlockReaderClose();
  if (at < bytes.size()) return Fail("block " + std::to_string(index + 1) + " cannot be read");
  return kExitOk;
}

static int CreateContainer(int argc, char** argv) {
  int level = 9;
  std::string out;
  std::vector<std::string> files;
  for (int i = 0; i < argc;) {
    std::string arg = argv[i];
    if (arg == "--level") {
      if (ParseLevel(argc, argv, &i, &level) != 0)
        return CliUsageError("container: --level needs a number");
    } else {
      (out.empty() ? out : files.emplace_back()) = arg;
      ++i;
    }
  }
  if (out.empty() || files.empty())
    return CliUsageError("container create OUT [--level N] FILE...");
  if (BlockWriterCreate(UserPath(out)) != 0) return FailWithReason("cannot create", out);
  for (const std::string& file : files) {
    if (BlockWriterAddFile(UserPath(file), level) != 0) {
      // The output may be what failed (a full disk), not the file being added.
      int error = BlockWriterError();
      BlockWriterAbort();
      if (error) return FailWithReason("cannot write", out, error);
      return Fail("cannot add " + file + " (missing, unreadable or empty)");
    }
  }
  if (BlockWriterClose() != 0) return FailWithReason("cannot write", out, BlockWriterError());
  return kExitOk;
}

static int ExtractContainer(const std::string& path, const std::string& folder) {
  if (BlockReaderOpen(UserPath(path)) != 0) return FailWithReason("cannot open", path);
  const std::string native_folder = UserPath(folder);
  if (!FolderExists(native_folder) && CreateFolder(native_folder) != 0) {
    BlockReaderClose();
    return Fail("cannot create " + folder);
  }
  int index = 0;
  while (true) {
    if (int refused = CheckNextClaim(path, index + 1)) return refused;
    const uint8_t* block = BlockReaderNext();
    if (!block) break;
    int64_t n = BlockReaderBlockSize();
    char name[32];
    std::snprintf(name, sizeof name, "%04d.bin", ++index);
    if (WriteFileAtomic(native_folder + "/" + name, block, static_cast<size_t>(n)) != 0) {
      int error = errno;
      BlockReaderClose();
      return FailWithReason("cannot write", name, error);
    }
  }
  BlockReaderClose();
  // The reader tells no offsets: a block that cannot be read shows as bytes after the last one.
  std::vector<uint8_t> bytes;
  size_t at = 0;
  if (ReadWholeFile(UserPath(path), &bytes) == 0)
    for (int i = 0; i < index && at + 8 <= bytes.size(); ++i)
      at += 8 + size_t{LoadLe32(bytes.data() + at + 4)};
  if (at < bytes.size()) return Fail("block " + std::to_string(index + 1) + " cannot be read");
  return kExitOk;
}

int CliContainer(int argc, char** argv) {
  if (argc < 1) return CliUsageError("container: list, create or extract?");
  std::string what = argv[0];
  if (what == "list" && argc == 2) return ListContainer(argv[1]);
  if (what == "create") return CreateContainer(argc - 1, argv + 1);
  if (what == "extract" && argc == 3) return ExtractContainer(argv[1], argv[2]);
  return CliUsageError("container list FILE | create OUT [--level N] FILE... | extract FILE DIR");
}
