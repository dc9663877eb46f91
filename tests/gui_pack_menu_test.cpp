// The composer's "Install pack..." and "Remove pack..." commands: the file dialog with the pack
// pattern, the duplicate question, the messages, and the library panels built anew after a
// change (and only then).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/resources/pack_archive.h"
#include "editor/resources/pack_install.h"
#include "editor/shell/menu_ids.h"
#include "tests/gui_composer_fixture.h"

namespace {

class PackMenuTest : public ComposerTest {
 protected:
  // A pack of the given resources (category/name), each made from its own seed.
  std::string MakePack(const std::vector<std::string>& files, const std::string& name) {
    int seed = 40;
    for (const std::string& f : files) {
      std::string system = "src\\" + f;
      std::replace(system.begin(), system.end(), '/', '\\');
      EXPECT_EQ(WriteSampleResourceFile(system, seed++), 0);
    }
    std::vector<PackSource> sources;
    PackFailure failure;
    EXPECT_EQ(CollectPackSources(dir.path + "src", &sources, &failure), 0);
    const std::string out = dir.path + name + ".pack";
    EXPECT_EQ(WritePackFile(out, {name, "2.0", "Ada", "CC0-1.0", {}}, sources, &failure), 0);
    std::filesystem::remove_all(dir.path + "src");
    return out;
  }
  std::vector<std::string> Paths(int category) {
    std::vector<std::string> paths;
    for (const ResourceEntry& e : g_library->resource_lists[category]) paths.push_back(e.path);
    return paths;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const ShownMessageBox& m : ShownMessageBoxes()) texts.push_back(m.text);
    return texts;
  }
};

}  // namespace

// Installing: the dialog offers packs; a cancelled dialog does nothing; the pack's resources are
// reported and appear in the panels at once; removing offers the set's packs in turn and takes
// them out of the panels again.
TEST_F(PackMenuTest, InstallShowsThePiecesAndRemoveTakesThemOut) {
  const std::string pack = MakePack({"hair/bow.kfr", "item/cup.kfr"}, "Cups");
  ScriptFileDialogs({""});
  Menu(kCmdInstallPack);
  EXPECT_TRUE(ShownMessageBoxes().empty());
  ASSERT_EQ(ShownFileDialogs().size(), 1u);
  EXPECT_EQ(ShownFileDialogs()[0].filters[0].description, "Velmor.EX Pack");
  EXPECT_EQ(ShownFileDialogs()[0].filters[0].wildcards, std::vector<std::string>{"*.pack"});

  ScriptFileDialogs({pack});
  Menu(kCmdInstallPack);
  EXPECT_EQ(Texts(),
            std::vector<std::string>{"Pack installed: Cups 2.0\rhair\\bow.kfr\ritem\\cup.kfr"});
  EXPECT_EQ(Paths(kCategoryHair), (std::vector<std::string>{"leer.kfr", "normal\\hair\\bow.kfr",
                                                            "normal\\hair\\long.kfr"}));
  EXPECT_NE(Button(kCategoryItem, "normal\\item\\cup.kfr"), -1);

  // No: the next pack is offered; Cancel: nothing more.
  const std::string other = MakePack({"body/tall.kfr"}, "Bodies");
  ScriptFileDialogs({other});
  Menu(kCmdInstallPack);
  ScriptMessageBoxes({kAnswerNo, kAnswerCancel});
  Menu(kCmdRemovePack);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Remove pack Bodies 2.0?", "Remove pack Cups 2.0?"}));
  EXPECT_EQ(ShownMessageBoxes()[0].buttons, kButtonsYesNoCancel);
  EXPECT_NE(Button(kCategoryBody, "normal\\body\\tall.kfr"), -1);

  ScriptMessageBoxes({kAnswerNo, kAnswerYes});
  Menu(kCmdRemovePack);
  EXPECT_EQ(Texts(),
            (std::vector<std::string>{"Remove pack Bodies 2.0?", "Remove pack Cups 2.0?",
                                      "Pack removed: Cups 2.0\rhair\\bow.kfr\ritem\\cup.kfr"}));
  EXPECT_EQ(Paths(kCategoryHair), (std::vector<std::string>{"leer.kfr", "normal\\hair\\long.kfr"}));
  EXPECT_NE(Button(kCategoryBody, "normal\\body\\tall.kfr"), -1);
  ScriptMessageBoxes({kAnswerYes});
  Menu(kCmdRemovePack);
  ScriptMessageBoxes({});
  Menu(kCmdRemovePack);
  EXPECT_EQ(Texts(), std::vector<std::string>{"No pack is installed in this set."});
}

// A pack whose names the set holds: the question names them; No installs nothing, Yes installs
// them under new names, which the panel shows.
TEST_F(PackMenuTest, DuplicatesAreAskedAboutAndRenamedOnYes) {
  const std::string pack = MakePack({"hair/long.kfr", "hair/new.kfr"}, "Longs");
  ScriptFileDialogs({pack, pack});
  ScriptMessageBoxes({kAnswerNo});
  Menu(kCmdInstallPack);
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "The set holds resources of these names already:\rhair\\long.kfr\r"
                         "Install the pack's under new names?"});
  EXPECT_EQ(ShownMessageBoxes()[0].buttons, kButtonsYesNo);
  EXPECT_EQ(Paths(kCategoryHair), (std::vector<std::string>{"leer.kfr", "normal\\hair\\long.kfr"}));

  ScriptMessageBoxes({kAnswerYes});
  Menu(kCmdInstallPack);
  ASSERT_EQ(Texts().size(), 2u);
  EXPECT_EQ(Texts()[1],
            "Pack installed: Longs 2.0\rhair\\long.kfr (installed as hair\\long-2.kfr)\r"
            "hair\\new.kfr");
  EXPECT_EQ(Paths(kCategoryHair),
            (std::vector<std::string>{"leer.kfr", "normal\\hair\\long-2.kfr",
                                      "normal\\hair\\long.kfr", "normal\\hair\\new.kfr"}));
}

// A damaged pack says why and that nothing changed; the panels are not built anew.
TEST_F(PackMenuTest, ADamagedPackIsRefusedWithItsReason) {
  dir.Write("bad.pack", "not a pack");
  const int button = Button(kCategoryHair, "normal\\hair\\long.kfr");
  ScriptFileDialogs({dir.path + "bad.pack"});
  Menu(kCmdInstallPack);
  EXPECT_EQ(Texts(),
            std::vector<std::string>{"The pack is damaged or cut short.\rNothing was changed."});
  EXPECT_EQ(Button(kCategoryHair, "normal\\hair\\long.kfr"), button);
}
