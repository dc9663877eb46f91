// The rules of the shared file dialogs that need no window: dialog patterns, the split of a
// default path into folder and proposed name, the save dialog's extension rule and the
// remembered file name's form.
#pragma once

#include <string>
#include <vector>

// One pair of a dialog pattern: "Portable Network Graphics|*.png" is the description and its
// wildcards (a pair may list several, separated by ";").
struct PatternPair {
  std::string description;
  std::vector<std::string> wildcards;
};

// The pairs of a pattern whose fields are joined by "|"; a description without its wildcards
// field at the end gets none.
std::vector<PatternPair> SplitPattern(const std::string& pattern);

// Splits a default path at its last separator ("\" or "/"): the folder the dialog opens in and
// the name it proposes. Without a separator the whole path is the name and the folder is ""
// (the dialog's own default folder); a path whose only separator leads it opens in the root.
void SplitDefaultPath(const std::string& path, std::string* folder, std::string* name);

// The save dialog's extension rule: a path without an extension (no "." after its last
// separator) gets the extension of the first wildcard of the selected pair, unless that
// extension is "*" (or there is none, or no such pair).
std::string ApplyPatternExtension(const std::string& path, const std::string& pattern,
                                  int selected);

// The path without its extension and the "." before it; a path without an extension whole.
std::string WithoutExtension(const std::string& path);
