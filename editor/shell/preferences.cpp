// "Velmor.EX.ini": the settings kept between runs, read once at start-up and written anew at
// shutdown.
#include "editor/shell/preferences.h"

#include <climits>

#include "common/files.h"
#include "editor/shell/language.h"
#include "editor/shell/names.h"

// The live settings, one field per key of the file.
Preferences Prefs;
// Colours of the scheme entries "Blue" to "White", as the file gives them.
Color PresetColors[kPresetColorCount];
// The preferences file could not be opened at start-up.
bool FirstRun = false;
// The windows' state for the writer; the shell updates it before shutdown.
ShutdownWindowState ShutdownPlacement;

namespace {

// [SECTION] Keys

// Keys of group "farbe" for PresetColors 0 to 10, with their default colours.
const char* const kPresetKeys[kPresetColorCount] = {"blau",    "gelb", "gruen", "lila",
                                                    "orange",  "rosa", "rot",   "tuerkis",
                                                    "schwarz", "grau", "weiss"};
const Color kPresetDefaults[kPresetColorCount] = {
    16711680, 124159, 130877, 16741554, 87551, 11796991, 255, 13827841, 0, 8355711, 16777215};

// [SECTION] Reading

// The file split into lines at LF, a CR before it dropped.
struct IniLines {
  std::vector<std::string> lines;
};

IniLines SplitLines(const std::vector<uint8_t>& bytes) {
  IniLines ini;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    size_t stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    ini.lines.emplace_back(reinterpret_cast<const char*>(bytes.data()) + start, stop - start);
    start = end + 1;
  }
  return ini;
}

std::string TrimSpaces(const std::string& text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The value text of a key in a group (after "=" and the spaces that follow it), or false when
// the group or the key is missing.
bool FindValue(const IniLines& ini, const char* group, const char* key, std::string* value) {
  size_t i = 0, n = ini.lines.size();
  for (; i < n; ++i) {
    const std::string& line = ini.lines[i];
    if (line.empty() || line[0] != '[') continue;
    size_t close = line.find(']');
    if (EqualsIgnoreCase(line.substr(1, close == std::string::npos ? close : close - 1), group))
      break;
  }
  for (++i; i < n; ++i) {
    const std::string& line = ini.lines[i];
    if (!line.empty() && line[0] == '[') return false;
    size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos || line[first] == ';') continue;
    size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    if (!EqualsIgnoreCase(TrimSpaces(line.substr(0, equals)), key)) continue;
    size_t start = line.find_first_not_of(' ', equals + 1);
    *value = start == std::string::npos ? "" : line.substr(start);
    return true;
  }
  return false;
}

// The decimal integer at the start of the value; no digits give 0. Values beyond the 32-bit
// range are held at its ends.
int ParseNumber(const std::string& text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  return static_cast<int>(value);
}

int ReadNumber(const IniLines& ini, const char* group, const char* key, int fallback) {
  std::string value;
  return FindValue(ini, group, key, &value) ? ParseNumber(value) : fallback;
}

std::string ReadText(const IniLines& ini, const char* group, const char* key,
                     const std::string& fallback) {
  std::string value;
  return FindValue(ini, group, key, &value) ? value : fallback;
}

// [SECTION] Writing

// A text value ends at its line; a line break inside it would start a line of its own that the
// reader takes for another key.
std::string OneLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

void Group(std::string* out, const char* name) {
  *out += std::string("[") + name + "]\r\n";
}
void Number(std::string* out, const char* key, int value) {
  *out += std::string(key) + " = " + std::to_string(value) + "\r\n";
}
void Text(std::string* out, const char* key, const std::string& value) {
  *out += std::string(key) + " = " + OneLine(value) + "\r\n";
}
void EndGroup(std::string* out) {
  *out += ";\r\n";
}

}  // namespace

void SetPreferenceDefaults() {
  Prefs = Preferences{};
  Prefs.language = DetectLanguageName();
  Prefs.animation = 2;
  Prefs.open_tips = 1;
  Prefs.zoom_factor = 2;
  Prefs.blink = 1;
  Prefs.multi_select_range = 20;
  Prefs.window_width = 800;
  Prefs.window_height = 640;
  Prefs.charset_x = Prefs.charset_y = -1;
  Prefs.charset_hide = 1;
  Prefs.preview_x = Prefs.preview_y = -1;
  Prefs.preview_hide = 1;
  Prefs.background = Prefs.charset_background = 16777215;
  Prefs.auto_background = Prefs.charset_auto_background = 1;
  for (int i = 0; i < kPresetColorCount; ++i) PresetColors[i] = kPresetDefaults[i];
  FirstRun = false;
  ShutdownPlacement = {Prefs.maximized,
                       Prefs.window_x,
                       Prefs.window_y,
                       Prefs.window_width,
                       Prefs.window_height,
                       Prefs.charset_x,
                       Prefs.charset_y,
                       Prefs.charset_hide,
                       Prefs.preview_x,
                       Prefs.preview_y,
                       1};
}

void ReadPreferencesFromBytes(const std::vector<uint8_t>* bytes) {
  IniLines ini;
  if (bytes) ini = SplitLines(*bytes);
  Preferences& p = Prefs;
  p.standard_file = ReadText(ini, "global", "standardfile", "");
  p.language = ReadText(ini, "global", "sprache", DetectLanguageName());
  // A name with a folder separator would reach outside "language\"; it is no language.
  if (!IsPlainFolderName(p.language) || FileSize("language\\" + p.language + "\\main.lan") <= 0)
    p.language = "english";
  p.set_index = ReadNumber(ini, "global", "set", 0);
  std::string set_file = ReadText(ini, "global", "setfile", "normal");
  for (int i = 0; i < 10 && i < SetCount; ++i)
    if (SetNames[i] == set_file) p.set_index = i;
  p.animation = ReadNumber(ini, "global", "animation", 2);
  p.tip_index = ReadNumber(ini, "global", "didyouknowentry", 0);
  p.open_tips = ReadNumber(ini, "global", "opendidyouknow", 1);

  p.import_zoom = ReadNumber(ini, "import", "importzoom", 0);
  p.zoom_factor = ReadNumber(ini, "import", "zoomfactor", 2);
  p.blink = ReadNumber(ini, "import", "blinken", 1);
  p.import_standard_file = ReadText(ini, "import", "standardfile", "");
  p.multi_select_range = ReadNumber(ini, "import", "multiselectrange", 20);

  p.maximized = ReadNumber(ini, "fenster", "maximiert", 0);
  p.window_x = ReadNumber(ini, "fenster", "X-Position", 0);
  p.window_y = ReadNumber(ini, "fenster", "Y-Position", 0);
  p.window_width = ReadNumber(ini, "fenster", "Breite", 800);
  p.window_height = ReadNumber(ini, "fenster", "Hohe", 640);
  p.charset_x = ReadNumber(ini, "fenster", "Charset-X", -1);
  p.charset_y = ReadNumber(ini, "fenster", "Charset-Y", -1);
  p.charset_hide = ReadNumber(ini, "fenster", "Charset-Hide", 1);
  p.preview_x = ReadNumber(ini, "fenster", "Preview-X", -1);
  p.preview_y = ReadNumber(ini, "fenster", "Preview-Y", -1);
  p.preview_hide = ReadNumber(ini, "fenster", "Preview-Hide", 1);

  for (int i = 0; i < kPresetColorCount; ++i)
    PresetColors[i] = ReadNumber(ini, "farbe", kPresetKeys[i], kPresetDefaults[i]);
  p.background = ReadNumber(ini, "farbe", "Hintergrund", 16777215);
  p.charset_background = ReadNumber(ini, "farbe", "Charset-Hintergrund", 16777215);
  p.auto_background = ReadNumber(ini, "farbe", "AutoHintergrund", 1);
  p.charset_auto_background = ReadNumber(ini, "farbe", "Charset-AutoHintergrund", 1);

  FirstRun = bytes == nullptr;
  // The preview window always starts hidden, whatever "Preview-Hide" said.
  ShutdownPlacement = {p.maximized,
                       p.window_x,
                       p.window_y,
                       p.window_width,
                       p.window_height,
                       p.charset_x,
                       p.charset_y,
                       p.charset_hide,
                       p.preview_x,
                       p.preview_y,
                       1};
}

int ReadPreferences() {
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(kPreferencesFile, &bytes) != 0) {
    ReadPreferencesFromBytes(nullptr);
    return -1;
  }
  ReadPreferencesFromBytes(&bytes);
  return 0;
}

std::string PreferencesFileText() {
  const Preferences& p = Prefs;
  const ShutdownWindowState& w = ShutdownPlacement;
  std::string out;
  Group(&out, "global");
  Text(&out, "standardfile", p.standard_file);
  Text(&out, "sprache", p.language);
  Text(&out, "setfile", CurrentSetName());
  Number(&out, "animation", p.animation);
  Number(&out, "didyouknowentry", p.tip_index);
  Number(&out, "opendidyouknow", p.open_tips);
  EndGroup(&out);

  Group(&out, "import");
  Number(&out, "importzoom", p.import_zoom);
  Number(&out, "zoomfactor", p.zoom_factor);
  Number(&out, "blinken", p.blink);
  Text(&out, "standardfile", p.import_standard_file);
  Number(&out, "multiselectrange", p.multi_select_range);
  EndGroup(&out);

  // A maximised window keeps the size read at start-up, so that un-maximising after the next
  // start restores it.
  bool maximized = w.maximized != 0;
  Group(&out, "fenster");
  Number(&out, "maximiert", maximized ? 1 : 0);
  Number(&out, "X-Position", maximized ? p.window_x : w.x);
  Number(&out, "Y-Position", maximized ? p.window_y : w.y);
  Number(&out, "Breite", maximized ? p.window_width : w.width);
  Number(&out, "Hohe", maximized ? p.window_height : w.height);
  Number(&out, "Charset-X", w.charset_x);
  Number(&out, "Charset-Y", w.charset_y);
  Number(&out, "Charset-Hide", w.charset_hidden ? 1 : 0);
  Number(&out, "Preview-X", w.preview_x);
  Number(&out, "Preview-Y", w.preview_y);
  Number(&out, "Preview-Hide", w.preview_hidden ? 1 : 0);
  EndGroup(&out);

  Group(&out, "farbe");
  for (int i = 0; i < kPresetColorCount; ++i) Number(&out, kPresetKeys[i], PresetColors[i]);
  Number(&out, "Hintergrund", p.background);
  Number(&out, "Charset-Hintergrund", p.charset_background);
  Number(&out, "AutoHintergrund", p.auto_background);
  Number(&out, "Charset-AutoHintergrund", p.charset_auto_background);
  return out;
}

int WritePreferences() {
  std::string text = PreferencesFileText();
  return WriteFileAtomic(kPreferencesFile, text.data(), text.size());
}

const std::string& CurrentSetName() {
  return SetNameAt(Prefs.set_index);
}

namespace {
// Code that runs before the start-up reads the file sees the defaults.
[[maybe_unused]] const bool g_defaults_ready = (SetPreferenceDefaults(), true);
}  // namespace
