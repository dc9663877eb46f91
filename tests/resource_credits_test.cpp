// Tests of the credits of layer resources: the block's layout, round trips, files of earlier
// versions and files read by the earlier reader, damaged blocks and setting credits in a file.
#include "editor/resources/resource_credits.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/block_container.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/imageio/image_files.h"
#include "editor/import/import_state.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

const ResourceCredits kNoCredits;
const ResourceCredits kSample = {"Ada Pixel\nBo Sprite", "CC-BY-4.0", "https://example.org/hat",
                                 "Recoloured from the red hat."};

class ResourceCreditsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartResourceTest();
    MakeSampleResource(3, &g_import->buffer);
  }
  void TearDown() override {
    ResetHooks();
    FreeSlot(kSlotThumbFirst);
  }
  std::vector<uint8_t> FileBytes(const std::string& name) {
    std::vector<uint8_t> bytes;
    EXPECT_EQ(0, ReadWholeFile(name, &bytes));
    return bytes;
  }
  TempProgramFolder folder;
};

bool SameCredits(const ResourceCredits& a, const ResourceCredits& b) {
  return a.authors == b.authors && a.licence == b.licence && a.source == b.source &&
         a.note == b.note;
}

// The earlier reader's rule, kept here as it was: the first block must be the 10514-byte
// resource block, the second is the thumbnail BMP; it looks at no further block.
int EarlierReader(const std::string& path, ResourceBuffer* out, bool* thumbnail) {
  if (BlockReaderOpen(path) != 0) return -1;
  const uint8_t* data = BlockReaderNext();
  int result = -1;
  if (data && BlockReaderBlockSize() == static_cast<int64_t>(kResourceBlockSize) &&
      DecodeResourceBlock(data, kResourceBlockSize, out) == 0) {
    result = 0;
    const uint8_t* bmp = BlockReaderNext();
    const int64_t size = BlockReaderBlockSize();
    *thumbnail = bmp && size > 2 && bmp[0] == 'B' && bmp[1] == 'M' &&
                 SlotFromBmpBytes(kSlotThumbFirst, bmp, static_cast<size_t>(size)) == 0;
  }
  BlockReaderClose();
  return result;
}

// "KFRC", version 1, then each field as a 16-bit little-endian length and its bytes.
TEST_F(ResourceCreditsTest, BlockLayout) {
  std::vector<uint8_t> block;
  ASSERT_EQ(0, EncodeCreditsBlock({"A\nB", "CC0-1.0", "", "n"}, &block));
  const std::vector<uint8_t> expected = {'K', 'F', 'R', 'C', 1,   3,   0,   'A', '\n', 'B', 7, 0,
                                         'C', 'C', '0', '-', '1', '.', '0', 0,   0,    1,   0, 'n'};
  EXPECT_EQ(expected, block);
  ResourceCredits read;
  ASSERT_EQ(0, DecodeCreditsBlock(block.data(), block.size(), &read));
  EXPECT_TRUE(SameCredits({"A\nB", "CC0-1.0", "", "n"}, read));
  EXPECT_EQ("A, B", CreditsAuthorsLine(read));
}

// A file with credits is the file without them followed by one more block: the earlier reader
// reads it as before, resource and thumbnail, and today's reader gives the credits back.
TEST_F(ResourceCreditsTest, CreditedFileReadsInEarlierReader) {
  ASSERT_EQ(0, SaveResource(g_import->buffer, "plain.kfr"));
  ASSERT_EQ(0, SaveResource(g_import->buffer, "credited.kfr", &kSample));
  const std::vector<uint8_t> plain = FileBytes("plain.kfr"), credited = FileBytes("credited.kfr");
  ASSERT_GT(credited.size(), plain.size());
  EXPECT_EQ(0, std::memcmp(plain.data(), credited.data(), plain.size()));
  ResourceBuffer earlier;
  bool thumbnail = false;
  ASSERT_EQ(0, EarlierReader("credited.kfr", &earlier, &thumbnail));
  EXPECT_TRUE(SameResource(g_import->buffer, earlier));
  EXPECT_TRUE(thumbnail);
  ResourceCredits read;
  ASSERT_EQ(0, ReadResourceCredits("credited.kfr", &read));
  EXPECT_TRUE(SameCredits(kSample, read));
  ASSERT_EQ(0, ReadResource("credited.kfr", kSlotThumbFirst));
  EXPECT_TRUE(SameResource(g_import->buffer, TransferBuffer()));
  EXPECT_TRUE(SlotExists(kSlotThumbFirst));
  EXPECT_TRUE(RecordedMessages().empty());
}

// Files of earlier versions (two blocks, or the resource block alone) read with no credits;
// empty credits write no block.
TEST_F(ResourceCreditsTest, EarlierFilesHaveNoCredits) {
  std::vector<uint8_t> block(kResourceBlockSize);
  EncodeResourceBlock(g_import->buffer, block.data());
  ASSERT_EQ(0, WriteContainer("alone.kfr", {block}));
  ASSERT_EQ(0, SaveResource(g_import->buffer, "two.kfr"));
  ASSERT_EQ(0, SaveResource(g_import->buffer, "empty.kfr", &kNoCredits));
  EXPECT_EQ(FileBytes("two.kfr"), FileBytes("empty.kfr"));
  for (const char* name : {"alone.kfr", "two.kfr"}) {
    ResourceCredits read = kSample;
    EXPECT_EQ(0, ReadResourceCredits(name, &read)) << name;
    EXPECT_TRUE(CreditsEmpty(read)) << name;
  }
  ResourceCredits read = kSample;
  EXPECT_EQ(-1, ReadResourceCredits("none.kfr", &read));
  EXPECT_TRUE(CreditsEmpty(read));
}

// A damaged credits block is no credits; the resource and its thumbnail still read. A later
// version's block with more after the four fields gives those fields.
TEST_F(ResourceCreditsTest, DamagedAndLaterBlocks) {
  std::vector<uint8_t> good;
  ASSERT_EQ(0, EncodeCreditsBlock(kSample, &good));
  struct Case {
    const char* name;
    std::vector<uint8_t> block;
    bool reads;
  };
  std::vector<uint8_t> later = good, cut = good, magic = good, version = good, length = good,
                       control = good, longer = {'K', 'F', 'R', 'C', 1, 0x01, 0x04};
  later[4] = 2;
  later.insert(later.end(), {9, 9, 9});
  cut.pop_back();
  magic[0] = 'X';
  version[4] = 0;
  length[5] = 0xFF;
  control[7] = 0x1B;
  longer.resize(longer.size() + 0x401 + 6, 'a');
  const Case cases[] = {
      {"later version", later, true},     {"cut short", cut, false},
      {"wrong magic", magic, false},      {"version 0", version, false},
      {"length past end", length, false}, {"control character", control, false},
      {"field too long", longer, false},
  };
  std::vector<uint8_t> resource(kResourceBlockSize), bmp;
  EncodeResourceBlock(g_import->buffer, resource.data());
  ASSERT_EQ(0, DrawResourceThumbnail(g_import->buffer, kSlotTemp));
  ASSERT_EQ(0, EncodeSlotAsBmp8(kSlotTemp, kNoColor, &bmp));
  FreeSlot(kSlotTemp);
  for (const Case& c : cases) {
    ResourceCredits decoded = kSample;
    decoded.note = "untouched";
    const ResourceCredits before = decoded;
    const bool decodes = DecodeCreditsBlock(c.block.data(), c.block.size(), &decoded) == 0;
    EXPECT_EQ(c.reads, decodes) << c.name;
    if (!decodes) {
      EXPECT_TRUE(SameCredits(before, decoded)) << c.name;
    }
    ASSERT_EQ(0, WriteContainer("c.kfr", {resource, bmp, c.block})) << c.name;
    ResourceCredits read, peeked;
    EXPECT_EQ(0, ReadResourceCredits("c.kfr", &read)) << c.name;
    EXPECT_EQ(c.reads, SameCredits(kSample, read)) << c.name;
    EXPECT_EQ(!c.reads, CreditsEmpty(read)) << c.name;
    EXPECT_EQ(0, PeekResourceCredits("c.kfr", &peeked)) << c.name;
    EXPECT_TRUE(SameCredits(read, peeked)) << c.name << ": the quick reader finds the same";
    EXPECT_EQ(0, ReadResource("c.kfr", kSlotThumbFirst)) << c.name;
    EXPECT_TRUE(SlotExists(kSlotThumbFirst)) << c.name;
  }
  EXPECT_TRUE(RecordedMessages().empty());
}

// A file without thumbnail carries its credits as its second block; the earlier reader finds
// no thumbnail there and still reads the resource.
TEST_F(ResourceCreditsTest, CreditsWithoutThumbnail) {
  std::vector<uint8_t> resource(kResourceBlockSize), credits;
  EncodeResourceBlock(g_import->buffer, resource.data());
  ASSERT_EQ(0, EncodeCreditsBlock(kSample, &credits));
  ASSERT_EQ(0, WriteContainer("c.kfr", {resource, credits}));
  ResourceCredits read, peeked;
  ASSERT_EQ(0, ReadResourceCredits("c.kfr", &read));
  EXPECT_TRUE(SameCredits(kSample, read));
  ASSERT_EQ(0, PeekResourceCredits("c.kfr", &peeked));
  EXPECT_TRUE(SameCredits(kSample, peeked));
  ResourceBuffer earlier;
  bool thumbnail = true;
  ASSERT_EQ(0, EarlierReader("c.kfr", &earlier, &thumbnail));
  EXPECT_FALSE(thumbnail);
}

// Setting credits keeps the resource and thumbnail blocks; new credits replace the old, empty
// ones remove the block; a file that is no resource stays as it was.
TEST_F(ResourceCreditsTest, SetCreditsInFile) {
  ASSERT_EQ(0, SaveResource(g_import->buffer, "a.kfr"));
  const std::vector<uint8_t> plain = FileBytes("a.kfr");
  ASSERT_EQ(0, SetResourceCredits("a.kfr", kSample));
  ASSERT_EQ(0, SaveResource(g_import->buffer, "b.kfr", &kSample));
  EXPECT_EQ(FileBytes("b.kfr"), FileBytes("a.kfr"));
  const ResourceCredits other = {"Cy", "CC0-1.0", "", ""};
  ASSERT_EQ(0, SetResourceCredits("a.kfr", other));
  ResourceCredits read;
  ASSERT_EQ(0, ReadResourceCredits("a.kfr", &read));
  EXPECT_TRUE(SameCredits(other, read));
  ASSERT_EQ(0, SetResourceCredits("a.kfr", {}));
  EXPECT_EQ(plain, FileBytes("a.kfr"));
  folder.Write("bad.kfr", "not a resource");
  EXPECT_EQ(-1, SetResourceCredits("bad.kfr", kSample));
  EXPECT_EQ("not a resource", ReadFileText(folder.path + "bad.kfr"));
  EXPECT_TRUE(RecordedMessages().empty());
}

// Credits that cannot be stored (a field too long, a control character) fail the save with
// "Can't save file."; the earlier file of that name stays.
TEST_F(ResourceCreditsTest, UnfitCreditsFailTheSave) {
  ASSERT_EQ(0, SaveResource(g_import->buffer, "a.kfr"));
  const std::vector<uint8_t> before = FileBytes("a.kfr");
  const ResourceCredits unfit[] = {{std::string(kCreditsFieldMax + 1, 'a'), "", "", ""},
                                   {"", "CC0\n", "", ""},
                                   {"", "", "\t", ""}};
  for (const ResourceCredits& credits : unfit) {
    RecordedMessages().clear();
    EXPECT_EQ(-1, SaveResource(g_import->buffer, "a.kfr", &credits));
    ASSERT_EQ(1u, RecordedMessages().size());
    EXPECT_EQ("Can't save file.\ra.kfr", RecordedMessages()[0].text);
    EXPECT_EQ(before, FileBytes("a.kfr"));
  }
}

}  // namespace

// The quick reader passes over the resource block and the thumbnail by their headers: it gives
// the credits of every file the full reader reads, and of a file whose resource block claims its
// size but does not unpack; a first block of another size, a file cut inside it, no container
// and no file give -1 and no credits.
TEST_F(ResourceCreditsTest, TheQuickReaderPassesOverTheBlocksItNeedNotRead) {
  std::vector<uint8_t> resource(kResourceBlockSize), bmp, credits;
  EncodeResourceBlock(g_import->buffer, resource.data());
  ASSERT_EQ(0, DrawResourceThumbnail(g_import->buffer, kSlotTemp));
  ASSERT_EQ(0, EncodeSlotAsBmp8(kSlotTemp, kNoColor, &bmp));
  FreeSlot(kSlotTemp);
  ASSERT_EQ(0, EncodeCreditsBlock(kSample, &credits));
  ASSERT_EQ(0, SaveResource(g_import->buffer, "saved.kfr", &kSample));
  ASSERT_EQ(0, WriteContainer("three.kfr", {resource, bmp, credits}));
  ASSERT_EQ(0, WriteContainer("short.kfr", {std::vector<uint8_t>(100, 1), bmp, credits}));
  ASSERT_EQ(0, WriteContainer("plain.kfr", {resource, bmp}));
  // A compressed resource block whose packed bytes are spoilt: its header still claims the size.
  std::vector<uint8_t> spoilt = FileBytes("saved.kfr");
  spoilt[20] ^= 0xFF;
  spoilt[21] ^= 0xFF;
  ASSERT_EQ(0, WriteFileAtomic("spoilt.kfr", spoilt.data(), spoilt.size()));
  std::vector<uint8_t> cut = FileBytes("saved.kfr");
  cut.resize(30);
  ASSERT_EQ(0, WriteFileAtomic("cut.kfr", cut.data(), cut.size()));
  folder.Write("text.kfr", "no container at all");
  const struct {
    const char* file;
    int result;
    bool credited;
  } kCases[] = {
      {"saved.kfr", 0, true},     {"three.kfr", 0, true}, {"plain.kfr", 0, false},
      {"short.kfr", -1, false},   {"cut.kfr", -1, false}, {"text.kfr", -1, false},
      {"missing.kfr", -1, false},
  };
  for (const auto& c : kCases) {
    ResourceCredits peeked = kSample, read;
    EXPECT_EQ(PeekResourceCredits(c.file, &peeked), c.result) << c.file;
    EXPECT_EQ(SameCredits(peeked, kSample), c.credited) << c.file;
    EXPECT_EQ(CreditsEmpty(peeked), !c.credited) << c.file;
    if (ReadResourceCredits(c.file, &read) == 0) {
      EXPECT_TRUE(SameCredits(read, peeked)) << c.file;
    }
  }
  ResourceCredits peeked, read;
  EXPECT_EQ(PeekResourceCredits("spoilt.kfr", &peeked), 0);
  EXPECT_TRUE(SameCredits(peeked, kSample)) << "the credits of a damaged piece are still its own";
  EXPECT_EQ(ReadResourceCredits("spoilt.kfr", &read), -1) << "the full reader refuses it";
  EXPECT_TRUE(RecordedMessages().empty());
}
