// The CharSet sheet: eight character cells with used flags, the sheet's own background colour,
// automatic background and background-used flag, the cell pictures and the rendered sheet.
#include "editor/charset/charset_sheet.h"

#include "common/hooks.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/shell/ui_text.h"

Color g_charset_cells[kCharsetCells][kCellPixels];
bool g_charset_used[kCharsetCells];
std::vector<uint8_t> g_charset_characters[kCharsetCells];
std::string g_charset_names[kCharsetCells];
Color g_charset_background = MakeColor(255, 255, 255);
bool g_charset_auto_background = true;
bool g_charset_background_used = false;

namespace {

int CellX(int cell) {
  return kCellWidth * (cell % 4);
}
int CellY(int cell) {
  return kCellHeight * (cell / 4);
}

// The colours of the used cells, for the automatic background: a table of the sheet's own (the
// composer's table and background stay as they are). Valid while it holds exactly the used
// cells' colours: a copy into a free cell only adds its own; anything else rebuilds it.
UsedColorTable g_sheet_colors;
bool g_sheet_colors_valid = false;

void MarkCellColors(int cell) {
  for (Color c : g_charset_cells[cell])
    if (c != kNoColor) MarkUsedColor(&g_sheet_colors, c);
}

// The automatic background of the used cells, by the composer's free-colour pick.
void PickSheetBackground() {
  ClearUsedColorTable(&g_sheet_colors);
  for (int cell = 0; cell < kCharsetCells; ++cell)
    if (g_charset_used[cell]) MarkCellColors(cell);
  g_sheet_colors_valid = true;
  g_charset_background = PickFreeColorFrom(&g_sheet_colors);
}

// The background every cell picture was last drawn with, and whether they all were since the
// sheet was last emptied: a copy that keeps it only draws its own cell.
Color g_drawn_background = kNoColor;
bool g_cells_drawn = false;

// Draws a cell at (x0, y0) of a slot: free cells and transparent pixels in the sheet background.
void DrawCell(int cell, int slot, int x0, int y0) {
  const ImageSlot& image = g_slots[slot];
  const Color background = g_charset_background;
  for (int y = 0; y < kCellHeight; ++y) {
    uint8_t* out = image.rgb + 3 * ((y0 + y) * image.width + x0);
    for (int x = 0; x < kCellWidth; ++x, out += 3) {
      Color c = g_charset_cells[cell][RowMajorIndex(x, y)];
      if (!g_charset_used[cell] || c == kNoColor) {
        c = background;
      } else if (c == background) {
        g_charset_background_used = true;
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
      g_charset_cells[cell][RowMajorIndex(x, y)] = c == key ? kNoColor : c;
    }
  g_charset_used[cell] = true;
  g_charset_characters[cell].clear();
  g_charset_names[cell].clear();
}

}  // namespace

// [SECTION] Cells
void SetCharsetBackground(bool automatic, Color colour) {
  g_sheet_colors_valid = false;
  g_charset_auto_background = automatic;
  if (!automatic) g_charset_background = colour;
}

void InitCharsetSheet() {
  g_sheet_colors_valid = false;
  g_cells_drawn = false;
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    for (Color& c : g_charset_cells[cell]) c = kNoColor;
    g_charset_used[cell] = false;
    g_charset_characters[cell].clear();
    g_charset_names[cell].clear();
  }
  g_charset_background_used = false;
}

int FirstFreeCell() {
  for (int cell = 0; cell < kCharsetCells; ++cell)
    if (!g_charset_used[cell]) return cell;
  return -1;
}

int CopyCharacterToCharset() {
  const int cell = FirstFreeCell();
  if (cell < 0) {
    MessageBox(kCharsetTitle, UiTextAt(kTextCharsetFull));
    return -1;
  }
  g_charset_used[cell] = true;
  for (int p = 0; p < kCellPixels; ++p) g_charset_cells[cell][p] = g_composer->composite[p];
  StoreWorkingCopy();
  g_charset_characters[cell].assign(kCharBlockSize, 0);
  EncodeCharacterBlock(g_composer->layers, g_charset_characters[cell].data());
  g_charset_names[cell] = g_composer->character_name;
  // The new cell alone is drawn while the background stays: the other cells look as they did.
  if (!g_charset_auto_background) {
    g_sheet_colors_valid = false;  // it no longer follows the cells
  } else if (g_sheet_colors_valid) {
    MarkCellColors(cell);
    g_charset_background = PickFreeColorFrom(&g_sheet_colors);
  }
  const bool same_background = g_cells_drawn && g_charset_background == g_drawn_background &&
                               (!g_charset_auto_background || g_sheet_colors_valid);
  const int slot = kSlotCharsetFirst + cell;
  if (same_background && EnsureSlot(slot, kCellWidth, kCellHeight))
    DrawCell(cell, slot, 0, 0);
  else
    RefreshCharset();
  return cell;
}

void ClearCharsetCell(int cell) {
  if (cell < 0 || cell >= kCharsetCells) return;
  g_charset_used[cell] = false;
  RefreshCharset();
}

void ClearCharset() {
  for (bool& used : g_charset_used) used = false;
  RefreshCharset();
}

void RestoreCharsetCell(int cell, bool used, const Color* pixels,
                        const std::vector<uint8_t>& character) {
  if (cell < 0 || cell >= kCharsetCells) return;
  g_sheet_colors_valid = false;
  g_charset_used[cell] = used;
  if (!used) return;
  for (int p = 0; p < kCellPixels; ++p) g_charset_cells[cell][p] = pixels[p];
  g_charset_characters[cell] = character;
}

bool AnyCharsetCellUsed() {
  for (bool used : g_charset_used)
    if (used) return true;
  return false;
}

int FillCharsetCell(int cell, int picture_slot, Color key) {
  if (cell < 0 || cell >= kCharsetCells) return -1;
  TakeCell(cell, picture_slot, 0, 0, key);
  RefreshCharset();
  return 0;
}

void FillCharsetSheet(int picture_slot, Color key) {
  for (int cell = 0; cell < kCharsetCells; ++cell)
    TakeCell(cell, picture_slot, CellX(cell), CellY(cell), key);
  RefreshCharset();
}

// [SECTION] Pictures
void RefreshCharset() {
  if (g_charset_auto_background) PickSheetBackground();
  g_charset_background_used = false;
  g_cells_drawn = true;
  for (int cell = 0; cell < kCharsetCells; ++cell) {
    const int slot = kSlotCharsetFirst + cell;
    if (EnsureSlot(slot, kCellWidth, kCellHeight))
      DrawCell(cell, slot, 0, 0);
    else
      g_cells_drawn = false;
  }
  g_drawn_background = g_charset_background;
}

int RenderCharsetSheet(int slot) {
  if (CreateSlot(slot, kSheetWidth, kSheetHeight) != 0) return -1;
  g_charset_background_used = false;
  if (g_charset_auto_background) PickSheetBackground();
  for (int cell = 0; cell < kCharsetCells; ++cell) DrawCell(cell, slot, CellX(cell), CellY(cell));
  return 0;
}

// [SECTION] Characters
static_assert(kSheetChunkCells == kCharsetCells, "a sheet chunk names the cells of the sheet");

int SetCharsetCellCharacter(int cell, const std::vector<uint8_t>& block) {
  if (cell < 0 || cell >= kCharsetCells) return -1;
  static LayerRecord scratch[kLayerCount];
  if (DecodeCharacterBlock(block.data(), block.size(), scratch) != 0) return -1;
  g_charset_characters[cell] = block;
  return 0;
}

int MakeCharsetSheetChunk(std::vector<uint8_t>* chunk) {
  std::vector<uint8_t> blocks[kCharsetCells];
  for (int cell = 0; cell < kCharsetCells; ++cell)
    if (g_charset_used[cell]) blocks[cell] = g_charset_characters[cell];
  return MakeSheetChunk(blocks, chunk);
}

int MakeCharsetCellChunk(int cell, std::vector<uint8_t>* chunk) {
  if (cell < 0 || cell >= kCharsetCells || !g_charset_used[cell]) return -1;
  return MakeCharacterChunkOfBlock(g_charset_characters[cell], chunk);
}
