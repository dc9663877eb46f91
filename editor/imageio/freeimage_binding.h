// The binding of the FreeImage library: opening and releasing it, its version and notice texts,
// and the calls that read or write files. Files are read through an open stream (opened by the
// common input helper, so a pipe or a device never blocks the editor) and written whole through
// the atomic writer, so a failed or interrupted save never destroys the previous file.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include <FreeImage.h>

// Opens the library by name and initialises it (all plugins); a second call does nothing. The
// editor calls it in its first idle moment after the start-up; any use of the library before
// that opens it first.
void OpenImageLibrary();
// Shuts the library down. Called once at the very end; does nothing when it is not open.
void ReleaseImageLibrary();
// True between OpenImageLibrary and ReleaseImageLibrary.
bool ImageLibraryOpen();
// The library's version text, for the menu entry "FreeImage " + version (opens the library).
std::string ImageLibraryVersion();
// The version of the library the program was built with ("3.18.0"): what the menu entry shows
// until the library is open and says its own.
std::string BuiltImageLibraryVersion();
// The library's notice text.
std::string ImageLibraryNotice();

// The format of an open file from its content (the first 16 bytes); FIF_UNKNOWN (-1) when
// nothing matches or the file cannot be read.
FREE_IMAGE_FORMAT ImageFileType(FILE* file);
// Loads the open file from its start with the flags (0, or FIF_LOAD_NOPIXELS for the header
// alone where the format can); null on failure. Some of the library's readers ignore what a read
// returns and loop on the bytes they asked for (the XBM reader waits for a digit that never
// comes): past the end of the file every read gives no bytes, and one-byte reads fill their
// byte from "xFxF...", which no text picture continues with, and a file that is read past its end
// more than kMostReadsPastTheEnd times is refused as incomplete, whatever the reader made of it.
FIBITMAP* ImageLoad(FREE_IMAGE_FORMAT format, FILE* file, int flags);
// A complete file is read past its end a few times at most (a reader looking for a trailer or
// filling a whole input buffer); one asking more than this is reading data that is not there.
constexpr int kMostReadsPastTheEnd = 64;
// Encodes the bitmap in memory (flags 0) and writes the bytes to the file (a system path)
// through the atomic writer. True when the whole file was written; otherwise errno tells why
// the file could not be written, 0 when the library could not encode the picture.
// The file's bytes of the bitmap in the format, encoded in memory. Returns true, or false when
// the library cannot encode it.
bool ImageEncode(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, std::vector<uint8_t>* out);
// png_chunk, when given, goes into a PNG in front of its end (other formats ignore it).
bool ImageSave(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const std::string& path,
               const std::vector<uint8_t>* png_chunk = nullptr);
