// Character files (*.char): the seven layer records in one block container block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/image/layers.h"

// One record with its 256-byte name field, and without it (older files).
constexpr size_t kCharRecordSize = 10788;
constexpr size_t kCharRecordSizeNoName = 10532;
constexpr size_t kCharBlockSize = kLayerCount * kCharRecordSize;              // 75516
constexpr size_t kCharBlockSizeNoName = kLayerCount * kCharRecordSizeNoName;  // 73724
constexpr size_t kCharNameMax = 255;

// True for the two sizes a character block can have (with names, and without). A few packed
// bytes may claim gigabytes, so every reader of a character block, in a file or in a picture,
// asks this of the size claimed before it unpacks anything.
bool IsCharacterBlockSize(int64_t size);

// Writes the seven layer records as they are (the caller stores the working copy first), with
// the progress window "save..." and the full path. Shows "Out of memory." itself; the caller
// shows "Can't save file." on any failure. Returns 0, or -1 (a previous file stays as it was).
int WriteCharacterFile(const std::string& path);

// Reads the file into the seven layer records. Accepts a first block of 75516 bytes (with
// names) or 73724 bytes (without; every layer keeps its name); anything else, or no readable
// block, changes no layer. Shows nothing; the caller shows "Can't open file." Returns 0, or -1.
int ReadCharacterFile(const std::string& path);

// [SECTION] In-core helpers
// Writes the records into out (kCharBlockSize bytes, zeroed by the caller's buffer or here).
void EncodeCharacterBlock(const LayerRecord* layers, uint8_t* out);
// Reads a block of either size into the records; all or nothing. Returns 0, or -1 for any
// other size. Safety: reads only data[0, size).
int DecodeCharacterBlock(const uint8_t* data, size_t size, LayerRecord* layers);
