// The settings kept between runs in "Velmor.EX.ini": reading at start-up, writing at shutdown.
//
// The start-up fills g_shell->set_names and g_shell->language_names (names.h) first, because
// "setfile" and "sprache" are checked against them, then reads the file and loads the language it
// names. A setting has one live home for the whole run, read into at start-up and written from at
// shutdown: the fields of g_shell->prefs, g_shell->preset_colors, and the background colours and
// automatic-background flags of compositing (compose.h, layers.h); the CharSet sheet's background
// settings are preferences of their own (charset_background). Before the writer runs at shutdown
// the shell fills g_shell->shutdown_placement with the windows' state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/image/layers.h"

constexpr char kPreferencesFile[] = "Velmor.EX.ini";
constexpr int kPresetColorCount = 11;

// The keys of the file kept here, by group; values are used as read (not range-tested), so
// code indexing a table with one must check it (SetNameAt, TipTextAt, ...).
struct Preferences {
  // [global]
  std::string standard_file;  // "standardfile": composer and CharSet dialogs' default name
  std::string language;       // "sprache": folder name in "language\"
  int set_index = 0;          // "set" (read only), or the position of "setfile" among sets 0-9
  int animation = 0;          // "animation": 0 move, 1 left, 2 mid, 3 right
  int tip_index = 0;          // "didyouknowentry": tip the tips window opens with
  int open_tips = 0;          // "opendidyouknow": 1 opens the tips window at start-up
  int locked_layers = 0;      // "lockedlayers": bit l set keeps layer l as it is when randomizing
  // "recent1" to "recent5": the character files loaded or saved last, newest first; "" for none
  std::string recent_files[5];
  // [import]
  int import_zoom = 0;               // "importzoom": the "Zoom" check box
  int zoom_factor = 0;               // "zoomfactor": 2 to 5 when in range
  int blink = 0;                     // "blinken": the "Blink" check box
  std::string import_standard_file;  // "standardfile" of the import window's dialogs
  int multi_select_range = 0;        // "multiselectrange"
  // [fenster] as read at start-up; positions are outer top-left corners in screen pixels
  int maximized = 0;      // "maximiert"
  int window_x = 0;       // "X-Position"
  int window_y = 0;       // "Y-Position"
  int window_width = 0;   // "Breite": client width
  int window_height = 0;  // "Hohe": client height with the menu bar
  int charset_x = 0;      // "Charset-X", -1 centred
  int charset_y = 0;      // "Charset-Y"
  int charset_hide = 0;   // "Charset-Hide": 1 starts the CharSet generator hidden
  int preview_x = 0;      // "Preview-X", -1 centred
  int preview_y = 0;      // "Preview-Y"
  int preview_hide = 0;   // "Preview-Hide": read but without effect; the preview starts hidden
  // [export] the "Export for engines..." dialog's choices
  int export_engine = 0;      // "engine": the target (EngineTarget) chosen last
  int export_scale = 0;       // "scale": 1 to 8 as chosen last; 0 the target's own default
  std::string export_folder;  // "folder": native path of the folder written last ("" none)
  std::string export_name;    // "name": NAME of the files written last ("" none)
  // [credits] the credits the import window saved a resource with last, offered for the next
  std::string credits_authors;  // "authors": the authors, joined by ", "
  std::string credits_licence;  // "licence"
  std::string credits_source;   // "source"
  std::string credits_note;     // "note"
  // [library] which resources the library panels show
  // "licences": the licences the user accepts, joined by ", " ("-" for resources that state none);
  // "" accepts every licence
  std::string accepted_licences;
  // [farbe] holds g_shell->preset_colors, then "Hintergrund" and "AutoHintergrund"
  // (g_composer->background_color, g_composer->auto_background), then these two. The CharSet
  // sheet draws with them: they are the sheet's settings, kept here so that the preferences, a
  // floor below the generator, reach them as they reach every other setting.
  Color charset_background = MakeColor(255, 255, 255);  // "Charset-Hintergrund"
  bool charset_auto_background = true;  // "Charset-AutoHintergrund": recomputed at every refresh
};

// The windows' state at shutdown, filled by the shell before WritePreferences. ReadPreferences
// sets it to the values read (preview hidden), so fields the shell leaves alone are written back
// as read.
struct ShutdownWindowState {
  bool maximized = false;  // the composer window is maximised: its stored size is kept as read
  int x = 0, y = 0;        // composer outer top-left corner
  int width = 0;           // composer client width
  int height = 0;          // composer client height
  int charset_x = 0, charset_y = 0;
  bool charset_hidden = false;
  int preview_x = 0, preview_y = 0;
  bool preview_hidden = false;
};

// Puts every setting to its default, g_shell->first_run to false and g_shell->shutdown_placement to
// the defaults; "sprache" gets DetectLanguageName(). Until then the settings hold what their owners
// start with.
void SetPreferenceDefaults();

// Reads "Velmor.EX.ini" from the program folder. A missing file gives the
// defaults and sets g_shell->first_run; a link or no regular file gives them and sets
// g_shell->preferences_refused instead. A language without a non-empty "language\<name>\main.lan"
// becomes "english"; "setfile" is looked up among g_shell->set_names 0 to 9. Returns 0, or -1 when
// the file could not be read (defaults in place).
int ReadPreferences();
// The same from the file's bytes (null: missing file).
void ReadPreferencesFromBytes(const std::vector<uint8_t>* bytes);

// Writes the file anew, through a temporary file renamed over it only once
// complete; never through a link or onto a device, and not at all once the file was refused.
// Returns 0, or -1 (the previous file is kept; nothing is reported).
int WritePreferences();
// The text WritePreferences writes (CR LF line ends).
std::string PreferencesFileText();

// The folder name of the current set, or "" when g_shell->prefs.set_index lies outside the sets
// found.
std::string CurrentSetName();
