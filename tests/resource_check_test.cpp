// Reading resources from one read of their bytes, as the library does for every file of a set:
// each damaged file gives the block reader's verdict, silently, and the same thumbnail, and the
// thumbnail read later says nothing and gives the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

class ResourceCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenImageLibrary();
    RecordHooks();
    ASSERT_EQ(WriteSampleResourceFile("good.kfr", 4), 0);
    ASSERT_EQ(ReadWholeFile("good.kfr", &good), 0);
  }
  void TearDown() override {
    FreeSlot(kSlotThumbFirst);
    FreeSlot(kSlotThumbFirst + 1);
    ResetHooks();
  }
  void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(WriteFileAtomic(path, bytes.data(), bytes.size()), 0);
  }
  std::vector<uint8_t> good;
  TempProgramFolder folder;
};

// What a read leaves: its result, its messages and the transfer buffer.
struct Outcome {
  int result;
  std::vector<std::string> messages;
  ResourceBuffer transfer;
};

template <class Read>
Outcome Observe(Read read) {
  RecordedMessages().clear();
  MakeSampleResource(99, &g_library->transfer_buffer);  // what an unread file must leave
  Outcome o;
  o.result = read();
  for (const auto& m : RecordedMessages()) o.messages.push_back(m.text);
  o.transfer = g_library->transfer_buffer;
  return o;
}

}  // namespace

TEST_F(ResourceCheckTest, EveryDamageGivesTheBlockReadersResultAndMessage) {
  // The first block's header is at 0 (unpacked size) and 4 (stored size).
  auto with = [&](std::function<void(std::vector<uint8_t>*)> change) {
    std::vector<uint8_t> b = good;
    change(&b);
    return b;
  };
  const uint32_t stored = good[4] | good[5] << 8 | good[6] << 16 | good[7] << 24;
  ASSERT_LT(stored, 10514u) << "the sample's resource block is compressed";
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file at all
  } kFiles[] = {
      {"a good file", good},
      {"no file", {}},
      {"not a container", {'n', 'o', 't'}},
      {"cut inside the first block", with([](auto* b) { b->resize(40); })},
      {"only the resource block", with([&](auto* b) { b->resize(8 + stored); })},
      {"a resource block of 10513 bytes", with([](auto* b) { (*b)[0] = 0x11; })},
      {"stored longer than unpacked", with([](auto* b) { (*b)[5] = 0x7F; })},
      {"a flipped bit in the compressed stream", with([](auto* b) { (*b)[40] ^= 0x10; })},
      {"a wrong magic", with([](auto* b) { (*b)[8] = 'X'; })},
      {"a stored resource block of the right size", StoredBlock(std::vector<uint8_t>(10514, 7))},
  };
  for (const auto& f : kFiles) {
    SCOPED_TRACE(f.name);
    if (f.bytes.empty()) {
      DeleteFile("file.kfr");
    } else {
      Write("file.kfr", f.bytes);
    }
    const Outcome reader = Observe([] { return ReadResource("file.kfr", kReadSilent); });
    // The library's check: the reader's verdict, silently, the transfer buffer left as it was.
    const Outcome untouched = Observe([] { return -1; });
    const Outcome checked = Observe([] { return ProbeResource("file.kfr", -1); });
    EXPECT_EQ(checked.result, reader.result);
    EXPECT_TRUE(checked.messages.empty());
    EXPECT_TRUE(SameResource(checked.transfer, untouched.transfer));
    // With a slot, the same verdict and the reader's thumbnail whenever the reader made one.
    RecordedMessages().clear();
    const bool with_picture =
        ReadResource("file.kfr", kSlotThumbFirst) == 0 && SlotExists(kSlotThumbFirst);
    EXPECT_EQ(ProbeResource("file.kfr", kSlotThumbFirst + 1), reader.result);
    EXPECT_EQ(SlotExists(kSlotThumbFirst + 1), with_picture);
    if (with_picture) {
      const ImageSlot &a = g_slots[kSlotThumbFirst], &b = g_slots[kSlotThumbFirst + 1];
      ASSERT_EQ(a.width * a.height, b.width * b.height);
      EXPECT_TRUE(std::equal(a.rgb, a.rgb + 3 * a.width * a.height, b.rgb));
    }
    FreeSlot(kSlotThumbFirst);
    FreeSlot(kSlotThumbFirst + 1);
    // The thumbnail alone: the reader's picture whenever the reader made one; never a message.
    // (It does not decode the resource block, whose damage the lists' check reports.)
    RecordedMessages().clear();
    const bool made = ReadResource("file.kfr", kSlotThumbFirst) == 0 && SlotExists(kSlotThumbFirst);
    RecordedMessages().clear();
    const int alone = ReadResourceThumbnail("file.kfr", kSlotThumbFirst + 1);
    EXPECT_TRUE(RecordedMessages().empty());
    EXPECT_EQ(SlotExists(kSlotThumbFirst + 1), alone == 0);
    if (made) {
      ASSERT_EQ(alone, 0);
      const ImageSlot &a = g_slots[kSlotThumbFirst], &b = g_slots[kSlotThumbFirst + 1];
      ASSERT_EQ(a.width * a.height, b.width * b.height);
      EXPECT_TRUE(std::equal(a.rgb, a.rgb + 3 * a.width * a.height, b.rgb));
    }
    FreeSlot(kSlotThumbFirst);
  }
}
