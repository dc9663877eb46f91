// The window-free rules of the shared file dialogs.
#include "editor/shell/file_patterns.h"

namespace {

size_t LastSeparator(const std::string& path) {
  return path.find_last_of("\\/");
}

// Position of the "." that starts the extension, or npos.
size_t ExtensionDot(const std::string& path) {
  size_t dot = path.rfind('.');
  size_t sep = LastSeparator(path);
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return std::string::npos;
  return dot;
}

std::vector<std::string> Split(const std::string& text, char bar) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(bar, start);
    fields.push_back(text.substr(start, end == std::string::npos ? end : end - start));
    if (end == std::string::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

std::vector<PatternPair> SplitPattern(const std::string& pattern) {
  std::vector<PatternPair> pairs;
  if (pattern.empty()) return pairs;
  std::vector<std::string> fields = Split(pattern, '|');
  for (size_t i = 0; i < fields.size(); i += 2) {
    PatternPair pair;
    pair.description = fields[i];
    if (i + 1 < fields.size()) pair.wildcards = Split(fields[i + 1], ';');
    pairs.push_back(pair);
  }
  return pairs;
}

void SplitDefaultPath(const std::string& path, std::string* folder, std::string* name) {
  size_t sep = LastSeparator(path);
  if (sep == std::string::npos) {
    folder->clear();
    *name = path;
    return;
  }
  *folder = sep == 0 ? path.substr(0, 1) : path.substr(0, sep);
  *name = path.substr(sep + 1);
}

std::string ApplyPatternExtension(const std::string& path, const std::string& pattern,
                                  int selected) {
  if (ExtensionDot(path) != std::string::npos) return path;
  std::vector<PatternPair> pairs = SplitPattern(pattern);
  if (selected < 0 || selected >= static_cast<int>(pairs.size()) ||
      pairs[selected].wildcards.empty())
    return path;
  const std::string& first = pairs[selected].wildcards[0];
  size_t dot = first.rfind('.');
  if (dot == std::string::npos) return path;
  std::string extension = first.substr(dot + 1);
  if (extension.empty() || extension == "*") return path;
  return path + "." + extension;
}

std::string WithoutExtension(const std::string& path) {
  size_t dot = ExtensionDot(path);
  return dot == std::string::npos ? path : path.substr(0, dot);
}
