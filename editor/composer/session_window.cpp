// The session kept across runs: read at start-up, the character and the CharSet sheet shown
// again, and the file written when the character, the sheet or the title's file changes (at most
// every few seconds, from the composer's timer) and at shutdown, so that neither a termination
// signal nor a killed process loses the work.
#include <chrono>
#include <string>
#include <vector>

#include "common/files.h"
#include "editor/charset/charset_sheet.h"
#include "editor/composer/character_edits.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_window.h"
#include "editor/composer/history.h"
#include "editor/composer/session.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "platform/platform.h"

namespace {

// How long a change waits at most before it reaches the file; a write takes a few milliseconds.
constexpr int64_t kAutosaveMs = 3000;
// The example a newcomer finds on the screen at the very first start.
constexpr char kFirstRunExample[] = "examples\\hero.char";

// The session read at start-up, until its character is shown.
SessionState g_pending;
bool g_have_pending = false;
// What the session file holds now, as written last (or read at start).
std::vector<uint8_t> g_written_block;
std::string g_written_text;
std::vector<uint8_t> g_written_sheet;
int64_t g_last_check_ms = 0;
// False for an editor that shares its program folder with one that ran first: that one's
// session is the one kept.
bool g_session_writer = true;
// The session's name held a link or no regular file at start-up.
bool g_session_refused = false;

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The sheet's third block as the sheet and the composer's title stand.
void EncodeSheetNow(std::vector<uint8_t>* sheet_block) {
  static SessionSheet sheet;  // large; one at a time
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    sheet.used[cell] = g_charset->used[cell];
    sheet.characters[cell] = g_charset->characters[cell];
    for (int p = 0; p < kCellPixels; ++p) sheet.cells[cell][p] = g_charset->cells[cell][p];
  }
  sheet.character_name = g_composer->character_name;
  sheet.unsaved = !HistoryAtSaved();
  EncodeSessionSheet(sheet, sheet_block);
}

// Writes the session when it differs from what the file holds.
void WriteIfChanged() {
  if (!g_session_writer) return;
  StoreWorkingCopy();
  std::vector<uint8_t> block, sheet;
  std::string text;
  EncodeSession(g_composer->layers, CurrentSetName(), g_composer->current_layer, &block, &text);
  EncodeSheetNow(&sheet);
  if (block == g_written_block && text == g_written_text && sheet == g_written_sheet) return;
  if (WriteSessionFile(kSessionFile, block, text, sheet) != 0) return;  // tried at the next change
  g_written_block.swap(block);
  g_written_text.swap(text);
  g_written_sheet.swap(sheet);
}

// The session's sheet in the generator's cells, before its window draws them.
void RestoreSheet(const SessionSheet& sheet) {
  for (int cell = 0; cell < kCharsetCells; ++cell)
    RestoreCharsetCell(cell, sheet.used[cell], sheet.cells[cell], sheet.characters[cell]);
  RefreshCharset();
}

}  // namespace

void ReadSession(bool writer) {
  g_session_refused = CheckOwnFileTarget(kSessionFile) != 0;
  g_session_writer = writer && !g_session_refused;
  g_have_pending = !g_session_refused && ReadSessionFile(kSessionFile, &g_pending) == 0;
  if (!g_have_pending) return;
  RestoreSheet(g_pending.sheet);
  for (int i = 0; i < g_set_count; ++i)
    if (SetNames[i] == g_pending.set_name) g_prefs.set_index = i;
}

bool SessionRefused() {
  return g_session_refused;
}

void ShowSessionCharacter(bool first_run) {
  if (g_have_pending) {
    // The tab first: choosing it stores the working copy into the layer it leaves.
    SetControlValue(kLayerTabs, g_pending.tab);
    SelectLayerTab(g_pending.tab);
    for (int l = 0; l < kLayerCount; ++l) g_composer->layers[l] = g_pending.layers[l];
    LoadWorkingCopy();
    RefreshColorControls();
    Compose();
    // The title names the file as before, marked as before; the history starts afterwards.
    g_composer->character_name = g_pending.sheet.character_name;
    if (g_pending.sheet.unsaved)
      MarkHistoryUnsaved();
    else
      MarkHistorySaved();
    EncodeSession(g_composer->layers, CurrentSetName(), g_composer->current_layer, &g_written_block,
                  &g_written_text);
    EncodeSheetNow(&g_written_sheet);
    g_have_pending = false;
  } else if (first_run) {
    LoadCharacter(kFirstRunExample);  // a folder without the example starts empty, as before
  }
  g_last_check_ms = NowMs();
}

void SessionTick() {
  const int64_t now = NowMs();
  if (now - g_last_check_ms < kAutosaveMs) return;
  g_last_check_ms = now;
  WriteIfChanged();
}

void WriteSessionAtShutdown() {
  WriteIfChanged();
}
