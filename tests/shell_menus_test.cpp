// The "Sets" menu's grouping, the help files' names and viewers, and moving through the tips.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/shell/help.h"
#include "editor/shell/language.h"
#include "editor/shell/names.h"
#include "editor/shell/sets_menu.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/tips.h"
#include "editor/shell/ui_text.h"
#include "tests/support/test_support.h"

namespace {

// [SECTION] "Sets" menu

// One line per item: "[group]" opens a submenu, "  entry=set" lies in it, "entry=set" on top.
std::string Describe(const std::vector<SetsMenuItem>& items) {
  std::string text;
  for (const SetsMenuItem& item : items) {
    if (item.submenu)
      text += "[" + item.text + "]\n";
    else
      text += std::string(item.group >= 0 ? "  " : "") + item.text + "=" +
              std::to_string(item.set) + "\n";
  }
  return text;
}

struct SetsCase {
  const char* rule;
  std::vector<std::string> folders;  // g_shell->set_names in listing order
  std::string folders_lan;           // display names
  std::string expected;
};

TEST(SetsMenu, SortsAndGroupsByDisplayName) {
  const SetsCase cases[] = {
      {"a#x and a#y form submenu a before the entry b",
       {"s1", "s2", "s3"},
       "/s1/b\n/s2/a#y\n/s3/a#x\n",
       "[a]\n  x=2\n  y=1\nb=0\n"},
      {"plain byte order: capitals before small letters",
       {"beta", "Zed", "alpha"},
       "",
       "Zed=1\nalpha=2\nbeta=0\n"},
      {"a name beginning with # stays at the top level with the text after it",
       {"s1", "s2"},
       "/s1/#solo\n/s2/m#n\n",
       "solo=0\n[m]\n  n=1\n"},
      {"a # name after an open submenu closes it instead of opening one without a name",
       {"s1", "s2"},
       "/s1/!a#x\n/s2/#y\n",
       "[!a]\n  x=0\ny=1\n"},
      {"the entry is the text between the first and the second #",
       {"s1"},
       "/s1/g#entry#rest\n",
       "[g]\n  entry=0\n"},
      {"bytes above 127 sort after every ASCII byte",
       {"s1", "s2", "s3"},
       "/s1/a#x\n/s2/a!\n/s3/a#\xff\n",
       "a!=1\n[a]\n  x=0\n  \xff=2\n"},
      {"folders without display names show their folder name",
       {"normal", "retro"},
       "",
       "normal=0\nretro=1\n"},
  };
  for (const SetsCase& c : cases) {
    ClearNames();
    for (const std::string& f : c.folders) AddSetName(f);
    std::vector<uint8_t> lan(c.folders_lan.begin(), c.folders_lan.end());
    LoadLanguageFromBytes(nullptr, &lan, nullptr);
    EXPECT_EQ(Describe(SetsMenuLayout()), c.expected) << c.rule;
  }
  ClearNames();
  LoadLanguage("");
}

// [SECTION] Help files

TEST(HelpFiles, NamesGoFromTheLanguageToEnglishToNone) {
  EXPECT_EQ(HelpFileNames("manual", "german"),
            (std::vector<std::string>{"manual-german", "manual-English", "manual"}));
  // A language name that could reach outside the program folder gives no suffix of its own.
  EXPECT_EQ(HelpFileNames("credits", "..\\x"),
            (std::vector<std::string>{"credits-English", "credits"}));
}

struct PathGuard {
  std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  ~PathGuard() { setenv("PATH", saved.c_str(), 1); }
};

TEST(HelpFiles, ViewersAreFoundOnPathAndChosenPerFormat) {
  TempProgramFolder dir;
  PathGuard path;
  dir.Write("bin1/xchm", "#!/bin/sh\n");
  dir.Write("bin2/xchm", "#!/bin/sh\n");
  dir.Write("bin2/winhlp32", "#!/bin/sh\n");
  chmod((dir.path + "bin2/xchm").c_str(), 0755);
  chmod((dir.path + "bin2/winhlp32").c_str(), 0755);
  // bin1's file is not executable; an empty entry (the current folder) is never searched.
  setenv("PATH", ("::" + dir.path + "bin1:" + dir.path + "bin2").c_str(), 1);
  EXPECT_EQ(FindProgramOnPath("xchm"), dir.path + "bin2/xchm");
  EXPECT_EQ(FindProgramOnPath("kchmviewer"), "");
  EXPECT_EQ(FindProgramOnPath("bin2/xchm"), "");

  dir.Write("Manual.HLP", "h");
  dir.Write("manual.chm", "c");
  dir.Write("manual.html", "");  // 0 bytes count as missing
  HelpTarget target;
  ASSERT_EQ(FindHelpTarget("manual", &target), 0);
  EXPECT_EQ(target.format, kHelpWinHelp);
  EXPECT_EQ(target.file, dir.path + "Manual.HLP");
  EXPECT_EQ(target.viewer, dir.path + "bin2/winhlp32");

  std::remove((dir.path + "bin2/winhlp32").c_str());
  ASSERT_EQ(FindHelpTarget("manual", &target), 0);
  EXPECT_EQ(target.format, kHelpHtmlHelp);
  EXPECT_EQ(target.viewer, dir.path + "bin2/xchm");

  setenv("PATH", (dir.path + "bin1").c_str(), 1);  // no viewer at all
  EXPECT_EQ(FindHelpTarget("manual", &target), -1);
  dir.Write("manual.html", "<p>");
  ASSERT_EQ(FindHelpTarget("manual", &target), 0);
  EXPECT_EQ(target.format, kHelpPage);
  EXPECT_EQ(target.viewer, "");
}

// [SECTION] Tips

TEST(Tips, NextAndPreviousGoRoundTheTips) {
  LoadLanguage("");
  ASSERT_EQ(TipCount(), kTipCount);
  EXPECT_EQ(NextTip(0), 1);
  EXPECT_EQ(NextTip(kTipCount - 1), 0);
  EXPECT_EQ(PreviousTip(1), 0);
  EXPECT_EQ(PreviousTip(0), kTipCount - 1);
}

TEST(Tips, AStoredIndexOutsideTheTipsStartsAtTheFirst) {
  LoadLanguage("");
  for (int stored : {-1, kTipCount, 57, -2147483647 - 1, 2147483647}) {
    EXPECT_EQ(TipIndexInRange(stored), 0) << stored;
    EXPECT_EQ(NextTip(stored), 1) << stored;
    EXPECT_EQ(PreviousTip(stored), kTipCount - 1) << stored;
  }
  EXPECT_EQ(TipIndexInRange(3), 3);
}

}  // namespace
