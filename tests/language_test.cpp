// Language files: loading by position, line ends and comments, switching back, folder display
// names, locale names, the shipped language folders and the display encoding of 8-bit texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "common/files.h"
#include "common/text_encoding.h"
#include "editor/image/compose.h"
#include "editor/shell/language.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "tests/support/test_support.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

std::string Lines(int first, int count, const char* prefix) {
  std::string text;
  for (int i = first; i < first + count; ++i) {
    text += prefix;
    text += std::to_string(i);
    text += "\r\n";
  }
  return text;
}

std::string BuiltIn(int index) {
  std::string text = kBuiltInUiText[index];
  ReplaceLineBreaks(&text);
  return text;
}

struct LanguageTest : ::testing::Test {
  void TearDown() override { LoadLanguage(""); }
};

// [SECTION] main.lan and didyouknow.lan

struct TextCase {
  const char* rule;
  std::string main_lan;
  std::vector<std::pair<int, std::string>> expected;  // index, text (line breaks as CR)
};

TEST_F(LanguageTest, MainLanReplacesTextsByPosition) {
  const TextCase cases[] = {
      {"comment takes no position, empty line keeps the text",
       "; Testish\r\n\r\nWord\r\n",
       {{0, "Background"}, {1, "Word"}, {2, "Group 2"}}},
      {"comment between texts takes no position", "A\r\n;note\r\nB\r\n", {{0, "A"}, {1, "B"}}},
      {"fewer lines than texts: the rest stay built-in",
       "Only\r\n",
       {{0, "Only"}, {11, "Exit"}, {102, "Preferences"}}},
      {"a file of the first 103 texts: the texts appended later stay English",
       Lines(0, 103, "L"),
       {{102, "L102"}, {kTextEdit, "Edit"}, {kTextLockLayer, "Lock layer"}}},
      {"more lines than texts: the surplus is not read",
       Lines(0, kUiTextCount + 7, "L"),
       {{0, "L0"}, {kTextLockLayer, "L107"}, {kUiTextCount, ""}}},
      {"comments after the last position do not shift it",
       Lines(0, kUiTextCount - 1, "L") + ";c\r\n;c\r\nLast\r\nSurplus\r\n",
       {{kUiTextCount - 2, "L" + std::to_string(kUiTextCount - 2)}, {kUiTextCount - 1, "Last"}}},
      {"| is a line break", "A|B\r\n", {{0, "A\rB"}}},
      {"built-in | becomes a line break too",
       "",
       {{5, "Warning!\rBackground color is used in char"}}},
      {"LF, CR, NUL and CR LF all end lines",
       std::string("a\nb\rc\0d\r\ne", 11),
       {{0, "a"}, {1, "b"}, {2, "c"}, {3, "d"}, {4, "e"}}},
      {"CR CR is an empty line between", "a\r\rc", {{0, "a"}, {1, "Group 1"}, {2, "c"}}},
      {"no line end at the end of the file", "a\r\nlast", {{1, "last"}}},
      {"a line of up to 4096 bytes is taken whole",
       std::string(4096, 'x'),
       {{0, std::string(4096, 'x')}}},
      {"a longer line is cut at 4096 bytes and the next line takes the next position",
       std::string(1 << 20, 'x') + "\r\nNext",
       {{0, std::string(4096, 'x')}, {1, "Next"}}},
      {"the cut falls before a character, never inside one",
       std::string(4095, 'x') + "\xc3\xa4" + "y",
       {{0, std::string(4095, 'x')}}},
      {"a leading space is no comment", " ;x\r\n", {{0, " ;x"}}},
  };
  for (const TextCase& c : cases) {
    std::vector<uint8_t> main_lan = Bytes(c.main_lan);
    LoadLanguageFromBytes(&main_lan, nullptr, nullptr);
    for (const auto& [index, text] : c.expected)
      EXPECT_EQ(g_shell->ui_text[index], text) << c.rule << ", text " << index;
  }
}

TEST_F(LanguageTest, DidYouKnowReplacesTheBuiltInTipsOnly) {
  std::vector<uint8_t> tips = Bytes(";tips\r\nT0|x\r\n\r\n" + Lines(2, 10, "T"));
  LoadLanguageFromBytes(nullptr, nullptr, &tips);
  EXPECT_EQ(g_shell->tip_text[0], "T0\rx");
  EXPECT_EQ(g_shell->tip_text[1], BuiltInTip(1));
  EXPECT_EQ(g_shell->tip_text[5], "T5");
  EXPECT_EQ(g_shell->tip_text[kTipCount], "");  // the end mark stays empty
  EXPECT_EQ(TipTextAt(kTipCount), "");
  EXPECT_EQ(TipTextAt(-1), "");
  EXPECT_EQ(g_shell->ui_text[0], "Background");
}

TEST_F(LanguageTest, SwitchingLanguageStartsFromTheBuiltInTexts) {
  TempProgramFolder dir;
  dir.Write("language/long/main.lan", Lines(0, 20, "X"));
  dir.Write("language/long/didyouknow.lan", "Tip\r\n");
  dir.Write("language/long/folders.lan", "/normal/Norm\r\n");
  dir.Write("language/Short/MAIN.LAN", "One\r\n");
  ASSERT_EQ(LoadLanguage("long"), 0);
  EXPECT_EQ(g_shell->ui_text[11], "X11");
  EXPECT_EQ(g_shell->tip_text[0], "Tip");
  EXPECT_EQ(FolderDisplayName("normal"), "Norm");
  ASSERT_EQ(LoadLanguage("short"), 0);  // folder and file names match ignoring case
  EXPECT_EQ(g_shell->ui_text[0], "One");
  EXPECT_EQ(g_shell->ui_text[11], "Exit");
  EXPECT_EQ(g_shell->tip_text[0], TipWithAddress(BuiltInTip(0), kProjectWebAddress));
  EXPECT_TRUE(g_shell->folder_name_entries.empty());
  ASSERT_EQ(LoadLanguage("long"), 0);
  ASSERT_EQ(LoadLanguage(""), 0);
  for (int i = 0; i < kUiTextCount; ++i) EXPECT_EQ(g_shell->ui_text[i], BuiltIn(i)) << i;
  EXPECT_TRUE(g_shell->folder_name_entries.empty());
  // A language without files, or a name reaching outside "language\", is the built-in texts.
  dir.Write("main.lan", "Outside\r\n");
  ASSERT_EQ(LoadLanguage("missing"), 0);
  ASSERT_EQ(LoadLanguage(".."), 0);
  EXPECT_EQ(g_shell->ui_text[0], "Background");
}

// Language files far beyond any real one (sparse, 1 GiB each) are skipped unread, as missing
// files are: the texts stay built-in and nothing near the claimed size is reserved.
TEST_F(LanguageTest, HugeLanguageFilesAreSkippedUnread) {
  TempProgramFolder dir;
  for (const char* name : {"main.lan", "folders.lan", "didyouknow.lan"}) {
    std::string path = std::string("language/huge/") + name;
    dir.Write(path, "Huge\r\n/normal/Huge\r\n");
    ASSERT_EQ(truncate((dir.path + path).c_str(), off_t{1} << 30), 0);
  }
  const long before = PeakMemoryKilobytes();
  ASSERT_EQ(LoadLanguage("huge"), 0);
  EXPECT_LT(PeakMemoryKilobytes() - before, 64 * 1024);
  EXPECT_EQ(g_shell->ui_text[0], "Background");
  EXPECT_EQ(g_shell->tip_text[0], TipWithAddress(BuiltInTip(0), kProjectWebAddress));
  EXPECT_TRUE(g_shell->folder_name_entries.empty());
}

TEST_F(LanguageTest, SelectLanguageTakesTheMenuEntry) {
  TempProgramFolder dir;
  ClearNames();
  AddLanguageName("english");
  AddLanguageName("german");
  dir.Write("language/german/main.lan", "Hintergrund\r\n");
  g_shell->prefs.language = "english";
  EXPECT_EQ(SelectLanguage(2), -1);
  EXPECT_EQ(SelectLanguage(-1), -1);
  EXPECT_EQ(g_shell->prefs.language, "english");
  ASSERT_EQ(SelectLanguage(1), 0);
  EXPECT_EQ(g_shell->prefs.language, "german");
  EXPECT_EQ(g_shell->ui_text[0], "Hintergrund");
  ClearNames();
}

// [SECTION] folders.lan

TEST_F(LanguageTest, FolderDisplayNames) {
  struct {
    const char* rule;
    std::string folders_lan;
    const char* folder;
    std::string expected;
  } const cases[] = {
      {"entry in other letter case", "/NoRmAl/Standard\r\n", "normal", "Standard"},
      {"entry without a display name", "/normal\r\n", "normal", "normal"},
      {"no entry", "/other/X\r\n", "normal", "normal"},
      {"later entry wins", "/normal/A\r\n/NORMAL/B\r\n", "normal", "B"},
      {"later entry without name gives the folder again", "/normal/A\r\n/normal\r\n", "normal",
       "normal"},
      {"text after a third / is not part of the name", "/normal/A/B\r\n", "normal", "A"},
      {"comment and plain lines are no entries", ";/normal/A\r\nnormal/B\r\n", "normal", "normal"},
      {"bytes 224-255 match their upper case", "/\xe9t\xe9/Summer\r\n", "\xc9T\xc9", "Summer"},
      {"bytes below 224 are compared as they are", "/\x9a/Summer\r\n", "\x8a", "\x8a"},
      {"entries after as many other lines as there are texts are not read",
       Lines(0, kUiTextCount, "x") + "/normal/Late\r\n", "normal", "normal"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> folders = Bytes(c.folders_lan);
    LoadLanguageFromBytes(nullptr, &folders, nullptr);
    EXPECT_EQ(FolderDisplayName(c.folder), c.expected) << c.rule;
  }
  std::string many;
  for (int i = 0; i < 150; ++i)
    many += "/set" + std::to_string(i) + "/S" + std::to_string(i) + "\r\n";
  std::vector<uint8_t> folders = Bytes(many);
  LoadLanguageFromBytes(nullptr, &folders, nullptr);
  EXPECT_EQ(g_shell->folder_name_entries.size(), 150u);  // entries take no position
  EXPECT_EQ(FolderDisplayName("SET149"), "S149");
}

// [SECTION] Locale names

TEST(LocaleNames, PrimaryLanguageTable) {
  EXPECT_STREQ(LocaleLanguageName(0x1A), "Croatian");
  EXPECT_STREQ(LocaleLanguageName(0x07), "German");
  EXPECT_STREQ(LocaleLanguageName(0x00), "Neutral");
  EXPECT_STREQ(LocaleLanguageName(0x61), "Nepali");
  EXPECT_STREQ(LocaleLanguageName(0x17), "");  // a gap in the table
  EXPECT_STREQ(LocaleLanguageName(0x62), "");
  EXPECT_STREQ(LocaleLanguageName(-1), "");
  struct {
    const char* locale;
    int expected;
  } const cases[] = {
      {"hr_HR.UTF-8", 0x1A}, {"de", 0x07},    {"fr_CA@euro", 0x0C},
      {"pt_BR.utf8", 0x16},  {"EN_us", 0x09}, {"nb_NO", 0x14},
      {"kok_IN", 0x57},      {"C", -1},       {"POSIX", -1},
      {"xx_YY", -1},         {"", -1},        {"ko", 0x12},
  };
  for (const auto& c : cases) EXPECT_EQ(PrimaryLanguageOfLocale(c.locale), c.expected) << c.locale;
}

TEST(LocaleNames, EnvironmentOrderIsLcAllThenLcMessagesThenLang) {
  const char* names[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::string saved[3];
  bool had[3];
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    had[i] = value != nullptr;
    if (value) saved[i] = value;
  }
  struct {
    const char* lc_all;
    const char* lc_messages;
    const char* lang;
    const char* expected;
  } const cases[] = {
      {"hr_HR.UTF-8", "de_DE", "fr_FR", "Croatian"},
      {"", "de_DE", "fr_FR", "German"},
      {"", "", "fr_FR", "French"},
      {"", "", "", ""},
      {"", "", "tlh_XX", ""},
      {"", "C", "fr_FR", ""},
  };
  for (const auto& c : cases) {
    setenv("LC_ALL", c.lc_all, 1);
    setenv("LC_MESSAGES", c.lc_messages, 1);
    setenv("LANG", c.lang, 1);
    EXPECT_EQ(DetectLanguageName(), c.expected)
        << c.lc_all << "/" << c.lc_messages << "/" << c.lang;
  }
  for (int i = 0; i < 3; ++i) {
    if (had[i])
      setenv(names[i], saved[i].c_str(), 1);
    else
      unsetenv(names[i]);
  }
}

// [SECTION] Shipped languages

std::vector<std::string> NonCommentLines(const std::vector<uint8_t>& bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i <= bytes.size(); ++i) {
    if (i == bytes.size() || bytes[i] == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (i < bytes.size() || !line.empty())
        if (line.empty() || line[0] != ';') lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(bytes[i]);
    }
  }
  return lines;
}

TEST_F(LanguageTest, ShippedLanguagesAreComplete) {
  const std::string root = std::string(VELMOR_SOURCE_DIR) + "/data/language/";
  std::vector<FolderEntry> folders;
  ASSERT_EQ(ListFolder(root, "*", &folders), 0);
  std::vector<std::string> names;
  for (const FolderEntry& f : folders) names.push_back(f.name);
  EXPECT_EQ(names, (std::vector<std::string>{"english", "french", "german", "spanish"}));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::vector<uint8_t> main_lan, tips, folder_names;
    ASSERT_EQ(ReadWholeFile(root + name + "/main.lan", &main_lan), 0);
    ASSERT_EQ(ReadWholeFile(root + name + "/didyouknow.lan", &tips), 0);
    ASSERT_EQ(ReadWholeFile(root + name + "/folders.lan", &folder_names), 0);
    EXPECT_EQ(main_lan[0], ';');  // the header comment names the language

    std::vector<std::string> texts = NonCommentLines(main_lan);
    ASSERT_EQ(texts.size(), static_cast<size_t>(kUiTextCount));
    for (int i = 0; i < kUiTextCount; ++i) {
      std::string english = kBuiltInUiText[i];
      EXPECT_FALSE(texts[i].empty()) << "text " << i;
      EXPECT_EQ(std::count(texts[i].begin(), texts[i].end(), '|'),
                std::count(english.begin(), english.end(), '|'))
          << "text " << i;
      EXPECT_TRUE(IsValidUtf8(texts[i])) << "text " << i;
      if (name == "english") {
        EXPECT_EQ(texts[i], english) << "text " << i;
      }
    }
    // The direction check boxes: one letter each, four different ones.
    std::string letters;
    for (int i = kTextDirectionBack; i <= kTextDirectionLeft; ++i) {
      ASSERT_EQ(texts[i].size(), 1u) << "text " << i;
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(texts[i][0]))) << "text " << i;
      EXPECT_EQ(letters.find(texts[i][0]), std::string::npos) << "text " << i;
      letters += texts[i];
    }

    std::vector<std::string> tip_lines = NonCommentLines(tips);
    ASSERT_EQ(tip_lines.size(), static_cast<size_t>(kTipCount));
    // The address stands as "%1", filled in by the build's setting or left out with its sentence.
    EXPECT_NE(tip_lines[0].find("%1"), std::string::npos);
    EXPECT_EQ(tip_lines[0].find("://"), std::string::npos);
    // An empty line would leave the built-in English tip in place.
    for (int i = 0; i < kTipCount; ++i) {
      EXPECT_FALSE(tip_lines[i].empty()) << "tip " << i;
      EXPECT_TRUE(IsValidUtf8(tip_lines[i])) << "tip " << i;
    }

    LoadLanguageFromBytes(&main_lan, &folder_names, &tips);
    EXPECT_NE(FolderDisplayName("normal"), "normal");
    EXPECT_EQ(g_shell->ui_text[kUiTextCount], "");
    EXPECT_EQ(g_shell->ui_text[kTextChangesLost].find('|'), std::string::npos);
  }
}

// [SECTION] Display encoding

TEST(DisplayText, Utf8StaysAndEverythingElseIsWindows1252) {
  struct {
    const char* rule;
    std::string text;
    std::string expected;
  } const cases[] = {
      {"ASCII", "Exit\r", "Exit\r"},
      {"valid UTF-8 is kept",
       "Schlie\xc3\x9f"
       "en",
       "Schlie\xc3\x9f"
       "en"},
      {"4-byte UTF-8 is kept", "\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
      {"Latin-1 letters", "Gr\xfc\xdf", "Gr\xc3\xbc\xc3\x9f"},
      {"0x80 is the euro sign", "\x80", "\xe2\x82\xac"},
      {"0x9F is Y with diaeresis", "\x9f", "\xc5\xb8"},
      {"unused 0x81 stays a control", "\x81", "\xc2\x81"},
      {"overlong form is no UTF-8", "\xc0\xaf", "\xc3\x80\xc2\xaf"},
      {"surrogate is no UTF-8", "\xed\xa0\x80", "\xc3\xad\xc2\xa0\xe2\x82\xac"},
      {"cut sequence at the end", "a\xc3", "a\xc3\x83"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", "\xc3\xb4\xc2\x90\xe2\x82\xac\xe2\x82\xac"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TextToUtf8(c.text), c.expected) << c.rule;
    EXPECT_TRUE(IsValidUtf8(TextToUtf8(c.text))) << c.rule;
  }
}

}  // namespace

// The tip that names the project's address takes the build's address, or leaves out the
// sentence that names it when the build has none, so that no made-up address is ever shown.
TEST(TipAddress, TheAddressIsFilledInOrItsSentenceLeftOut) {
  const struct {
    const char* rule;
    const char* tip;
    const char* address;
    const char* shown;
  } kCases[] = {
      {"filled in", "A. Site: %1||B.", "https://v.test", "A. Site: https://v.test||B."},
      {"its sentence left out", "A. Site: %1||B.", "", "A.||B."},
      {"a paragraph of that sentence alone", "A.||Site: %1||B.", "", "A.||B."},
      {"the whole tip that sentence", "Site: %1", "", ""},
      {"the first paragraph that sentence", "Site: %1||B.", "", "B."},
      {"a tip without it as it is", "A.||B.", "", "A.||B."},
  };
  for (const auto& c : kCases) EXPECT_EQ(TipWithAddress(c.tip, c.address), c.shown) << c.rule;
  // The built-in tip shows no address of a build that has none.
  if (kProjectWebAddress[0] == '\0') {
    ResetUiTexts();
    EXPECT_EQ(TipTextAt(0), "Velmor.EX is an offline version of the Velmor-Project.");
  }
}
