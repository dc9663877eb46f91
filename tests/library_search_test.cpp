// The library search and the licence filter as rules: words against names and credits, the
// accepted licences, the empty piece always shown, and the licence list's preference text.
#include "editor/composer/library_search.h"

#include <gtest/gtest.h>

namespace {

SearchKeys Keys(const std::string& name, const std::string& authors, const std::string& licence) {
  return {FoldForSearch(name), FoldForSearch(authors + "\n" + licence), licence};
}

// A list as the panels hold it: the empty piece first.
std::vector<SearchKeys> List() {
  return {Keys("leer", "", ""),
          Keys("Knight Hair", "Ada Pixel", "CC0-1.0"),
          Keys("pony tail", "Bo Brush\nAda Pixel", "CC-BY-SA-4.0"),
          Keys("Straw Hat", "", ""),
          Keys("Hatchet", "Cy", "OGA-BY-3.0"),
          Keys("Überhut", "Dörte", "GPL-3.0-or-later")};
}

}  // namespace

// Every word of the query is part of the name or of the credits; case is ignored in Latin
// letters, other bytes compare as they are; the empty piece is always shown.
TEST(LibrarySearch, EveryWordIsFoundInTheNameOrTheCredits) {
  const struct {
    const char* name;
    const char* query;
    std::vector<int> shown;
  } kCases[] = {
      {"no query shows all", "", {0, 1, 2, 3, 4, 5}},
      {"spaces alone are no query", "   ", {0, 1, 2, 3, 4, 5}},
      {"a part of a name", "hat", {0, 3, 4}},
      {"capitals are ignored", "HAT", {0, 3, 4}},
      {"an author of several lines", "ada", {0, 1, 2}},
      {"a licence", "cc-by-sa", {0, 2}},
      {"two words both found", "ada hair", {0, 1}},
      {"two words, one in the name, one in the credits", "tail bo", {0, 2}},
      {"a word found nowhere hides all", "hat zebra", {0}},
      {"UTF-8 bytes as they are", "Über", {0, 5}},
      {"an author's UTF-8 name", "dört", {0, 5}},
      {"nothing matches", "qqq", {0}},
  };
  const std::vector<SearchKeys> list = List();
  for (const auto& c : kCases) EXPECT_EQ(FilteredEntries(list, c.query, {}), c.shown) << c.name;
}

// An empty list of licences accepts every one; otherwise only the listed ones, ignoring case, and
// a resource that states none only when "-" is listed. Query and licences filter together.
TEST(LibrarySearch, TheAcceptedLicencesFilterWithTheQuery) {
  const struct {
    const char* name;
    const char* query;
    std::vector<std::string> accepted;
    std::vector<int> shown;
  } kCases[] = {
      {"every licence", "", {}, {0, 1, 2, 3, 4, 5}},
      {"one licence", "", {"CC0-1.0"}, {0, 1}},
      {"case is ignored", "", {"cc0-1.0", "oga-by-3.0"}, {0, 1, 4}},
      {"none stated", "", {"-"}, {0, 3}},
      {"a licence never met", "", {"MIT"}, {0}},
      {"with a query", "hat", {"-", "CC0-1.0"}, {0, 3}},
      {"a part of a licence is no licence", "", {"CC-BY"}, {0}},
  };
  const std::vector<SearchKeys> list = List();
  for (const auto& c : kCases)
    EXPECT_EQ(FilteredEntries(list, c.query, c.accepted), c.shown) << c.name;
}

// The fast filter gives what a plain look at every entry gives.
TEST(LibrarySearch, TheFilterAgreesWithAPlainSearchOfEachEntry) {
  std::vector<SearchKeys> list(1);
  for (int i = 0; i < 300; ++i)
    list.push_back(Keys(std::string("piece ").append(std::to_string(i * 7919 % 1000)),
                        std::string("a").append(std::to_string(i % 13)), i % 3 ? "CC0-1.0" : ""));
  for (const std::string query : {"1", "piece 9", "a1 9", "A12", "x"}) {
    std::vector<int> plain = {0};
    for (size_t k = 1; k < list.size(); ++k) {
      bool all = true;
      for (const std::string& w : SearchWords(query))
        all = all && (list[k].name.find(w) != std::string::npos ||
                      list[k].credits.find(w) != std::string::npos);
      if (all && !list[k].licence.empty()) plain.push_back(static_cast<int>(k));
    }
    EXPECT_EQ(FilteredEntries(list, query, {"CC0-1.0"}), plain) << query;
  }
}

// A click on a licence of the list puts it in or takes it out; the text keeps the list's order
// whatever the order of the clicks, and a licence not listed goes after the listed ones.
TEST(LibrarySearch, TheLicenceListTogglesThePreference) {
  const struct {
    const char* name;
    const char* before;
    const char* licence;
    const char* after;
  } kCases[] = {
      {"the first one", "", "CC0-1.0", "CC0-1.0"},
      {"a second one in the list's order", "OGA-BY-3.0", "CC0-1.0", "CC0-1.0, OGA-BY-3.0"},
      {"taken out", "CC0-1.0, OGA-BY-3.0", "CC0-1.0", "OGA-BY-3.0"},
      {"taken out ignoring case", "cc0-1.0", "CC0-1.0", ""},
      {"none stated", "CC0-1.0", kNoLicenceStated, "CC0-1.0, -"},
      {"one not listed goes last", "Custom,CC0-1.0", "MIT", "CC0-1.0, MIT, Custom"},
      {"every licence", "CC0-1.0, MIT", "", ""},
  };
  for (const auto& c : kCases) EXPECT_EQ(ToggledLicence(c.before, c.licence), c.after) << c.name;
  EXPECT_EQ(SplitLicences(" CC0-1.0 ,, MIT,"), (std::vector<std::string>{"CC0-1.0", "MIT"}));
}
