// Where an export first goes: the pictures folder of the environment or of the XDG user dirs
// file when it exists, else home.
#include <gtest/gtest.h>

#include <string>

#include "editor/shell/pictures_folder.h"
#include "tests/support/test_support.h"

namespace {

TEST(PicturesFolder, TheXdgPicturesFolderWhenItExistsElseHome) {
  TempProgramFolder dir;
  dir.MakeFolder("home/Bilder");
  dir.MakeFolder("home/My Pictures");
  dir.MakeFolder("config");
  const std::string home = dir.path + "home";
  const struct {
    const char* rule;
    const char* environment;  // XDG_PICTURES_DIR below the folder, null for none
    const char* user_dirs;    // the text of home/.config/user-dirs.dirs, null for no file
    bool own_config;          // XDG_CONFIG_HOME names "config", which holds the file
    const char* expected;     // below the folder
  } kCases[] = {
      {"the environment's folder", "home/Bilder", "XDG_PICTURES_DIR=\"/nowhere\"\n", false,
       "home/Bilder"},
      {"the environment's folder missing: the file's", "home/gone",
       "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", false, "home/Bilder"},
      {"$HOME expanded, quotes and escapes taken, comments skipped", nullptr,
       "# XDG_PICTURES_DIR=\"$HOME/gone\"\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
       "  XDG_PICTURES_DIR=\"$HOME/My Pictures/\"\n",
       false, "home/My Pictures"},
      {"the file in XDG_CONFIG_HOME", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", true,
       "home/Bilder"},
      {"a folder of the file that is missing", nullptr, "XDG_PICTURES_DIR=\"$HOME/gone\"\n", false,
       "home"},
      {"an unquoted value", nullptr, "XDG_PICTURES_DIR=$HOME/Bilder\n", false, "home"},
      {"no file", nullptr, nullptr, false, "home"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.rule);
    const std::string file = c.own_config ? "config/user-dirs.dirs" : "home/.config/user-dirs.dirs";
    std::remove((dir.path + "config/user-dirs.dirs").c_str());
    std::remove((dir.path + "home/.config/user-dirs.dirs").c_str());
    if (c.user_dirs) dir.Write(file, c.user_dirs);
    const std::string environment = c.environment ? dir.path + c.environment : "";
    const std::string config = dir.path + "config";
    EXPECT_EQ(PicturesFolderFor(c.environment ? environment.c_str() : nullptr,
                                c.own_config ? config.c_str() : nullptr, home.c_str()),
              dir.path + c.expected);
  }
  // Without an absolute home there is nothing to fall back on.
  EXPECT_EQ(PicturesFolderFor(nullptr, nullptr, "relative"), "");
  EXPECT_EQ(PicturesFolderFor(nullptr, nullptr, nullptr), "");
}

}  // namespace
