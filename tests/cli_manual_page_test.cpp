// The installed manual page and bash completion of velmor against the commands and options its
// help lists, so that neither falls behind when a command is added.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

#include "editor/export/engine_export.h"
#include "tests/support/test_support.h"

namespace {

// The commands (the word after "velmor" on a usage line) and every "--option" of the help.
void HelpWords(const std::string& help, std::set<std::string>* commands,
               std::set<std::string>* options) {
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string word, previous;
    while (words >> word) {
      // Usage lines are indented; the title line names the version after "velmor".
      if (previous == "velmor" && line[0] == ' ' && word.rfind("--", 0) != 0)
        commands->insert(word);
      size_t at = word.find("--");
      if (at != std::string::npos) {
        size_t end = word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-", at);
        options->insert(word.substr(at, end == std::string::npos ? end : end - at));
      }
      previous = word;
    }
  }
}

// The page as text: roff's "\-" becomes "-" and font changes go.
std::string ManualText(const std::string& roff) {
  std::string text;
  for (size_t i = 0; i < roff.size(); ++i) {
    if (roff[i] == '\\' && i + 1 < roff.size() && roff[i + 1] == '-') {
      text += '-';
      ++i;
    } else if (roff[i] == '\\' && i + 2 < roff.size() && roff[i + 1] == 'f') {
      i += 2;
    } else {
      text += roff[i];
    }
  }
  return text;
}

// True when the word stands on its own: no letter, digit or "-" right before or after it.
bool HasWord(const std::string& text, const std::string& word) {
  auto part_of_word = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
  };
  for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    const size_t end = at + word.size();
    if ((at == 0 || !part_of_word(text[at - 1])) &&
        (end == text.size() || !part_of_word(text[end])))
      return true;
  }
  return false;
}

}  // namespace

TEST(VelmorManualPage, NamesEveryCommandAndOptionOfTheHelp) {
  std::string help, err;
  ASSERT_EQ(RunVelmor("", "--help", &help, &err), 0) << err;
  std::set<std::string> commands, options;
  HelpWords(help, &commands, &options);
  // A parse that finds nothing would pass every check below.
  ASSERT_GE(commands.size(), 10u) << help;
  ASSERT_GE(options.size(), 10u) << help;

  const std::string page = ManualText(ReadFileText(VELMOR_SOURCE_DIR "/packaging/velmor.1"));
  const std::string completion =
      ReadFileText(VELMOR_SOURCE_DIR "/packaging/velmor.bash-completion");
  ASSERT_FALSE(page.empty());
  // The completion offers the commands from one list.
  const size_t list = completion.find("commands=\"");
  ASSERT_NE(list, std::string::npos);
  const std::string offered = completion.substr(list, completion.find('"', list + 10) - list);
  for (const std::string& c : commands) {
    // Each command opens a paragraph tag of the page's COMMANDS.
    EXPECT_NE(page.find("\n" + c + " "), std::string::npos) << "manual page lacks command " << c;
    EXPECT_TRUE(HasWord(offered, c)) << "completion lacks command " << c;
  }
  for (const std::string& o : options) {
    EXPECT_TRUE(HasWord(page, o)) << "manual page lacks option " << o;
    EXPECT_TRUE(HasWord(completion, o)) << "completion lacks option " << o;
  }
}

// The words --engine takes come from the targets' table; the help, the page and the completion
// each offer every one of them.
TEST(VelmorManualPage, OffersEveryEngineTarget) {
  std::string help, err;
  ASSERT_EQ(RunVelmor("", "--help", &help, &err), 0) << err;
  const std::string page = ManualText(ReadFileText(VELMOR_SOURCE_DIR "/packaging/velmor.1"));
  const std::string completion =
      ReadFileText(VELMOR_SOURCE_DIR "/packaging/velmor.bash-completion");
  const size_t engine = completion.find("--engine)");
  ASSERT_NE(engine, std::string::npos);
  const std::string offered = completion.substr(engine, completion.find(";;", engine) - engine);
  for (const EngineTargetInfo& target : kEngineTargets) {
    EXPECT_TRUE(HasWord(help, target.key)) << "help lacks engine " << target.key;
    EXPECT_TRUE(HasWord(page, target.key)) << "manual page lacks engine " << target.key;
    EXPECT_TRUE(HasWord(offered, target.key)) << "completion lacks engine " << target.key;
  }
}
