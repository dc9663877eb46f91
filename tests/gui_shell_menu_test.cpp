// The composer's menu bar as the shell builds it, the shell's menu commands, the language switch
// relabelling the open windows, and the order in which help files are looked for.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "common/hooks.h"
#include "editor/app/editor_app.h"
#include "editor/charset/charset_window.h"
#include "editor/composer/edit_menu.h"
#include "editor/composer/preview_window.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/import/import_window.h"
#include "editor/shell/about_window.h"
#include "editor/shell/help.h"
#include "editor/shell/language.h"
#include "editor/app/menu_bar.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/tips_window.h"
#include "editor/shell/ui_text.h"
#include "platform/testing.h"
#include "tests/support/test_support.h"

namespace {

char g_arg0[] = "Velmor.EX.exe";

struct ShellMenuTest : ::testing::Test {
  TempProgramFolder dir;

  void SetUp() override {
    char* argv[] = {g_arg0, nullptr};
    ASSERT_EQ(PlatformStart(1, argv), 0);
    InstallEditorWindows();
    ScriptMessageBoxes({});
    InstallHooks({ShowMessageBox, nullptr, nullptr, nullptr, nullptr});
    RecordDesktopOpenings();
    ClearNames();
    SetPreferenceDefaults();
    LoadLanguage("");
    ASSERT_EQ(OpenWindow(kWindowComposer, "Velmor.EX", 0, 0, 800, 640, kStyleCaption), 0);
  }
  void TearDown() override {
    UseToolkitLanguage("");
    PlatformStop();
    ResetHooks();
    EndDialogScripts();
    ClearNames();
    LoadLanguage("");
    SetPreferenceDefaults();
  }
};

// "text" per command ("text*" when checked, "text [keys]" with a shortcut), "-" per separator,
// "text>" per submenu.
std::vector<std::string> Describe(const std::vector<MenuItemInfo>& items) {
  std::vector<std::string> out;
  for (const MenuItemInfo& item : items) {
    if (item.id == 0) {
      out.push_back("-");
      continue;
    }
    std::string text = item.text + (item.submenu ? ">" : "") + (item.checked ? "*" : "");
    if (!item.shortcut.empty()) text += " [" + item.shortcut + "]";
    out.push_back(text);
  }
  return out;
}

// A "main.lan" that replaces the given texts and keeps the others.
std::string MainLan(const std::vector<std::pair<int, std::string>>& texts) {
  std::vector<std::string> lines(kUiTextCount);
  for (const auto& [index, text] : texts) lines[index] = text;
  std::string file;
  for (const std::string& line : lines) file += line + "\r\n";
  return file;
}

// [SECTION] Building the bar

TEST_F(ShellMenuTest, BarHoldsTheMenusWithShortcutsAndCheckMarks) {
  AddSetName("normal");
  AddSetName("retro");
  AddLanguageName("english");
  AddLanguageName("german");
  g_shell->prefs.set_index = 1;
  g_shell->prefs.language = "german";
  ASSERT_EQ(BuildMenuBar(), 0);
  ASSERT_EQ(BuildMenuBar(), 0);  // replaces the bar instead of adding a second set of menus

  std::vector<std::string> bar = {"File>", "Edit>", "Sets>", "Language>", "Help>"};
  EXPECT_EQ(Describe(MenuBarItems(kWindowComposer)), bar);
  std::vector<std::string> file = {"Export to clipboard [Ctrl+Shift+C]",
                                   "Export for engines... [Ctrl+E]",
                                   "-",
                                   "Load CHAR [Ctrl+O]",
                                   "Save CHAR [Ctrl+S]",
                                   "-",
                                   "Import new resource",
                                   "Install pack...",
                                   "Remove pack...",
                                   "Preview",
                                   "Animations",
                                   "CharSet-generator",
                                   "-",
                                   "Exit [Ctrl+Q]"};
  EXPECT_EQ(Describe(MenuItems(kMenuFile)), file);
  EXPECT_EQ(Describe(MenuItems(kMenuSets)), (std::vector<std::string>{"normal", "retro*"}));
  EXPECT_EQ(Describe(MenuItems(kMenuLanguage)), (std::vector<std::string>{"english", "german*"}));
  EXPECT_EQ(
      Describe(MenuItems(kMenuHelp)),
      (std::vector<std::string>{"Manual [F1]", "-", "Velmor Team", "Thanksgiving", "-", "About",
                                "Did you know?", "FreeImage " + ImageLibraryVersion()}));
  EXPECT_EQ(MenuItems(kMenuSets)[1].id, kMenuSetFirst + 1);
  EXPECT_EQ(MenuItems(kMenuLanguage)[1].id, kMenuLanguageFirst + 1);
}

// The menu is made without loading the image library: its entry names the version the program
// was built with until the loop's idle work opens the library, which then names its own.
TEST_F(ShellMenuTest, TheIdleWorkOpensTheImageLibraryAndItsEntryNamesItsOwnVersion) {
  ReleaseImageLibrary();
  ASSERT_EQ(BuildMenuBar(), 0);
  EXPECT_EQ(MenuItems(kMenuHelp).back().text, "FreeImage " + BuiltImageLibraryVersion());
  EXPECT_TRUE(EditorIdleWork());  // the set's files are still to check
  EXPECT_TRUE(ImageLibraryOpen());
  EXPECT_EQ(MenuItems(kMenuHelp).back().text, "FreeImage " + ImageLibraryVersion());
}

TEST_F(ShellMenuTest, SetsWithGroupNamesGoIntoSubmenus) {
  for (const char* folder : {"s1", "s2", "s3"}) AddSetName(folder);
  std::vector<uint8_t> names = {};
  std::string lan = "/s1/b\r\n/s2/a#y\r\n/s3/a#x\r\n";
  names.assign(lan.begin(), lan.end());
  LoadLanguageFromBytes(nullptr, &names, nullptr);
  g_shell->prefs.set_index = 2;
  ASSERT_EQ(BuildMenuBar(), 0);
  std::vector<MenuItemInfo> top = MenuItems(kMenuSets);
  EXPECT_EQ(Describe(top), (std::vector<std::string>{"a>", "b"}));
  EXPECT_EQ(Describe(MenuItems(top[0].id)), (std::vector<std::string>{"x*", "y"}));
  EXPECT_EQ(MenuItems(top[0].id)[0].id, kMenuSetFirst + 2);
}

// [SECTION] Commands

TEST_F(ShellMenuTest, HelpAboutTipsAndLibraryNoticeCommands) {
  dir.Write("credits-English.html", "<h1 id=\"Velmor Team\">");
  EXPECT_EQ(HandleShellMenuCommand(kCmdVelmorTeam), 0);
  EXPECT_EQ(DesktopOpenings(),
            (std::vector<std::string>{"page " + dir.path + "credits-English.html#Velmor Team"}));
  EXPECT_EQ(HandleShellMenuCommand(kCmdManual), 0);  // no manual: the shell says so
  EXPECT_EQ(HandleShellMenuCommand(kCmdFreeImage), 0);
  ASSERT_EQ(ShownMessageBoxes().size(), 2u);
  EXPECT_EQ(ShownMessageBoxes()[0].title, "Velmor.EX");
  EXPECT_EQ(ShownMessageBoxes()[0].text, "Work in progress.");
  EXPECT_EQ(ShownMessageBoxes()[1].title, "FreeImage " + ImageLibraryVersion());
  EXPECT_EQ(ShownMessageBoxes()[1].text, ImageLibraryNotice());
  EXPECT_EQ(ShownMessageBoxes()[1].buttons, kButtonsOk);

  EXPECT_EQ(HandleShellMenuCommand(kCmdAbout), 0);
  EXPECT_TRUE(WindowExists(kWindowAbout));
  EXPECT_EQ(HandleShellMenuCommand(kCmdDidYouKnow), 0);
  EXPECT_TRUE(WindowExists(kWindowTips));
  // The composer's own commands are not the shell's.
  EXPECT_EQ(HandleShellMenuCommand(kCmdExit), -1);
  EXPECT_EQ(HandleShellMenuCommand(kMenuSetFirst), -1);
}

TEST_F(ShellMenuTest, LanguageSwitchRelabelsEveryOpenWindowAndTheBar) {
  dir.MakeFolder("language/english");
  dir.Write("language/german/main.lan", MainLan({{kTextClose, "Schliessen"},
                                                 {kTextFile, "Datei"},
                                                 {kTextPrevious, "Zurueck"},
                                                 {kTextAbout, "Ueber"},
                                                 {kTextEdit, "Bearbeiten"},
                                                 {kTextRedo, "Wiederholen"}}));
  dir.Write("language/german/didyouknow.lan", "Wusstest|du?\r\n");
  AddLanguageName("english");
  AddLanguageName("german");
  g_shell->prefs.language = "english";
  g_shell->prefs.tip_index = 0;
  ASSERT_EQ(CreatePreviewWindow(-1, -1), 0);
  ASSERT_EQ(BuildMenuBar(), 0);
  ASSERT_EQ(OpenAboutWindow(), 0);
  ASSERT_EQ(OpenTipsWindow(), 0);

  ASSERT_EQ(HandleShellMenuCommand(kMenuLanguageFirst + 1), 0);
  EXPECT_EQ(g_shell->prefs.language, "german");
  EXPECT_EQ(ControlText(kPreviewClose), "Schliessen");
  EXPECT_EQ(ControlText(kAboutClose), "Schliessen");
  EXPECT_EQ(ControlText(kTipsClose), "Schliessen");
  EXPECT_EQ(ControlText(kTipsPrevious), "Zurueck");
  EXPECT_EQ(ControlText(kTipsText), "Wusstest\ndu?");  // "|" shows as a line break
  EXPECT_EQ(MenuBarItems(kWindowComposer)[0].text, "Datei");
  EXPECT_EQ(MenuItems(kMenuHelp)[5].text, "Ueber");
  EXPECT_EQ(MenuBarItems(kWindowComposer)[1].text, "Bearbeiten");
  EXPECT_EQ(MenuItems(kMenuEdit)[1].text, "Wiederholen");
  EXPECT_EQ(MenuItems(kMenuEdit)[1].shortcut, "Ctrl+Shift+Z");
  EXPECT_EQ(Describe(MenuItems(kMenuLanguage)), (std::vector<std::string>{"english", "german*"}));
  EXPECT_EQ(WindowTitle(kWindowAbout), "Velmor.EX - About");  // titles keep their language

  ASSERT_EQ(HandleShellMenuCommand(kMenuLanguageFirst), 0);
  EXPECT_EQ(ControlText(kPreviewClose), "Close");
  EXPECT_EQ(MenuBarItems(kWindowComposer)[0].text, "File");
  // A language entry beyond the languages found changes nothing.
  EXPECT_EQ(HandleShellMenuCommand(kMenuLanguageFirst + 7), 0);
  EXPECT_EQ(g_shell->prefs.language, "english");
}

// The words the toolkit draws itself, question boxes' buttons and the key names of shortcuts,
// follow the editor's language, not the system's, and go back to English with it.
TEST_F(ShellMenuTest, QuestionButtonsAndKeyNamesSpeakTheEditorsLanguage) {
  const struct {
    const char* language;
    std::vector<std::string> yes_no;
    const char* ctrl_o;
  } cases[] = {
      {"german", {"&Ja", "&Nein"}, "Strg+O"},
      {"french", {"&Oui", "&Non"}, "Ctrl+O"},
      {"spanish", {"&Sí", "&No"}, "Control+O"},
      {"english", {"&Yes", "&No"}, "Ctrl+O"},
  };
  for (const auto& c : cases) {
    dir.MakeFolder(std::string("language/") + c.language);
    AddLanguageName(c.language);
  }
  g_shell->prefs.language = "english";
  ASSERT_EQ(BuildMenuBar(), 0);
  int slot = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    ASSERT_EQ(HandleShellMenuCommand(kMenuLanguageFirst + slot++), 0);
    ASSERT_EQ(g_shell->prefs.language, c.language);
    EXPECT_EQ(MessageBoxButtonTexts(kButtonsYesNo), c.yes_no);
    std::string shown;
    for (const MenuItemInfo& item : MenuItems(kMenuFile))
      if (item.shortcut == "Ctrl+O") shown = item.shortcut_shown;
    EXPECT_EQ(shown, c.ctrl_o);
  }
}

TEST(LanguageCodes, LanguageFoldersNameTheirIsoCode) {
  const struct {
    const char* language;
    const char* code;
  } cases[] = {{"german", "de"},   {"French", "fr"}, {"SPANISH", "es"},
               {"Croatian", "hr"}, {"klingon", ""},  {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(IsoLanguageCode(c.language), c.code) << c.language;
}

// [SECTION] Help lookup

struct PathGuard {
  std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
  ~PathGuard() { setenv("PATH", saved.c_str(), 1); }
};

struct HelpCase {
  const char* rule;
  std::vector<std::string> files;  // each holds a few bytes unless it ends in "!" (0 bytes)
  bool viewers;                    // winhlp32 and xchm on PATH
  std::string opened;              // what ShowHelp("manual", "start") opens; "" the message
};

TEST_F(ShellMenuTest, ShowHelpLooksForTheLanguageThenEnglishThenNoSuffix) {
  PathGuard path;
  const HelpCase cases[] = {
      {"the language's page comes first",
       {"manual-german.html", "manual-English.html", "manual.html"},
       false,
       "page manual-german.html#start"},
      {"names match ignoring case; the German .chm beats the unsuffixed .hlp",
       {"MANUAL-GERMAN.CHM", "manual.hlp"},
       true,
       "viewer xchm MANUAL-GERMAN.CHM"},
      {"only the English .chm and the unsuffixed .hlp: the English one",
       {"manual-English.chm", "manual.hlp"},
       true,
       "viewer xchm manual-English.chm"},
      {".hlp wins over .chm of the same name",
       {"manual-german.chm", "manual-german.hlp"},
       true,
       "viewer winhlp32 manual-german.hlp"},
      {".chm wins over .html of the same name",
       {"manual-german.html", "manual-german.chm"},
       true,
       "viewer xchm manual-german.chm"},
      {"without a viewer the .chm is passed over for the .html",
       {"manual-german.chm", "manual-german.html"},
       false,
       "page manual-german.html#start"},
      {"without a viewer and without a page, the English page",
       {"manual-german.chm", "manual-German.hlp", "manual-English.html"},
       false,
       "page manual-English.html#start"},
      {"a file of 0 bytes counts as missing",
       {"manual-german.html!", "manual.html"},
       false,
       "page manual.html#start"},
      {"nothing to show", {"manual-german.chm", "credits.html"}, false, ""},
  };
  for (const HelpCase& c : cases) {
    TempProgramFolder case_dir;
    case_dir.Write("bin/winhlp32", "#!/bin/sh\n");
    case_dir.Write("bin/xchm", "#!/bin/sh\n");
    chmod((case_dir.path + "bin/winhlp32").c_str(), 0755);
    chmod((case_dir.path + "bin/xchm").c_str(), 0755);
    setenv("PATH", c.viewers ? (case_dir.path + "bin").c_str() : "/nonexistent", 1);
    for (std::string f : c.files) {
      bool empty = f.back() == '!';
      if (empty) f.pop_back();
      case_dir.Write(f, empty ? "" : "help");
    }
    g_shell->prefs.language = "german";
    RecordDesktopOpenings();
    ScriptMessageBoxes({});
    ShowHelp("manual", "start");
    std::string expected = c.opened;
    if (expected.rfind("page ", 0) == 0) expected = "page " + case_dir.path + expected.substr(5);
    if (expected.rfind("viewer ", 0) == 0) {
      size_t space = expected.find(' ', 7);
      expected = "viewer " + case_dir.path + "bin/" + expected.substr(7, space - 7) + " " +
                 case_dir.path + expected.substr(space + 1);
    }
    if (c.opened.empty()) {
      EXPECT_TRUE(DesktopOpenings().empty()) << c.rule;
      ASSERT_EQ(ShownMessageBoxes().size(), 1u) << c.rule;
      EXPECT_EQ(ShownMessageBoxes()[0].text, "Work in progress.") << c.rule;
    } else {
      EXPECT_EQ(DesktopOpenings(), std::vector<std::string>{expected}) << c.rule;
      EXPECT_TRUE(ShownMessageBoxes().empty()) << c.rule;
    }
  }
}

}  // namespace
