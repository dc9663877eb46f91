// What the composer's windows keep beside the model, in one structure reached through one
// pointer: the library panels' buttons, focus and thumbnails, what the colour controls and the
// preview show, the tab row's metrics and the laid-out size, the Edit menu's layer, and the
// session read at start-up with what the autosave wrote last. The character itself is the
// model's (ComposerState, editor/image/composer_state.h).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editor/composer/library_search.h"
#include "editor/composer/session.h"
#include "editor/image/layers.h"
#include "editor/resources/resource_library.h"

// [SECTION] Library panels
// One made button of a panel: the entry of the panel's list it shows (its identifier is that
// entry's button), or -1 for a spare button, hidden under an identifier of its own.
struct MadeButton {
  int id;
  int entry;
  bool pictured;  // shows its entry's thumbnail (a hidden panel's buttons wait for theirs)
};

// What a thumbnail's picture is: not read yet, read into the entry's slot, or not to be had.
enum ThumbnailState : uint8_t { kThumbUnread = 0, kThumbRead, kThumbMissing };

// Per library panel (library_panels_window.cpp), for the five panels.
struct LibraryPanelsView {
  std::vector<MadeButton> made[kCategoryCount];      // the buttons made in each panel
  int columns[kCategoryCount] = {1, 1, 1, 1, 1};     // columns of each panel's grid
  std::vector<uint8_t> thumb_state[kCategoryCount];  // ThumbnailState of each list entry
  int focus[kCategoryCount] = {-1, -1, -1, -1, -1};  // entry with the keyboard focus, -1 none
  bool keyboard_in_panel = false;  // the shown panel holds the focus: its focused entry is marked
  // The layer whose piece the mark of its panel was put on when the layer was shown, -1 none:
  // the three item layers share a panel, and each brings its own piece's mark along.
  int marked_layer = -1;
  // Category and entry of every thumbnail read, oldest first: the reads beyond the kept number
  // are freed again, unless a button shows them.
  std::deque<std::pair<int, int>> read_order;
  // The control under the pointer at the previous mouse movement in the composer; -1 before the
  // first one and after a change of set, so that the next movement always updates the field.
  int last_hovered = -1;
  // The search field's text as typed; "" shows every entry the licence filter leaves.
  std::string query;
  // Counts the changes of the query and of the accepted licences; each panel notes the count
  // its shown entries were chosen for, and chooses anew when it is shown after a change.
  uint64_t filter_changes = 0;
  uint64_t filtered_at[kCategoryCount] = {};
  // The entries each panel shows, in list order (every entry while nothing is filtered), and
  // each entry's place among them (-1 hidden): the grid's cells hold the shown entries only.
  std::vector<int> shown[kCategoryCount];
  std::vector<int> place[kCategoryCount];
  // Cache: what the search compares of each entry, its credits read from the file the first
  // time a filter needs them (credits_read), for as long as the lists stay.
  std::vector<SearchKeys> keys[kCategoryCount];
  std::vector<uint8_t> credits_read[kCategoryCount];
  size_t credits_next[kCategoryCount] = {};  // the first entry whose credits may wait
  // The entry the panel's mark goes to when the keyboard comes in from the search field, -1.
  int led_in_entry = -1;
  // The resource-name field's tool tip: the current layer's credits (credits_tip), and the
  // piece and language it was made for, so that only a change reads the file again.
  std::string credits_tip;
  std::string credits_tip_for;
};

// [SECTION] Colour controls
// What the colour controls show (composer_view_window.cpp), so that only changes reach the
// controls: this runs after every event, mouse movements included. -2 means not shown yet.
struct ShownColors {
  int group = -2;                        // the selected group radio
  int list_entry[4] = {-2, -2, -2, -2};  // each group's scheme list
  Color swatch[4] = {-2, -2, -2, -2};    // each group's swatch colour
  int value[3] = {-2, -2, -2};           // red, green, blue spins and trackbars
  int linked = -2;                       // the link box
  int method = -2;                       // the method list
};

// [SECTION] Session
// The session across runs (session_window.cpp).
struct SessionView {
  // The session read at start-up, until its character is shown; null for none.
  std::unique_ptr<SessionState> pending;
  // What the session file holds now, as written last (or read at start): its three blocks.
  std::vector<uint8_t> written_block;  // the character block
  std::string written_text;            // its set and tab block
  std::vector<uint8_t> written_sheet;  // its sheet block
  int64_t last_check_ms = 0;           // steady clock of the autosave's last look
  // False for an editor that shares its program folder with one that ran first: that one's
  // session is the one kept.
  bool writer = true;
  bool refused = false;  // the session's name held a link or no regular file at start-up
};

// [SECTION] Animations window
// What the "Animations" window plays and shows (animations_window.cpp).
struct AnimationsView {
  int animation = 1;  // the chosen AnimationId: idle until the user picks another
  int frame = 0;      // the frame shown of it
  // The last frame of an animation played once has been held for its pause: the next tick
  // starts it again.
  bool holding = false;
  int timer_ms = 0;  // the interval the window's timer was last started with
  // Set by a test that posts the timer's ticks itself: the window then starts no timer, so that
  // no real tick moves the frames on meanwhile. The editor never sets it.
  bool own_ticks = false;
  // The compose count and animation frame the four pictures show; UINT64_MAX while the window
  // is closed or the pictures are to be drawn anew.
  uint64_t shown_compose = UINT64_MAX;
  int shown_animation = -1;
  int shown_frame = -1;
};

// [SECTION] Composer view state
struct ComposerViewState {
  LibraryPanelsView panels;  // the five library panels' buttons, focus and thumbnails
  ShownColors shown;         // what the colour controls show
  // The compose count the preview's picture shows; UINT64_MAX while there is no preview window.
  uint64_t preview_compose = UINT64_MAX;
  int tab_height = 0;  // the layer tab row's height, measured once the tabs exist
  int tab_inset = 0;   // the first tab's left inset, at least 2 once measured
  // The client size the controls were last laid out for: a size event that reports it again
  // changes nothing.
  int laid_out_width = 0;
  int laid_out_height = 0;
  int menu_layer = -1;        // the layer whose tab was right-clicked last; "Lock layer" toggles it
  SessionView session;        // the pending session and the autosave's memory
  AnimationsView animations;  // the "Animations" window's choice and what it shows
};

// The composer's windows' state: the program's one instance from before main on. Tests may
// point it at a state of their own.
extern ComposerViewState* g_view;

// Brings the state g_view points at back to that of a fresh program. The windows' controls are
// not touched: free the library panels (FreeLibraryPanels) before, while they exist.
void ResetComposerViewState();
