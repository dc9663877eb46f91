// Pictures that carry their character: a PNG of a character holds the character file's block in
// a private chunk, so that the picture itself opens as the character again ("the picture is the
// project"), while engines and image programs read it as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "editor/image/layers.h"

// The chunk's type: ancillary and private (small first and second letters), not to be copied
// into a changed picture (capital fourth letter).
constexpr char kCharacterChunkType[] = "vlCH";

// The PNG chunk that carries the seven layers. Returns 0, or -1 when memory runs out.
int MakeCharacterChunk(const LayerRecord* layers, std::vector<uint8_t>* chunk);
// Reads the character a PNG file carries into the seven layer records; all or nothing. Returns 0,
// or -1 (no file, no PNG, no chunk of ours, a damaged one).
int ReadCharacterPicture(const std::string& path);
// A character file, or the character a PNG picture carries, into the seven layer records: what
// "Load CHAR" and velmor take. Returns 0, or -1 (no layer changed).
int ReadCharacterOrPicture(const std::string& path);

// [SECTION] Sheets that carry their characters
// A CharSet sheet's chunk: the characters of its cells, each with the number of its cell; a cell
// without a character (free, or filled from a picture) is absent.
constexpr char kSheetChunkType[] = "vlCS";
constexpr int kSheetChunkCells = 8;

// The chunk of the cells' character blocks (EncodeCharacterBlock; an empty block: no character).
// Returns 0, or -1 when no cell has a character (then no chunk is wanted).
int MakeSheetChunk(const std::vector<uint8_t>* blocks, std::vector<uint8_t>* chunk);
// The picture chunk of one character block. Returns 0, or -1 for a block of a wrong size.
int MakeCharacterChunkOfBlock(const std::vector<uint8_t>& block, std::vector<uint8_t>* chunk);
// The cells' character blocks a PNG's sheet chunk carries; cells without one come back empty.
// All or nothing: a damaged chunk, a cell out of range or named twice, or a block that is no
// character gives -1 and empty blocks. Safety: reads only png[0, size).
int ReadSheetChunk(const uint8_t* png, size_t size, std::vector<uint8_t>* blocks);
// The same from a file; -1 also for no file or no PNG.
int ReadSheetCharacters(const std::string& path, std::vector<uint8_t>* blocks);
// The character block of a picture of one character (its "vlCH" chunk). Returns 0, or -1.
int ReadPictureCharacterBlock(const std::string& path, std::vector<uint8_t>* block);
