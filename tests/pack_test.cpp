// Tests of packs: the entry-name and manifest rules, hostile packs refused with the set
// unchanged and memory bounded, installing, listing and removing with their records, duplicate
// names refused or renamed, and an install or removal killed at each of its steps leaving the
// old set or, once the next pack command completed it, the new one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/hooks.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/image/image_slots.h"
#include "editor/import/import_state.h"
#include "editor/resources/pack_archive.h"
#include "editor/resources/pack_install.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "editor/resources/resource_library.h"
#include "tests/support/pack_fixtures.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

namespace fs = std::filesystem;

// Every regular file under the folder but the hidden ones, by relative path, with its bytes.
using Snapshot = std::map<std::string, std::string>;
Snapshot Snap(const std::string& folder) {
  Snapshot snap;
  for (auto it = fs::recursive_directory_iterator(folder); it != fs::end(it); ++it) {
    const std::string name = it->path().filename().string();
    if (name[0] == '.') {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file())
      snap[fs::relative(it->path(), folder).string()] = ReadFileText(it->path().string());
  }
  return snap;
}

// Nothing of a run is left: no journal.
bool NoRunLeft(const std::string& set) {
  return !fs::exists(set + kPackJournalName);
}

class PackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartResourceTest();
    set = dir.path + "set/";
    fs::create_directories(set + "head");
    fs::create_directories(set + "Hair");
    dir.Write("set\\head\\face.kfr", Resource(1));
    dir.Write("set\\Hair\\cap.kfr", Resource(2));
  }
  void TearDown() override {
    g_pack_step_hook = nullptr;
    ResetHooks();
    FreeSlot(kSlotTemp);
  }
  // The bytes of a sample resource, with credits.
  std::string Resource(int seed, const ResourceCredits& credits = {"Ada", "CC-BY-4.0", "", ""}) {
    MakeSampleResource(seed, &g_import->buffer);
    const std::string path = dir.path + "sample.kfr";
    EXPECT_EQ(SaveResource(g_import->buffer, path, &credits), 0);
    std::string bytes = ReadFileText(path);
    DeleteFile(path);
    return bytes;
  }
  // A pack made as velmor pack create makes it, from a folder of the given files.
  std::string MakePack(const std::map<std::string, std::string>& files,
                       const std::string& name = "Test Pack", const std::string& folder = "src") {
    fs::remove_all(dir.path + folder);
    for (const auto& [path, bytes] : files) {
      std::string system = folder + "\\" + path;
      std::replace(system.begin(), system.end(), '/', '\\');
      dir.Write(system, bytes);
    }
    std::vector<PackSource> sources;
    PackFailure failure;
    EXPECT_EQ(CollectPackSources(dir.path + folder, &sources, &failure), 0) << failure.entry;
    PackManifest manifest{name, "1.0", "Ada", "CC-BY-4.0", {}};
    const std::string out = dir.path + name + ".pack";
    EXPECT_EQ(WritePackFile(out, manifest, sources, &failure), 0);
    return out;
  }
  std::string WriteBytes(const std::vector<uint8_t>& bytes) {
    const std::string path = dir.path + "hostile.pack";
    dir.Write("hostile.pack", std::string(bytes.begin(), bytes.end()));
    return path;
  }
  TempProgramFolder dir;
  std::string set;
};

}  // namespace

// [SECTION] Names and manifests

// Entry names: only "CATEGORY/NAME.kfr" with a category folder in small letters; absolute
// names and ".." are out of the folder whatever their form; anything else is of no known kind.
TEST(PackEntryName, OnlyResourcesOfTheCategoryFoldersArePlainNames) {
  const struct {
    const char* name;
    int kind;
  } kCases[] = {
      {"hair/cap.kfr", kPackOk},
      {"item/Big Sword.KFR", kPackOk},
      {"/hair/cap.kfr", kPackEntryOutside},
      {"\\hair\\cap.kfr", kPackEntryOutside},
      {"../cap.kfr", kPackEntryOutside},
      {"hair/../../cap.kfr", kPackEntryOutside},
      {"hair\\..\\cap.kfr", kPackEntryOutside},
      {"C:cap.kfr", kPackEntryOutside},
      {"hair/sub/cap.kfr", kPackEntryKind},
      {"Hair/cap.kfr", kPackEntryKind},
      {"hats/cap.kfr", kPackEntryKind},
      {"hair/cap.png", kPackEntryKind},
      {"hair/.cap.kfr", kPackEntryKind},
      {"hair/leer.kfr", kPackEntryKind},
      {"hair/.kfr", kPackEntryKind},
      {"hair/", kPackEntryKind},
      {"cap.kfr", kPackEntryKind},
      {"hair/ca\tp.kfr", kPackEntryKind},
      {"hair/a\\b.kfr", kPackEntryKind},
      {"hair/a:b.kfr", kPackEntryKind},
      {"", kPackEntryOutside},
  };
  for (const auto& c : kCases) {
    int category = -1;
    std::string file;
    EXPECT_EQ(CheckPackEntryName(c.name, &category, &file), c.kind) << c.name;
  }
  int category = -1;
  std::string file;
  ASSERT_EQ(CheckPackEntryName("item/Big Sword.KFR", &category, &file), kPackOk);
  EXPECT_EQ(category, kCategoryItem);
  EXPECT_EQ(file, "Big Sword.KFR");
  EXPECT_EQ(CheckPackEntryName("hair/" + std::string(kPackFileNameMax - 4, 'a') + ".kfr", &category,
                               &file),
            kPackOk);
  EXPECT_EQ(CheckPackEntryName("hair/" + std::string(kPackFileNameMax - 3, 'a') + ".kfr", &category,
                               &file),
            kPackEntryKind);
}

// A manifest reads back as written; one of another form is refused whole, however it is made.
TEST(PackManifestText, ReadsBackAndRefusesEveryOtherForm) {
  const PackManifest m{
      "Forest Hats", "2.1-b", "Ada Pixel", "CC0-1.0", {"hair/a.kfr", "item/b.kfr"}};
  const std::string text = EncodePackManifest(m);
  PackManifest back;
  ASSERT_EQ(ParsePackManifest(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &back),
            0);
  EXPECT_EQ(back.name, m.name);
  EXPECT_EQ(back.version, m.version);
  EXPECT_EQ(back.author, m.author);
  EXPECT_EQ(back.licence, m.licence);
  EXPECT_EQ(back.contents, m.contents);

  std::string many = "[";
  for (size_t i = 0; i <= kPackEntriesMax; ++i)
    many += (i ? ",\"hair/" : "\"hair/") + std::to_string(i) + ".kfr\"";
  many += "]";
  const struct {
    const char* rule;
    std::string text;
  } kBad[] = {
      {"not JSON", "{\"name\":"},
      {"no object", "[1,2]"},
      {"no name", R"({"version":"1","contents":["hair/a.kfr"]})"},
      {"a name that is no file name", R"({"name":"../x","version":"1","contents":["hair/a.kfr"]})"},
      {"a name beginning with a point", R"({"name":".x","version":"1","contents":["hair/a.kfr"]})"},
      {"a version with a space", R"({"name":"x","version":"1 0","contents":["hair/a.kfr"]})"},
      {"an author of two lines",
       R"({"name":"x","version":"1","author":"a\nb","contents":["hair/a.kfr"]})"},
      {"a licence of no text",
       R"({"name":"x","version":"1","licence":7,"contents":["hair/a.kfr"]})"},
      {"no contents", R"({"name":"x","version":"1","contents":[]})"},
      {"contents out of the folders", R"({"name":"x","version":"1","contents":["../a.kfr"]})"},
      {"contents of no text", R"({"name":"x","version":"1","contents":[1]})"},
      {"more contents than a pack may hold",
       R"({"name":"x","version":"1","contents":)" + many + "}"},
      {"nested a hundred thousand deep", std::string(100000, '[') + std::string(100000, ']')},
  };
  for (const auto& c : kBad) {
    PackManifest out = m;
    EXPECT_EQ(
        ParsePackManifest(reinterpret_cast<const uint8_t*>(c.text.data()), c.text.size(), &out), -1)
        << c.rule;
    EXPECT_EQ(out.name, m.name) << c.rule;
  }
}

// [SECTION] Hostile packs

// Damaged and hostile packs: each refused with its reason named, nothing of the set changed, no
// staging folder or journal left, and none of them raising the memory held by more than a few
// megabytes however much it claims.
TEST_F(PackTest, HostilePacksAreRefusedWithTheSetUnchanged) {
  const std::string res = Resource(5);
  auto manifest = [](const std::vector<std::string>& contents) {
    return TarEntry("manifest.json", '0', ManifestText(contents));
  };
  const std::vector<uint8_t> good =
      Joined({manifest({"hair/a.kfr"}), TarEntry("hair/a.kfr", '0', res), TarEnd()});
  std::vector<uint8_t> truncated = Gzipped(good);
  truncated.resize(truncated.size() / 2);
  std::vector<uint8_t> zeros(size_t{64} << 20, 0);  // 64 MiB of nothing, a few dozen KiB packed
  const std::string pax_bomb = "30 path=hair/a.kfr\n";
  const struct {
    const char* rule;
    std::vector<uint8_t> bytes;
    int error;
    const char* entry;
  } kCases[] = {
      {"an empty file", {}, kPackDamaged, ""},
      {"no archive", {'h', 'e', 'l', 'l', 'o'}, kPackDamaged, ""},
      {"cut short", truncated, kPackDamaged, ""},
      {"a tar cut inside an entry", std::vector<uint8_t>(good.begin(), good.begin() + 1200),
       kPackDamaged, ""},
      {"no manifest", Joined({TarEntry("hair/a.kfr", '0', res), TarEnd()}), kPackBadManifest, ""},
      {"a manifest after a resource",
       Joined({TarEntry("hair/a.kfr", '0', res), manifest({"hair/a.kfr"}), TarEnd()}),
       kPackBadManifest, ""},
      {"a manifest of no JSON", Joined({TarEntry("manifest.json", '0', "{"), TarEnd()}),
       kPackBadManifest, ""},
      {"a manifest larger than a manifest may be",
       Joined({TarEntry("manifest.json", '0', std::string(kPackManifestMax + 1, ' ')), TarEnd()}),
       kPackTooLarge, "manifest.json"},
      {"a manifest claiming a terabyte",
       Joined({TarEntry("manifest.json", '0', "{}", int64_t{1} << 40), TarEnd()}), kPackTooLarge,
       "manifest.json"},
      {"a symbolic link",
       Joined(
           {manifest({"hair/a.kfr"}), TarEntry("hair/a.kfr", '2', "", 0, "/etc/passwd"), TarEnd()}),
       kPackEntryLink, "hair/a.kfr"},
      {"a hard link",
       Joined({manifest({"hair/a.kfr", "hair/b.kfr"}), TarEntry("hair/a.kfr", '0', res),
               TarEntry("hair/b.kfr", '1', "", 0, "hair/a.kfr"), TarEnd()}),
       kPackEntryLink, "hair/b.kfr"},
      {"an absolute name",
       Joined({manifest({"hair/a.kfr"}), TarEntry("/hair/a.kfr", '0', res), TarEnd()}),
       kPackEntryOutside, "/hair/a.kfr"},
      {"a name out of the folder",
       Joined({manifest({"hair/a.kfr"}), TarEntry("hair/../../a.kfr", '0', res), TarEnd()}),
       kPackEntryOutside, "hair/../../a.kfr"},
      {"a folder", Joined({manifest({"hair/a.kfr"}), TarEntry("hair/", '5', ""), TarEnd()}),
       kPackEntryKind, "hair/"},
      {"a device", Joined({manifest({"hair/a.kfr"}), TarEntry("hair/a.kfr", '3', ""), TarEnd()}),
       kPackEntryKind, "hair/a.kfr"},
      {"a file of another kind",
       Joined({manifest({"hair/a.kfr"}), TarEntry("readme.txt", '0', "hi"), TarEnd()}),
       kPackEntryKind, "readme.txt"},
      {"a resource that does not read",
       Joined({manifest({"hair/a.kfr"}), TarEntry("hair/a.kfr", '0', "not a resource"), TarEnd()}),
       kPackNotResource, "hair/a.kfr"},
      {"an entry larger than a resource may be",
       Joined({manifest({"hair/a.kfr"}),
               TarEntry("hair/a.kfr", '0', std::string(kPackEntryMax + 1, 'x')), TarEnd()}),
       kPackTooLarge, "hair/a.kfr"},
      {"an entry claiming a terabyte",
       Joined({manifest({"hair/a.kfr"}), TarEntry("hair/a.kfr", '0', res, int64_t{1} << 40),
               TarEnd()}),
       kPackTooLarge, "hair/a.kfr"},
      // Beyond what a size can be: the archive's own reader refuses the header.
      {"an entry claiming sixteen exabytes",
       Joined({manifest({"hair/a.kfr"}), TarEntry("hair/a.kfr", '0', res, INT64_MAX), TarEnd()}),
       kPackDamaged, ""},
      {"an entry twice",
       Joined({manifest({"hair/a.kfr"}), TarEntry("hair/a.kfr", '0', res),
               TarEntry("hair/a.kfr", '0', res), TarEnd()}),
       kPackEntryTwice, "hair/a.kfr"},
      {"an entry twice in another letter case",
       Joined({manifest({"hair/a.kfr", "hair/A.kfr"}), TarEntry("hair/a.kfr", '0', res),
               TarEntry("hair/A.kfr", '0', res), TarEnd()}),
       kPackEntryTwice, "hair/A.kfr"},
      {"an entry the manifest does not list",
       Joined({manifest({"hair/a.kfr"}), TarEntry("hair/a.kfr", '0', res),
               TarEntry("hair/b.kfr", '0', res), TarEnd()}),
       kPackNotListed, "hair/b.kfr"},
      {"a listed entry missing",
       Joined({manifest({"hair/a.kfr", "hair/b.kfr"}), TarEntry("hair/a.kfr", '0', res), TarEnd()}),
       kPackNotListed, "hair/b.kfr"},
      {"gigabytes of nothing after the manifest", Joined({manifest({"hair/a.kfr"}), zeros}),
       kPackNotListed, "hair/a.kfr"},
      {"an extended header claiming a terabyte",
       Joined({manifest({"hair/a.kfr"}), TarEntry("PaxHeader", 'x', pax_bomb, int64_t{1} << 40),
               TarEnd()}),
       kPackDamaged, ""},
      {"a long name claiming a terabyte",
       Joined({manifest({"hair/a.kfr"}), TarEntry("././@LongLink", 'L', "x", int64_t{1} << 40),
               TarEnd()}),
       kPackDamaged, ""},
  };
  const Snapshot before = Snap(set);
  for (const auto& c : kCases) {
    for (bool gzip : {true, false}) {
      if (!gzip && c.bytes.size() > (size_t{1} << 20)) continue;  // the same refusal, plainer
      const std::string path = WriteBytes(gzip ? Gzipped(c.bytes) : c.bytes);
      const long peak = PeakMemoryKilobytes();
      PackOutcome outcome;
      EXPECT_EQ(InstallPack(set, path, kPackRenameDuplicates, &outcome), -1) << c.rule;
      EXPECT_EQ(outcome.failure.error, c.error) << c.rule << (gzip ? " (gzip)" : "");
      EXPECT_EQ(outcome.failure.entry, c.entry) << c.rule;
      EXPECT_LT(PeakMemoryKilobytes() - peak, 16 * 1024) << c.rule;
      EXPECT_EQ(Snap(set), before) << c.rule;
      EXPECT_TRUE(NoRunLeft(set)) << c.rule;
      // The message names the reason, the entry and that nothing changed.
      const std::string said = PackOutcomeText(outcome, false);
      EXPECT_NE(said.find(PackFailureText(outcome.failure)), std::string::npos) << said;
      EXPECT_NE(said.find("Nothing was changed."), std::string::npos) << said;
      if (*c.entry) {
        EXPECT_NE(said.find(c.entry), std::string::npos) << said;
      }
    }
  }
}

// A pack that cannot be opened names its file; the set, again, is as it was.
TEST_F(PackTest, AMissingPackIsNamedInItsMessage) {
  PackOutcome outcome;
  EXPECT_EQ(InstallPack(set, dir.path + "none.pack", kPackRefuseDuplicates, &outcome), -1);
  EXPECT_EQ(outcome.failure.error, kPackCantOpen);
  EXPECT_EQ(PackOutcomeText(outcome, false), "Can't open file.\rnone.pack\rNothing was changed.");
  EXPECT_TRUE(NoRunLeft(set));
}

// [SECTION] Installing and removing

// An install copies every resource byte for byte, credits and all, into the set's category
// folders (the set's own letter case, a missing folder made), records it, lists it with its
// version; removing it takes out exactly those files and leaves the set's own.
TEST_F(PackTest, InstallCopiesRecordsListsAndRemoveTakesOutExactlyThat) {
  const std::map<std::string, std::string> files = {
      {"hair/bow.kfr", Resource(3)},
      {"item/sword.kfr", Resource(4, {"Bo", "CC-BY-SA-4.0", "https://example.org", "n"})},
      {"body/tall.kfr", Resource(6)}};
  const std::string pack = MakePack(files);
  const Snapshot before = Snap(set);
  PackOutcome outcome;
  ASSERT_EQ(InstallPack(set, pack, kPackRefuseDuplicates, &outcome), 0);
  EXPECT_TRUE(NoRunLeft(set));
  EXPECT_EQ(ReadFileText(set + "Hair/bow.kfr"), files.at("hair/bow.kfr"));
  EXPECT_EQ(ReadFileText(set + "item/sword.kfr"), files.at("item/sword.kfr"));
  EXPECT_EQ(ReadFileText(set + "body/tall.kfr"), files.at("body/tall.kfr"));
  ResourceCredits credits;
  ASSERT_EQ(ReadResourceCredits(set + "item/sword.kfr", &credits), 0);
  EXPECT_EQ(credits.authors, "Bo");
  EXPECT_EQ(credits.licence, "CC-BY-SA-4.0");
  EXPECT_EQ(PackOutcomeText(outcome, false),
            "Pack installed: Test Pack 1.0\rbody\\tall.kfr\rHair\\bow.kfr\ritem\\sword.kfr");

  std::vector<PackRecord> records;
  ASSERT_EQ(ListInstalledPacks(set, &records), 0);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].manifest.name, "Test Pack");
  EXPECT_EQ(records[0].manifest.version, "1.0");
  EXPECT_EQ(records[0].manifest.licence, "CC-BY-4.0");
  ASSERT_EQ(records[0].files.size(), 3u);
  EXPECT_EQ(records[0].files[1].path, "Hair/bow.kfr");

  // Another pack of the same name is refused as installed already, in any letter case.
  PackOutcome again;
  EXPECT_EQ(InstallPack(set, MakePack({{"hair/other.kfr", Resource(8)}}, "TEST PACK"),
                        kPackRefuseDuplicates, &again),
            -1);
  EXPECT_TRUE(again.already_installed);
  EXPECT_FALSE(fs::exists(set + "Hair/other.kfr"));

  PackOutcome removed;
  ASSERT_EQ(RemovePack(set, "test pack", &removed), 0);
  EXPECT_EQ(removed.pack, "Test Pack 1.0") << "named as installed, not as asked for";
  EXPECT_EQ(removed.done.size(), 3u);
  Snapshot after = Snap(set);
  EXPECT_EQ(after, before);
  ASSERT_EQ(ListInstalledPacks(set, &records), 0);
  EXPECT_TRUE(records.empty());

  PackOutcome none;
  EXPECT_EQ(RemovePack(set, "Test Pack", &none), -1);
  EXPECT_TRUE(none.not_installed);
  EXPECT_EQ(PackOutcomeText(none, true),
            "No pack of this name is installed: Test Pack\rNothing was changed.");
}

// A pack's bytes are its contents alone: the gzip header carries no time of writing (its four
// time bytes are zero) and the entries no times, owners or modes of the files, so a pack made
// again from a folder touched since, by another user or later, is the same file.
TEST_F(PackTest, APackMadeAgainFromTheSameContentsIsTheSameFile) {
  const std::map<std::string, std::string> files = {{"hair/bow.kfr", Resource(3)},
                                                    {"item/sword.kfr", Resource(4)}};
  const std::string first = ReadFileText(MakePack(files, "Same Pack", "one"));
  ASSERT_GE(first.size(), 10u);
  EXPECT_EQ(first.substr(0, 3), std::string("\x1f\x8b\x08", 3));
  EXPECT_EQ(first.substr(4, 4), std::string(4, '\0'));
  for (const char* name : {"hair/bow.kfr", "item/sword.kfr"}) {
    const fs::path f = dir.path + "one/" + name;
    fs::last_write_time(f, fs::last_write_time(f) - std::chrono::hours(50));
    fs::permissions(f, fs::perms::owner_read | fs::perms::group_read);
  }
  std::vector<PackSource> sources;
  PackFailure failure;
  ASSERT_EQ(CollectPackSources(dir.path + "one", &sources, &failure), 0);
  const std::string again = dir.path + "again.pack";
  ASSERT_EQ(WritePackFile(again, {"Same Pack", "1.0", "Ada", "CC-BY-4.0", {}}, sources, &failure),
            0);
  EXPECT_EQ(ReadFileText(again), first);
}

// Names the set holds already (ignoring case) are refused with each named and nothing
// installed, or renamed to the first free "-N" name, which the record keeps for the removal.
TEST_F(PackTest, DuplicateNamesAreRefusedOrRenamed) {
  dir.Write("set\\Hair\\cap-2.kfr", Resource(9));
  const std::string pack = MakePack({{"hair/CAP.kfr", Resource(3)}, {"head/new.kfr", Resource(4)}});
  const Snapshot before = Snap(set);
  PackOutcome refused;
  EXPECT_EQ(InstallPack(set, pack, kPackRefuseDuplicates, &refused), -1);
  EXPECT_EQ(refused.duplicates, std::vector<std::string>{"hair/CAP.kfr"});
  EXPECT_EQ(PackOutcomeText(refused, false),
            "The set holds resources of these names already:\rhair\\CAP.kfr\rNothing was changed.");
  EXPECT_EQ(Snap(set), before);
  EXPECT_TRUE(NoRunLeft(set));

  PackOutcome renamed;
  ASSERT_EQ(InstallPack(set, pack, kPackRenameDuplicates, &renamed), 0);
  EXPECT_EQ(ReadFileText(set + "Hair/CAP-3.kfr"), Resource(3));
  EXPECT_EQ(ReadFileText(set + "Hair/cap.kfr"), Resource(2));
  EXPECT_EQ(PackOutcomeText(renamed, false),
            "Pack installed: Test Pack 1.0\rhead\\new.kfr\r"
            "hair\\CAP.kfr (installed as Hair\\CAP-3.kfr)");
  PackOutcome removed;
  ASSERT_EQ(RemovePack(set, "Test Pack", &removed), 0);
  EXPECT_EQ(Snap(set), before);
}

// A file changed since the pack put it there is the user's now: removing keeps it and says so.
TEST_F(PackTest, RemovingKeepsAFileChangedSinceAndSaysSo) {
  const std::string pack = MakePack({{"hair/bow.kfr", Resource(3)}, {"hair/hat.kfr", Resource(4)}});
  PackOutcome outcome;
  ASSERT_EQ(InstallPack(set, pack, kPackRefuseDuplicates, &outcome), 0);
  dir.Write("set\\Hair\\hat.kfr", Resource(12));
  ASSERT_EQ(RemovePack(set, "Test Pack", &outcome), 0);
  EXPECT_FALSE(fs::exists(set + "Hair/bow.kfr"));
  EXPECT_EQ(ReadFileText(set + "Hair/hat.kfr"), Resource(12));
  EXPECT_EQ(PackOutcomeText(outcome, true),
            "Pack removed: Test Pack 1.0\rHair\\bow.kfr\r"
            "Changed since the pack put them there, so kept:\rHair\\hat.kfr");
}

// A record is outside input too: one naming a file outside the category folders is no record,
// so removing by it deletes nothing; a record of another form is not listed.
TEST_F(PackTest, ARecordNamingFilesOutsideTheSetIsRefused) {
  dir.Write("victim.kfr", Resource(3));
  dir.Write(
      "set\\packs\\Evil.json",
      R"({"name":"Evil","version":"1","author":"","licence":"","files":[{"path":"../victim.kfr","entry":"hair/a.kfr","size":1,"crc":0}]})");
  dir.Write("set\\packs\\Junk.json", "{");
  std::vector<PackRecord> records;
  ASSERT_EQ(ListInstalledPacks(set, &records), 0);
  EXPECT_TRUE(records.empty());
  PackOutcome outcome;
  EXPECT_EQ(RemovePack(set, "Evil", &outcome), -1);
  EXPECT_EQ(outcome.failure.error, kPackBadManifest);
  EXPECT_TRUE(fs::exists(dir.path + "victim.kfr"));
}

// [SECTION] Killed on the way

namespace {

const char* g_kill_step = "";
size_t g_kill_index = 0;
void KillAtStep(const char* step, size_t index) {
  if (std::strcmp(step, g_kill_step) == 0 && index == g_kill_index) raise(SIGKILL);
}

// Runs the work in a child that is killed as kill -9 would kill it at the step; true when it
// was.
template <typename Work>
bool KilledAt(const char* step, size_t index, Work work) {
  const pid_t child = fork();
  if (child == 0) {
    g_kill_step = step;
    g_kill_index = index;
    g_pack_step_hook = KillAtStep;
    work();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

// An install killed at each of its steps: until its record is written the next pack command
// (the recovery the editor's start and every pack command make) takes it back to exactly the
// old set; once the record is written it is the new set. Either way no journal is left.
TEST_F(PackTest, AnInstallKilledAtEachStepLeavesTheOldSetOrIsCompletedToTheNew) {
  const std::string pack = MakePack(
      {{"hair/bow.kfr", Resource(3)}, {"item/a.kfr", Resource(4)}, {"suit/b.kfr", Resource(5)}});
  const Snapshot before = Snap(set);
  PackOutcome outcome;
  ASSERT_EQ(InstallPack(set, pack, kPackRefuseDuplicates, &outcome), 0);
  const Snapshot after = Snap(set);
  ASSERT_EQ(RemovePack(set, "Test Pack", &outcome), 0);
  ASSERT_EQ(Snap(set), before);
  const struct {
    const char* step;
    size_t index;
    bool completed;
  } kSteps[] = {{"journal", 0, false},
                {"written", 0, false},
                {"written", 1, false},
                {"written", 2, false},
                {"record", 0, true}};
  for (const auto& s : kSteps) {
    const std::string at = std::string(s.step) + " " + std::to_string(s.index);
    ASSERT_TRUE(KilledAt(s.step, s.index, [&] {
      PackOutcome o;
      InstallPack(set, pack, kPackRefuseDuplicates, &o);
    })) << at;
    EXPECT_TRUE(fs::exists(set + kPackJournalName)) << at;
    std::vector<PackRecord> records;  // listing is a pack command too: it deals with the journal
    ASSERT_EQ(ListInstalledPacks(set, &records), 0) << at;
    EXPECT_EQ(records.size(), s.completed ? 1u : 0u) << at;
    EXPECT_EQ(Snap(set), s.completed ? after : before) << at;
    EXPECT_TRUE(NoRunLeft(set)) << at;
    if (s.completed) {
      ASSERT_EQ(RemovePack(set, "Test Pack", &outcome), 0) << at;
    }
    EXPECT_EQ(Snap(set), before) << at;
  }
}

// A removal killed at each of its steps is completed by the next pack command: the pack's files
// and its record gone, the set's own files kept.
TEST_F(PackTest, ARemovalKilledAtEachStepIsCompleted) {
  const std::string pack = MakePack({{"hair/bow.kfr", Resource(3)}, {"item/a.kfr", Resource(4)}});
  const Snapshot before = Snap(set);
  const struct {
    const char* step;
    size_t index;
  } kSteps[] = {{"journal", 0}, {"moved", 0}, {"moved", 1}, {"record", 0}};
  for (const auto& s : kSteps) {
    const std::string at = std::string(s.step) + " " + std::to_string(s.index);
    PackOutcome outcome;
    ASSERT_EQ(InstallPack(set, pack, kPackRefuseDuplicates, &outcome), 0) << at;
    ASSERT_TRUE(KilledAt(s.step, s.index, [&] {
      PackOutcome o;
      RemovePack(set, "Test Pack", &o);
    })) << at;
    PackOutcome next;
    EXPECT_EQ(RemovePack(set, "Test Pack", &next), -1) << at;
    EXPECT_TRUE(next.not_installed) << at;
    EXPECT_EQ(Snap(set), before) << at;
    EXPECT_TRUE(NoRunLeft(set)) << at;
  }
}

// A journal of another form than the program writes is no commit: it goes, and the set stays;
// so does a file an install's journal names that is older than the journal (never the
// install's own).
TEST_F(PackTest, AJournalOfAnotherFormIsTakenBack) {
  const Snapshot before = Snap(set);
  const std::string kJournals[] = {
      "{",
      R"({"op":"install","record":{"name":"x","version":"1","author":"","licence":"","files":[{"path":"../../etc/x.kfr","entry":"hair/a.kfr","size":1,"crc":0}]}})",
      R"({"op":"install","record":{"name":"x","version":"1","author":"","licence":"","files":[{"path":"Hair/cap.kfr","entry":"hair/cap.kfr","size":1,"crc":0}]}})",
      R"({"op":"remove","record":{"name":"x","version":"1","author":"","licence":"","files":[]},"record_file":"../../y.json"})",
      R"({"op":"format"})"};
  for (const std::string& journal : kJournals) {
    dir.Write(std::string("set\\") + kPackJournalName, journal);
    ASSERT_EQ(RecoverPackJournal(set), 0) << journal;
    EXPECT_EQ(Snap(set), before) << journal;
    EXPECT_TRUE(NoRunLeft(set)) << journal;
  }
}
