// The session kept across runs: read at start-up, the character and the CharSet sheet shown
// again, and the file written when the character, the sheet or the title's file changes (at most
// every few seconds, from the composer's timer) and at shutdown, so that neither a termination
// signal nor a killed process loses the work.
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/files.h"
#include "editor/charset/charset_sheet.h"
#include "editor/composer/character_edits.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_view_state.h"
#include "editor/composer/composer_window.h"
#include "editor/composer/history.h"
#include "editor/composer/session.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "platform/platform.h"

namespace {

// How long a change waits at most before it reaches the file; a write takes a few milliseconds.
constexpr int64_t kAutosaveMs = 3000;
// The example a newcomer finds on the screen at the very first start.
constexpr char kFirstRunExample[] = "examples\\hero.char";

// The session's part of the composer's view state.
SessionView& Session() {
  return g_view->session;
}

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The sheet's third block as the sheet and the composer's title stand.
void EncodeSheetNow(std::vector<uint8_t>* sheet_block) {
  auto sheet = std::make_unique<SessionSheet>();  // large: kept off the stack
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    sheet->used[cell] = g_charset->used[cell];
    sheet->characters[cell] = g_charset->characters[cell];
    for (int p = 0; p < kCellPixels; ++p) sheet->cells[cell][p] = g_charset->cells[cell][p];
  }
  sheet->character_name = g_composer->character_name;
  sheet->unsaved = !HistoryAtSaved();
  EncodeSessionSheet(*sheet, sheet_block);
}

// Writes the session when it differs from what the file holds.
void WriteIfChanged() {
  if (!Session().writer) return;
  StoreWorkingCopy();
  std::vector<uint8_t> block, sheet;
  std::string text;
  EncodeSession(g_composer->layers, CurrentSetName(), g_composer->current_layer, &block, &text);
  EncodeSheetNow(&sheet);
  if (block == Session().written_block && text == Session().written_text &&
      sheet == Session().written_sheet)
    return;
  if (WriteSessionFile(kSessionFile, block, text, sheet) != 0) return;  // tried at the next change
  Session().written_block.swap(block);
  Session().written_text.swap(text);
  Session().written_sheet.swap(sheet);
}

// The session's sheet in the generator's cells, before its window draws them.
void RestoreSheet(const SessionSheet& sheet) {
  for (int cell = 0; cell < kCharsetCells; ++cell)
    RestoreCharsetCell(cell, sheet.used[cell], sheet.cells[cell], sheet.characters[cell]);
  RefreshCharset();
}

}  // namespace

void ReadSession(bool writer) {
  // What the file holds is known from this run only (a test runs the editor again in another
  // folder).
  Session().written_block.clear();
  Session().written_text.clear();
  Session().written_sheet.clear();
  Session().refused = CheckOwnFileTarget(kSessionFile) != 0;
  Session().writer = writer && !Session().refused;
  Session().pending.reset();
  if (Session().refused) return;
  Session().pending = ReadSessionFileToNew(kSessionFile);
  if (!Session().pending) return;
  const SessionState& pending = *Session().pending;
  RestoreSheet(pending.sheet);
  for (int i = 0; i < g_shell->set_count; ++i)
    if (g_shell->set_names[i] == pending.set_name) g_shell->prefs.set_index = i;
}

bool SessionRefused() {
  return Session().refused;
}

void ShowSessionCharacter(bool first_run) {
  if (Session().pending) {
    const SessionState& pending = *Session().pending;
    // The tab first: choosing it stores the working copy into the layer it leaves.
    SetControlValue(kLayerTabs, pending.tab);
    SelectLayerTab(pending.tab);
    for (int l = 0; l < kLayerCount; ++l) g_composer->layers[l] = pending.layers[l];
    LoadWorkingCopy();
    RefreshColorControls();
    Compose();
    // The title names the file as before, marked as before; the history starts afterwards.
    g_composer->character_name = pending.sheet.character_name;
    if (pending.sheet.unsaved)
      MarkHistoryUnsaved();
    else
      MarkHistorySaved();
    EncodeSession(g_composer->layers, CurrentSetName(), g_composer->current_layer,
                  &Session().written_block, &Session().written_text);
    EncodeSheetNow(&Session().written_sheet);
    Session().pending.reset();
  } else if (first_run) {
    LoadCharacter(kFirstRunExample);  // a folder without the example starts empty, as before
  }
  Session().last_check_ms = NowMs();
}

void SessionTick() {
  const int64_t now = NowMs();
  if (now - Session().last_check_ms < kAutosaveMs) return;
  Session().last_check_ms = now;
  WriteIfChanged();
}

void WriteSessionAtShutdown() {
  WriteIfChanged();
}
