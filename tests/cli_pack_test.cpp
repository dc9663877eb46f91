// The velmor command "pack", run as the built program: a pack made from a folder of category
// folders, installed into a set with its listing, listed, refused and removed, with exit codes,
// and the packs velmor makes read by tar, the archive's own tool.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "common/files.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/resource_credits.h"
#include "tests/support/resource_fixtures.h"
#include "tests/support/test_support.h"

namespace {

int Velmor(const TempProgramFolder& dir, const std::string& args, std::string* out = nullptr,
           std::string* err = nullptr) {
  return RunVelmor(dir.path, args, out, err);
}

// A folder "src" of two hair pieces and an item, the item credited, and a set with a head and
// a hair piece of the same name as one of the pack's.
void MakeFolders(const TempProgramFolder& dir) {
  OpenImageLibrary();
  ASSERT_EQ(WriteSampleResourceFile("src\\hair\\bow.kfr", 1), 0);
  ASSERT_EQ(WriteSampleResourceFile("src\\hair\\cap.kfr", 2), 0);
  ASSERT_EQ(WriteSampleResourceFile("src\\item\\sword.kfr", 3), 0);
  ASSERT_EQ(SetResourceCredits(dir.path + "src/item/sword.kfr", {"Ada", "CC-BY-4.0", "", ""}), 0);
  ASSERT_EQ(WriteSampleResourceFile("set\\head\\face.kfr", 4), 0);
  ASSERT_EQ(WriteSampleResourceFile("set\\hair\\cap.kfr", 5), 0);
}

}  // namespace

// The round trip a user makes: create names its count; tar lists the manifest first, then the
// resources; install lists what it put where (the duplicate refused first, then renamed with
// --rename); list shows name, version, count, author and licence; remove takes it out again.
TEST(CliPack, CreateInstallListRemove) {
  TempProgramFolder dir;
  MakeFolders(dir);
  std::string out, err;
  ASSERT_EQ(Velmor(dir,
                   "pack create hats.pack src --name 'Forest Hats' --version 1.2 --author "
                   "Ada --licence CC0-1.0",
                   &out, &err),
            0)
      << err;
  EXPECT_EQ(out, "Forest Hats 1.2: 3 resources\n");
  const std::string tar_list = dir.path + "list.txt";
  ASSERT_EQ(std::system(("tar tzf '" + dir.path + "hats.pack' > '" + tar_list + "'").c_str()), 0);
  EXPECT_EQ(ReadFileText(tar_list), "manifest.json\nhair/bow.kfr\nhair/cap.kfr\nitem/sword.kfr\n");

  EXPECT_EQ(Velmor(dir, "pack install hats.pack --set set", &out, &err), 1);
  EXPECT_EQ(err,
            "velmor: The set holds resources of these names already:\nhair\\cap.kfr\nNothing was "
            "changed.\n(velmor pack install --rename installs them under new names)\n");
  EXPECT_FALSE(FileExists("set\\hair\\bow.kfr"));

  ASSERT_EQ(Velmor(dir, "pack install hats.pack --set set --rename", &out, &err), 0) << err;
  EXPECT_EQ(out,
            "Pack installed: Forest Hats 1.2\nhair\\bow.kfr\nhair\\cap.kfr (installed as "
            "hair\\cap-2.kfr)\nitem\\sword.kfr\n");
  EXPECT_EQ(ReadFileText(dir.path + "set/item/sword.kfr"),
            ReadFileText(dir.path + "src/item/sword.kfr"));
  ASSERT_EQ(Velmor(dir, "kfr info set/item/sword.kfr", &out, &err), 0);
  EXPECT_NE(out.find("licence: CC-BY-4.0\n"), std::string::npos) << out;

  ASSERT_EQ(Velmor(dir, "pack list --set set", &out, &err), 0) << err;
  EXPECT_EQ(out, "Forest Hats 1.2: 3 resources, author Ada, licence CC0-1.0\n");
  EXPECT_EQ(Velmor(dir, "pack install hats.pack --set set --rename", &out, &err), 1);
  EXPECT_EQ(err,
            "velmor: A pack of this name is installed already: Forest Hats 1.2\nNothing was "
            "changed.\n");

  ASSERT_EQ(Velmor(dir, "pack remove 'Forest Hats' --set set", &out, &err), 0) << err;
  EXPECT_EQ(out,
            "Pack removed: Forest Hats 1.2\nhair\\bow.kfr\nhair\\cap-2.kfr\nitem\\sword.kfr\n");
  EXPECT_TRUE(FileExists("set\\hair\\cap.kfr"));
  EXPECT_FALSE(FileExists("set\\hair\\cap-2.kfr"));
  ASSERT_EQ(Velmor(dir, "pack list --set set", &out, &err), 0);
  EXPECT_EQ(out, "");
}

// Wrong usage exits 2; work that fails exits 1 with its reason, and makes nothing.
TEST(CliPack, WrongUsageAndFailures) {
  TempProgramFolder dir;
  MakeFolders(dir);
  dir.Write("src\\suit\\broken.kfr", "no resource");
  const struct {
    const char* args;
    int code;
    const char* said;  // part of stderr
  } kCases[] = {
      {"pack", 2, "see velmor --help"},
      {"pack create out.pack src --version 1", 2, "pack create"},
      {"pack create out.pack src --name ../x --version 1", 2, "the name is"},
      {"pack create out.pack src --name x --version '1 0'", 2, "the version is"},
      {"pack create out.pack src --name x --version 1 --colour red", 2, "pack create"},
      {"pack create out.pack src --name x --version 1", 1, "no readable resource: suit/broken.kfr"},
      {"pack create out.pack set/head/none --name x --version 1", 1, "no resources"},
      {"pack install none.pack --set set", 1, "Can't open file.\nnone.pack"},
      {"pack install src/suit/broken.kfr --set set", 1, "damaged or cut short"},
      {"pack install none.pack", 2, "see velmor --help"},
      {"pack install none.pack --set nowhere", 1, "Can't open the set"},
      {"pack remove Nothing --set set", 1, "No pack of this name is installed: Nothing"},
      {"pack list", 2, "see velmor --help"},
      {"pack frobnicate --set set", 2, "see velmor --help"},
  };
  for (const auto& c : kCases) {
    std::string out, err;
    EXPECT_EQ(Velmor(dir, c.args, &out, &err), c.code) << c.args << "\n" << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << c.args << "\n" << err;
    EXPECT_FALSE(FileExists("out.pack")) << c.args;
  }
}
