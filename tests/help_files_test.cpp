// Tests of the shipped help files: each language's manual and credits hold the topics the Help
// menu opens, and the manual names the menu entries and buttons as that language shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/files.h"
#include "editor/image/animations.h"
#include "editor/shell/language.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "common/text_encoding.h"

namespace {

const std::string kData = std::string(VELMOR_SOURCE_DIR) + "/data/";

// The file's text with every run of white space made one space, so that names broken over two
// lines of the source still match.
std::string Flattened(const std::string& path) {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(path, &bytes) != 0) return "";
  std::string text;
  bool space = false;
  for (uint8_t b : bytes) {
    if (b == ' ' || b == '\n' || b == '\r' || b == '\t') {
      space = true;
      continue;
    }
    if (space && !text.empty()) text += ' ';
    space = false;
    text += static_cast<char>(b);
  }
  return text;
}

struct HelpFile {
  const char* language;  // language folder; the file names carry it as their suffix
  const char* suffix;
};

// English is the fallback every other language ends in, so it carries the fallback's name.
const HelpFile kHelp[] = {
    {"english", "English"}, {"german", "german"}, {"french", "french"}, {"spanish", "spanish"}};

TEST(HelpFiles, ManualsAndCreditsHoldTheirTopics) {
  for (const HelpFile& h : kHelp) {
    SCOPED_TRACE(h.language);
    const std::string manual = Flattened(kData + "manual-" + h.suffix + ".html");
    const std::string credits = Flattened(kData + "credits-" + h.suffix + ".html");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(credits.empty());
    EXPECT_TRUE(IsValidUtf8(manual) && IsValidUtf8(credits));
    for (const char* topic : {"start", "Animations", "Export", "Problems"})
      EXPECT_NE(manual.find(std::string("id=\"") + topic + "\""), std::string::npos) << topic;
    for (const char* topic : {"Velmor Team", "Thanksgiving"})
      EXPECT_NE(credits.find(std::string("id=\"") + topic + "\""), std::string::npos) << topic;
    for (const char* needed :
         {"Velmor.EX.ini", "256", "leer.kfr", "Qt", "FreeImage", "NAME_animations.png"})
      EXPECT_NE((manual + credits).find(needed), std::string::npos) << needed;
  }
}

// The steps of the manual use the words of the language's own menus and buttons.
TEST(HelpFiles, ManualsNameTheRealMenuEntries) {
  const int kNamed[] = {
      kTextBody, kTextHead, kTextHair, kTextSuit, kTextItem1, kTextLoadChar, kTextSaveChar,
      kTextSavePicture, kTextCopyToCharset, kTextImportNewResource, kTextPreview, kTextLinkSpin,
      kTextAutoBackground, kTextDefault, kTextSaveResource, kTextDidYouKnow,
      kTextGroupAutomatically, kTextImportImageGrouped,
      // Export for engines: the entry, the dialog and a section per target.
      kTextExportForEngines, kTextExportEngine, kTextExportScale, kTextExportChoose,
      kTextEngineCharset, kTextEngineRpgMaker, kTextEngineGodot, kTextEngineAseprite,
      kTextEngineTiled, kTextEngineGameMaker, kTextEngineGif,
      // Sheets that keep their characters, and drops.
      kTextImportImage, kTextExportToImage, kTextLoadResource, kTextUndo,
      // The animations: the window, its list and timing, and the export's box.
      kTextAnimations, kTextAnimationWalk, kTextAnimationIdle, kTextAnimationRun,
      kTextAnimationJump, kTextAnimationHurt, kTextAnimationCollapse, kTextAnimationSpin,
      kTextFrameTiming, kTextLooping, kTextPlayedOnce, kTextExportAllAnimations,
      // The library's search and licence list.
      kTextSearchHint, kTextLicencesButton, kTextEveryLicence, kTextNoLicenceStated};
  for (const HelpFile& h : kHelp) {
    SCOPED_TRACE(h.language);
    std::vector<uint8_t> main_lan;
    ASSERT_EQ(ReadWholeFile(kData + "language/" + h.language + "/main.lan", &main_lan), 0);
    LoadLanguageFromBytes(&main_lan, nullptr, nullptr);
    const std::string manual = Flattened(kData + "manual-" + h.suffix + ".html");
    for (int text : kNamed)
      EXPECT_NE(manual.find(g_shell->ui_text[text]), std::string::npos)
          << "text " << text << ": " << g_shell->ui_text[text];
  }
  LoadLanguageFromBytes(nullptr, nullptr, nullptr);
}

// The 288 x 256 sheet is the form of the older engines, not of most engines of today.
TEST(HelpFiles, ManualsDoNotCallTheCharsetTheFormOfMostEngines) {
  const char* const kOldWords[] = {"most game engines", "die meisten Spiel-Engines",
                                   "la plupart des moteurs",
                                   "la mayor\xc3\xad"
                                   "a de los motores"};
  for (const HelpFile& h : kHelp) {
    const std::string manual = Flattened(kData + "manual-" + h.suffix + ".html");
    for (const char* words : kOldWords)
      EXPECT_EQ(manual.find(words), std::string::npos) << h.language << ": " << words;
  }
}

}  // namespace

// Every picture a manual shows is shipped beside it, and each animation has one.
TEST(HelpFiles, ManualsShowShippedPicturesOneOfEachAnimation) {
  for (const HelpFile& h : kHelp) {
    SCOPED_TRACE(h.language);
    const std::string manual = Flattened(kData + "manual-" + h.suffix + ".html");
    std::vector<std::string> sources;
    for (size_t at = manual.find("<img src=\""); at != std::string::npos;
         at = manual.find("<img src=\"", at + 1)) {
      const size_t begin = at + 10, end = manual.find('"', begin);
      ASSERT_NE(end, std::string::npos);
      sources.push_back(manual.substr(begin, end - begin));
      EXPECT_TRUE(FileExists(kData + sources.back())) << sources.back();
    }
    for (int a = 0; a < kAnimationCount; ++a) {
      const std::string picture = std::string("manual-pictures/") + kAnimations[a].name + ".png";
      EXPECT_NE(std::find(sources.begin(), sources.end(), picture), sources.end()) << picture;
    }
  }
}
