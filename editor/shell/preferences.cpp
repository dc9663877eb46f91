// "Velmor.EX.ini": the settings kept between runs, read once at start-up and written anew at
// shutdown, through one table of its keys.
#include "editor/shell/preferences.h"

#include <climits>

#include "common/decimal.h"
#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/shell/language.h"
#include "editor/shell/names.h"
#include "editor/shell/shell_state.h"

namespace {

// [SECTION] Homes
// Where the settings of other owners live at the moment they are read or written.
Color* ComposerBackgroundHome() {
  return &g_composer->background_color;
}
bool* ComposerAutoBackgroundHome() {
  return &g_composer->auto_background;
}

// [SECTION] Keys

// How a key's value is kept where it lives.
enum KeyType {
  kText,    // std::string, written up to its first line break
  kNumber,  // int, decimal
  kFlag,    // bool: a 1 read is true, any other number false; written 1 or 0
};

// Where a value lives in the shell's state: the rows name a field of the state, not of the
// program's instance, so that the table reads into and writes from whichever state g_shell
// points at (a test's own included).
using TextField = std::string* (*)(ShellState& shell);
using NumberField = int* (*)(ShellState& shell);
using FlagField = bool* (*)(ShellState& shell);

// One key of the file. The reader puts its value (or the default, when the key or the file is
// missing) in the field text, number or flag names, and the writer takes it from there; keys of
// the windows' placement are written from the shutdown placement instead, which the reader
// starts at the values read.
struct Key {
  const char* group;
  const char* name;
  KeyType type;
  int number_default;
  const char* text_default;  // null: the language the user's locale names
  TextField text;
  NumberField number;
  FlagField flag;
  // Where the value lives when it is not in the shell's state.
  int* (*number_home)();
  bool* (*flag_home)();
  // The field of the shutdown placement it is written from (as 1 or 0 for a flag).
  int ShutdownWindowState::*placement;
  bool ShutdownWindowState::*placement_flag;
  // A maximised window keeps the size read at start-up, so that un-maximising after the next
  // start restores it.
  bool kept_while_maximized;
  bool read_only;  // read but never written
};

constexpr Key Text(const char* group, const char* name, const char* fallback, TextField value) {
  return {group,   name,    kText,   0,       fallback, value, nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr,  false, false};
}
constexpr Key Number(const char* group, const char* name, int fallback, NumberField value) {
  return {group,   name,    kNumber, fallback, "",      nullptr, value,
          nullptr, nullptr, nullptr, nullptr,  nullptr, false,   false};
}
constexpr Key ReadOnly(const char* group, const char* name, int fallback, NumberField value) {
  Key key = Number(group, name, fallback, value);
  key.read_only = true;
  return key;
}
constexpr Key Flag(const char* group, const char* name, int fallback, FlagField value) {
  return {group, name,    kFlag,   fallback, "",      nullptr, nullptr,
          value, nullptr, nullptr, nullptr,  nullptr, false,   false};
}
constexpr Key HomedNumber(const char* name, int* (*home)(), int fallback) {
  Key key = Number("farbe", name, fallback, nullptr);
  key.number_home = home;
  return key;
}
constexpr Key HomedFlag(const char* name, bool* (*home)(), int fallback) {
  Key key = Flag("farbe", name, fallback, nullptr);
  key.flag_home = home;
  return key;
}
// A key of the composer window's placement: kept as read while it is maximised.
constexpr Key Composer(const char* name, int fallback, int ShutdownWindowState::*placement,
                       NumberField value) {
  Key key = Number("fenster", name, fallback, value);
  key.placement = placement;
  key.kept_while_maximized = true;
  return key;
}
constexpr Key Placed(const char* name, int fallback, int ShutdownWindowState::*placement,
                     NumberField value) {
  Key key = Number("fenster", name, fallback, value);
  key.placement = placement;
  return key;
}
constexpr Key PlacedFlag(const char* name, int fallback, bool ShutdownWindowState::*placement,
                         NumberField value) {
  Key key = Number("fenster", name, fallback, value);
  key.placement_flag = placement;
  return key;
}

// Every key in the order the file holds them; groups are written in this order too.
constexpr Key kKeys[] = {
    Text("global", "standardfile", "", [](ShellState& s) { return &s.prefs.standard_file; }),
    Text("global", "sprache", nullptr, [](ShellState& s) { return &s.prefs.language; }),
    ReadOnly("global", "set", 0, [](ShellState& s) { return &s.prefs.set_index; }),
    Text("global", "setfile", "normal", [](ShellState& s) { return &s.set_file; }),
    Number("global", "animation", 2, [](ShellState& s) { return &s.prefs.animation; }),
    Number("global", "didyouknowentry", 0, [](ShellState& s) { return &s.prefs.tip_index; }),
    Number("global", "opendidyouknow", 1, [](ShellState& s) { return &s.prefs.open_tips; }),
    Number("global", "lockedlayers", 0, [](ShellState& s) { return &s.prefs.locked_layers; }),
    Text("global", "recent1", "", [](ShellState& s) { return &s.prefs.recent_files[0]; }),
    Text("global", "recent2", "", [](ShellState& s) { return &s.prefs.recent_files[1]; }),
    Text("global", "recent3", "", [](ShellState& s) { return &s.prefs.recent_files[2]; }),
    Text("global", "recent4", "", [](ShellState& s) { return &s.prefs.recent_files[3]; }),
    Text("global", "recent5", "", [](ShellState& s) { return &s.prefs.recent_files[4]; }),

    Number("import", "importzoom", 0, [](ShellState& s) { return &s.prefs.import_zoom; }),
    Number("import", "zoomfactor", 2, [](ShellState& s) { return &s.prefs.zoom_factor; }),
    Number("import", "blinken", 1, [](ShellState& s) { return &s.prefs.blink; }),
    Text("import", "standardfile", "", [](ShellState& s) { return &s.prefs.import_standard_file; }),
    Number("import", "multiselectrange", 20,
           [](ShellState& s) { return &s.prefs.multi_select_range; }),

    PlacedFlag("maximiert", 0, &ShutdownWindowState::maximized,
               [](ShellState& s) { return &s.prefs.maximized; }),
    Composer("X-Position", 0, &ShutdownWindowState::x,
             [](ShellState& s) { return &s.prefs.window_x; }),
    Composer("Y-Position", 0, &ShutdownWindowState::y,
             [](ShellState& s) { return &s.prefs.window_y; }),
    Composer("Breite", 800, &ShutdownWindowState::width,
             [](ShellState& s) { return &s.prefs.window_width; }),
    Composer("Hohe", 640, &ShutdownWindowState::height,
             [](ShellState& s) { return &s.prefs.window_height; }),
    Placed("Charset-X", -1, &ShutdownWindowState::charset_x,
           [](ShellState& s) { return &s.prefs.charset_x; }),
    Placed("Charset-Y", -1, &ShutdownWindowState::charset_y,
           [](ShellState& s) { return &s.prefs.charset_y; }),
    PlacedFlag("Charset-Hide", 1, &ShutdownWindowState::charset_hidden,
               [](ShellState& s) { return &s.prefs.charset_hide; }),
    Placed("Preview-X", -1, &ShutdownWindowState::preview_x,
           [](ShellState& s) { return &s.prefs.preview_x; }),
    Placed("Preview-Y", -1, &ShutdownWindowState::preview_y,
           [](ShellState& s) { return &s.prefs.preview_y; }),
    PlacedFlag("Preview-Hide", 1, &ShutdownWindowState::preview_hidden,
               [](ShellState& s) { return &s.prefs.preview_hide; }),

    // The preset colours 0 to 10, the scheme entries "Blue" to "White".
    Number("farbe", "blau", 16711680, [](ShellState& s) { return &s.preset_colors[0]; }),
    Number("farbe", "gelb", 124159, [](ShellState& s) { return &s.preset_colors[1]; }),
    Number("farbe", "gruen", 130877, [](ShellState& s) { return &s.preset_colors[2]; }),
    Number("farbe", "lila", 16741554, [](ShellState& s) { return &s.preset_colors[3]; }),
    Number("farbe", "orange", 87551, [](ShellState& s) { return &s.preset_colors[4]; }),
    Number("farbe", "rosa", 11796991, [](ShellState& s) { return &s.preset_colors[5]; }),
    Number("farbe", "rot", 255, [](ShellState& s) { return &s.preset_colors[6]; }),
    Number("farbe", "tuerkis", 13827841, [](ShellState& s) { return &s.preset_colors[7]; }),
    Number("farbe", "schwarz", 0, [](ShellState& s) { return &s.preset_colors[8]; }),
    Number("farbe", "grau", 8355711, [](ShellState& s) { return &s.preset_colors[9]; }),
    Number("farbe", "weiss", 16777215, [](ShellState& s) { return &s.preset_colors[10]; }),
    HomedNumber("Hintergrund", ComposerBackgroundHome, 16777215),
    Number("farbe", "Charset-Hintergrund", 16777215,
           [](ShellState& s) { return &s.prefs.charset_background; }),
    HomedFlag("AutoHintergrund", ComposerAutoBackgroundHome, 1),
    Flag("farbe", "Charset-AutoHintergrund", 1,
         [](ShellState& s) { return &s.prefs.charset_auto_background; }),

    Number("export", "engine", 1, [](ShellState& s) { return &s.prefs.export_engine; }),
    Number("export", "scale", 0, [](ShellState& s) { return &s.prefs.export_scale; }),
    Text("export", "folder", "", [](ShellState& s) { return &s.prefs.export_folder; }),
    Text("export", "name", "", [](ShellState& s) { return &s.prefs.export_name; }),
    // A group of its own after the others, which earlier versions pass over.
    Text("credits", "authors", "", [](ShellState& s) { return &s.prefs.credits_authors; }),
    Text("credits", "licence", "", [](ShellState& s) { return &s.prefs.credits_licence; }),
    Text("credits", "source", "", [](ShellState& s) { return &s.prefs.credits_source; }),
    Text("credits", "note", "", [](ShellState& s) { return &s.prefs.credits_note; }),
    // A group of its own after the others, which earlier versions pass over.
    Text("library", "licences", "", [](ShellState& s) { return &s.prefs.accepted_licences; }),
};

std::string* TextOf(const Key& key) {
  return key.text(*g_shell);
}
int* NumberOf(const Key& key) {
  return key.number_home ? key.number_home() : key.number(*g_shell);
}
bool* FlagOf(const Key& key) {
  return key.flag_home ? key.flag_home() : key.flag(*g_shell);
}

// Puts a value where its key lives.
void Store(const Key& key, const std::string* text, int number) {
  switch (key.type) {
    case kText:
      *TextOf(key) = text ? *text : key.text_default ? key.text_default : DetectLanguageName();
      break;
    case kNumber:
      *NumberOf(key) = number;
      break;
    case kFlag:
      *FlagOf(key) = number == 1;
      break;
  }
}

// The placement written at shutdown starts as read; the preview window always starts hidden,
// whatever "Preview-Hide" said.
void StartPlacementAsRead() {
  for (const Key& key : kKeys) {
    ShutdownWindowState& placement = g_shell->shutdown_placement;
    if (key.placement) placement.*key.placement = *NumberOf(key);
    if (key.placement_flag) placement.*key.placement_flag = *NumberOf(key) != 0;
  }
  g_shell->shutdown_placement.preview_hidden = true;
}

// [SECTION] Reading

// The file split into lines at CR LF, LF or CR alone (as the language files are read): a file
// saved with old Mac line ends is still the user's settings, not one line of defaults.
struct IniLines {
  std::vector<std::string> lines;
};

IniLines SplitLines(const std::vector<uint8_t>& bytes) {
  IniLines ini;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') ++end;
    ini.lines.emplace_back(reinterpret_cast<const char*>(bytes.data()) + start, end - start);
    bool crlf = end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n';
    start = end + (crlf ? 2 : 1);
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

// [SECTION] Writing

// A text value ends at its line; a line break inside it would start a line of its own that the
// reader takes for another key.
std::string OneLine(const std::string& text) {
  return text.substr(0, text.find_first_of("\r\n"));
}

// The value a key is written with.
std::string WrittenValue(const Key& key) {
  switch (key.type) {
    case kText:
      return OneLine(*TextOf(key));
    case kFlag:
      return *FlagOf(key) ? "1" : "0";
    case kNumber:
      break;
  }
  const ShutdownWindowState& placement = g_shell->shutdown_placement;
  if (key.placement_flag) return placement.*key.placement_flag ? "1" : "0";
  if (key.placement && !(key.kept_while_maximized && placement.maximized))
    return std::to_string(placement.*key.placement);
  return std::to_string(*NumberOf(key));
}

}  // namespace

void SetPreferenceDefaults() {
  for (const Key& key : kKeys) Store(key, nullptr, key.number_default);
  g_shell->first_run = false;
  g_shell->preferences_refused = false;
  StartPlacementAsRead();
}

void ReadPreferencesFromBytes(const std::vector<uint8_t>* bytes) {
  IniLines ini;
  if (bytes) ini = SplitLines(*bytes);
  for (const Key& key : kKeys) {
    std::string value;
    bool found = FindValue(ini, key.group, key.name, &value);
    if (key.type == kText)
      Store(key, found ? &value : nullptr, 0);
    else
      Store(key, nullptr,
            found ? static_cast<int>(LeadingDecimal(value, INT_MIN, INT_MAX)) : key.number_default);
  }
  // A name with a folder separator would reach outside "language\"; it is no language.
  if (!IsPlainFolderName(g_shell->prefs.language) ||
      FileSize("language\\" + g_shell->prefs.language + "\\main.lan") <= 0)
    g_shell->prefs.language = "english";
  // Every set is compared: a set further down the list would otherwise be lost at each start.
  bool named = false;
  for (int i = 0; i < g_shell->set_count && !named; ++i)
    if (g_shell->set_names[i] == g_shell->set_file) g_shell->prefs.set_index = i, named = true;
  g_shell->unfound_set_file.clear();
  if (!named && g_shell->set_count > 0 &&
      (g_shell->prefs.set_index < 0 || g_shell->prefs.set_index >= g_shell->set_count)) {
    g_shell->prefs.set_index = 0;
    g_shell->unfound_set_file = g_shell->set_file;
  }
  g_shell->first_run = bytes == nullptr;
  StartPlacementAsRead();
}

int ReadPreferences() {
  std::vector<uint8_t> bytes;
  g_shell->preferences_refused = CheckOwnFileTarget(kPreferencesFile) != 0;
  if (g_shell->preferences_refused) {
    ReadPreferencesFromBytes(nullptr);
    g_shell->first_run = false;  // the user has run the editor before: someone put that there
    return -1;
  }
  if (ReadTextFile(kPreferencesFile, kTextFileMax, &bytes) != 0) {
    ReadPreferencesFromBytes(nullptr);
    return -1;
  }
  ReadPreferencesFromBytes(&bytes);
  return 0;
}

// Groups in table order; each but the last ends with a line holding only ";".
std::string PreferencesFileText() {
  g_shell->set_file = g_shell->prefs.set_index == 0 && !g_shell->unfound_set_file.empty()
                          ? g_shell->unfound_set_file
                          : CurrentSetName();
  std::string out;
  const char* group = nullptr;
  for (const Key& key : kKeys) {
    if (key.read_only) continue;
    if (!group || std::string(group) != key.group) {
      if (group) out += ";\r\n";
      group = key.group;
      out += std::string("[") + group + "]\r\n";
    }
    out += std::string(key.name) + " = " + WrittenValue(key) + "\r\n";
  }
  return out;
}

int WritePreferences() {
  if (g_shell->preferences_refused) return -1;
  std::string text = PreferencesFileText();
  return WriteOwnFileAtomic(kPreferencesFile, text.data(), text.size());
}

std::string CurrentSetName() {
  return SetNameAt(g_shell->prefs.set_index);
}
