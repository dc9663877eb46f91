// Pictures that carry their character: a PNG of a character holds the character file's block in
// a private chunk, so that the picture itself opens as the character again ("the picture is the
// project"), while engines and image programs read it as before.
#pragma once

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
