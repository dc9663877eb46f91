// The about window's seven built-in pictures in their stored form (see icon_picture.h): 1 to 4
// the title mosaic, 5 the authors, 6 the toolkit banner, 7 the site link. The build draws them
// (tools/about_art) and compiles them into the editor's windows.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kAboutPictureCount = 7;

struct StoredPicture {
  const uint8_t* bytes;
  size_t size;
};

extern const StoredPicture kAboutPictures[kAboutPictureCount];
