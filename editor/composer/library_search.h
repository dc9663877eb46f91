// The search of the library panels and the licence filter, as window-free rules: which entries
// of a list a query and the accepted licences leave shown, in the list's order.
#pragma once

#include <string>
#include <vector>

// What a search looks at in one entry: its shown name and its credits' authors and licence,
// each folded (FoldForSearch) once, so that a keystroke compares without converting.
struct SearchKeys {
  std::string name;     // the resource-name field's text, folded
  std::string credits;  // the authors, a line break, the licence, folded
  std::string licence;  // the licence as stored, for the licence filter
};

// The text with the ASCII capitals made small: a search ignores case in Latin letters and
// compares other UTF-8 bytes as they are.
std::string FoldForSearch(const std::string& text);
// The words of a query, folded: split at spaces, empty words dropped.
std::vector<std::string> SearchWords(const std::string& query);
// Whether an entry answers the query's words: each word is part of its name or its credits.
// No words match every entry.
bool MatchesSearch(const std::vector<std::string>& words, const SearchKeys& keys);
// Whether the licence is one the user accepts: an empty list accepts every licence; otherwise
// the licence must be one of the list, ignoring case. A resource that names no licence is
// accepted only when kNoLicenceStated is in the list.
bool LicenceAccepted(const std::string& licence, const std::vector<std::string>& accepted);
// The entry of the licence list that stands for "no licence stated".
constexpr const char* kNoLicenceStated = "-";
// The licences the licence list offers, in its order: the usual ones of game art, then
// kNoLicenceStated.
extern const char* const kListedLicences[];
constexpr int kListedLicenceCount = 10;
// The licences of the preference's text: split at commas, spaces around each dropped.
std::vector<std::string> SplitLicences(const std::string& text);
// The preference's text with the licence taken out when it is accepted, or put in when not
// (kept in the list's order, others after); an empty licence gives "" (every licence).
std::string ToggledLicence(const std::string& text, const std::string& licence);
// The entries [0, keys.size()) shown for the query and the accepted licences, in order. Entry 0
// (the empty piece, which empties a layer) is always shown.
std::vector<int> FilteredEntries(const std::vector<SearchKeys>& keys, const std::string& query,
                                 const std::vector<std::string>& accepted);
