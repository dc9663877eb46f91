// The block container: block order and sizes, stored versus compressed blocks, the one-open rule,
// truncated and damaged files, and a writer that never destroys the previous file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "common/block_container.h"
#include "common/files.h"
#include "common/jc_codec.h"
#include "tests/support/test_support.h"

static std::vector<uint8_t> Bytes(const std::string& s) {
  return {s.begin(), s.end()};
}

static std::vector<uint8_t> RandomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

static std::vector<uint8_t> Compressible(size_t n) {
  std::vector<uint8_t> v(n);
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>((i / 7) % 5 + 'a');
  return v;
}

static uint32_t Le32(const std::string& s, size_t at) {
  return static_cast<uint8_t>(s[at]) | static_cast<uint8_t>(s[at + 1]) << 8 |
         static_cast<uint8_t>(s[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(s[at + 3])) << 24;
}

// Reads every block; stops at the first one that is none.
static std::vector<std::vector<uint8_t>> ReadAll(const std::string& path) {
  std::vector<std::vector<uint8_t>> blocks;
  if (BlockReaderOpen(path) != 0) return blocks;
  while (const uint8_t* b = BlockReaderNext()) blocks.emplace_back(b, b + BlockReaderBlockSize());
  EXPECT_EQ(BlockReaderBlockSize(), -1);
  BlockReaderClose();
  return blocks;
}

TEST(Container, BlocksComeBackInOrderStoredWhenCompressionDoesNotPay) {
  TempProgramFolder dir;
  auto text = Compressible(5000);
  auto noise = RandomBytes(3000, 1);
  ASSERT_EQ(BlockWriterCreate("Sub.Bin"), 0);
  EXPECT_EQ(BlockWriterAddBlock(text.data(), text.size(), 9), 0);
  EXPECT_EQ(BlockWriterAddBlock(noise.data(), noise.size(), 9), 0);
  EXPECT_EQ(BlockWriterAddBlock(noise.data(), 0, 9), -1);  // empty data: no block
  EXPECT_EQ(BlockWriterAddBlock(text.data(), 1, 9), 0);
  ASSERT_EQ(BlockWriterClose(), 0);

  std::string file = ReadFileText(dir.path + "Sub.Bin");
  ASSERT_GT(file.size(), 8u);
  EXPECT_EQ(Le32(file, 0), 5000u);
  uint32_t s1 = Le32(file, 4);
  EXPECT_LT(s1, 5000u);
  EXPECT_EQ(file.substr(8, 2), "JC");
  size_t second = 8 + s1;
  EXPECT_EQ(Le32(file, second), 3000u);
  EXPECT_EQ(Le32(file, second + 4), 3000u);  // noise is stored: both sizes equal
  EXPECT_EQ(file.substr(second + 8, 3000), std::string(noise.begin(), noise.end()));
  size_t third = second + 8 + 3000;
  EXPECT_EQ(file.size(), third + 9);  // one byte, stored

  auto blocks = ReadAll("sub.bin");  // names match ignoring case
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0], text);
  EXPECT_EQ(blocks[1], noise);
  EXPECT_EQ(blocks[2], std::vector<uint8_t>{'a'});
}

TEST(Container, EmptyContainerIsAnEmptyFile) {
  TempProgramFolder dir;
  ASSERT_EQ(BlockWriterCreate("empty.bin"), 0);
  ASSERT_EQ(BlockWriterClose(), 0);
  EXPECT_EQ(ReadFileText(dir.path + "empty.bin"), "");
  ASSERT_EQ(BlockReaderOpen("empty.bin"), 0);
  EXPECT_EQ(BlockReaderNext(), nullptr);
  EXPECT_EQ(BlockReaderBlockSize(), -1);
  BlockReaderClose();
  EXPECT_EQ(BlockReaderBlockSize(), -1);  // nothing open
}

TEST(Container, OpenFailuresAndAddFile) {
  TempProgramFolder dir;
  EXPECT_EQ(BlockReaderOpen("missing.bin"), -1);
  EXPECT_EQ(BlockWriterCreate("no\\such\\folder.bin"), -1);
  EXPECT_EQ(BlockWriterAddBlock(Bytes("x").data(), 1, 9), -1);  // nothing open
  const std::string data = std::string(4000, 'z').append("tail");
  dir.Write("in/Data.txt", data);
  dir.Write("in/empty.txt", "");
  ASSERT_EQ(BlockWriterCreate("out.bin"), 0);
  EXPECT_EQ(BlockWriterAddFile("IN\\data.txt", 9), 0);
  EXPECT_EQ(BlockWriterAddFile("in\\empty.txt", 9), -1);
  EXPECT_EQ(BlockWriterAddFile("in\\missing.txt", 9), -1);
  ASSERT_EQ(BlockWriterClose(), 0);
  auto blocks = ReadAll("out.bin");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(std::string(blocks[0].begin(), blocks[0].end()), data);
}

TEST(Container, OpeningAnotherContainerClosesTheOpenOne) {
  TempProgramFolder dir;
  auto data = Compressible(100);
  ASSERT_EQ(BlockWriterCreate("a.bin"), 0);
  ASSERT_EQ(BlockWriterAddBlock(data.data(), data.size(), 9), 0);
  // Opening for reading first finishes the container being written.
  ASSERT_EQ(BlockReaderOpen("a.bin"), 0);
  ASSERT_NE(BlockReaderNext(), nullptr);
  EXPECT_EQ(BlockReaderBlockSize(), 100);
  ASSERT_EQ(BlockWriterCreate("b.bin"), 0);
  EXPECT_EQ(BlockReaderBlockSize(), -1);  // the reader was closed
  EXPECT_EQ(BlockReaderNext(), nullptr);
  ASSERT_EQ(BlockWriterClose(), 0);
  EXPECT_TRUE(FileExists("b.bin"));
}

// Damaged files: the blocks before the damage come back, the damaged one is none.
TEST(Container, TruncatedAndDamagedBlocksAreNone) {
  TempProgramFolder dir;
  auto first = Compressible(2000);
  auto second = Compressible(3000);
  ASSERT_EQ(BlockWriterCreate("c.bin"), 0);
  ASSERT_EQ(BlockWriterAddBlock(first.data(), first.size(), 9), 0);
  ASSERT_EQ(BlockWriterAddBlock(second.data(), second.size(), 9), 0);
  ASSERT_EQ(BlockWriterClose(), 0);
  const std::string good = ReadFileText(dir.path + "c.bin");
  size_t second_at = 8 + Le32(good, 4);

  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  flipped[second_at + 8 + 20] ^= 0x5A;  // inside the second block's stream
  std::string wrong_size = good;
  wrong_size[second_at] = 1;  // the container's unpacked size no longer matches the block's
  std::string huge_stored = good;
  huge_stored[second_at + 7] = 0x7F;  // stored size beyond the file
  const std::vector<Case> cases = {
      {"cut inside the second block", good.substr(0, good.size() - 5)},
      {"cut inside the second header", good.substr(0, second_at + 5)},
      {"damaged stream", flipped},
      {"container size differs from the block header", wrong_size},
      {"stored size beyond the file", huge_stored},
  };
  for (const Case& c : cases) {
    dir.Write("d.bin", c.bytes);
    auto blocks = ReadAll("d.bin");
    ASSERT_EQ(blocks.size(), 1u) << c.name;
    EXPECT_EQ(blocks[0], first) << c.name;
  }
}

// A write error makes close fail and leaves the previous file as it was.
TEST(Container, WriteErrorKeepsThePreviousFile) {
  TempProgramFolder dir;
  dir.Write("keep.bin", "previous");
  auto noise = RandomBytes(1 << 20, 7);
  int added = 0, closed = 0;
  {
    FileSizeLimit limit(4096);
    ASSERT_EQ(BlockWriterCreate("keep.bin"), 0);
    added = BlockWriterAddBlock(noise.data(), noise.size(), 9);
    closed = BlockWriterClose();
  }
  EXPECT_EQ(added, -1);
  EXPECT_EQ(closed, -1);
  EXPECT_EQ(ReadFileText(dir.path + "keep.bin"), "previous");
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*", &entries), 0);
  EXPECT_EQ(entries.size(), 1u);  // no temporary file left behind
}

// The container is read block by block: a file of gigabytes (sparse here) whose blocks claim
// what the file holds costs only the blocks taken; a header claiming more than the file still
// holds, or a stored size beyond its unpacked size (which no writer makes), reserves nothing.
TEST(Container, HugeFileIsReadBlockByBlock) {
  TempProgramFolder dir;
  auto first = Compressible(2000);
  ASSERT_EQ(BlockWriterCreate("big.kfr"), 0);
  ASSERT_EQ(BlockWriterAddBlock(first.data(), first.size(), 9), 0);
  ASSERT_EQ(BlockWriterClose(), 0);
  const std::string good = ReadFileText(dir.path + "big.kfr");
  // Then a stored block that claims 1 GiB and has it, as zero bytes of a sparse file.
  std::string head(8, '\0');
  for (int i = 0; i < 4; ++i)
    head[i] = head[4 + i] = static_cast<char>((0x40000000u >> (8 * i)) & 0xFF);
  dir.Write("big.kfr", good + head);
  ASSERT_EQ(truncate((dir.path + "big.kfr").c_str(),
                     static_cast<off_t>(good.size() + 8) + (off_t{1} << 30)),
            0);
  const long before = PeakMemoryKilobytes();
  ASSERT_EQ(BlockReaderOpen("big.kfr"), 0);
  const uint8_t* block = BlockReaderNext();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(block, block + BlockReaderBlockSize()), first);
  EXPECT_EQ(BlockReaderNextSize(), int64_t{0x40000000});
  BlockReaderClose();
  EXPECT_LT(PeakMemoryKilobytes() - before, 64 * 1024);

  // A stored size above the unpacked size is passed over: the next block still reads.
  std::string longer = head;
  longer[0] = 4, longer[1] = longer[2] = longer[3] = 0;
  longer[4] = 12, longer[5] = longer[6] = longer[7] = 0;
  dir.Write("over.bin", longer + std::string(12, 'x') + good);
  auto blocks = ReadAll("over.bin");
  EXPECT_TRUE(blocks.empty());  // the reader stops at the first block that is none
  ASSERT_EQ(BlockReaderOpen("over.bin"), 0);
  EXPECT_EQ(BlockReaderNext(), nullptr);
  const uint8_t* after = BlockReaderNext();
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(after, after + BlockReaderBlockSize()), first);
  BlockReaderClose();
}
