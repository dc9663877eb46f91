// "Velmor.EX.ini": reading rules, defaults and first run, the language and set checks, the
// writer's exact format, the maximised-window rule and the crash-safe write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <functional>

#include "common/files.h"
#include "editor/charset/charset_sheet.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "tests/support/test_support.h"

namespace {

struct PreferencesTest : ::testing::Test {
  TempProgramFolder dir;
  void SetUp() override {
    ClearNames();
    SetPreferenceDefaults();
    dir.Write("language/english/main.lan", "Background\r\n");
  }
  void TearDown() override { ClearNames(); }
  int Read(const std::string& ini) {
    dir.Write("Velmor.EX.ini", ini);
    return ReadPreferences();
  }
};

struct ReadCase {
  const char* rule;
  const char* ini;
  std::function<std::string()> field;
  const char* expected;
};

std::string Num(int value) {
  return std::to_string(value);
}

TEST_F(PreferencesTest, ReadingRules) {
  const ReadCase cases[] = {
      {"group and key in other letter case", "[GLOBAL]\r\nANIMATION = 3\r\n",
       [] { return Num(g_shell->prefs.animation); }, "3"},
      {"no spaces around =, LF line ends", "[fenster]\nBreite=1024\n",
       [] { return Num(g_shell->prefs.window_width); }, "1024"},
      {"CR alone ends lines too", "[global]\ranimation = 3\rlockedlayers = 5\r",
       [] { return Num(g_shell->prefs.animation) + "," + Num(g_shell->prefs.locked_layers); },
       "3,5"},
      {"CR LF is one line end, not a line end and an empty line",
       "[global]\r\n\r\nanimation = 3\r\n", [] { return Num(g_shell->prefs.animation); }, "3"},
      {"spaces around the key", "[fenster]\n   Hohe   =  480\n",
       [] { return Num(g_shell->prefs.window_height); }, "480"},
      {"first of two equal keys counts", "[global]\r\nanimation = 1\r\nanimation = 3\r\n",
       [] { return Num(g_shell->prefs.animation); }, "1"},
      {"key under another group gives the default", "[import]\r\nanimation = 0\r\n",
       [] { return Num(g_shell->prefs.animation); }, "2"},
      {"group name of other length is another group", "[globals]\r\nanimation = 0\r\n",
       [] { return Num(g_shell->prefs.animation); }, "2"},
      {"key name of other length is another key", "[global]\r\nanimations = 0\r\n",
       [] { return Num(g_shell->prefs.animation); }, "2"},
      {"group ends at the next [ line", "[global]\r\n[other]\r\nanimation = 0\r\n",
       [] { return Num(g_shell->prefs.animation); }, "2"},
      {"only the first group of a name is searched",
       "[global]\r\nopendidyouknow = 0\r\n[global]\r\nanimation = 0\r\n",
       [] { return Num(g_shell->prefs.animation); }, "2"},
      {"indented comment is skipped", "[global]\r\n  ; animation = 0\r\nanimation = 1\r\n",
       [] { return Num(g_shell->prefs.animation); }, "1"},
      {"number stops at the first non-digit", "[import]\r\nzoomfactor =   -7px\r\n",
       [] { return Num(g_shell->prefs.zoom_factor); }, "-7"},
      {"no digits give 0", "[import]\r\nzoomfactor = four\r\n",
       [] { return Num(g_shell->prefs.zoom_factor); }, "0"},
      {"huge numbers are held at the 32-bit end", "[farbe]\r\nrot = 99999999999999999999\r\n",
       [] { return Num(g_shell->preset_colors[6]); }, "2147483647"},
      {"text keeps its trailing spaces", "[global]\r\nstandardfile =   C:\\art\\hero  \r\n",
       [] { return g_shell->prefs.standard_file; }, "C:\\art\\hero  "},
      {"text may contain =", "[import]\r\nstandardfile = a=b\r\n",
       [] { return g_shell->prefs.import_standard_file; }, "a=b"},
      {"same key name in two groups",
       "[global]\r\nstandardfile = g\r\n[import]\r\nstandardfile = i\r\n",
       [] { return g_shell->prefs.standard_file + "," + g_shell->prefs.import_standard_file; },
       "g,i"},
      {"preset colour read into g_shell->preset_colors", "[farbe]\r\ngrau = 4210752\r\n",
       [] { return Num(g_shell->preset_colors[9]); }, "4210752"},
      {"out-of-range values are used as read",
       "[global]\r\nanimation = 9\r\ndidyouknowentry = 77\r\n[import]\r\nzoomfactor = 40\r\n",
       [] {
         return Num(g_shell->prefs.animation) + "," + Num(g_shell->prefs.tip_index) + "," +
                Num(g_shell->prefs.zoom_factor);
       },
       "9,77,40"},
  };
  for (const ReadCase& c : cases) {
    SetPreferenceDefaults();
    ASSERT_EQ(Read(c.ini), 0) << c.rule;
    EXPECT_EQ(c.field(), c.expected) << c.rule;
    EXPECT_FALSE(g_shell->first_run) << c.rule;
  }
}

// A file far beyond any real one (here sparse, 1 GiB) is refused unread, like a missing file:
// the start takes the defaults without reserving what the file claims.
TEST_F(PreferencesTest, HugeFileIsRefusedUnreadAsFirstRun) {
  dir.Write("Velmor.EX.ini", "[global]\r\nanimation = 3\r\n");
  ASSERT_EQ(truncate((dir.path + "Velmor.EX.ini").c_str(), off_t{1} << 30), 0);
  const long before = PeakMemoryKilobytes();
  EXPECT_EQ(ReadPreferences(), -1);
  EXPECT_LT(PeakMemoryKilobytes() - before, 64 * 1024);
  EXPECT_TRUE(g_shell->first_run);
  EXPECT_EQ(g_shell->prefs.animation, 2);
}

TEST_F(PreferencesTest, MissingFileIsFirstRunWithDefaults) {
  EXPECT_EQ(ReadPreferences(), -1);
  EXPECT_TRUE(g_shell->first_run);
  EXPECT_EQ(g_shell->prefs.animation, 2);
  EXPECT_EQ(g_shell->prefs.open_tips, 1);
  EXPECT_EQ(g_shell->prefs.locked_layers, 0);
  EXPECT_EQ(g_shell->prefs.zoom_factor, 2);
  EXPECT_EQ(g_shell->prefs.multi_select_range, 20);
  EXPECT_EQ(g_shell->prefs.window_width, 800);
  EXPECT_EQ(g_shell->prefs.window_height, 640);
  EXPECT_EQ(g_shell->prefs.charset_x, -1);
  EXPECT_EQ(g_shell->prefs.preview_y, -1);
  EXPECT_EQ(g_composer->background_color, 16777215);
  EXPECT_TRUE(g_composer->auto_background);
  const Color presets[kPresetColorCount] = {
      MakeColor(0, 0, 255),     MakeColor(255, 228, 1),  MakeColor(61, 255, 1),
      MakeColor(178, 116, 255), MakeColor(255, 85, 1),   MakeColor(255, 1, 180),
      MakeColor(255, 0, 0),     MakeColor(1, 255, 210),  MakeColor(0, 0, 0),
      MakeColor(127, 127, 127), MakeColor(255, 255, 255)};
  for (int i = 0; i < kPresetColorCount; ++i) EXPECT_EQ(g_shell->preset_colors[i], presets[i]) << i;
  // A later start with the file present is no first run.
  ASSERT_EQ(Read("[global]\r\n"), 0);
  EXPECT_FALSE(g_shell->first_run);
}

TEST_F(PreferencesTest, LanguageNeedsANonEmptyMainLan) {
  dir.Write("language/german/main.lan", "Hintergrund\r\n");
  dir.Write("language/empty/main.lan", "");
  dir.MakeFolder("language/nofile");
  dir.Write("main.lan", "outside the language folder\r\n");
  struct {
    const char* sprache;
    const char* expected;
  } const cases[] = {
      {"german", "german"},
      {"GERMAN", "GERMAN"},  // found ignoring case, kept as written
      {"empty", "english"},
      {"nofile", "english"},
      {"missing", "english"},
      {"", "english"},
      {"..", "english"},  // "language\..\main.lan" exists but is no language
      {"german\\..\\..", "english"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Read(std::string("[global]\r\nsprache = ") + c.sprache + "\r\n"), 0);
    EXPECT_EQ(g_shell->prefs.language, c.expected) << c.sprache;
  }
}

TEST_F(PreferencesTest, SetFileIsLookedUpAmongEverySet) {
  for (int i = 0; i < 12; ++i) AddSetName("set" + std::to_string(i));
  struct {
    const char* rule;
    const char* ini;
    int expected;
  } const cases[] = {
      {"third set by name", "[global]\r\nset = 7\r\nsetfile = set2\r\n", 2},
      {"tenth set by name", "[global]\r\nsetfile = set9\r\n", 9},
      {"eleventh set by name, whatever set says", "[global]\r\nset = 4\r\nsetfile = set10\r\n", 10},
      {"twelfth set by name without set", "[global]\r\nsetfile = set11\r\n", 11},
      {"unknown name falls back to set", "[global]\r\nset = 4\r\nsetfile = gone\r\n", 4},
      {"name compared with its letter case", "[global]\r\nset = 5\r\nsetfile = SET2\r\n", 5},
      {"no setfile: default normal is no set here", "[global]\r\nset = 11\r\n", 11},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(Read(c.ini), 0);
    EXPECT_EQ(g_shell->prefs.set_index, c.expected) << c.rule;
  }
}

TEST_F(PreferencesTest, OutOfRangeIndexesNeverReadBeyondATable) {
  AddSetName("normal");
  ASSERT_EQ(Read("[global]\r\nset = 500\r\nsetfile = gone\r\ndidyouknowentry = 1000\r\n"), 0);
  EXPECT_EQ(TipTextAt(g_shell->prefs.tip_index), "");
  // Neither key names a set: the first set is shown and the stored name survives the write, so
  // the set is found again once its folder is back.
  EXPECT_EQ(g_shell->prefs.set_index, 0);
  EXPECT_EQ(CurrentSetName(), "normal");
  EXPECT_NE(PreferencesFileText().find("setfile = gone\r\n"), std::string::npos);
  g_shell->prefs.set_index = -3;
  EXPECT_EQ(CurrentSetName(), "");
  EXPECT_NE(PreferencesFileText().find("setfile = \r\n"), std::string::npos);
}

TEST_F(PreferencesTest, WriterProducesTheExactFormat) {
  AddSetName("normal");
  AddSetName("fantasy");
  ASSERT_EQ(Read("[global]\r\nsprache = english\r\nsetfile = fantasy\r\n"), 0);
  g_shell->prefs.standard_file = "C:\\chars\\hero";
  ASSERT_EQ(WritePreferences(), 0);
  const std::string expected =
      "[global]\r\nstandardfile = C:\\chars\\hero\r\nsprache = english\r\nsetfile = fantasy\r\n"
      "animation = 2\r\ndidyouknowentry = 0\r\nopendidyouknow = 1\r\nlockedlayers = 0\r\n"
      "recent1 = \r\nrecent2 = \r\nrecent3 = \r\nrecent4 = \r\nrecent5 = \r\n;\r\n"
      "[import]\r\nimportzoom = 0\r\nzoomfactor = 2\r\nblinken = 1\r\nstandardfile = \r\n"
      "multiselectrange = 20\r\n;\r\n"
      "[fenster]\r\nmaximiert = 0\r\nX-Position = 0\r\nY-Position = 0\r\nBreite = 800\r\n"
      "Hohe = 640\r\nCharset-X = -1\r\nCharset-Y = -1\r\nCharset-Hide = 1\r\nPreview-X = -1\r\n"
      "Preview-Y = -1\r\nPreview-Hide = 1\r\n;\r\n"
      "[farbe]\r\nblau = 16711680\r\ngelb = 124159\r\ngruen = 130877\r\nlila = 16741554\r\n"
      "orange = 87551\r\nrosa = 11796991\r\nrot = 255\r\ntuerkis = 13827841\r\nschwarz = 0\r\n"
      "grau = 8355711\r\nweiss = 16777215\r\nHintergrund = 16777215\r\n"
      "Charset-Hintergrund = 16777215\r\nAutoHintergrund = 1\r\nCharset-AutoHintergrund = 1\r\n"
      ";\r\n[export]\r\nengine = 1\r\nscale = 0\r\nfolder = \r\nname = \r\n"
      ";\r\n[credits]\r\nauthors = \r\nlicence = \r\nsource = \r\nnote = \r\n"
      ";\r\n[library]\r\nlicences = \r\n";
  EXPECT_EQ(ReadFileText(dir.path + "Velmor.EX.ini"), expected);
}

// The CharSet's background settings are read into the preferences the sheet draws with, and
// written from them as the sheet left them.
TEST_F(PreferencesTest, CharsetBackgroundIsReadForTheSheetAndWrittenAsItLeftIt) {
  ASSERT_EQ(Read("[farbe]\r\nCharset-Hintergrund = 123\r\nCharset-AutoHintergrund = 0\r\n"), 0);
  EXPECT_EQ(g_shell->prefs.charset_background, 123);
  EXPECT_FALSE(g_shell->prefs.charset_auto_background);
  g_shell->prefs.charset_background = 456;
  g_shell->prefs.charset_auto_background = true;
  const std::string text = PreferencesFileText();
  EXPECT_NE(text.find("Charset-Hintergrund = 456\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("Charset-AutoHintergrund = 1\r\n"), std::string::npos) << text;
}

TEST_F(PreferencesTest, EverySettingSurvivesARoundTrip) {
  AddSetName("normal");
  AddSetName("fantasy");
  dir.Write("language/german/main.lan", "Hintergrund\r\n");
  g_shell->prefs.standard_file = "C:\\chars\\hero ";
  g_shell->prefs.language = "german";
  g_shell->prefs.set_index = 1;
  g_shell->prefs.animation = 0;
  g_shell->prefs.tip_index = 4;
  g_shell->prefs.open_tips = 0;
  g_shell->prefs.locked_layers = 0x45;
  g_shell->prefs.import_zoom = 1;
  g_shell->prefs.zoom_factor = 5;
  g_shell->prefs.blink = 0;
  g_shell->prefs.import_standard_file = "pics\\import";
  g_shell->prefs.multi_select_range = 33;
  g_shell->prefs.export_engine = 6;
  g_shell->prefs.export_scale = 4;
  g_shell->prefs.export_folder = "/home/me/game/sprites";
  g_shell->prefs.export_name = "knight";
  g_shell->prefs.credits_authors = "Ada Pixel, Bo";
  g_shell->prefs.credits_licence = "CC-BY-SA-4.0";
  g_shell->prefs.credits_source = "https://example.org/pieces";
  g_shell->prefs.credits_note = "Hats = 3";
  g_shell->prefs.accepted_licences = "CC0-1.0, OGA-BY-3.0, -";
  // The backgrounds are written from where the run keeps them.
  g_composer->background_color = MakeColor(1, 2, 3);
  g_shell->prefs.charset_background = MakeColor(4, 5, 6);
  g_composer->auto_background = false;
  g_shell->prefs.charset_auto_background = false;
  for (int i = 0; i < kPresetColorCount; ++i) g_shell->preset_colors[i] = i * 1000 + 7;
  g_shell->shutdown_placement = {0, -20, 30, 1000, 700, 5, 6, 0, 7, 8, 0};
  ASSERT_EQ(WritePreferences(), 0);

  SetPreferenceDefaults();
  ASSERT_EQ(ReadPreferences(), 0);
  EXPECT_EQ(g_shell->prefs.standard_file, "C:\\chars\\hero ");
  EXPECT_EQ(g_shell->prefs.language, "german");
  EXPECT_EQ(g_shell->prefs.set_index, 1);
  EXPECT_EQ(g_shell->prefs.animation, 0);
  EXPECT_EQ(g_shell->prefs.tip_index, 4);
  EXPECT_EQ(g_shell->prefs.open_tips, 0);
  EXPECT_EQ(g_shell->prefs.locked_layers, 0x45);
  EXPECT_EQ(g_shell->prefs.import_zoom, 1);
  EXPECT_EQ(g_shell->prefs.zoom_factor, 5);
  EXPECT_EQ(g_shell->prefs.blink, 0);
  EXPECT_EQ(g_shell->prefs.import_standard_file, "pics\\import");
  EXPECT_EQ(g_shell->prefs.multi_select_range, 33);
  EXPECT_EQ(g_shell->prefs.export_engine, 6);
  EXPECT_EQ(g_shell->prefs.export_scale, 4);
  EXPECT_EQ(g_shell->prefs.export_folder, "/home/me/game/sprites");
  EXPECT_EQ(g_shell->prefs.export_name, "knight");
  EXPECT_EQ(g_shell->prefs.credits_authors, "Ada Pixel, Bo");
  EXPECT_EQ(g_shell->prefs.credits_licence, "CC-BY-SA-4.0");
  EXPECT_EQ(g_shell->prefs.credits_source, "https://example.org/pieces");
  EXPECT_EQ(g_shell->prefs.credits_note, "Hats = 3");
  EXPECT_EQ(g_shell->prefs.accepted_licences, "CC0-1.0, OGA-BY-3.0, -");
  EXPECT_EQ(g_composer->background_color, MakeColor(1, 2, 3));
  EXPECT_EQ(g_shell->prefs.charset_background, MakeColor(4, 5, 6));
  EXPECT_FALSE(g_composer->auto_background);
  EXPECT_FALSE(g_shell->prefs.charset_auto_background);
  for (int i = 0; i < kPresetColorCount; ++i) EXPECT_EQ(g_shell->preset_colors[i], i * 1000 + 7);
  EXPECT_EQ(g_shell->prefs.maximized, 0);
  EXPECT_EQ(g_shell->prefs.window_x, -20);
  EXPECT_EQ(g_shell->prefs.window_y, 30);
  EXPECT_EQ(g_shell->prefs.window_width, 1000);
  EXPECT_EQ(g_shell->prefs.window_height, 700);
  EXPECT_EQ(g_shell->prefs.charset_x, 5);
  EXPECT_EQ(g_shell->prefs.charset_y, 6);
  EXPECT_EQ(g_shell->prefs.charset_hide, 0);
  EXPECT_EQ(g_shell->prefs.preview_x, 7);
  EXPECT_EQ(g_shell->prefs.preview_y, 8);
  EXPECT_EQ(g_shell->prefs.preview_hide, 0);
  // The preview window starts hidden whatever the file said.
  EXPECT_TRUE(g_shell->shutdown_placement.preview_hidden);
}

TEST_F(PreferencesTest, MaximisedWindowKeepsTheSizeToRestoreTo) {
  ASSERT_EQ(Read("[fenster]\r\nmaximiert = 0\r\nX-Position = 40\r\nY-Position = 50\r\n"
                 "Breite = 900\r\nHohe = 700\r\n"),
            0);
  // Maximised at shutdown: the current, screen-filling placement is not stored.
  g_shell->shutdown_placement.maximized = 1;
  g_shell->shutdown_placement.x = -4;
  g_shell->shutdown_placement.y = -4;
  g_shell->shutdown_placement.width = 1920;
  g_shell->shutdown_placement.height = 1050;
  ASSERT_EQ(WritePreferences(), 0);
  ASSERT_EQ(ReadPreferences(), 0);
  EXPECT_EQ(g_shell->prefs.maximized, 1);
  EXPECT_EQ(g_shell->prefs.window_x, 40);
  EXPECT_EQ(g_shell->prefs.window_y, 50);
  EXPECT_EQ(g_shell->prefs.window_width, 900);
  EXPECT_EQ(g_shell->prefs.window_height, 700);
  // Started maximised and closed maximised again: still the size from before.
  ASSERT_EQ(WritePreferences(), 0);
  ASSERT_EQ(ReadPreferences(), 0);
  EXPECT_EQ(g_shell->prefs.window_width, 900);
  EXPECT_TRUE(g_shell->shutdown_placement.maximized);
  // Un-maximised before closing: the current placement is stored.
  g_shell->shutdown_placement = {0, 10, 20, 640, 480, -1, -1, 1, -1, -1, 1};
  ASSERT_EQ(WritePreferences(), 0);
  ASSERT_EQ(ReadPreferences(), 0);
  EXPECT_EQ(g_shell->prefs.maximized, 0);
  EXPECT_EQ(g_shell->prefs.window_x, 10);
  EXPECT_EQ(g_shell->prefs.window_width, 640);
}

TEST_F(PreferencesTest, LineBreakInATextCannotAddKeys) {
  g_shell->prefs.language = "english";
  g_shell->prefs.standard_file = "a\nsprache = ..\\x";
  ASSERT_EQ(WritePreferences(), 0);
  ASSERT_EQ(ReadPreferences(), 0);
  EXPECT_EQ(g_shell->prefs.standard_file, "a");
  EXPECT_EQ(g_shell->prefs.language, "english");
}

// A full disk while writing: the previous file stays whole and no temporary file is left.
TEST_F(PreferencesTest, FailedWriteKeepsThePreviousFile) {
  const std::string old_file = "[global]\r\nanimation = 3\r\n";
  dir.Write("Velmor.EX.ini", old_file);
  g_shell->prefs.language = "english";
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  sighandler_t previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 64;  // far below the ~900 bytes of the file
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int result = WritePreferences();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(result, -1);
  EXPECT_EQ(ReadFileText(dir.path + "Velmor.EX.ini"), old_file);
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(".", "*.tmp*", &entries), 0);
  EXPECT_TRUE(entries.empty());
  // With room again the file is replaced.
  ASSERT_EQ(WritePreferences(), 0);
  EXPECT_NE(ReadFileText(dir.path + "Velmor.EX.ini"), old_file);
}

}  // namespace

// The accepted licences live in a group of their own, after every group an earlier version
// knows: a file of an earlier version (no such group) accepts every licence, and one written
// now keeps every earlier group's keys as they were, the licences only added at its end.
TEST_F(PreferencesTest, TheAcceptedLicencesAreAGroupOfTheirOwnAtTheEnd) {
  g_shell->prefs.accepted_licences = "CC0-1.0, -";
  ASSERT_EQ(Read("[global]\r\nanimation = 1\r\n;\r\n[credits]\r\nlicence = MIT\r\n"), 0);
  EXPECT_EQ(g_shell->prefs.accepted_licences, "");
  EXPECT_EQ(g_shell->prefs.credits_licence, "MIT");
  const std::string without = PreferencesFileText();
  g_shell->prefs.accepted_licences = "CC0-1.0, -";
  const std::string with = PreferencesFileText();
  const std::string group = ";\r\n[library]\r\nlicences = ";
  ASSERT_TRUE(with.ends_with(group + "CC0-1.0, -\r\n")) << with;
  EXPECT_EQ(with.substr(0, with.size() - group.size() - 12),
            without.substr(0, without.size() - group.size() - 2))
      << "the earlier groups stay the same bytes";
  ASSERT_EQ(Read(with), 0);
  EXPECT_EQ(g_shell->prefs.accepted_licences, "CC0-1.0, -");
}
