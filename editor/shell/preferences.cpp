// "Velmor.EX.ini": the settings kept between runs, read once at start-up and written anew at
// shutdown, through one table of its keys.
#include "editor/shell/preferences.h"

#include <climits>

#include "common/decimal.h"
#include "common/files.h"
#include "editor/image/composer_state.h"
#include "editor/shell/language.h"
#include "editor/shell/names.h"

// The settings of the file that have no other owner, one field per key.
Preferences g_prefs;
// Colours of the scheme entries "Blue" to "White", as the file gives them.
Color PresetColors[kPresetColorCount];
// The preferences file could not be opened at start-up.
bool g_first_run = false;
bool g_preferences_refused = false;
// The windows' state for the writer; the shell updates it before shutdown.
ShutdownWindowState g_shutdown_placement;

namespace {

// "setfile" as read; the writer takes the current set's name instead.
std::string g_set_file;
// A stored "setfile" that named no set found while "set" named none either: the first set is
// shown in its place, and while it stays current the stored name is written back, so a set
// folder that was missing for one start is found again at the next.
std::string g_unfound_set_file;
// The CharSet sheet's background settings until the program binds their home
// (BindCharsetBackground).
Color g_charset_background_kept = MakeColor(255, 255, 255);
bool g_charset_auto_background_kept = true;
Color* g_charset_background_home = &g_charset_background_kept;
bool* g_charset_auto_background_home = &g_charset_auto_background_kept;

// [SECTION] Homes
// Where the settings of other owners live at the moment they are read or written.
Color* ComposerBackgroundHome() {
  return &g_composer->background_color;
}
bool* ComposerAutoBackgroundHome() {
  return &g_composer->auto_background;
}
Color* CharsetBackgroundHome() {
  return g_charset_background_home;
}
bool* CharsetAutoBackgroundHome() {
  return g_charset_auto_background_home;
}

// [SECTION] Keys

// How a key's value is kept where it lives.
enum KeyType {
  kText,    // std::string, written up to its first line break
  kNumber,  // int, decimal
  kFlag,    // bool: a 1 read is true, any other number false; written 1 or 0
};

// One key of the file. The reader puts its value (or the default, when the key or the file is
// missing) where text, number or flag points, and the writer takes it from there; keys of the
// windows' placement are written from g_shutdown_placement instead, which the reader starts at the
// values read.
struct Key {
  const char* group;
  const char* name;
  KeyType type;
  int number_default;
  const char* text_default;  // null: the language the user's locale names
  std::string* text;
  int* number;
  bool* flag;
  // Where the value lives when it is not at number or flag.
  int* (*number_home)();
  bool* (*flag_home)();
  int* placement;        // written from here
  bool* placement_flag;  // written from here, as 1 or 0
  // A maximised window keeps the size read at start-up, so that un-maximising after the next
  // start restores it.
  bool kept_while_maximized;
  bool read_only;  // read but never written
};

constexpr Key Text(const char* group, const char* name, std::string* value,
                   const char* fallback = "") {
  return {group,   name,    kText,   0,       fallback, value, nullptr,
          nullptr, nullptr, nullptr, nullptr, nullptr,  false, false};
}
constexpr Key Number(const char* group, const char* name, int* value, int fallback) {
  return {group,   name,    kNumber, fallback, "",      nullptr, value,
          nullptr, nullptr, nullptr, nullptr,  nullptr, false,   false};
}
constexpr Key ReadOnly(const char* group, const char* name, int* value, int fallback) {
  Key key = Number(group, name, value, fallback);
  key.read_only = true;
  return key;
}
constexpr Key Flag(const char* group, const char* name, bool* value, int fallback) {
  return {group, name,    kFlag,   fallback, "",      nullptr, nullptr,
          value, nullptr, nullptr, nullptr,  nullptr, false,   false};
}
constexpr Key HomedNumber(const char* name, int* (*home)(), int fallback) {
  Key key = Number("farbe", name, nullptr, fallback);
  key.number_home = home;
  return key;
}
constexpr Key HomedFlag(const char* name, bool* (*home)(), int fallback) {
  Key key = Flag("farbe", name, nullptr, fallback);
  key.flag_home = home;
  return key;
}
// A key of the composer window's placement: kept as read while it is maximised.
constexpr Key Composer(const char* name, int* value, int fallback, int* placement) {
  Key key = Number("fenster", name, value, fallback);
  key.placement = placement;
  key.kept_while_maximized = true;
  return key;
}
constexpr Key Placed(const char* name, int* value, int fallback, int* placement) {
  Key key = Number("fenster", name, value, fallback);
  key.placement = placement;
  return key;
}
constexpr Key PlacedFlag(const char* name, int* value, int fallback, bool* placement) {
  Key key = Number("fenster", name, value, fallback);
  key.placement_flag = placement;
  return key;
}

// Every key in the order the file holds them; groups are written in this order too.
constexpr Key kKeys[] = {
    Text("global", "standardfile", &g_prefs.standard_file),
    Text("global", "sprache", &g_prefs.language, nullptr),
    ReadOnly("global", "set", &g_prefs.set_index, 0),
    Text("global", "setfile", &g_set_file, "normal"),
    Number("global", "animation", &g_prefs.animation, 2),
    Number("global", "didyouknowentry", &g_prefs.tip_index, 0),
    Number("global", "opendidyouknow", &g_prefs.open_tips, 1),
    Number("global", "lockedlayers", &g_prefs.locked_layers, 0),
    Text("global", "recent1", &g_prefs.recent_files[0]),
    Text("global", "recent2", &g_prefs.recent_files[1]),
    Text("global", "recent3", &g_prefs.recent_files[2]),
    Text("global", "recent4", &g_prefs.recent_files[3]),
    Text("global", "recent5", &g_prefs.recent_files[4]),

    Number("import", "importzoom", &g_prefs.import_zoom, 0),
    Number("import", "zoomfactor", &g_prefs.zoom_factor, 2),
    Number("import", "blinken", &g_prefs.blink, 1),
    Text("import", "standardfile", &g_prefs.import_standard_file),
    Number("import", "multiselectrange", &g_prefs.multi_select_range, 20),

    PlacedFlag("maximiert", &g_prefs.maximized, 0, &g_shutdown_placement.maximized),
    Composer("X-Position", &g_prefs.window_x, 0, &g_shutdown_placement.x),
    Composer("Y-Position", &g_prefs.window_y, 0, &g_shutdown_placement.y),
    Composer("Breite", &g_prefs.window_width, 800, &g_shutdown_placement.width),
    Composer("Hohe", &g_prefs.window_height, 640, &g_shutdown_placement.height),
    Placed("Charset-X", &g_prefs.charset_x, -1, &g_shutdown_placement.charset_x),
    Placed("Charset-Y", &g_prefs.charset_y, -1, &g_shutdown_placement.charset_y),
    PlacedFlag("Charset-Hide", &g_prefs.charset_hide, 1, &g_shutdown_placement.charset_hidden),
    Placed("Preview-X", &g_prefs.preview_x, -1, &g_shutdown_placement.preview_x),
    Placed("Preview-Y", &g_prefs.preview_y, -1, &g_shutdown_placement.preview_y),
    PlacedFlag("Preview-Hide", &g_prefs.preview_hide, 1, &g_shutdown_placement.preview_hidden),

    // PresetColors 0 to 10, the scheme entries "Blue" to "White".
    Number("farbe", "blau", &PresetColors[0], 16711680),
    Number("farbe", "gelb", &PresetColors[1], 124159),
    Number("farbe", "gruen", &PresetColors[2], 130877),
    Number("farbe", "lila", &PresetColors[3], 16741554),
    Number("farbe", "orange", &PresetColors[4], 87551),
    Number("farbe", "rosa", &PresetColors[5], 11796991),
    Number("farbe", "rot", &PresetColors[6], 255),
    Number("farbe", "tuerkis", &PresetColors[7], 13827841),
    Number("farbe", "schwarz", &PresetColors[8], 0),
    Number("farbe", "grau", &PresetColors[9], 8355711),
    Number("farbe", "weiss", &PresetColors[10], 16777215),
    HomedNumber("Hintergrund", ComposerBackgroundHome, 16777215),
    HomedNumber("Charset-Hintergrund", CharsetBackgroundHome, 16777215),
    HomedFlag("AutoHintergrund", ComposerAutoBackgroundHome, 1),
    HomedFlag("Charset-AutoHintergrund", CharsetAutoBackgroundHome, 1),

    Number("export", "engine", &g_prefs.export_engine, 1),
    Number("export", "scale", &g_prefs.export_scale, 0),
    Text("export", "folder", &g_prefs.export_folder),
    Text("export", "name", &g_prefs.export_name),
};

int* NumberOf(const Key& key) {
  return key.number_home ? key.number_home() : key.number;
}
bool* FlagOf(const Key& key) {
  return key.flag_home ? key.flag_home() : key.flag;
}

// Puts a value where its key lives.
void Store(const Key& key, const std::string* text, int number) {
  switch (key.type) {
    case kText:
      *key.text = text ? *text : key.text_default ? key.text_default : DetectLanguageName();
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
    if (key.placement) *key.placement = *key.number;
    if (key.placement_flag) *key.placement_flag = *key.number != 0;
  }
  g_shutdown_placement.preview_hidden = true;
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
      return OneLine(*key.text);
    case kFlag:
      return *FlagOf(key) ? "1" : "0";
    case kNumber:
      break;
  }
  if (key.placement_flag) return *key.placement_flag ? "1" : "0";
  if (key.placement && !(key.kept_while_maximized && g_shutdown_placement.maximized))
    return std::to_string(*key.placement);
  return std::to_string(*NumberOf(key));
}

}  // namespace

void BindCharsetBackground(Color* colour, bool* automatic) {
  *colour = *g_charset_background_home;
  *automatic = *g_charset_auto_background_home;
  g_charset_background_home = colour;
  g_charset_auto_background_home = automatic;
}

void SetPreferenceDefaults() {
  for (const Key& key : kKeys) Store(key, nullptr, key.number_default);
  g_first_run = false;
  g_preferences_refused = false;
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
  if (!IsPlainFolderName(g_prefs.language) ||
      FileSize("language\\" + g_prefs.language + "\\main.lan") <= 0)
    g_prefs.language = "english";
  // Every set is compared: a set further down the list would otherwise be lost at each start.
  bool named = false;
  for (int i = 0; i < g_set_count && !named; ++i)
    if (SetNames[i] == g_set_file) g_prefs.set_index = i, named = true;
  g_unfound_set_file.clear();
  if (!named && g_set_count > 0 && (g_prefs.set_index < 0 || g_prefs.set_index >= g_set_count)) {
    g_prefs.set_index = 0;
    g_unfound_set_file = g_set_file;
  }
  g_first_run = bytes == nullptr;
  StartPlacementAsRead();
}

int ReadPreferences() {
  std::vector<uint8_t> bytes;
  g_preferences_refused = CheckOwnFileTarget(kPreferencesFile) != 0;
  if (g_preferences_refused) {
    ReadPreferencesFromBytes(nullptr);
    g_first_run = false;  // the user has run the editor before: someone put that there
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
  g_set_file =
      g_prefs.set_index == 0 && !g_unfound_set_file.empty() ? g_unfound_set_file : CurrentSetName();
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
  if (g_preferences_refused) return -1;
  std::string text = PreferencesFileText();
  return WriteOwnFileAtomic(kPreferencesFile, text.data(), text.size());
}

const std::string& CurrentSetName() {
  return SetNameAt(g_prefs.set_index);
}
