// The window-free rules of the library search and the licence filter.
#include "editor/composer/library_search.h"

#include <algorithm>

std::string FoldForSearch(const std::string& text) {
  std::string folded = text;
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

std::vector<std::string> SearchWords(const std::string& query) {
  std::vector<std::string> words;
  size_t at = 0;
  while (at < query.size()) {
    const size_t end = std::min(query.find(' ', at), query.size());
    if (end > at) words.push_back(FoldForSearch(query.substr(at, end - at)));
    at = end + 1;
  }
  return words;
}

bool MatchesSearch(const std::vector<std::string>& words, const SearchKeys& keys) {
  for (const std::string& w : words)
    if (keys.name.find(w) == std::string::npos && keys.credits.find(w) == std::string::npos)
      return false;
  return true;
}

bool LicenceAccepted(const std::string& licence, const std::vector<std::string>& accepted) {
  if (accepted.empty()) return true;
  const std::string wanted = licence.empty() ? kNoLicenceStated : FoldForSearch(licence);
  for (const std::string& a : accepted)
    if (FoldForSearch(a) == wanted) return true;
  return false;
}

std::vector<int> FilteredEntries(const std::vector<SearchKeys>& keys, const std::string& query,
                                 const std::vector<std::string>& accepted) {
  const std::vector<std::string> words = SearchWords(query);
  std::vector<int> shown;
  shown.reserve(keys.size());
  for (size_t k = 0; k < keys.size(); ++k)
    if (k == 0 || (MatchesSearch(words, keys[k]) && LicenceAccepted(keys[k].licence, accepted)))
      shown.push_back(static_cast<int>(k));
  return shown;
}

const char* const kListedLicences[kListedLicenceCount] = {
    "CC0-1.0",    "CC-BY-3.0",        "CC-BY-4.0",        "CC-BY-SA-3.0", "CC-BY-SA-4.0",
    "OGA-BY-3.0", "GPL-2.0-or-later", "GPL-3.0-or-later", "MIT",          kNoLicenceStated};

std::vector<std::string> SplitLicences(const std::string& text) {
  std::vector<std::string> licences;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = std::min(text.find(',', at), text.size());
    size_t a = at, b = end;
    while (a < b && text[a] == ' ') ++a;
    while (b > a && text[b - 1] == ' ') --b;
    if (b > a) licences.push_back(text.substr(a, b - a));
    at = end + 1;
  }
  return licences;
}

std::string ToggledLicence(const std::string& text, const std::string& licence) {
  if (licence.empty()) return "";
  std::vector<std::string> licences = SplitLicences(text);
  const std::string folded = FoldForSearch(licence);
  auto at = std::find_if(licences.begin(), licences.end(),
                         [&](const std::string& l) { return FoldForSearch(l) == folded; });
  if (at != licences.end())
    licences.erase(at);
  else
    licences.push_back(licence);
  // The listed ones in the list's order, so that the text does not depend on the clicks' order.
  std::vector<std::string> ordered;
  for (const char* listed : kListedLicences)
    for (const std::string& l : licences)
      if (FoldForSearch(l) == FoldForSearch(listed)) ordered.push_back(l);
  for (const std::string& l : licences)
    if (std::find(ordered.begin(), ordered.end(), l) == ordered.end()) ordered.push_back(l);
  std::string joined;
  for (const std::string& l : ordered) joined += (joined.empty() ? "" : ", ") + l;
  return joined;
}
