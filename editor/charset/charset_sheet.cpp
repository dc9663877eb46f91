// The CharSet sheet's operations on the cells and background of g_charset: filling, clearing and
// restoring cells, the automatic background, the cell pictures and the rendered sheet.
#include "editor/charset/charset_sheet.h"

#include <memory>

#include "common/hooks.h"
#include "editor/export/engine_export.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/resources/layer_credits.h"
#include "editor/shell/preferences.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/shell_state.h"

namespace {

// The sheet changes in this event: the CharSet history looks at it after the event.
void TouchSheet() {
  g_shell->loop.sheet_touched = true;
}

int CellX(int cell) {
  return kCellWidth * (cell % 4);
}
int CellY(int cell) {
  return kCellHeight * (cell / 4);
}

void MarkCellColors(int cell) {
  for (Color c : g_charset->cells[cell])
    if (c != kNoColor) MarkUsedColor(&g_charset->sheet_cache.colors, c);
}

// The automatic background of the used cells, by the composer's free-colour pick.
void PickSheetBackground() {
  ClearUsedColorTable(&g_charset->sheet_cache.colors);
  for (int cell = 0; cell < kCharsetCells; ++cell)
    if (g_charset->used[cell]) MarkCellColors(cell);
  g_charset->sheet_cache.colors_valid = true;
  g_shell->prefs.charset_background = PickFreeColorFrom(&g_charset->sheet_cache.colors);
}

// Draws a cell at (x0, y0) of a slot: free cells and transparent pixels in the sheet background.
void DrawCell(int cell, int slot, int x0, int y0) {
  const ImageSlot& image = g_slots[slot];
  const Color background = g_shell->prefs.charset_background;
  for (int y = 0; y < kCellHeight; ++y) {
    uint8_t* out = image.rgb + 3 * ((y0 + y) * image.width + x0);
    for (int x = 0; x < kCellWidth; ++x, out += 3) {
      Color c = g_charset->cells[cell][RowMajorIndex(x, y)];
      if (!g_charset->used[cell] || c == kNoColor) {
        c = background;
      } else if (c == background) {
        g_charset->background_used = true;
      }
      out[0] = static_cast<uint8_t>(c);
      out[1] = static_cast<uint8_t>(c >> 8);
      out[2] = static_cast<uint8_t>(c >> 16);
    }
  }
}

// Pixel (x, y) of a picture slot; outside the picture -1.
Color PicturePixel(int slot, int x, int y) {
  if (slot < 0 || slot >= kSlotCount) return kNoColor;
  const ImageSlot& image = g_slots[slot];
  if (!image.rgb || x < 0 || y < 0 || x >= image.width || y >= image.height) return kNoColor;
  const uint8_t* p = image.rgb + 3 * (y * image.width + x);
  return MakeColor(p[0], p[1], p[2]);
}

void TakeCell(int cell, int slot, int x0, int y0, Color key) {
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const Color c = PicturePixel(slot, x0 + x, y0 + y);
      g_charset->cells[cell][RowMajorIndex(x, y)] = c == key ? kNoColor : c;
    }
  g_charset->used[cell] = true;
  g_charset->characters[cell].clear();
  g_charset->names[cell].clear();
}

}  // namespace

// [SECTION] Cells
void SetCharsetBackground(bool automatic, Color colour) {
  TouchSheet();
  g_charset->sheet_cache.colors_valid = false;
  g_shell->prefs.charset_auto_background = automatic;
  if (!automatic) g_shell->prefs.charset_background = colour;
}

void InitCharsetSheet() {
  TouchSheet();
  g_charset->sheet_cache.colors_valid = false;
  g_charset->sheet_cache.cells_drawn = false;
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    for (Color& c : g_charset->cells[cell]) c = kNoColor;
    g_charset->used[cell] = false;
    g_charset->characters[cell].clear();
    g_charset->names[cell].clear();
  }
  g_charset->background_used = false;
}

int FirstFreeCell() {
  for (int cell = 0; cell < kCharsetCells; ++cell)
    if (!g_charset->used[cell]) return cell;
  return -1;
}

int CopyCharacterToCharset() {
  TouchSheet();
  const int cell = FirstFreeCell();
  if (cell < 0) {
    MessageBox(kCharsetTitle, UiTextAt(kTextCharsetFull));
    return -1;
  }
  g_charset->used[cell] = true;
  for (int p = 0; p < kCellPixels; ++p) g_charset->cells[cell][p] = g_composer->composite[p];
  StoreWorkingCopy();
  g_charset->characters[cell].assign(kCharBlockSize, 0);
  EncodeCharacterBlock(g_composer->layers, g_charset->characters[cell].data());
  g_charset->names[cell] = g_composer->character_name;
  // The new cell alone is drawn while the background stays: the other cells look as they did.
  if (!g_shell->prefs.charset_auto_background) {
    g_charset->sheet_cache.colors_valid = false;  // it no longer follows the cells
  } else if (g_charset->sheet_cache.colors_valid) {
    MarkCellColors(cell);
    g_shell->prefs.charset_background = PickFreeColorFrom(&g_charset->sheet_cache.colors);
  }
  const bool same_background =
      g_charset->sheet_cache.cells_drawn &&
      g_shell->prefs.charset_background == g_charset->sheet_cache.drawn_background &&
      (!g_shell->prefs.charset_auto_background || g_charset->sheet_cache.colors_valid);
  const int slot = kSlotCharsetFirst + cell;
  if (same_background && EnsureSlot(slot, kCellWidth, kCellHeight))
    DrawCell(cell, slot, 0, 0);
  else
    RefreshCharset();
  return cell;
}

void ClearCharsetCell(int cell) {
  TouchSheet();
  if (cell < 0 || cell >= kCharsetCells) return;
  g_charset->used[cell] = false;
  RefreshCharset();
}

void ClearCharset() {
  TouchSheet();
  for (bool& used : g_charset->used) used = false;
  RefreshCharset();
}

void RestoreCharsetCell(int cell, bool used, const Color* pixels,
                        const std::vector<uint8_t>& character) {
  TouchSheet();
  if (cell < 0 || cell >= kCharsetCells) return;
  g_charset->sheet_cache.colors_valid = false;
  g_charset->used[cell] = used;
  if (!used) return;
  for (int p = 0; p < kCellPixels; ++p) g_charset->cells[cell][p] = pixels[p];
  g_charset->characters[cell] = character;
}

bool AnyCharsetCellUsed() {
  for (bool used : g_charset->used)
    if (used) return true;
  return false;
}

int FillCharsetCell(int cell, int picture_slot, Color key) {
  TouchSheet();
  if (cell < 0 || cell >= kCharsetCells) return -1;
  TakeCell(cell, picture_slot, 0, 0, key);
  RefreshCharset();
  return 0;
}

void FillCharsetSheet(int picture_slot, Color key) {
  TouchSheet();
  for (int cell = 0; cell < kCharsetCells; ++cell)
    TakeCell(cell, picture_slot, CellX(cell), CellY(cell), key);
  RefreshCharset();
}

// [SECTION] Pictures
void RefreshCharset() {
  TouchSheet();
  if (g_shell->prefs.charset_auto_background) PickSheetBackground();
  g_charset->background_used = false;
  g_charset->sheet_cache.cells_drawn = true;
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    const int slot = kSlotCharsetFirst + cell;
    if (EnsureSlot(slot, kCellWidth, kCellHeight))
      DrawCell(cell, slot, 0, 0);
    else
      g_charset->sheet_cache.cells_drawn = false;
  }
  g_charset->sheet_cache.drawn_background = g_shell->prefs.charset_background;
}

int RenderCharsetSheet(int slot) {
  if (CreateSlot(slot, kSheetWidth, kSheetHeight) != 0) return -1;
  g_charset->background_used = false;
  if (g_shell->prefs.charset_auto_background) PickSheetBackground();
  for (int cell = 0; cell < kCharsetCells; ++cell) DrawCell(cell, slot, CellX(cell), CellY(cell));
  return 0;
}

// [SECTION] Characters
static_assert(kSheetChunkCells == kCharsetCells, "a sheet chunk names the cells of the sheet");

int SetCharsetCellCharacter(int cell, const std::vector<uint8_t>& block) {
  TouchSheet();
  if (cell < 0 || cell >= kCharsetCells) return -1;
  // Decoded only to check the block; on the heap, as seven layers are large for a stack.
  const auto scratch = std::make_unique<LayerRecord[]>(kLayerCount);
  if (DecodeCharacterBlock(block.data(), block.size(), scratch.get()) != 0) return -1;
  g_charset->characters[cell] = block;
  return 0;
}

int MakeCharsetSheetChunk(std::vector<uint8_t>* chunk) {
  std::vector<uint8_t> blocks[kCharsetCells];
  for (int cell = 0; cell < kCharsetCells; ++cell)
    if (g_charset->used[cell]) blocks[cell] = g_charset->characters[cell];
  return MakeSheetChunk(blocks, chunk);
}

int FillSheetExportSource(ExportSource* source, bool* background_used) {
  static_assert(kExportMaxCharacters >= kCharsetCells);
  RefreshCharset();
  source->sheet = true;
  source->count = kCharsetCells;
  int used = 0;
  for (int i = 0; i < kCharsetCells; ++i) {
    if (!g_charset->used[i]) continue;
    source->cells[i] = g_charset->cells[i];
    source->cell_names[i] = g_charset->names[i];
    ++used;
  }
  if (used == 0) return 0;
  source->background = g_shell->prefs.charset_background;
  *background_used = g_charset->background_used;
  MakeCharsetSheetChunk(&source->charset_chunk);
  const GatheredCredits gathered = CharsetCredits(-1, {CurrentSetName()});
  source->credits_text = MergedCreditsText(source->name, gathered);
  source->credits_asks = CreditsAsks(gathered);
  return used;
}

GatheredCredits CharsetCredits(int cell, const std::vector<std::string>& set_folders) {
  // The credits of every cell's layers, merged: the sheet ships them all.
  GatheredCredits gathered;
  for (int i = 0; i < kCharsetCells; ++i)
    if (g_charset->used[i] && (cell < 0 || cell == i))
      GatherBlockCredits(g_charset->characters[i], set_folders, &gathered);
  return gathered;
}

int MakeCharsetCellChunk(int cell, std::vector<uint8_t>* chunk) {
  if (cell < 0 || cell >= kCharsetCells || !g_charset->used[cell]) return -1;
  return MakeCharacterChunkOfBlock(g_charset->characters[cell], chunk);
}
