// Tests of layer resource files: layout, round trip with thumbnail, messages and refusals.
#include "editor/import/import_state.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_file.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/block_container.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/resource_from_picture.h"
#include "tests/support/hostile_blocks.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

class ResourceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { StartResourceTest(); }
  void TearDown() override {
    ResetHooks();
    FreeSlot(kSlotThumbFirst);
  }
  std::vector<uint8_t> Block(const ResourceBuffer& b) {
    std::vector<uint8_t> out(kResourceBlockSize);
    EncodeResourceBlock(b, out.data());
    return out;
  }
  TempProgramFolder folder;
};

// Field offsets: defaults at 0, pixel (x, y) at 16 + 128x + y, groups as signed bytes at 9232,
// palette at 9488, behind flags at 10512, all little-endian.
TEST_F(ResourceFileTest, BlockLayout) {
  ResourceBuffer b;
  std::memset(&b, 0, sizeof b);
  b.defaults[1] = 0x00332211;
  b.pixels[ColumnMajorIndex(5, 7)] = 0xAB;
  b.groups[3] = kGroupDelete;
  b.groups[4] = kGroupFixed;
  b.palette[255] = kNoColor;
  b.behind = 0x0009;
  std::vector<uint8_t> bytes = Block(b);
  EXPECT_EQ(0x11, bytes[4]);
  EXPECT_EQ(0x33, bytes[6]);
  EXPECT_EQ(0xAB, bytes[16 + 128 * 5 + 7]);
  EXPECT_EQ(254, bytes[9232 + 3]);
  EXPECT_EQ(255, bytes[9232 + 4]);
  EXPECT_EQ(0xFF, bytes[9488 + 4 * 255 + 3]);
  EXPECT_EQ(9, bytes[10512]);
  EXPECT_EQ(0, bytes[10513]);
  ResourceBuffer back;
  ASSERT_EQ(0, DecodeResourceBlock(bytes.data(), bytes.size(), &back));
  EXPECT_TRUE(SameResource(b, back));
  EXPECT_EQ(kGroupDelete, back.groups[3]);
}

// Saving the import buffer and reading it back gives the same resource and a 48 x 64 thumbnail
// of the standing front frame, background and delete pixels white; progress lines as the
// editor shows them.
TEST_F(ResourceFileTest, RoundTripWithThumbnail) {
  MakeSampleResource(3, &g_import->buffer);
  ASSERT_EQ(0, SaveResource(g_import->buffer, "hat.kfr"));
  EXPECT_EQ((std::vector<std::string>{"show:save...|hat.kfr", "hide"}), RecordedProgress());
  EXPECT_FALSE(FileExists("hat.kfr.BMP"));
  RecordedProgress().clear();
  ASSERT_EQ(0, ReadResource("HAT.KFR", kSlotThumbFirst));
  EXPECT_TRUE(RecordedProgress().empty());
  EXPECT_TRUE(RecordedMessages().empty());
  EXPECT_TRUE(SameResource(g_import->buffer, g_library->transfer_buffer));
  ASSERT_TRUE(SlotExists(kSlotThumbFirst));
  EXPECT_EQ(48, g_slots[kSlotThumbFirst].width);
  EXPECT_EQ(64, g_slots[kSlotThumbFirst].height);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 48; ++x) {
      uint8_t e = g_import->buffer.pixels[ColumnMajorIndex(24 + x / 2, 64 + y / 2)];
      ColorGroup g = g_import->buffer.groups[e];
      Color expected = g == kGroupBackground || g == kGroupDelete ? MakeColor(255, 255, 255)
                                                                  : g_import->buffer.palette[e];
      ASSERT_EQ(expected, GetSlotPixel(kSlotThumbFirst, x, y)) << x << "," << y;
    }
  ASSERT_EQ(0, ReadResource("hat.kfr", kReadWithProgress));
  EXPECT_EQ((std::vector<std::string>{"show:open...|hat.kfr", "hide"}), RecordedProgress());
}

// A front frame all background gives a white thumbnail.
TEST_F(ResourceFileTest, BackgroundFrameGivesWhiteThumbnail) {
  MakeSampleResource(1, &g_import->buffer);
  std::memset(g_import->buffer.pixels, 0, sizeof g_import->buffer.pixels);  // entry 0, group 0
  ASSERT_EQ(0, SaveResource(g_import->buffer, "plain.kfr"));
  ASSERT_EQ(0, ReadResource("plain.kfr", kSlotThumbFirst));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 48; ++x)
      ASSERT_EQ(MakeColor(255, 255, 255), GetSlotPixel(kSlotThumbFirst, x, y));
}

// Files that cannot be opened or whose first block is missing, damaged or of another size are
// refused with the editor's message, and the transfer buffer stays as it was.
TEST_F(ResourceFileTest, RefusalsLeaveTransferBufferUntouched) {
  ResourceBuffer sample;
  MakeSampleResource(2, &sample);
  std::vector<uint8_t> good = Block(sample);
  std::vector<uint8_t> short_block(good.begin(), good.end() - 1);
  std::vector<uint8_t> long_block = good;
  long_block.push_back(0);
  ASSERT_EQ(0, WriteContainer("short.kfr", {short_block}));
  ASSERT_EQ(0, WriteContainer("long.kfr", {long_block}));
  ASSERT_EQ(0, WriteContainer("empty.kfr", {}));
  // A compressed resource block with one byte of its stream changed.
  std::vector<uint8_t> packed;
  ASSERT_EQ(0, WriteContainer("good.kfr", {good}));
  ASSERT_EQ(0, ReadWholeFile("good.kfr", &packed));
  ASSERT_LT(packed.size(), good.size());  // it was compressed
  packed[40] ^= 0x5A;
  ASSERT_EQ(0, WriteFileAtomic("damaged.kfr", packed.data(), packed.size()));
  // Sizes that claim more than the file holds.
  std::vector<uint8_t> truncated = StoredBlock(good);
  truncated.erase(truncated.end() - 10, truncated.end());
  ASSERT_EQ(0, WriteFileAtomic("truncated.kfr", truncated.data(), truncated.size()));
  // 30 bytes whose stream really unpacks to almost 4 GiB; and the same stream under a container
  // header that gives the right size.
  std::vector<uint8_t> bomb = ContainerBombBlock(kBombClaim);
  ASSERT_EQ(0, WriteFileAtomic("bomb.kfr", bomb.data(), bomb.size()));
  bomb = ContainerBombBlock(kBombClaim, kResourceBlockSize);
  ASSERT_EQ(0, WriteFileAtomic("disguised.kfr", bomb.data(), bomb.size()));

  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.kfr", "Can't open file.\rmissing.kfr"},
      {"short.kfr", "File is destroyed.\rshort.kfr"},
      {"long.kfr", "File is destroyed.\rlong.kfr"},
      {"empty.kfr", "File is destroyed.\rempty.kfr"},
      {"damaged.kfr", "File is destroyed.\rdamaged.kfr"},
      {"truncated.kfr", "File is destroyed.\rtruncated.kfr"},
      {"bomb.kfr", "File is destroyed.\rbomb.kfr"},
      {"disguised.kfr", "File is destroyed.\rdisguised.kfr"},
  };
  MakeSampleResource(9, &g_library->transfer_buffer);
  ResourceBuffer before = g_library->transfer_buffer;
  long peak = PeakMemoryKilobytes();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    RecordedMessages().clear();
    RecordedProgress().clear();
    EXPECT_EQ(-1, ReadResource(c.file, kReadWithProgress));
    ASSERT_EQ(1u, RecordedMessages().size());
    EXPECT_EQ("Velmor.EX", RecordedMessages()[0].title);
    EXPECT_EQ(c.message, RecordedMessages()[0].text);
    EXPECT_EQ(kButtonsOk, RecordedMessages()[0].buttons);
    EXPECT_EQ("hide", RecordedProgress().back());
    EXPECT_TRUE(SameResource(before, g_library->transfer_buffer));
  }
  EXPECT_LT(PeakMemoryKilobytes() - peak, 64 * 1024);  // no claim was decoded
}

// A file with the resource block only, or with a second block that is no BMP, still reads;
// the requested thumbnail slot is left empty.
TEST_F(ResourceFileTest, MissingThumbnailStillReads) {
  ResourceBuffer sample;
  MakeSampleResource(4, &sample);
  ASSERT_EQ(0, WriteContainer("bare.kfr", {Block(sample)}));
  std::vector<uint8_t> not_bmp(300, 'x');
  ASSERT_EQ(0, WriteContainer("odd.kfr", {Block(sample), not_bmp}));
  // A thumbnail block that claims almost 4 GiB is not decoded.
  std::vector<uint8_t> bomb = StoredBlock(Block(sample)), second = ContainerBombBlock(kBombClaim);
  bomb.insert(bomb.end(), second.begin(), second.end());
  ASSERT_EQ(0, WriteFileAtomic("bomb.kfr", bomb.data(), bomb.size()));
  long peak = PeakMemoryKilobytes();
  for (const char* file : {"bare.kfr", "odd.kfr", "bomb.kfr"}) {
    SCOPED_TRACE(file);
    ASSERT_EQ(0, CreateSlot(kSlotThumbFirst, 5, 5));  // a thumbnail of an earlier resource
    EXPECT_EQ(0, ReadResource(file, kSlotThumbFirst));
    EXPECT_TRUE(RecordedMessages().empty());
    EXPECT_FALSE(SlotExists(kSlotThumbFirst));
    EXPECT_TRUE(SameResource(sample, g_library->transfer_buffer));
  }
  EXPECT_LT(PeakMemoryKilobytes() - peak, 64 * 1024);
  ASSERT_EQ(0, LoadResourceIntoBuffer("bare.kfr", &g_import->buffer));
  EXPECT_TRUE(SameResource(sample, g_import->buffer));
}

// Loading into the import buffer copies every field; a failed load leaves it unchanged.
TEST_F(ResourceFileTest, LoadIntoImportBuffer) {
  MakeSampleResource(5, &g_import->buffer);
  ASSERT_EQ(0, SaveResource(g_import->buffer, "a.kfr"));
  ResourceBuffer saved = g_import->buffer;
  MakeSampleResource(6, &g_import->buffer);
  ResourceBuffer other = g_import->buffer;
  EXPECT_EQ(-1, LoadResourceIntoBuffer("none.kfr", &g_import->buffer));
  EXPECT_TRUE(SameResource(other, g_import->buffer));
  ASSERT_EQ(0, LoadResourceIntoBuffer("a.kfr", &g_import->buffer));
  EXPECT_TRUE(SameResource(saved, g_import->buffer));
}

// A resource that cannot be created gives "Can't save file." with the file name and no file;
// an existing file survives a failed save.
TEST_F(ResourceFileTest, SaveFailureShowsMessage) {
  MakeSampleResource(7, &g_import->buffer);
  EXPECT_EQ(-1, SaveResource(g_import->buffer, "nofolder\\hat.kfr"));
  ASSERT_EQ(1u, RecordedMessages().size());
  EXPECT_EQ("Velmor.EX", RecordedMessages()[0].title);
  EXPECT_EQ("Can't save file.\rhat.kfr", RecordedMessages()[0].text);
  EXPECT_EQ((std::vector<std::string>{"show:save...|hat.kfr", "hide"}), RecordedProgress());
  EXPECT_FALSE(FolderExists("nofolder"));
}

// The plain import: entries in order of first appearance over the frames (row by row, then
// column, x outer, y inner), all fixed except the background colour.
TEST_F(ResourceFileTest, ResourceFromPictureOrdersEntries) {
  ASSERT_EQ(0, CreateSlot(kSlotTemp, 72, 128));
  FillSlotBox(kSlotTemp, 0, 0, 72, 128, MakeColor(1, 1, 1));
  SetSlotPixel(kSlotTemp, 0, 1, MakeColor(2, 2, 2));    // frame (0,0), x 0, y 1
  SetSlotPixel(kSlotTemp, 1, 0, MakeColor(3, 3, 3));    // frame (0,0), x 1, y 0: after
  SetSlotPixel(kSlotTemp, 24, 0, MakeColor(4, 4, 4));   // frame (1,0)
  SetSlotPixel(kSlotTemp, 0, 32, MakeColor(5, 5, 5));   // frame (0,1): after frame (2,0)
  SetSlotPixel(kSlotTemp, 48, 31, MakeColor(6, 6, 6));  // frame (2,0)
  ResourceBuffer b;
  EXPECT_EQ(6, ResourceFromPicture(kSlotTemp, MakeColor(1, 1, 1), &b));
  const Color order[] = {MakeColor(1, 1, 1), MakeColor(2, 2, 2), MakeColor(3, 3, 3),
                         MakeColor(4, 4, 4), MakeColor(6, 6, 6), MakeColor(5, 5, 5)};
  for (int e = 0; e < 6; ++e) EXPECT_EQ(order[e], b.palette[e]) << e;
  EXPECT_EQ(kGroupBackground, b.groups[0]);
  EXPECT_EQ(kGroupFixed, b.groups[1]);
  EXPECT_EQ(kNoColor, b.palette[6]);
  EXPECT_EQ(4, b.pixels[ColumnMajorIndex(48, 31)]);
  EXPECT_EQ(0, b.defaults[0]);
  FreeSlot(kSlotTemp);
}

}  // namespace
