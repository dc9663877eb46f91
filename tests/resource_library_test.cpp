// The resource lists of a set: their order, identifiers and thumbnails, the failures they report,
// and the lookups the composer makes in them.
#include "editor/resources/library_state.h"
#include "editor/resources/resource_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/background.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/randomize.h"
#include "editor/resources/resource_file.h"
#include "editor/shell/ui_text.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

class ResourceLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OpenImageLibrary();
    RecordHooks();
  }
  void TearDown() override {
    ClearResourceLists();
    ResetHooks();
  }
  void Write(const std::string& path, int seed = 1) {
    ASSERT_EQ(WriteSampleResourceFile(path, seed), 0) << path;
  }
  // Names that differ only in letter case: written under another name and renamed natively,
  // since system paths would find the existing file.
  void WriteExact(const std::string& folder_path, const std::string& name) {
    Write(folder_path + "\\written.kfr");
    std::string native = NativePath(folder_path);
    ASSERT_EQ(std::rename((native + "/written.kfr").c_str(), (native + "/" + name).c_str()), 0);
  }
  std::vector<std::string> Paths(int category) {
    std::vector<std::string> paths;
    for (const ResourceEntry& e : g_library->resource_lists[category]) paths.push_back(e.path);
    return paths;
  }
  // Every field of every entry of the list, one line each.
  std::vector<std::string> Entries(int category) {
    std::vector<std::string> lines;
    for (const ResourceEntry& e : g_library->resource_lists[category])
      lines.push_back(e.path + " " + std::to_string(e.picture) + " " + std::to_string(e.button) +
                      " " + std::to_string(e.readable) + std::to_string(e.checked));
    return lines;
  }
  TempProgramFolder folder;
};

}  // namespace

TEST_F(ResourceLibraryTest, ListsStartWithTheEmptyResourceAndSortByBytes) {
  Write("leer.kfr");
  WriteExact("set\\body", "b.kfr");
  WriteExact("set\\body", "A.kfr");
  WriteExact("set\\body", "a.kfr");
  Write("set\\head\\h.kfr");
  folder.MakeFolder("set/body/sub.kfr");  // a folder is never a resource
  folder.Write("set/body/notes.txt", "x");
  RecordedProgress().clear();
  ReadResourceLists("set");
  EXPECT_EQ(Paths(kCategoryBody),
            (std::vector<std::string>{"leer.kfr", "set\\body\\A.kfr", "set\\body\\a.kfr",
                                      "set\\body\\b.kfr"}));
  EXPECT_EQ(Paths(kCategoryHead), (std::vector<std::string>{"leer.kfr", "set\\head\\h.kfr"}));
  for (int c : {kCategoryHair, kCategorySuit, kCategoryItem})
    EXPECT_EQ(Paths(c), std::vector<std::string>{"leer.kfr"}) << "missing folder " << c;
  EXPECT_TRUE(RecordedMessages().empty());
  EXPECT_EQ(RecordedProgress(),
            (std::vector<std::string>{"show:Open set|set", "line:Body", "line:Head", "line:Hair",
                                      "line:Suit", "line:Item", "hide"}));
  // Identifiers follow the order the entries were made in (listing order, "leer.kfr" first in
  // each list), not the sorted order.
  EXPECT_EQ(g_library->resource_entry_count, 4 + 2 + 3);
  const std::vector<ResourceEntry>& body = g_library->resource_lists[kCategoryBody];
  EXPECT_EQ(body[0].button, kFirstResourceButton);
  EXPECT_EQ(body[1].button, kFirstResourceButton + 1);  // "A.kfr" is listed first
  EXPECT_EQ(g_library->resource_lists[kCategoryHead][0].button, kFirstResourceButton + 4);
  for (const ResourceEntry& e : body) {
    EXPECT_EQ(e.picture, kSlotThumbFirst + (e.button - kFirstResourceButton));
    EXPECT_TRUE(SlotExists(e.picture)) << e.path;
    EXPECT_EQ(g_slots[e.picture].width, 48);
  }
  // The rebuild sorts once; inserting each entry in its place in the order they were made is
  // the rule it must match.
  std::vector<ResourceEntry> arrivals = body, inserted;
  std::sort(arrivals.begin(), arrivals.end(),
            [](const ResourceEntry& a, const ResourceEntry& b) { return a.button < b.button; });
  for (const ResourceEntry& e : arrivals) InsertResourceEntry(&inserted, e);
  ASSERT_EQ(inserted.size(), body.size());
  for (size_t i = 0; i < body.size(); ++i) EXPECT_EQ(inserted[i].button, body[i].button) << i;
}

// The start-up lists the set's folders on a second thread: a rebuild of that set takes the
// listing and makes the lists it would have made; a rebuild of another set lists its own.
TEST_F(ResourceLibraryTest, AListingMadeAheadGivesTheListsOfItsSetOnly) {
  Write("leer.kfr");
  Write("set\\body\\b.kfr");
  Write("set\\body\\a.kfr");
  WriteExact("set\\body", "B.kfr");
  folder.MakeFolder("set/body/sub.kfr");  // no entry, yet the numbering goes on
  Write("set\\item\\i.kfr");
  Write("set\\item\\\xE4.kfr");
  Write("other\\head\\h.kfr");
  ListResourceLists("set");
  // The entries made ahead are those the rebuild makes: paths, pictures, buttons and states.
  std::vector<std::string> listed[kCategoryCount];
  for (int c = 0; c < kCategoryCount; ++c) listed[c] = Entries(c);
  const struct {
    const char* rule;
    const char* ahead;
    const char* rebuilt;
  } cases[] = {
      {"the same set takes the listing", "set", "set"},
      {"another set lists its own folders", "other", "set"},
  };
  for (const auto& c : cases) {
    ListSetAhead(c.ahead);
    ListResourceLists(c.rebuilt);
    for (int k = 0; k < kCategoryCount; ++k) EXPECT_EQ(Entries(k), listed[k]) << c.rule << " " << k;
  }
  // Taken once: a file added since is found by the next rebuild.
  Write("set\\body\\c.kfr");
  ListResourceLists("set");
  EXPECT_EQ(Paths(kCategoryBody).back(), "set\\body\\c.kfr");
}

// The first files of the current category are checked ahead, after the listing: each of them
// gets what its own check would give when its cell is first seen (readable or not, the same
// thumbnail or none), already from the check ahead (their files are gone by then); a file past
// the first ones is checked when it is seen.
TEST_F(ResourceLibraryTest, ChecksMadeAheadGiveTheFirstFilesWhatTheirOwnCheckGives) {
  Write("leer.kfr");
  const int kFiles = static_cast<int>(kChecksAhead) + 12;
  auto name = [](int k) {
    char text[32];
    std::snprintf(text, sizeof text, "set\\hair\\f%03d.kfr", k);
    return std::string(text);
  };
  for (int k = 0; k < kFiles; ++k) Write(name(k), k + 1);
  // Files of every kind among the first ones: a resource block that does not decode, a file cut
  // inside its thumbnail, one too large to read in one piece, one that is no container; and a
  // folder named like a resource.
  std::string bytes = ReadFileText(NativePath(name(3)));
  bytes[30] = static_cast<char>(bytes[30] ^ 0x55);
  folder.Write("set/hair/f003.kfr", bytes);
  bytes = ReadFileText(NativePath(name(5)));
  folder.Write("set/hair/f005.kfr", bytes.substr(0, bytes.size() - 100));
  bytes = ReadFileText(NativePath(name(7)));
  folder.Write("set/hair/f007.kfr", bytes + std::string(300000, 'x'));
  folder.Write("set/hair/f009.kfr", "not a container");
  folder.MakeFolder("set/hair/f010a.kfr");
  // What each file's own check gives, in list order.
  ListResourceLists("set");
  struct Seen {
    bool readable;
    bool pictured;
    std::string pixels;
  };
  auto see = [](int slot, bool readable) {
    Seen s = {readable, SlotExists(slot), ""};
    if (s.pictured)
      s.pixels.assign(reinterpret_cast<const char*>(g_slots[slot].rgb),
                      static_cast<size_t>(g_slots[slot].width * g_slots[slot].height * 3));
    FreeSlot(slot);
    return s;
  };
  std::vector<std::string> paths;
  std::vector<Seen> own;
  for (const ResourceEntry& e : g_library->resource_lists[kCategoryHair]) {
    if (e.path == kEmptyResource) continue;
    paths.push_back(e.path);
    own.push_back(see(kSlotTemp, ProbeResource(e.path, kSlotTemp) == 0));
  }
  ASSERT_EQ(paths.size(), static_cast<size_t>(kFiles));
  EXPECT_FALSE(own[3].readable);
  EXPECT_TRUE(own[5].readable && !own[5].pictured);
  EXPECT_TRUE(own[7].readable && own[7].pictured);

  ListSetAhead("set", kCategoryHair);
  ListResourceLists("set");
  std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  ASSERT_EQ(hair.size(), static_cast<size_t>(kFiles) + 1);
  // The first entry seen waits for the listing and its own check only (made here when the
  // worker has not begun it); the files go once every run is made.
  const int first = ReadEntryThumbnail(hair[1]);
  EXPECT_EQ(first == 0, own[0].pictured);
  AwaitBackground(g_library->checks_ahead.ticket);
  std::filesystem::remove_all(NativePath("set\\hair"));
  for (size_t k = 0; k < paths.size(); ++k) {
    ResourceEntry& e = hair[k + 1];
    ASSERT_EQ(e.path, paths[k]);
    if (k > 0) ReadEntryThumbnail(e);
    const Seen now = see(e.picture, e.readable);
    // Ahead: the first ones but the file too large for the worker, which is read when seen and
    // now is gone, as are the files past the first ones.
    const bool ahead = k < kChecksAhead && k != 7;
    const Seen expected = ahead ? own[k] : Seen{false, false, ""};
    EXPECT_EQ(now.readable, expected.readable) << e.path;
    EXPECT_EQ(now.pictured, expected.pictured) << e.path;
    EXPECT_TRUE(now.pixels == expected.pixels) << e.path;
  }
  DropChecksAhead();
}

// Whoever checks a file of the first screen, the worker ahead or the editor itself when it
// wants the file before the worker has begun it, and whether the checks not yet made are
// dropped (the first screen is shown) or not, every entry reads what its own check gives.
TEST_F(ResourceLibraryTest, EveryFileOfTheChecksAheadReadsWhatItsOwnCheckGives) {
  Write("leer.kfr");
  const int kFiles = static_cast<int>(kChecksAheadRun) * 3 + 5;
  for (int k = 0; k < kFiles; ++k) {
    char path[32];
    std::snprintf(path, sizeof path, "set\\suit\\s%03d.kfr", k);
    Write(path, k + 1);
  }
  folder.Write("set/suit/s001.kfr", "not a container");
  folder.Write("set/suit/s040.kfr", "not a container");
  ListResourceLists("set");
  struct Seen {
    int result;
    bool readable;
    std::string pixels;
  };
  auto read = [](ResourceEntry& e) {
    const int result = ReadEntryThumbnail(e);
    Seen s = {result, e.readable, ""};
    if (result == 0)
      s.pixels.assign(
          reinterpret_cast<const char*>(g_slots[e.picture].rgb),
          static_cast<size_t>(g_slots[e.picture].width * g_slots[e.picture].height * 3));
    return s;
  };
  std::vector<Seen> own;
  for (ResourceEntry& e : g_library->resource_lists[kCategorySuit]) own.push_back(read(e));
  ASSERT_FALSE(own[2].readable);  // s001.kfr
  const struct {
    const char* rule;
    size_t seen_before_drop;  // entries read, from the last one back, before the drop
  } kCases[] = {
      {"dropped before any file is seen", 0},
      {"the last files seen first, while the worker checks the first ones", 20},
      {"every file seen before the drop", static_cast<size_t>(kFiles)},
  };
  for (const auto& c : kCases) {
    ListSetAhead("set", kCategorySuit);
    ListResourceLists("set");
    std::vector<ResourceEntry>& suit = g_library->resource_lists[kCategorySuit];
    ASSERT_EQ(suit.size(), own.size());
    std::vector<Seen> now(suit.size());
    for (size_t k = suit.size() - 1; k >= suit.size() - c.seen_before_drop; --k)
      now[k] = read(suit[k]);
    DropChecksAhead();
    for (size_t k = 1; k < suit.size() - c.seen_before_drop; ++k) now[k] = read(suit[k]);
    for (size_t k = 1; k < suit.size(); ++k) {
      EXPECT_EQ(now[k].result, own[k].result) << c.rule << " " << suit[k].path;
      EXPECT_EQ(now[k].readable, own[k].readable) << c.rule << " " << suit[k].path;
      EXPECT_TRUE(now[k].pixels == own[k].pixels) << c.rule << " " << suit[k].path;
    }
  }
}

TEST_F(ResourceLibraryTest, InsertionKeepsTheEmptyResourceFirstAndEqualPathsInArrivalOrder) {
  std::vector<ResourceEntry> list;
  // "A\..." sorts before "leer.kfr" in bytes but still comes after it; bytes above 127 sort
  // after every ASCII letter; an equal path goes after the one there.
  const char* kArrivals[] = {"leer.kfr", "s\\body\\b.kfr", "s\\body\\\xE4.kfr", "A\\body\\Z.kfr",
                             "s\\body\\b.kfr"};
  int button = 0;
  for (const char* path : kArrivals) InsertResourceEntry(&list, {0, button++, path});
  std::vector<int> order;
  for (const ResourceEntry& e : list) order.push_back(e.button);
  EXPECT_EQ(order, (std::vector<int>{0, 3, 1, 4, 2}));
}

TEST_F(ResourceLibraryTest, UnreadableFilesKeepTheirEntryAndAreReportedOncePerRebuild) {
  // No "leer.kfr" at all, and one damaged resource.
  Write("set\\head\\good.kfr");
  folder.Write("set/head/broken.kfr", "not a container");
  ReadResourceLists("set");
  // One message names both, each under its reason: a file that opens but is no resource is
  // destroyed, not missing.
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].text,
            "Can't open file.\rleer.kfr\r\r" + UiTextAt(kTextFileDestroyed) + "\rbroken.kfr");
  for (int c = 0; c < kCategoryCount; ++c) {
    ASSERT_FALSE(g_library->resource_lists[c].empty());
    EXPECT_EQ(g_library->resource_lists[c][0].path, "leer.kfr");
    EXPECT_FALSE(SlotExists(g_library->resource_lists[c][0].picture));
  }
  const std::vector<ResourceEntry>& head = g_library->resource_lists[kCategoryHead];
  ASSERT_EQ(head.size(), 3u);
  EXPECT_EQ(head[1].path, "set\\head\\broken.kfr");
  EXPECT_FALSE(SlotExists(head[1].picture));
  EXPECT_TRUE(SlotExists(head[2].picture));
  // The next rebuild reports again, once.
  RecordedMessages().clear();
  ReadResourceLists("set");
  EXPECT_EQ(RecordedMessages().size(), 1u);
}

// Many damaged files of a set take one press of Return, not one each: one message names the
// first of them under their reason and counts the rest, whether the rebuild reads them at once or
// the composer's idle time checks them a slice at a time.
TEST_F(ResourceLibraryTest, ManyDamagedFilesAreNamedInOneMessage) {
  Write("leer.kfr");
  const size_t damaged = kDamagedNamesShown + 15;
  std::string expected = UiTextAt(kTextFileDestroyed);
  for (size_t k = 0; k < damaged; ++k) {
    const std::string name = std::string("d").append(std::to_string(100 + k)).append(".kfr");
    folder.Write("set/item/" + name, "not a container");
    if (k < kDamagedNamesShown) expected += "\r" + name;
  }
  expected += "\rand 15 more";
  struct Case {
    const char* what;
    void (*open)();
  } cases[] = {
      {"read at once", [] { ReadResourceLists("set"); }},
      {"checked in idle time",
       [] {
         ListResourceLists("set");
         while (CheckNextResources(0)) {
         }
       }},
  };
  for (const Case& c : cases) {
    RecordedMessages().clear();
    c.open();
    ASSERT_EQ(RecordedMessages().size(), 1u) << c.what;
    EXPECT_EQ(RecordedMessages()[0].text, expected) << c.what;
    EXPECT_EQ(g_library->resource_lists[kCategoryItem].size(), damaged + 1) << c.what;
  }
}

TEST_F(ResourceLibraryTest, EmptyResourceIsReadOnceAndItsThumbnailSharedByEveryList) {
  Write("leer.kfr", 3);
  ReadResourceLists("set");
  const int first = g_library->resource_lists[kCategoryBody][0].picture;
  ASSERT_TRUE(SlotExists(first));
  for (int c = 1; c < kCategoryCount; ++c) {
    const int slot = g_library->resource_lists[c][0].picture;
    ASSERT_TRUE(SlotExists(slot)) << c;
    EXPECT_NE(slot, first);
    for (int y = 0; y < 64; y += 7)
      for (int x = 0; x < 48; x += 5)
        EXPECT_EQ(GetSlotPixel(slot, x, y), GetSlotPixel(first, x, y));
  }
}

TEST_F(ResourceLibraryTest, NoSetGivesTheEmptyResourceAloneWithoutLookingAnywhere) {
  Write("leer.kfr");
  Write("body\\x.kfr");  // "" + "\body" must not be taken for this folder either
  ReadResourceLists("");
  for (int c = 0; c < kCategoryCount; ++c)
    EXPECT_EQ(Paths(c), std::vector<std::string>{"leer.kfr"}) << c;
  EXPECT_TRUE(RecordedMessages().empty());
}

TEST_F(ResourceLibraryTest, RebuildFreesTheOldThumbnails) {
  Write("leer.kfr");
  Write("one\\item\\hat.kfr");
  Write("two\\item\\cap.kfr");
  ReadResourceLists("one");
  const int hat_slot = g_library->resource_lists[kCategoryItem][1].picture;
  const int count = g_library->resource_entry_count;
  ReadResourceLists("two");
  EXPECT_EQ(g_library->resource_entry_count, count);
  EXPECT_EQ(Paths(kCategoryItem), (std::vector<std::string>{"leer.kfr", "two\\item\\cap.kfr"}));
  ClearResourceLists();
  EXPECT_FALSE(SlotExists(hat_slot));
  EXPECT_FALSE(SlotExists(kSlotThumbFirst));
}

TEST_F(ResourceLibraryTest, LookupsInTheLists) {
  Write("leer.kfr");
  Write("set\\item\\Hat.kfr");
  Write("set\\hair\\long.kfr");
  ReadResourceLists("set");
  const int hat = g_library->resource_lists[kCategoryItem][1].button;
  const int hair = g_library->resource_lists[kCategoryHair][1].button;
  // Layers 4 to 6 share the item list; a button of another list is not found.
  for (int layer : {4, 5, 6}) EXPECT_EQ(ResourcePathOfButton(layer, hat), "set\\item\\Hat.kfr");
  EXPECT_EQ(ResourcePathOfButton(2, hat), "");
  EXPECT_EQ(ResourcePathOfButton(2, hair), "set\\hair\\long.kfr");
  EXPECT_EQ(ResourcePathOfButton(7, hair), "");
  EXPECT_EQ(FindResourceByName(kCategoryItem, "Hat.kfr"), 1);
  EXPECT_EQ(FindResourceByName(kCategoryItem, "hat.kfr"), -1) << "names match exactly";
  EXPECT_EQ(FindResourceByName(kCategoryItem, "leer.kfr"), 0);
  const struct {
    const char* path;
    const char* shown;
  } kNames[] = {{"set\\hair\\long.kfr", "long"},
                {"leer.kfr", "leer"},
                {"a.kf", ""},
                {"set\\x\\.kfr", ""},
                {"", ""}};
  for (const auto& n : kNames) EXPECT_EQ(ResourceDisplayName(n.path), n.shown) << n.path;
}

// On this system a file name may hold "\", which a system path takes for a folder separator:
// "..\..\outside.kfr" in a category folder would name a resource two folders above it. Such a
// name is never listed, so no listed name becomes another path.
TEST_F(ResourceLibraryTest, NamesHoldingABackslashAreNotListed) {
  Write("leer.kfr");
  Write("set\\body\\b.kfr");
  Write("outside.kfr");  // what the name would reach from set/body
  WriteExact("set\\body", "..\\..\\outside.kfr");
  WriteExact("set\\head", "sub\\h.kfr");
  ReadResourceLists("set");
  EXPECT_EQ(Paths(kCategoryBody), (std::vector<std::string>{"leer.kfr", "set\\body\\b.kfr"}));
  EXPECT_EQ(Paths(kCategoryHead), std::vector<std::string>{"leer.kfr"});
  EXPECT_TRUE(RecordedMessages().empty());
}

// The composer reads its lists without thumbnails and asks for each when its cell is seen: the
// files are checked with the same messages, and the thumbnail read later says nothing.
TEST_F(ResourceLibraryTest, ListsReadWithoutThumbnailsCheckTheFilesAndGiveThumbnailsOnRequest) {
  Write("set\\head\\good.kfr", 2);
  folder.Write("set/head/broken.kfr", "not a container");
  ReadResourceLists("set", false);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].text,
            "Can't open file.\rleer.kfr\r\r" + UiTextAt(kTextFileDestroyed) + "\rbroken.kfr")
      << "\"leer.kfr\" once, not per list";
  for (int c = 0; c < kCategoryCount; ++c) {
    EXPECT_FALSE(g_library->resource_lists[c][0].readable) << c;
    for (const ResourceEntry& e : g_library->resource_lists[c])
      EXPECT_FALSE(SlotExists(e.picture)) << e.path;
  }
  std::vector<ResourceEntry>& head = g_library->resource_lists[kCategoryHead];
  ASSERT_EQ(head.size(), 3u);
  EXPECT_FALSE(head[1].readable);
  EXPECT_TRUE(head[2].readable);
  EXPECT_EQ(ReadEntryThumbnail(head[0]), -1);
  EXPECT_EQ(ReadEntryThumbnail(head[1]), -1);
  ASSERT_EQ(ReadEntryThumbnail(head[2]), 0);
  ASSERT_EQ(ReadResource(head[2].path, kSlotTemp), 0);
  ASSERT_EQ(g_slots[head[2].picture].width, g_slots[kSlotTemp].width);
  ASSERT_EQ(g_slots[head[2].picture].height, g_slots[kSlotTemp].height);
  EXPECT_TRUE(std::equal(g_slots[kSlotTemp].rgb, g_slots[kSlotTemp].rgb + 48 * 64 * 3,
                         g_slots[head[2].picture].rgb))
      << "the same thumbnail as a read with it";
  FreeSlot(kSlotTemp);
  // A file gone since the lists were read: no thumbnail, no message.
  ASSERT_EQ(DeleteFile("set\\head\\good.kfr"), 0);
  EXPECT_EQ(ReadEntryThumbnail(head[2]), -1);
  EXPECT_FALSE(SlotExists(head[2].picture));
  EXPECT_EQ(RecordedMessages().size(), 1u);
}

// A set opened for the composer reads no file but "leer.kfr": the checks come afterwards, in the
// order the entries were made, each damaged file reported once, a file seen first (its
// thumbnail wanted) checked silently and still reported in its turn. The lists are those of a
// rebuild that checks at once.
TEST_F(ResourceLibraryTest, ListsCheckedLaterReportWhatAnImmediateCheckReports) {
  Write("leer.kfr");
  folder.Write("set/body/a-broken.kfr", "not a container");
  Write("set\\body\\b.kfr", 2);
  folder.Write("set/hair/z-broken.kfr", "JCxx");
  Write("set\\hair\\c.kfr", 3);
  ReadResourceLists("set", false);
  const std::vector<RecordedMessage> immediate = RecordedMessages();
  std::vector<std::string> paths[kCategoryCount];
  for (int c = 0; c < kCategoryCount; ++c) paths[c] = Paths(c);
  ASSERT_EQ(immediate.size(), 1u) << "both damaged files in one message";
  EXPECT_EQ(immediate[0].text, UiTextAt(kTextFileDestroyed) + "\ra-broken.kfr\rz-broken.kfr");

  RecordedMessages().clear();
  ListResourceLists("set");
  EXPECT_TRUE(RecordedMessages().empty()) << "nothing reported before the checks";
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_EQ(Paths(c), paths[c]) << c;
  std::vector<ResourceEntry>& hair = g_library->resource_lists[kCategoryHair];
  ASSERT_EQ(hair.size(), 3u);
  EXPECT_EQ(ReadEntryThumbnail(hair[2]), -1) << "the damaged file, seen first";
  EXPECT_EQ(ReadEntryThumbnail(hair[1]), 0) << "a good file seen first has its thumbnail";
  EXPECT_TRUE(RecordedMessages().empty()) << "a thumbnail never opens a message box";
  int slices = 0;
  while (CheckNextResources(0)) ++slices;
  EXPECT_GT(slices, 0) << "a budget of nothing still checks one entry a time";
  ASSERT_EQ(RecordedMessages().size(), immediate.size());
  for (size_t i = 0; i < immediate.size(); ++i)
    EXPECT_EQ(RecordedMessages()[i].text, immediate[i].text) << i;
  EXPECT_FALSE(CheckNextResources(0)) << "nothing left";
  EXPECT_EQ(RecordedMessages().size(), immediate.size());

  // A rebuild in the middle of the checks starts them anew for the new lists.
  RecordedMessages().clear();
  ListResourceLists("set");
  ASSERT_TRUE(CheckNextResources(0));
  ListResourceLists("set");
  while (CheckNextResources(1000)) {
  }
  EXPECT_EQ(RecordedMessages().size(), immediate.size());
}

// A reset between two uses of the library (two test cases, two gui cases) leaves nothing of the
// first: no entry or thumbnail, no check in progress or file waiting to be reported, no listing
// or check made ahead, no resource read, no panel record, no seed count.
TEST_F(ResourceLibraryTest, ResetLeavesNothingOfTheLibraryBehind) {
  Write("leer.kfr");
  Write("set\\hair\\a.kfr", 1);
  Write("set\\hair\\b.kfr", 2);
  folder.Write("set/hair/c.kfr", "not a container");
  ListResourceLists("set");
  ResourceEntry& a = g_library->resource_lists[kCategoryHair][1];
  ASSERT_EQ(ReadEntryThumbnail(a), 0);
  const int slot = a.picture;
  // Body, head and hair's "leer.kfr", then a, b and the damaged c: gathered, not reported yet.
  for (int k = 0; k < 6; ++k) ASSERT_TRUE(CheckNextResources(0));
  ASSERT_FALSE(g_library->damaged.empty());
  ListSetAhead("set", kCategoryHair);
  ASSERT_EQ(ReadResource("set\\hair\\b.kfr", kReadSilent), 0);
  g_library->panels.list.push_back(ScrollPanel{});
  g_library->panels.in_use = 1;
  FreshSeed();
  RecordedMessages().clear();

  ResetLibraryState();
  EXPECT_TRUE(RecordedMessages().empty());  // files of lists that are gone are not reported
  EXPECT_FALSE(SlotExists(slot));
  const LibraryState fresh;
  const LibraryState& l = *g_library;
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_TRUE(l.resource_lists[c].empty()) << c;
  EXPECT_EQ(l.resource_entry_count, fresh.resource_entry_count);
  EXPECT_TRUE(l.check_order.empty());
  EXPECT_EQ(l.check_next, fresh.check_next);
  EXPECT_EQ(l.empty_reported, fresh.empty_reported);
  EXPECT_TRUE(l.damaged.empty());
  EXPECT_EQ(l.checking, fresh.checking);
  EXPECT_EQ(l.listing_ahead.ticket, 0);
  EXPECT_TRUE(l.listing_ahead.set_name.empty());
  for (int c = 0; c < kCategoryCount; ++c) EXPECT_TRUE(l.listing_ahead.lists[c].empty()) << c;
  EXPECT_EQ(l.checks_ahead.ticket, 0);
  EXPECT_TRUE(l.checks_ahead.prefix.empty());
  EXPECT_TRUE(l.checks_ahead.folder.empty());
  EXPECT_TRUE(l.checks_ahead.files.empty());
  EXPECT_EQ(std::memcmp(&l.transfer_buffer, &fresh.transfer_buffer, sizeof fresh.transfer_buffer),
            0);
  EXPECT_TRUE(l.panels.list.empty());
  EXPECT_EQ(l.panels.in_use, 0);
  EXPECT_EQ(l.seeds_made, fresh.seeds_made);

  // The next rebuild is a first one: it lists the set itself and reports the damaged file once.
  ListResourceLists("set");
  while (CheckNextResources(1e9)) {
  }
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].text, UiTextAt(kTextFileDestroyed) + "\rc.kfr");
}

// The library works on the state the pointer shows, so a test may give it a state of its own.
TEST_F(ResourceLibraryTest, TheLibraryWorksOnTheStateThePointerShows) {
  Write("leer.kfr");
  Write("set\\body\\a.kfr");
  LibraryState* const program = g_library;
  LibraryState own;
  g_library = &own;
  ReadResourceLists("set");
  EXPECT_EQ(own.resource_lists[kCategoryBody].size(), 2u);
  EXPECT_TRUE(program->resource_lists[kCategoryBody].empty());
  ClearResourceLists();
  g_library = program;
}
