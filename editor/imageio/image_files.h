// Image files: loading any picture FreeImage recognises into an image slot and saving a slot to
// an image file, the format chosen by the file name's extension.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/image/layers.h"

// Loads the file into the slot (created with the picture's size). The format comes from the
// file's content, never from its name; a header that claims sides above kSlotMaxSide is refused
// before any pixel is decoded. A picture with transparency (an alpha channel, or a palette with
// a transparency table) gives the slot an alpha plane; one whose alpha is 255 everywhere, or 0
// everywhere (32-bit BMP files that leave the fourth byte unused), gets none.
// Returns 0, or -1 (unrecognised, unreadable or oversized file, or no regular file; the slot is
// then unchanged).
int LoadImageFile(int slot, const std::string& path);
// Whether the file's content is a picture of a format the library knows (its first bytes only).
bool IsPictureFile(const std::string& path);

// Saves the slot to the file in the format its extension names (every extension the library
// knows for it). Formats that can hold 8 bits per pixel get an 8-bit palette picture: with at most
// 256 distinct colours exactly those colours in order of first appearance (row by row from the
// top), above that FreeImage's Wu quantiser. A background colour other than -1 is palette entry 0,
// which the target game engines take as the transparent colour: always when it and the picture's
// other colours fit in 256 entries (even when no pixel has it), and after quantising when a pixel
// has it. Other formats, and those whose 8 bits are grey levels only (the portable any-maps,
// JPEG 2000), get 24 bits per pixel, or what they take instead (32 bits, floating-point colour,
// black and white). The picture is encoded in memory and written whole through a temporary
// file, so a write error or a crash never leaves a torn file and never destroys the previous one.
// Returns 0, or -1 (no or unknown extension, a format FreeImage cannot write, no slot, the
// library failed, the file could not be written completely). After a failure errno tells why the
// file could not be written; it is 0 when the failure was not the file's.
// png_chunk, when given, is a chunk (editor/imageio/png_chunk.h) that a PNG carries before its
// end; other formats leave it out.
int SaveImageFile(int slot, const std::string& path, Color background = kNoColor,
                  const std::vector<uint8_t>* png_chunk = nullptr);

// The bytes of an 8-bit PNG file of the slot, reduced as SaveImageFile reduces it (background in
// entry 0). Returns 0, or -1 (no slot, the library failed).
int EncodeSlotAsPng8(int slot, Color background, std::vector<uint8_t>* out);

// The bytes of an 8-bit Windows BMP file of the slot, reduced as SaveImageFile reduces it
// (same palette and indices), with a 256-entry colour table. Returns 0, or -1 (no slot, out of
// memory).
int EncodeSlotAsBmp8(int slot, Color background, std::vector<uint8_t>* out);
