// The binding of the FreeImage library: opening and releasing it, its version and notice texts,
// and the calls that take a file name (always with the arguments the editor passes).
#pragma once

#include <string>

#include <FreeImage.h>

// Initialises the library (all plugins). Called once at start-up; a second call does nothing.
void OpenImageLibrary();
// Shuts the library down. Called once at the very end; does nothing when it is not open.
void ReleaseImageLibrary();
// The library's version text, for the menu entry "FreeImage " + version.
std::string ImageLibraryVersion();
// The library's notice text.
std::string ImageLibraryNotice();

// The format of a file from its content (FreeImage_GetFileType with size 16); FIF_UNKNOWN (-1)
// when nothing matches or the file cannot be read. The path is a system path.
FREE_IMAGE_FORMAT ImageFileType(const std::string& path);
// FreeImage_Load with flags 0; null on failure.
FIBITMAP* ImageLoad(FREE_IMAGE_FORMAT format, const std::string& path);
// FreeImage_Save with flags 0; true on success.
bool ImageSave(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const std::string& path);
