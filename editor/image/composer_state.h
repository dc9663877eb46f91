// The composer's state in one structure, reached through one pointer: the seven layers, the
// current layer and its working copy, the colour controls, the background, the composite and its
// used colours, the undo history, the hovered resource and the animation mode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/layers.h"

// [SECTION] History records
// What a step changed; the kind and key decide which consecutive changes become one step.
enum HistoryStepKind {
  kStepOther = 0,  // a change nobody named
  kStepResource,   // a resource assigned to a layer (thumbnail click)
  kStepSetSwitch,  // the character carried over to another set
  kStepColor,      // a colour control of a group (scheme list, "Default", spins, trackbars)
  kStepMethod,     // the method list
  kStepReset,      // "Reset"
  kStepLoadChar,   // "Load CHAR"
  kStepRandomize,  // "Randomize"
};

// Everything of a layer but its colours and method: what a resource assignment replaces. Bodies
// never change once made and are shared: a step, the recorded state and the pool may all hold
// the same one, so a thousand clicks between a few thumbnails keep a few bodies.
struct HistoryBody {
  uint64_t hash;
  uint8_t pixels[kCellPixels];
  Color palette[kPaletteSize];
  ColorGroup groups[kPaletteSize];
  BehindFlags behind;
  std::string name;
};
using HistoryBodyRef = std::shared_ptr<const HistoryBody>;

struct HistoryLayerState {
  Color current[kGroupCount];
  Color defaults[kGroupCount];
  RecolorMethod method;
  HistoryBodyRef body;
};

// One changed layer of a step: its state on the side of the change the layers are not on now
// (before it while the step can be undone, after it once it was undone).
struct HistoryEntry {
  int layer;
  HistoryLayerState state;
};

struct HistoryStep {
  HistoryStepKind kind;
  int key;
  int layer;            // the current layer when it began; part of what joins changes
  int64_t last_change;  // clock of its last change, for the pause rule
  std::vector<HistoryEntry> entries;
  // The set on the other side of the step, -1 when it did not switch sets: undoing a set switch
  // shows the set whose resources the restored layers hold.
  int other_set = -1;
  // The change counts on either side of the step (HistoryState::serial).
  uint64_t before_serial = 0;
  uint64_t after_serial = 0;
};

// The undo and redo history (editor/composer/history.h works on it).
struct HistoryState {
  std::deque<HistoryStep> undo;             // oldest first
  std::vector<HistoryStep> redo;            // the step undone last at the back
  HistoryLayerState recorded[kLayerCount];  // the layers as the last recorded change left them
  int recorded_set = 0;                     // the set as the last recorded change left it
  HistoryStepKind named_kind = kStepOther;  // named by BeginStep for the current event
  int named_key = -1;                       // its key; -1 joins nothing
  bool joinable = false;                    // the newest step may still take changes of its control
  // Bodies by content hash, so that equal bodies made at different times are one.
  std::unordered_multimap<uint64_t, std::weak_ptr<const HistoryBody>> pool;
  size_t pool_inserts = 0;
  // Each recorded change (a step, or a joined step's growth) gets a new count; undo and redo move
  // to the step's other side. The character is as saved while serial equals saved_serial.
  uint64_t serial = 0;
  uint64_t last_serial = 0;    // the newest count handed out
  int64_t saved_serial = 0;    // -1: no state the history reaches is the saved one
  bool saved_pending = false;  // the event loaded or saved the file: its change, once recorded
  // The pause rule's clock in milliseconds while a test sets one (SetHistoryClock); null: the
  // steady clock. The editor never sets it.
  int64_t (*clock)() = nullptr;
};

// [SECTION] Composer state
struct ComposerState {
  LayerRecord layers[kLayerCount];  // Body, Head, Hair, Suit, Item 1, Item 2, Item 3
  int current_layer = 0;            // index of the layer the colour controls edit
  WorkingCopy working_copy;         // colours of the current layer being edited
  ColorControls color_controls;     // what the colour controls show and this event's requests
  // Background colour of the composer (palette fill); compose picks it while it is automatic.
  Color background_color = MakeColor(255, 255, 255);
  bool auto_background = true;   // compose picks the background colour itself
  bool background_used = false;  // the last compose drew a pixel of exactly the background colour
  Color composite[kCellPixels];  // the composed character, row-major; -1 empty
  UsedColorTable used_colors;  // classes used by the last compose while the background is automatic
  uint64_t compose_count = 0;  // composes so far; the composer shows each new character
  HistoryState history;
  std::string hovered_resource;  // path of the resource under the pointer, "" for none
  int animation_mode = 2;        // 0 "move", 1 "Left", 2 "Mid", 3 "Right"
  // The character's name: the file name, without its extension, of the character file (or
  // picture) it was last opened from or saved to; "" for one never opened or saved. The title
  // shows it, and a copy into the CharSet takes it along, so that the cell exports under the
  // name of its own character.
  std::string character_name;
};

// The composer's state: the program's one instance from before main on; InitImageModel resets
// what it holds. Tests may point it at a state of their own.
extern ComposerState* g_composer;
