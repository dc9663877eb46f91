// The CharSet sheet's operations on g_charset (charset_state.h): the cells, the sheet's own
// background, the cell pictures and the rendered sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/program_names.h"
#include "editor/charset/charset_state.h"
#include "editor/image/layers.h"
#include "editor/resources/layer_credits.h"

constexpr int kSheetWidth = 288;   // four cells side by side
constexpr int kSheetHeight = 256;  // two rows of cells

// The sheet's background: picked at every refresh, or the given colour.
void SetCharsetBackground(bool automatic, Color colour);
// Start state: all cells free and transparent (background settings untouched).
void InitCharsetSheet();
// Lowest free cell, or -1.
int FirstFreeCell();
// Copies the composite, and the character it shows, into the first free cell and refreshes. When
// every cell is used, shows "CharSet is full!" and returns -1 with nothing changed; else returns
// the cell.
int CopyCharacterToCharset();
// Picks the automatic background if on and redraws the eight cell pictures
// (kSlotCharsetFirst + i, 72 x 128).
void RefreshCharset();
// Draws the whole sheet into a new 288 x 256 slot (the caller frees it). Returns 0, or -1.
int RenderCharsetSheet(int slot);
void ClearCharsetCell(int cell);
void ClearCharset();
// Puts a cell back as it was (undo, the session): used with these pixels (kCellPixels) and
// character block, or free with its pixels kept. No refresh; the caller refreshes once.
void RestoreCharsetCell(int cell, bool used, const Color* pixels,
                        const std::vector<uint8_t>& character);
// Whether any cell is used.
bool AnyCharsetCellUsed();
// Fills a cell from the top-left 72 x 128 of a picture slot, or the whole sheet from the picture
// at the cells' places; pixels of the key colour and points outside the picture become
// transparent. The cells become used; then one refresh. Return 0, or -1 for a bad cell.
int FillCharsetCell(int cell, int picture_slot, Color key);
// (Filling drops a cell's character; a picture that carries one gives it back below.)
void FillCharsetSheet(int picture_slot, Color key);

// [SECTION] Characters of the cells
// Gives a used cell the character block it shows (as ReadSheetChunk returns them). Returns 0, or
// -1 for a bad cell or a block that is no character.
int SetCharsetCellCharacter(int cell, const std::vector<uint8_t>& block);
// The sheet chunk of the used cells' characters, for a saved sheet. Returns 0, or -1 when no used
// cell has one.
int MakeCharsetSheetChunk(std::vector<uint8_t>* chunk);
// What an export of the sheet writes besides its name and scale: the used cells at their places,
// their characters' names, the sheet's background (*background_used its flag) and the chunk of
// the cells' characters, with the automatic background of the cells now used picked first.
// Returns the number of used cells; with none only the cells are filled.
struct ExportSource;
int FillSheetExportSource(ExportSource* source, bool* background_used);
// The credits of the used cells' layers (cell -1), or of one used cell's, their resources
// looked for in the set folders.
GatheredCredits CharsetCredits(int cell, const std::vector<std::string>& set_folders);
// The character chunk of one used cell, for its exported picture. Returns 0, or -1 when it has
// none.
int MakeCharsetCellChunk(int cell, std::vector<uint8_t>* chunk);
